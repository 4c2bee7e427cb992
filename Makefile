BUILD ?= build
# The unit and end-to-end tests once more, built with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer.
ASAN_BUILD := $(BUILD)-asan
STAGE := $(CURDIR)/$(BUILD)/stage
RUNDIR := $(BUILD)/run
# ON in CI: every compiler warning fails the build.
WERROR ?= OFF
CONFIGURE := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHUMPZONE_WERROR=$(WERROR)

.PHONY: all deps build asan-build run test bench package package-test install clean

all: build

deps:
	scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) $(CONFIGURE)
	cmake --build $(BUILD) -j2

asan-build: deps
	cmake -S . -B $(ASAN_BUILD) $(CONFIGURE) -DHUMPZONE_SANITIZE=address,undefined -DHUMPZONE_BENCHMARKS=OFF
	cmake --build $(ASAN_BUILD) -j2

# Runs the program on the example design in a folder of its own, so the outputs stay out of the tree.
run: build
	mkdir -p $(RUNDIR)
	cp examples/Humpzone.TSK $(RUNDIR)/
	$(BUILD)/bin/humpzone $(RUNDIR)
	@echo "Outputs: $(RUNDIR)/Humpzone.SCR and $(RUNDIR)/Humpzone.OUT"

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j2
	$(MAKE) asan-build
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j2

bench: build
	$(BUILD)/bench/humpzone_bench

# The Debian package, built in a folder of its own with Debian's hardening flags, and its checks.
PACKAGE_BUILD := $(BUILD)-package
package: deps
	export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DHUMPZONE_TESTS=OFF -DHUMPZONE_BENCHMARKS=OFF \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	  -DCMAKE_MODULE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build $(PACKAGE_BUILD) -j2
	cd $(PACKAGE_BUILD) && cpack -G DEB

package-test: package build
	tests/package/check.sh $(PACKAGE_BUILD) $(BUILD)

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
