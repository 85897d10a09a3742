# Set-up and everyday commands. `make demo` and `make test` work on a fresh Debian 12 machine.
BUILD ?= build
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-bench
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all bootstrap configure build test demo package bench fuzz stress clean

all: build

bootstrap:
	$(SUDO) bash scripts/bootstrap.sh

configure: bootstrap
	cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

demo: build
	bash scripts/run-demo.sh $(BUILD)

# The Debian package veldan_<version>_<arch>.deb, in the build folder.
package: build
	cd $(BUILD) && cpack -G DEB

bench:
	$(SUDO) bash scripts/bootstrap.sh --bench
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELDAN_BUILD_BENCH=ON -DVELDAN_BUILD_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	bash scripts/run-bench.sh $(BENCH_BUILD)

fuzz:
	$(SUDO) bash scripts/bootstrap.sh --fuzz
	CXX=clang++ CC=clang cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVELDAN_FUZZ=ON -DVELDAN_BUILD_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_all
	bash scripts/run-fuzz.sh $(FUZZ_BUILD)

# The crash tests with many more kills than CI uses.
stress: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen VELDAN_CRASH_COUNT=200 ctest --output-on-failure -R 'crash|Crash'

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(BENCH_BUILD)
