# Thin wrapper over CMake: `make run` starts the viewer on the sample lists,
# `make test` builds and runs every test, `make test-sanitize` builds the core
# and tool suites with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/ and runs them. All install missing Debian packages.
# `make fuzz` builds the libFuzzer targets with clang in $(FUZZ_BUILD) and runs
# each for FUZZ_SECONDS under ASan and UBSan.

BUILD    ?= build
SANITIZE_BUILD ?= build-sanitize
SANITIZE_GUI_BUILD ?= build-sanitize-gui
JOBS     ?= $(shell nproc)
PACKAGES := cmake g++ make qt6-base-dev libqt6svg6 libgl-dev fonts-liberation libbenchmark-dev poppler-utils qt6-l10n-tools libre2-dev libpcre2-dev libarchive-dev pkg-config
PACKAGES += desktop-file-utils shared-mime-info libglib2.0-bin xdg-utils appstream qt6-translations-l10n
# The Debian package and its checks (cpack -G DEB, dpkg-shlibdeps, lintian).
PACKAGES += dpkg-dev lintian
SUDO     := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# `make tidy`: clang-tidy (.clang-tidy) over the sources that build without
# Qt Widgets, from the compile commands of a configure-only tree.
TIDY_BUILD    ?= build-tidy
TIDY_PACKAGES := cmake g++ make clang-tidy libre2-dev libarchive-dev pkg-config

# `make format` lays out the C++ sources by .clang-format; `make format-check`
# fails, naming each place, where one is not laid out so.
FORMAT_PACKAGES := clang-format-14 git
CLANG_FORMAT    := clang-format-14

FUZZ_BUILD    ?= build-fuzz
FUZZ_SECONDS  ?= 60
FUZZ_PACKAGES := cmake make clang libfuzzer-14-dev libarchive-dev pkg-config
FUZZ_TARGETS  := line_reader scanner index_reader topic_format help_file link_references literal_finder regex_wrapper links_resolver archive_unpacker

.PHONY: all deps fuzz-deps tidy-deps tidy format-deps format format-check configure build run package test test-sanitize test-sanitize-gui bench install fuzz clean

all: build

# Installs those of the Debian packages in $(1) that are missing.
define install_missing
	@missing=""; \
	for p in $(1); do dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
		echo "Installing:$$missing"; \
		$(SUDO) apt-get update -qq && \
		DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing >/dev/null; \
	fi
endef

deps:
	$(call install_missing,$(PACKAGES))

fuzz-deps:
	$(call install_missing,$(FUZZ_PACKAGES))

tidy-deps:
	$(call install_missing,$(TIDY_PACKAGES))

tidy: tidy-deps
	@# Configured every time (a few seconds): a source added since is checked too.
	@cmake -S . -B $(TIDY_BUILD) -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
		-DTAVO_BUILD_GUI=OFF -DTAVO_BUILD_TESTS=OFF -DTAVO_BUILD_BENCH=OFF >/dev/null
	run-clang-tidy -p $(TIDY_BUILD) -j $(JOBS) -quiet

format-deps:
	$(call install_missing,$(FORMAT_PACKAGES))

format: format-deps
	git ls-files -z '*.cpp' '*.h' | xargs -0 $(CLANG_FORMAT) -i

format-check: format-deps
	git ls-files -z '*.cpp' '*.h' | xargs -0 $(CLANG_FORMAT) --dry-run -Werror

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

# Only the viewer and what it reads; `make test` builds the suites and benchmarks.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target tavo_runtime
	@if [ ! -f "$(RUN_INI)" ]; then \
		mkdir -p "$(RUN_DIR)" && \
		printf '[Config]\ndefstartupdir="%s"\ndefstartuplist="%s"\n' "$(SAMPLES)" "$(SAMPLES)/INTERRUP.LST" > "$(RUN_INI)"; \
	fi
	cd samples && XDG_CONFIG_HOME="$(RUN_CONFIG)" "$(abspath $(BUILD))/bin/tavoviewer"

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# No widgets and no benchmarks: only what the sanitised suites need.
test-sanitize: deps
	@[ -f $(SANITIZE_BUILD)/CMakeCache.txt ] || cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug \
		-DTAVO_SANITIZE=ON -DTAVO_BUILD_GUI=OFF -DTAVO_BUILD_BENCH=OFF
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Every suite, the windows' too, with both sanitizers. Leaks are not checked
# here: Qt and fontconfig keep caches until the process ends.
test-sanitize-gui: deps
	@[ -f $(SANITIZE_GUI_BUILD)/CMakeCache.txt ] || cmake -S . -B $(SANITIZE_GUI_BUILD) -DCMAKE_BUILD_TYPE=Debug \
		-DTAVO_SANITIZE=ON -DTAVO_BUILD_BENCH=OFF
	cmake --build $(SANITIZE_GUI_BUILD) -j $(JOBS)
	cd $(SANITIZE_GUI_BUILD) && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# A Debian package of the install, in $(BUILD)/package.
package: build
	cd $(BUILD) && cpack -G DEB -B "$(abspath $(BUILD))/package"

PREFIX ?= $(HOME)/.local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

bench: build
	$(BUILD)/bin/tavo_bench
	$(BUILD)/bin/tavo_bench_gui
	$(BUILD)/bin/tavo_bench_search

# The targets run side by side; each grows its corpus in $(FUZZ_BUILD)/corpus
# from the seeds in fuzz/corpus and leaves what it finds in $(FUZZ_BUILD)/found.
fuzz: fuzz-deps
	@[ -f $(FUZZ_BUILD)/CMakeCache.txt ] || cmake -S fuzz -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@for t in $(FUZZ_TARGETS); do \
		mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/found/$$t; \
		UBSAN_OPTIONS=print_stacktrace=1 $(FUZZ_BUILD)/bin/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
			-artifact_prefix=$(FUZZ_BUILD)/found/$$t/ $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t \
			>$(FUZZ_BUILD)/fuzz_$$t.log 2>&1 & \
	done; wait; \
	failed=0; \
	for t in $(FUZZ_TARGETS); do \
		runs=$$(sed -n 's/^stat::number_of_executed_units: *//p' $(FUZZ_BUILD)/fuzz_$$t.log); \
		if grep -q '^Done ' $(FUZZ_BUILD)/fuzz_$$t.log; then \
			echo "fuzz_$$t: $$runs runs, nothing found"; \
		else \
			failed=1; echo "fuzz_$$t: FOUND after $$runs runs, see $(FUZZ_BUILD)/fuzz_$$t.log and $(FUZZ_BUILD)/found/$$t/"; \
			grep -m1 -E 'ERROR|fuzz check failed|runtime error' $(FUZZ_BUILD)/fuzz_$$t.log; \
		fi; \
	done; exit $$failed

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(TIDY_BUILD)
