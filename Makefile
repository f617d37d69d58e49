# The front door to the CMake build. Every target installs what it needs first.

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 600
SOURCES = $(shell find engine port platform shell libjava tools tests bench fuzz -name '*.h' -o -name '*.cpp')
CTEST = QT_QPA_PLATFORM=offscreen ctest -j$(JOBS) --output-on-failure --no-tests=error

define build_preset
	@test -f $(2)/build.ninja || cmake --preset $(1)
	@cmake --build $(2) -j$(JOBS) $(3)
endef

.PHONY: all setup run test sanitize bench fuzz format check-format lint clean

all: setup
	$(call build_preset,release,build)

setup:
	@scripts/setup

run: setup
	$(call build_preset,release,build,--target brimlark)
	@build/bin/brimlark $(if $(URL),'$(URL)')

test: all
	@$(CTEST) --test-dir build

sanitize: setup
	$(call build_preset,sanitize,build-sanitize)
	@$(CTEST) --test-dir build-sanitize

bench: all
	@BENCH_PAGES='$(PAGES)' build/bin/bench $(ONLY)

fuzz:
	@scripts/setup --analysis
	$(call build_preset,fuzz,build-fuzz)
	@scripts/fuzz $(FUZZ_SECONDS) $(JOBS) $(ONLY)

format: setup
	@clang-format -i $(SOURCES)

check-format: setup
	@echo $(SOURCES) | xargs -n 50 -P $(JOBS) clang-format --dry-run --Werror

lint: all check-format
	@scripts/setup --analysis
	@run-clang-tidy -quiet -j$(JOBS) -p build -extra-arg=-Wno-unknown-warning-option '^$(CURDIR)/(engine|port|platform|shell|libjava|tools)/.*\.(cpp|cc)$$'

clean:
	rm -rf build build-sanitize build-fuzz
