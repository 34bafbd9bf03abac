# Artillero: `make play` to play, `make test` to run every test. Both install the Debian packages
# they need first (as root; otherwise they print the apt-get line to run).

PACKAGES := cmake ninja-build g++ pkg-config libglm-dev libgtest-dev libgmock-dev libbenchmark-dev \
            libstb-dev fonts-dejavu-core libglfw3-dev libopenal-dev libgl-dev libgl1-mesa-dri \
            xvfb xauth
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test demo bench deps format clean

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = "0" ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing >/dev/null || exit 1; \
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
	  echo "No display found. Watch the game play itself without a window instead:"; \
	  echo "  make demo"; \
	  exit 1; \
	fi
	./build/release/src/app/artillero

demo: deps build/release/build.ninja
	cmake --build build/release --target artillero -j $(JOBS)
	./build/release/src/app/artillero --autoplay --minutes 5 --seed 1 --settings build/demo-settings.txt

test: deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DARTILLERO_SANITIZE=ON
	cmake --build build/test -j $(JOBS)
	cd build/test && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DARTILLERO_TESTS=OFF
	cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/bench_*; do echo "== $$b"; $$b; done

format:
	find src tests bench examples -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
