# Artillero: `make play` to play, `make test` to run every test. Both install the Debian packages
# they need first (as root; otherwise they print the apt-get line to run).

# What installing and packaging need, and the Debian tools the tests check them with: dpkg-dev's
# dpkg-shlibdeps finds the package's dependencies (file tells it the programs), desktop-file-utils,
# appstream and man-db check the menu entry, the metainfo and the manual page.
INSTALL_PACKAGES := dpkg-dev file desktop-file-utils appstream man-db
PACKAGES := cmake ninja-build g++ pkg-config libglm-dev libgtest-dev libgmock-dev libbenchmark-dev \
            libstb-dev fonts-dejavu-core libglfw3-dev libopenal-dev libgl-dev libgl1-mesa-dri \
            libegl-dev libegl-mesa0 xvfb xauth xdotool $(INSTALL_PACKAGES)
# The slow check of the package on a freshly made Debian root (make deb-check).
DEB_CHECK_PACKAGES := $(PACKAGES) debootstrap
PREFIX ?= /usr/local
# The browser build: Debian's Emscripten, and what makes the folder (fonttools cuts the font down,
# node runs the build's own tools and serves the folder); chromium for its tests and benchmark.
WEB_PACKAGES := emscripten fonttools nodejs libglm-dev libstb-dev fonts-dejavu-core cmake ninja-build
WEB_TEST_PACKAGES := chromium
# Debian's emcc needs Debian's own node modules (acorn), which a node from elsewhere does not look for.
EMSCRIPTEN_ENV := NODE_PATH=/usr/share/nodejs
WEB_PORT ?= 8080
# The CI checks beyond the tests: a clang build, and the tree's formatting.
CLANG_PACKAGES := $(PACKAGES) clang
FORMAT_PACKAGES := clang-format
# The fuzz harnesses are built with clang's libFuzzer: `make fuzz`, and a short run in `make test`.
FUZZ_PACKAGES := $(PACKAGES) clang-14 libclang-rt-14-dev
FUZZ_HARNESSES := settings_store script_parser ads_config command_line recording
FUZZ_SECONDS ?= 60
# The longest input each harness is given: past the size its reader takes (settings and the ads file
# 64 KB, a script 1 MB), and for recordings, read in 64 KB pieces, a megabyte (the 256 MB a file may
# hold is beyond what a fuzzer can try). The settings harness also grows every input to its limit.
FUZZ_MAX_LEN_settings_store := 66560
FUZZ_MAX_LEN_ads_config := 66560
FUZZ_MAX_LEN_script_parser := 1049600
FUZZ_MAX_LEN_recording := 1049600
FUZZ_MAX_LEN_command_line := 4096
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
SOURCES_FIND := find src tests bench examples fuzz \( -name '*.h' -o -name '*.cpp' \) -print0

.PHONY: play test demo bench deps format format-check check-clang check-structure fuzz clean web web-build web-deps web-test-deps \
        bench-web install uninstall deb deb-check screenshots

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = "0" ]; then \
	    echo "Installing:$$missing"; \
	    apt-get -o DPkg::Lock::Timeout=600 update -qq && DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq $$missing >/dev/null || exit 1; \
	  else \
	    echo "Artillero needs these Debian packages:$$missing"; \
	    echo "Install them with:"; \
	    echo "  sudo apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	fi

build/release/build.ninja: | deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DARTILLERO_TESTS=OFF -DARTILLERO_BENCH=OFF

play: deps build/release/build.ninja
	cmake --build build/release --target artillero -j $(JOBS)
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found. Let the game play itself without a window instead:"; \
	  echo "  make demo"; \
	  exit 1; \
	fi
	./build/release/src/app/artillero

# The built-in player: in a window to watch where there is a display, else headless with its log.
demo: deps build/release/build.ninja
	cmake --build build/release --target artillero -j $(JOBS)
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then headless=--headless; else headless=; fi; \
	  ./build/release/src/app/artillero --autoplay --minutes 5 --seed 1 --settings build/demo-settings.txt $$headless

