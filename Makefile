# The two commands a new user needs; everything else is CMake.
BUILD ?= build
JOBS ?= $(shell nproc)
# Extra CMake arguments, e.g. CMAKE_ARGS=-DMORAVEL_WERROR=ON as CI passes.
CMAKE_ARGS ?=

.PHONY: deps build run test package clean

deps:
	@sh scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	sh scripts/with-display.sh $(BUILD)/moravel-modals

test: build
	sh scripts/run-tests.sh $(BUILD)

package: build
	cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD)
