# Thin wrapper over CMake.
#   make            builds the program alone: the compiler, CMake and the libtinfo
#                   headers (libncurses-dev) are all it needs
#   make run        builds vexlin and starts it; both first install the libtinfo
#                   headers when they are missing (scripts/install-deps --program)
#   make install    installs it under PREFIX (/usr/local), inside DESTDIR when that is given
#   make package    builds the Debian package, build-package-<arch>/vexlin_<version>-1_<arch>.deb,
#                   with Debian's hardening flags (scripts/build-package)
#   make check      builds everything with warnings as errors and runs the suite
#   make test       installs what the tests need, then runs every check: the suite,
#                   the suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
#                   the suite over the software extended format, the program's C library
#                   calls against POSIX, the cross checks on aarch64 and s390x under qemu,
#                   a short run of every fuzzer, a packager's Release build of the program,
#                   a Release build of everything with warnings as errors, and the
#                   install and the package (scripts/check-install), and the Windows
#                   program with its tests under wine (scripts/windows-check), and the
#                   page in Chromium and the node program (scripts/web-check)
#   make windows    cross-builds the Windows program, build-windows/vexlin.exe
#   make web        builds the page, build-web/vexlin.html, and the node program,
#                   build-web/vexlin.js, with emscripten; make check-web checks
#                   them in node and in Chromium (scripts/web-check)
#   make release    makes the release of the last commit in DIST (dist/): the source
#                   tarball, the Debian packages, the static Linux programs, the Windows
#                   zip, the browser page WEB_PAGE when it is built, and SHA256SUMS
#   make clean      removes the build folders
BUILD ?= build
SANITIZED_BUILD ?= build-sanitized
SOFT_BUILD ?= build-soft
RELEASE_BUILD ?= build-release
WINDOWS_BUILD ?= build-windows
WEB_BUILD ?= build-web
export FUZZ_BUILD ?= build-fuzz
PREFIX ?= /usr/local
DESTDIR ?=
export JOBS ?= $(shell nproc)
WERROR ?= ON
FUZZ_SECONDS ?= 20
FUZZ_TIME ?= 60

.PHONY: all deps build run build-all check check-soft check-posix check-sanitized cross-check \
        check-release check-install fuzz-smoke windows check-windows test install package bench \
        fuzz exhaustive differential clean web check-web

all: build

deps:
	@bash scripts/install-deps

# What the program alone needs, installed when missing (Debian, Ubuntu),
# before the first configure.
.PHONY: program-deps
program-deps:
	@bash scripts/install-deps --program

# BUILD is first configured for the program alone; build-all adds the tests
# and benchmarks to it later. Options are only ever added to a folder, never
# switched back, so no target undoes what another configured.
$(BUILD)/CMakeCache.txt: | program-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF

build: program-deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target vexlin

run: build
	./$(BUILD)/vexlin

build-all: $(BUILD)/CMakeCache.txt
	cmake -S . -B $(BUILD) -DBUILD_TESTING=ON -DVEXLIN_BENCH=ON -DVEXLIN_WERROR=$(WERROR)
	cmake --build $(BUILD) -j $(JOBS)

check: build-all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The suite over the software extended format, which other machines use.
check-soft:
	cmake -S . -B $(SOFT_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
	  -DVEXLIN_SOFT_EXTENDED=ON -DVEXLIN_WERROR=$(WERROR)
	cmake --build $(SOFT_BUILD) -j $(JOBS)
	cd $(SOFT_BUILD) && ctest --output-on-failure -j $(JOBS)

check-posix: build
	bash scripts/posix-calls $(BUILD)/vexlin

cross-check:
	JOBS=$(JOBS) VEXLIN_NATIVE_BUILD=$(BUILD) VEXLIN_SOFT_BUILD=$(SOFT_BUILD) bash scripts/cross-check

check-sanitized:
	CC=clang CXX=clang++ cmake -S . -B $(SANITIZED_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DBUILD_TESTING=ON -DVEXLIN_SANITIZE=address,undefined -DVEXLIN_WERROR=$(WERROR)
	cmake --build $(SANITIZED_BUILD) -j $(JOBS)
	cd $(SANITIZED_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# A packager's build: the program alone in Release, warnings left as
# warnings (scripts/check-install installs and packages it); and everything
# in Release with warnings as errors. Two folders, so that neither
# reconfigures the other.
check-release:
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVEXLIN_WERROR=OFF
	cmake --build $(RELEASE_BUILD) -j $(JOBS)
	cmake -S . -B $(RELEASE_BUILD)-werror -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
	  -DVEXLIN_BENCH=ON -DVEXLIN_WERROR=ON
	cmake --build $(RELEASE_BUILD)-werror -j $(JOBS)

check-install:
	bash scripts/check-install $(RELEASE_BUILD)

fuzz-smoke:
	bash scripts/fuzz $(FUZZ_SECONDS)

# The Windows program and its platform-free tests, cross-built with MinGW-w64
# and run under wine beside the end-to-end suite of BUILD.
windows:
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64.cmake \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DVEXLIN_WERROR=$(WERROR)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target vexlin

check-windows: build-all
	BUILD=$(BUILD) WINDOWS_BUILD=$(WINDOWS_BUILD) WERROR=$(WERROR) bash scripts/windows-check

# The page and the node program, beside the native build's tests.
web:
	WEB_BUILD=$(WEB_BUILD) WERROR=$(WERROR) bash scripts/web-check --build-only

check-web: build-all
	BUILD=$(BUILD) WEB_BUILD=$(WEB_BUILD) WERROR=$(WERROR) bash scripts/web-check

test: deps
	$(MAKE) check
	$(MAKE) check-soft
	$(MAKE) check-sanitized
	$(MAKE) check-posix
	$(MAKE) cross-check
	$(MAKE) fuzz-smoke
	$(MAKE) check-release
	$(MAKE) check-install
	$(MAKE) check-windows
	$(MAKE) check-web
	$(MAKE) check-release-artifacts

# The release, and its check: made twice and compared, each file run, the
# source tarball built and checked (scripts/check-release).
DIST ?= dist
WEB_PAGE ?= $(WEB_BUILD)/vexlin.html
.PHONY: release check-release-artifacts
release: program-deps
	WEB_PAGE=$(WEB_PAGE) bash scripts/release $(DIST)

check-release-artifacts: build
	WEB_PAGE=$(WEB_PAGE) bash scripts/check-release $(BUILD)

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

package: program-deps
	@bash scripts/build-package

bench: build-all
	@for program in $(BUILD)/bench/*_bench; do echo "== $$program"; $$program; done

fuzz:
	bash scripts/fuzz $(FUZZ_TIME)

exhaustive: build-all
	./$(BUILD)/tests/exhaustive/format_number_exhaustive

differential: build-all
	./$(BUILD)/tests/exhaustive/extended_differential

clean:
	rm -rf $(BUILD) $(SANITIZED_BUILD) $(RELEASE_BUILD) $(RELEASE_BUILD)-werror $(FUZZ_BUILD) \
	  $(SOFT_BUILD) build-cross-* build-*-linux-gnu $(WINDOWS_BUILD) \
	  $(WEB_BUILD)
