# The project's commands. `make run` and `make test` each do the whole set-up on a fresh Debian machine.

SHELL := /bin/bash
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

# What building, testing and running need from Debian.
PACKAGES := build-essential cmake ninja-build pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev \
            libbenchmark-dev fonts-dejavu-core fonts-hosny-amiri libopenmpi-dev openmpi-bin
FUZZ_PACKAGES := clang libclang-rt-14-dev
LINT_PACKAGES := clang-tidy
FORMAT_PACKAGES := clang-format

RELEASE_BIN := build/release/bin

.PHONY: deps run build test bench fuzz check-sanitize check-format lint verify-primes clean

deps:
	@scripts/install-deps.sh $(PACKAGES)

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) 2>&1 | grep -v '^\[' || true
	@test -x $(RELEASE_BIN)/Qimtara
	@$(RELEASE_BIN)/qimtara-cli init-tables $(RELEASE_BIN)/Data/Dat

# Starts the window; without a display it says so and shows what the computation gives instead.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  exec $(RELEASE_BIN)/Qimtara; \
	else \
	  echo "No display found: running qimtara-cli run instead of the window."; \
	  $(RELEASE_BIN)/qimtara-cli run; \
	fi

test: deps
	@cmake --preset test >/dev/null
	cmake --build --preset test -j $(JOBS)
	cd build/test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	@set -e; for b in build/bench/bench/*_bench; do \
	  echo "== $$(basename $$b)"; QT_QPA_PLATFORM=offscreen $$b --benchmark_counters_tabular=true; \
	done

fuzz: deps
	@scripts/install-deps.sh $(FUZZ_PACKAGES)
	@cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	scripts/run-fuzzers.sh build/fuzz/fuzz $(FUZZ_SECONDS)

check-sanitize: deps
	@cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	cd build/asan && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

check-format:
	@scripts/install-deps.sh $(FORMAT_PACKAGES)
	scripts/check-format.sh

lint: deps check-format
	@scripts/install-deps.sh $(LINT_PACKAGES)
	@cmake --preset dev >/dev/null
	scripts/lint.sh build/dev

verify-primes: deps
	@cmake --preset release -DQIMTARA_VERIFY=ON >/dev/null
	cmake --build --preset release -j $(JOBS) --target verify_primes
	build/release/bin/verify_primes

clean:
	rm -rf build
