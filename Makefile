# Thin wrapper over CMake.
#   make run    builds vexlin and starts it
#   make test   installs what the tests need, builds, and runs every test:
#               the suite, the suite again under AddressSanitizer and
#               UndefinedBehaviorSanitizer, and a short run of every fuzzer
BUILD ?= build
SANITIZED_BUILD ?= build-sanitized
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 20
FUZZ_TIME ?= 60

.PHONY: all deps build run check check-sanitized fuzz-smoke test bench fuzz exhaustive clean

all: build

deps:
	@bash scripts/install-deps

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXLIN_TESTS=ON -DVEXLIN_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)

# The program alone needs nothing beyond the compiler and CMake.
run:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXLIN_TESTS=OFF -DVEXLIN_BENCH=OFF
	cmake --build $(BUILD) -j $(JOBS) --target vexlin
	./$(BUILD)/vexlin

check: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

check-sanitized:
	CC=clang CXX=clang++ cmake -S . -B $(SANITIZED_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVEXLIN_TESTS=ON -DVEXLIN_SANITIZE=address,undefined
	cmake --build $(SANITIZED_BUILD) -j $(JOBS)
	cd $(SANITIZED_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

fuzz-smoke:
	bash scripts/fuzz $(FUZZ_SECONDS)

test: deps
	$(MAKE) check
	$(MAKE) check-sanitized
	$(MAKE) fuzz-smoke

bench: build
	@for program in $(BUILD)/bench/*_bench; do echo "== $$program"; $$program; done

fuzz:
	bash scripts/fuzz $(FUZZ_TIME)

exhaustive: build
	./$(BUILD)/tests/exhaustive/format_number_exhaustive

clean:
	rm -rf build build-*