# The game under PREFIX (default /usr/local; DESTDIR=DIR stages it there instead): the program,
# its menu entry and icons, its metainfo and its manual page. uninstall removes what install put.
install: deps
	cmake -S . -B build/install -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$(PREFIX) \
	  -DARTILLERO_TESTS=OFF -DARTILLERO_BENCH=OFF >/dev/null
	cmake --build build/install -j $(JOBS)
	cmake --install build/install --strip
uninstall:
	@test -f build/install/install_manifest.txt || { echo "Nothing was installed from build/install"; exit 1; }
	xargs -d '\n' rm -fv < build/install/install_manifest.txt
	sed 's|/[^/]*$$||' build/install/install_manifest.txt | sort -u | grep '/artillero$$' | \
	  xargs -r -d '\n' rmdir --ignore-fail-on-non-empty
	rm -f build/install/install_manifest.txt

# The Debian package, build/deb/artillero_VERSION_ARCH.deb: a release build under /usr, the program
# in /usr/games as Debian keeps games, with the dependencies dpkg-shlibdeps finds. Install it with
# `apt install ./build/deb/artillero_*.deb`.
deb: deps
	cmake -S . -B build/deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DCMAKE_INSTALL_BINDIR=games -DARTILLERO_TESTS=OFF -DARTILLERO_BENCH=OFF >/dev/null
	cmake --build build/deb -j $(JOBS)
	rm -f build/deb/artillero_*.deb
	cd build/deb && cpack -G DEB >/dev/null
	@echo "The package: $$(ls build/deb/artillero_*.deb)"

# Slow (a few minutes, and the Debian mirror apt uses here): the package installed with apt into
# a Debian root made fresh with debootstrap, which brings its dependencies as a new machine's apt
# would; the game runs there, and purging the package leaves nothing of it. As root.
deb-check: deb
	@$(MAKE) --no-print-directory deps PACKAGES="$(DEB_CHECK_PACKAGES)"
	bash tests/install/clean_root.sh build/deb build/deb-check

# The metainfo's screenshots, taken by the game in a virtual display: build/release/packaging/screenshots,
# to publish under the home page's screenshots/.
screenshots: deps build/release/build.ninja
	cmake --build build/release --target screenshots -j $(JOBS)

# Every test, the browser folder's in chromium among them.
test: deps web-build web-test-deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DARTILLERO_SANITIZE=ON -DARTILLERO_WEB_TESTS=ON
	cmake --build build/test -j $(JOBS)
	cd build/test && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=3

# Each harness runs FUZZ_SECONDS from its seeds in fuzz/corpus; what it finds new is kept in
# build/fuzz/corpus, a failing input in build/fuzz (run it again with the program and its path).
fuzz:
	@$(MAKE) --no-print-directory deps PACKAGES="$(FUZZ_PACKAGES)"
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DARTILLERO_FUZZ=ON -DARTILLERO_DESKTOP=OFF -DARTILLERO_TESTS=OFF -DARTILLERO_BENCH=OFF >/dev/null
	cmake --build build/fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_HARNESSES))
	@for h in $(FUZZ_HARNESSES); do \
	  mkdir -p build/fuzz/corpus/$$h; \
	  case $$h in settings_store) n=$(FUZZ_MAX_LEN_settings_store);; ads_config) n=$(FUZZ_MAX_LEN_ads_config);; \
	    script_parser) n=$(FUZZ_MAX_LEN_script_parser);; recording) n=$(FUZZ_MAX_LEN_recording);; \
	    *) n=$(FUZZ_MAX_LEN_command_line);; esac; \
	  if ! build/fuzz/fuzz/fuzz_$$h -max_total_time=$(FUZZ_SECONDS) -max_len=$$n -artifact_prefix=build/fuzz/$$h- \
	       build/fuzz/corpus/$$h fuzz/corpus/$$h >build/fuzz/$$h.log 2>&1; then \
	    tail -40 build/fuzz/$$h.log; echo "fuzz: $$h broke a property; the input is in build/fuzz/"; exit 1; \
	  fi; \
	  echo "fuzz: $$h: $$(grep -o 'Done [0-9]* runs in [0-9]* second(s)' build/fuzz/$$h.log)"; \
	done

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DARTILLERO_TESTS=OFF
	cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/bench_*; do echo "== $$b"; $$b; done

