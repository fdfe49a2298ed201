# Thin wrapper over the CMake presets (CMakePresets.json), which hold every
# configuration the project builds, each with the folder it builds in.
#   make, make build   builds the program alone, build/vexlin: the compiler, CMake
#                      and the libtinfo headers (libncurses-dev) are all it needs, and
#                      the headers are installed first when missing (scripts/install-deps
#                      --program)
#   make run           builds vexlin and starts it
#   make install       installs it under PREFIX (/usr/local), inside DESTDIR when given
#   make uninstall     takes out what make install put in (DESTDIR as there), as the
#                      build folder's install_manifest.txt lists it
#   make package       builds the Debian package with Debian's hardening flags,
#                      build-package-<arch>/vexlin_<version>-1_<arch>.deb (scripts/build-package)
#   make deps          installs the Debian packages that make test needs (scripts/install-deps)
#   make build-all     adds the tests and benchmarks to build/ and builds everything there
#   make check         build-all, then runs the suite (preset tests)
#   make check-soft    the suite over the software extended format (preset soft)
#   make check-sanitized  the suite built with clang under AddressSanitizer and
#                      UndefinedBehaviorSanitizer (preset sanitized)
#   make check-posix   the program's C library calls against POSIX (scripts/posix-calls)
#   make check-libcxx  the suite built with clang and libc++, the program with POSIX
#                      alone in view, and its C library calls against POSIX (preset libcxx)
#   make cross-check   the program and its tests for aarch64, armhf, i386, ppc64el,
#                      riscv64 and s390x, run under qemu-user, and one long pipe run
#                      byte-identical on all and on x86-64 (scripts/cross-check)
#   make check-release a packager's Release build of the program, warnings left as
#                      warnings (preset release), and a Release build of everything
#                      with warnings as errors (preset release-werror)
#   make check-install the packager's build installed and packaged (scripts/check-install)
#   make windows       cross-builds the Windows program, build-windows/vexlin.exe
#   make check-windows the Windows program and its tests under wine, beside the
#                      end-to-end suite of build/ (scripts/windows-check)
#   make web           builds the page, build-web/vexlin.html, and the node program,
#                      build-web/vexlin.js, with emscripten (preset web)
#   make check-web     them beside build/: the node program on the end-to-end pipe
#                      runs and the long run, the page in Chromium (scripts/web-check)
#   make fuzz          runs every fuzzer for FUZZ_SECONDS (60) from its seed corpus
#   make fuzz-smoke    the same for 20 seconds each
#   make bench         build-all, then prints every benchmark's figures
#   make exhaustive    the display form of every single-precision value
#   make differential  the software extended format against the x87 unit
#   make release       makes the release of the last commit in DIST (dist/): the source
#                      tarball, the Debian packages, the static Linux programs and the
#                      Windows program in archives, the web build's files, and SHA256SUMS
#   make check-release-artifacts  the release made twice from two clones and compared,
#                      each file run, the source tarball built and checked (scripts/check-release)
#   make test          deps, then every check above in turn: what CI runs
#   make clean         removes the build folders
# JOBS (the processor count) is how many compilers and tests run at once.
# BUILD (build) is the folder that make, run, install and package use.
BUILD ?= build
PREFIX ?= /usr/local
DESTDIR ?=
export JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

# Configures and builds one preset; with suite, runs its tests too. A
# preset's folder keeps what an earlier configure added to it.
built = cmake --preset $(1) && cmake --build --preset $(1) -j $(JOBS)
suite = $(built) && ctest --preset $(1) -j $(JOBS)

.PHONY: all deps program-deps build run build-all check check-soft check-sanitized check-posix \
        check-libcxx cross-check check-release check-install windows check-windows web check-web \
        fuzz fuzz-smoke test release check-release-artifacts install uninstall package bench exhaustive \
        differential clean

all: build

deps:
	@bash scripts/install-deps

# What the program alone needs, installed when missing (Debian, Ubuntu),
# before the first configure.
program-deps:
	@bash scripts/install-deps --program

# BUILD is first configured for the program alone; build-all adds the tests
# and benchmarks to it later.
$(BUILD)/CMakeCache.txt: | program-deps
	cmake --preset default -B $(BUILD)

build: program-deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target vexlin

run: build
	./$(BUILD)/vexlin

build-all:
	$(call built,tests)

check: build-all
	ctest --preset tests -j $(JOBS)

check-soft:
	$(call suite,soft)

check-sanitized:
	$(call suite,sanitized)

check-posix: build
	bash scripts/posix-calls $(BUILD)/vexlin

check-libcxx:
	$(call suite,libcxx)
	bash scripts/posix-calls build-libcxx/vexlin

cross-check:
	bash scripts/cross-check

check-release:
	$(call built,release)
	$(call built,release-werror)

check-install:
	bash scripts/check-install build-release

windows:
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS) --target vexlin

check-windows: build-all
	bash scripts/windows-check

web:
	bash scripts/web-check --build-only

check-web: build-all
	bash scripts/web-check

fuzz:
	bash scripts/fuzz $(FUZZ_SECONDS)

fuzz-smoke:
	$(MAKE) fuzz FUZZ_SECONDS=20

test: deps
	$(MAKE) check
	$(MAKE) check-soft
	$(MAKE) check-sanitized
	$(MAKE) check-posix
	$(MAKE) check-libcxx
	$(MAKE) cross-check
	$(MAKE) fuzz-smoke
	$(MAKE) check-release
	$(MAKE) check-install
	$(MAKE) check-windows
	$(MAKE) check-web
	$(MAKE) check-release-artifacts

# The release, and its check: made twice from two clones and compared, each
# file run, the source tarball built and checked (scripts/check-release).
DIST ?= dist
release: program-deps
	bash scripts/release $(DIST)

check-release-artifacts: build
	bash scripts/check-release $(BUILD)

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The files of the last install from BUILD, then the program's own folder of
# documents once empty; the folders it shares with other programs stay.
uninstall:
	@manifest=$(BUILD)/install_manifest.txt; \
	[ -f "$$manifest" ] || { echo "make uninstall: no $$manifest: nothing was installed from $(BUILD)" >&2; exit 1; }; \
	while IFS= read -r file || [ -n "$$file" ]; do rm -fv -- "$(DESTDIR)$$file"; done <"$$manifest"; \
	sed -n 's|/doc/vexlin/[^/]*$$|/doc/vexlin|p' "$$manifest" | sort -u | while IFS= read -r folder; do \
	  rmdir -v --ignore-fail-on-non-empty -- "$(DESTDIR)$$folder"; \
	done

package: program-deps
	@bash scripts/build-package

bench: build-all
	@for program in build/bench/*_bench; do echo "== $$program"; $$program; done

exhaustive: build-all
	./build/tests/exhaustive/format_number_exhaustive

differential: build-all
	./build/tests/exhaustive/extended_differential

clean:
	rm -rf build build-*
