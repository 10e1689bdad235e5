# Thin wrapper over CMake: `make run` starts the viewer on the sample lists,
# `make test` builds and runs every test. Both install missing Debian packages.

BUILD    ?= build
JOBS     ?= $(shell nproc)
PACKAGES := cmake g++ make qt6-base-dev libqt6svg6 libgl-dev fonts-liberation libbenchmark-dev poppler-utils
SUDO     := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps configure build run test bench clean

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

bench: build
	$(BUILD)/bin/tavo_bench
	$(BUILD)/bin/tavo_bench_gui

clean:
	rm -rf $(BUILD)
