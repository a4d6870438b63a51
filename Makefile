# Builds and tests the TALVOR courseware through CMake.
#   make run            build, then start the launcher
#   make test           build, then run every test
#   make test-sanitize  the same with AddressSanitizer and UndefinedBehaviorSanitizer
#   make install        build, then copy talmenu, talquiz and talvor to $(PREFIX)/bin
BUILD ?= build
PREFIX ?= /usr/local
# Only the build's own progress: no "Entering directory" lines from the
# makefiles CMake writes.
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES := cmake g++ make libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev tmux

SANITIZE_BUILD ?= build-sanitize
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer

.PHONY: all deps build run test test-sanitize bench install clean

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q $$missing || exit 1; \
	  else \
	    echo "Missing packages. Run:"; echo "  sudo apt-get install -y$$missing"; exit 1; \
	  fi; \
	fi

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -x $(BUILD)/bin/talmenu ]; then $(BUILD)/bin/talmenu; else $(BUILD)/bin/talquiz; fi

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Every test on a build of its own with both sanitizers; any finding fails
# the test it shows up in. ncurses keeps its terminal data until the process
# ends, which the leak checker is told to accept.
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVOR_STATIC=OFF -DTALVOR_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)" >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@printf 'leak:libncurses\nleak:libncursesw\nleak:libtinfo\n' > $(SANITIZE_BUILD)/lsan.supp
	@cd $(SANITIZE_BUILD) && \
	  ASAN_OPTIONS=abort_on_error=1:detect_stack_use_after_return=0 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/$(SANITIZE_BUILD)/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# The start-up benchmark runs dialog beside the programs.
bench: build
	@if ! dpkg -s dialog >/dev/null 2>&1; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing: dialog"; \
	    apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q dialog || exit 1; \
	  else \
	    echo "Missing package. Run:"; echo "  sudo apt-get install -y dialog"; exit 1; \
	  fi; \
	fi
	@for b in $(BUILD)/bin/bench_*; do [ -x "$$b" ] && "$$b"; done; true

install: build
	@cmake --install $(BUILD) --prefix "$(PREFIX)"

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