# npm has its own Debian package only where node is Debian's; a node from elsewhere brings its own.
web-deps:
	@$(MAKE) --no-print-directory deps PACKAGES="$(WEB_PACKAGES)"
	@command -v npm >/dev/null 2>&1 || $(MAKE) --no-print-directory deps PACKAGES="npm"

# The browser folder build/web, and the headless game for node beside it (build/wasm/src/app).
web-build: web-deps
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B build/wasm -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DARTILLERO_WEB_FOLDER=$(CURDIR)/build/web > /dev/null
	$(EMSCRIPTEN_ENV) cmake --build build/wasm -j $(JOBS)
	@echo "The browser folder is build/web: copy it whole to any static HTTPS host."

# Plays the folder on this computer, in any browser.
web: web-build
	node src/platform/web/serve.mjs build/web $(WEB_PORT)

# The browser tests' npm packages, as the lock file pins them, in the build folder only.
build/web-test/node_modules/.package-lock.json: tests/web/package.json tests/web/package-lock.json | web-deps
	@$(MAKE) --no-print-directory deps PACKAGES="$(WEB_TEST_PACKAGES)"
	mkdir -p build/web-test
	cp tests/web/package.json tests/web/package-lock.json build/web-test/
	cd build/web-test && npm ci --ignore-scripts --no-audit --no-fund
web-test-deps: build/web-test/node_modules/.package-lock.json

# The browser folder's download, start-up and frame figures in headless chromium.
bench-web: web-build web-test-deps
	ARTILLERO_WEB_FOLDER=$(CURDIR)/build/web ARTILLERO_WEB_MODULES=$(CURDIR)/build/web-test node bench/web.mjs

format:
	@$(MAKE) --no-print-directory deps PACKAGES="$(FORMAT_PACKAGES)"
	$(SOURCES_FIND) | xargs -0 clang-format -i

# Fails, naming each file and line, where the tree differs from clang-format's layout.
format-check:
	@$(MAKE) --no-print-directory deps PACKAGES="$(FORMAT_PACKAGES)"
	$(SOURCES_FIND) | xargs -0 clang-format --dry-run -Werror

# The tree's includes against the layers (cmake/Structure.cmake; make test runs it too): fails,
# naming each file, line and include, where one crosses a layer it may not.
check-structure: deps
	cmake -S . -B build/structure -G Ninja -DARTILLERO_RENDER=OFF -DARTILLERO_DESKTOP=OFF -DARTILLERO_TESTS=OFF \
	  -DARTILLERO_BENCH=OFF >/dev/null
	cmake --build build/structure --target check-structure

# Everything built with clang++ (warnings are errors there too) and its tests run, twice: as
# released, and without threads (ARTILLERO_THREADS=OFF), the way a browser build has it.
check-clang:
	@$(MAKE) --no-print-directory deps PACKAGES="$(CLANG_PACKAGES)"
	CXX=clang++ cmake -S . -B build/clang -G Ninja -DCMAKE_BUILD_TYPE=Debug
	cmake --build build/clang -j $(JOBS)
	cd build/clang && ctest --output-on-failure -j $(JOBS)
	CXX=clang++ cmake -S . -B build/clang-nothreads -G Ninja -DCMAKE_BUILD_TYPE=Debug -DARTILLERO_THREADS=OFF \
	  -DARTILLERO_BENCH=OFF
	cmake --build build/clang-nothreads -j $(JOBS)
	cd build/clang-nothreads && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf build
