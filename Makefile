BUILD ?= build
STAGE := $(CURDIR)/$(BUILD)/stage
RUNDIR := $(BUILD)/run

.PHONY: all deps build run test bench install clean

all: build

deps:
	scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j2

# Runs the program on the example design in a folder of its own, so the outputs stay out of the tree.
run: build
	mkdir -p $(RUNDIR)
	cp examples/Humpzone.TSK $(RUNDIR)/
	$(BUILD)/bin/humpzone $(RUNDIR)
	@echo "Outputs: $(RUNDIR)/Humpzone.SCR and $(RUNDIR)/Humpzone.OUT"

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j2

bench: build
	$(BUILD)/bench/humpzone_bench

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD)
