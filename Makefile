# Lectern: the two set-up commands are `make run` (build and open the sample book) and
# `make test` (build and run every test). Both install missing Debian packages first.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
DEVICE_BUILD ?= build-device
# The device build's base folder: a copy of its application folder, made before its tests run.
DEVICE_FOLDER ?= $(CURDIR)/$(DEVICE_BUILD)/device-folder/
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 5
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test asan-test device-test fuzz-smoke bench format clean

all: build

deps:
	@bash scripts/install-deps.sh

# Configured every time (a second or two on a configured tree), so that CMAKE_FLAGS reach a tree
# made before, as in the other builds below.
configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/lectern

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

asan-test: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLECTERN_SANITIZE=ON -DLECTERN_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# The device build (its book in a fixed folder; exit unloads the shell from its host), tested
# against a fresh copy of its own application folder.
device-test: deps
	cmake -S . -B $(DEVICE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLECTERN_BENCH=OFF \
	  -DLECTERN_BUILD_KIND=PAD -DLECTERN_DEVICE_FOLDER=$(DEVICE_FOLDER) $(CMAKE_FLAGS)
	cmake --build $(DEVICE_BUILD) -j $(JOBS)
	rm -rf $(DEVICE_FOLDER) && mkdir -p $(DEVICE_FOLDER) && cp -r $(DEVICE_BUILD)/app/. $(DEVICE_FOLDER)
	cd $(DEVICE_BUILD) && ctest --output-on-failure -j $(JOBS)

# Every fuzz target (clang, libFuzzer, ASan/UBSan) replays its seeds and past finds, then fuzzes
# for FUZZ_SECONDS. Warnings are gated by the gcc builds above; clang's set differs.
fuzz-smoke: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLECTERN_FUZZ=ON -DLECTERN_SANITIZE=ON -DLECTERN_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_all
	bash fuzz/run_all.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	for b in $(BUILD)/bench/bench_*; do $$b; done

format:
	find src app tools tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(DEVICE_BUILD) $(FUZZ_BUILD)
