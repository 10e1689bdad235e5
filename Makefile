# Thin wrapper over CMake: `make run` starts the viewer on the sample lists,
# `make test` builds and runs every test, `make test-sanitize` builds the core
# and tool suites with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/ and runs them. All install missing Debian packages.

BUILD    ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS     ?= $(shell nproc)
PACKAGES := cmake g++ make qt6-base-dev libqt6svg6 libgl-dev fonts-liberation libbenchmark-dev
SUDO     := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps configure build run test test-sanitize bench install clean

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
		echo "Installing:$$missing"; \
		$(SUDO) apt-get update -qq && \
		DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing >/dev/null; \
	fi

configure: deps
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd samples && ../$(BUILD)/bin/tavoviewer

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# No widgets and no benchmarks: only what the sanitised suites need.
test-sanitize: deps
	@[ -f $(SANITIZE_BUILD)/CMakeCache.txt ] || cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug \
		-DTAVO_SANITIZE=ON -DTAVO_BUILD_GUI=OFF -DTAVO_BUILD_BENCH=OFF
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

PREFIX ?= $(HOME)/.local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

bench: build
	$(BUILD)/bin/tavo_bench
	$(BUILD)/bin/tavo_bench_gui

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
