# Drives CMake; build directory build/.  Only deps, demo and test install Debian packages.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
SYSCONFDIR ?= /etc
DESTDIR ?=

.PHONY: all deps test-deps build test demo bench install uninstall clean
all: build

deps:
	@./scripts/install-deps.sh

test-deps:
	@./scripts/install-deps.sh --tests

# A configuration that failed leaves no cache behind, so that the next make tries again.
$(BUILD)/CMakeCache.txt:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo || \
	  { rm -f $@; ./scripts/install-deps.sh --check; \
	    echo "make: 'make deps' installs the packages the build needs" >&2; exit 1; }

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The packages first, then the build: the build must not start before they are there.
test: test-deps
	@$(MAKE) --no-print-directory build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

demo: deps
	@$(MAKE) --no-print-directory build
	@./scripts/demo.sh $(BUILD)

bench: deps
	@$(MAKE) --no-print-directory build
	@./scripts/bench.sh $(BUILD)

# CMake's own list of the last install is removed first: one that "sudo make install" left
# would stop the next install by another user.
install: build
	@rm -f $(BUILD)/install_manifest.txt
	DESTDIR="$(DESTDIR)" VORKEL_SYSCONFDIR="$(SYSCONFDIR)" \
	  cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

uninstall:
	@DESTDIR="$(DESTDIR)" ./dist/uninstall.sh "$(PREFIX)"

clean:
	rm -rf $(BUILD)
