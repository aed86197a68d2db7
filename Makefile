# Set-up, build, run and test in one place. `make test` and `make run` install the
# Debian packages the project needs when they are missing (as root, or through sudo).
# `make run` starts the program from RUN_DIR, a working folder outside the sources, where the
# new-project dialog proposes to create projects; PREFERENCES, when set, names the
# preferences file; VELTRANE_LANGUAGE is the program's language code (French when it holds
# "fr", English otherwise).

BUILD_DIR    ?= build
ASAN_DIR     ?= build-asan
BUILD_TYPE   ?= RelWithDebInfo
JOBS         ?= $(shell nproc)
RUN_DIR      ?= projects
VELTRANE_LANGUAGE ?= fr
PREFERENCES  ?=

PACKAGES := cmake make g++ pkg-config googletest libgtest-dev libgmock-dev libbenchmark-dev \
            libfftw3-dev locales qt6-base-dev qt6-translations-l10n libgif-dev
# A decimal-comma locale, for the tests that prove files do not follow the locale.
TEST_LOCALE := fr_FR.UTF-8

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps locale configure build run test test-sanitize clean

all: build

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -q && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -q $$missing; \
	fi

locale: deps
	@if ! locale -a 2>/dev/null | grep -qi '^fr_FR\.utf-\?8$$'; then \
	  echo "Generating $(TEST_LOCALE)"; \
	  $(SUDO) sed -i 's/^# *\($(TEST_LOCALE) UTF-8\)/\1/' /etc/locale.gen; \
	  grep -q '^$(TEST_LOCALE) UTF-8' /etc/locale.gen || echo '$(TEST_LOCALE) UTF-8' | $(SUDO) tee -a /etc/locale.gen >/dev/null; \
	  $(SUDO) locale-gen; \
	fi

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DVELTRANE_LANGUAGE=$(VELTRANE_LANGUAGE)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	mkdir -p $(RUN_DIR)
	cd $(RUN_DIR) && $(abspath $(BUILD_DIR))/veltraneGui/Veltrane $(if $(PREFERENCES),$(abspath $(PREFERENCES)))

# Tests run side by side: each engine run keeps to one thread unless its test asks for more, so
# that parallel tests do not oversubscribe the cores.
TEST_THREADS := OMP_NUM_THREADS=1

test: build locale
	$(TEST_THREADS) ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The whole suite again with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer; any report fails the run.
test-sanitize: deps locale
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DVELTRANE_SANITIZE=ON
	cmake --build $(ASAN_DIR) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	$(TEST_THREADS) ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR)
