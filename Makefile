# Thin wrapper over CMake: `make run` starts the viewer on the sample lists,
# `make test` builds and runs every test. Both install missing Debian packages.

BUILD    ?= build
JOBS     ?= $(shell nproc)
PACKAGES := cmake g++ make qt6-base-dev libqt6svg6 libgl-dev fonts-liberation libbenchmark-dev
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

# The viewer keeps its settings in a folder of its own under the build, so a
# first look opens the sample list and never touches the user's settings.
RUN_CONFIG := $(abspath $(BUILD))/run-config
RUN_DIR    := $(RUN_CONFIG)/Merrowin/TAVO Viewer
RUN_INI    := $(RUN_DIR)/1B.ini
SAMPLES    := $(abspath samples)

run: build
	@if [ ! -f "$(RUN_INI)" ]; then \
		mkdir -p "$(RUN_DIR)" && \
		printf '[Config]\ndefstartupdir="%s"\ndefstartuplist="%s"\n' "$(SAMPLES)" "$(SAMPLES)/INTERRUP.LST" > "$(RUN_INI)"; \
	fi
	cd samples && XDG_CONFIG_HOME="$(RUN_CONFIG)" "$(abspath $(BUILD))/bin/tavoviewer"

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bin/tavo_bench
	$(BUILD)/bin/tavo_bench_gui

clean:
	rm -rf $(BUILD)
