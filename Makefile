# Builds and tests the TALVOR courseware through CMake.
#   make run      build, then start the launcher
#   make test     build, then run every test
#   make install  build, then copy talmenu, talquiz and talvor to $(PREFIX)/bin
#   make web      the browser edition as a static site in $(WEB_BUILD)/site
#   make serve    make web, then serve the site on 127.0.0.1:$(WEB_PORT)
BUILD ?= build
PREFIX ?= /usr/local
# Only the build's own progress: no "Entering directory" lines from the
# makefiles CMake writes.
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES := cmake g++ make libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev tmux

WEB_BUILD ?= build-web
WEB_PORT ?= 8080
WEB_PACKAGES := emscripten chromium
# Emscripten's JavaScript optimiser finds Debian's acorn only through NODE_PATH.
WEB_ENV := NODE_PATH=/usr/share/nodejs

.PHONY: all deps build run test bench install clean web web-deps web-test-deps serve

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

test: build web web-test-deps
	@cd $(BUILD) && TALVOR_WEB_SITE=$(abspath $(WEB_BUILD))/site ctest --output-on-failure -j $(JOBS)

# The start-up benchmark runs dialog beside the programs.
bench: build web web-test-deps
	@if ! dpkg -s dialog >/dev/null 2>&1; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing: dialog"; \
	    apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q dialog || exit 1; \
	  else \
	    echo "Missing package. Run:"; echo "  sudo apt-get install -y dialog"; exit 1; \
	  fi; \
	fi
	@for b in $(BUILD)/bin/bench_*; do [ -x "$$b" ] && "$$b"; done; true
	@TALVOR_WEB_SITE=$(abspath $(WEB_BUILD))/site node bench/web_page.js

install: build
	@cmake --install $(BUILD) --prefix "$(PREFIX)"

# The browser toolchain (emscripten) and, for the browser tests, chromium.
web-deps:
	@missing=""; \
	for p in $(WEB_PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q $$missing || exit 1; \
	  else \
	    echo "Missing packages. Run:"; echo "  sudo apt-get install -y$$missing"; exit 1; \
	  fi; \
	fi

web: web-deps
	@$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "The browser edition is in $(WEB_BUILD)/site"

# puppeteer-core for the browser tests, from tests/web/package-lock.json.
web-test-deps:
	@if [ ! -f tests/web/node_modules/.package-lock.json ] || \
	    [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then \
	  cd tests/web && npm ci --no-audit --no-fund --loglevel=error; \
	fi

serve: web
	@node scripts/serve.js $(WEB_BUILD)/site $(WEB_PORT)

clean:
	rm -rf $(BUILD) $(WEB_BUILD)
