BUILD ?= build
JOBS ?= $(shell nproc)

PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: deps build run test install uninstall deb test-asan bench bench-quick soak tidy fuzz fuzz-run \
  clean format format-check

deps:
	@./scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/quillbox

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Installs the program, its help file and icons, its menu entry, metadata and manual page under
# $(DESTDIR)$(PREFIX); uninstall removes what the last install of $(BUILD) put there.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall:
	DESTDIR="$(DESTDIR)" cmake -DMANIFEST=$(BUILD)/install_manifest.txt -P scripts/uninstall.cmake

# The Debian package, built by dpkg-buildpackage in $(BUILD)/deb and checked by lintian; the .deb
# is left here.
deb: deps
	JOBS=$(JOBS) ./scripts/build-deb.sh $(BUILD)/deb

ASAN_BUILD ?= build-asan

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DQUILLBOX_SANITIZE=ON

test-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

bench: build
	./scripts/run-benchmarks.sh $(BUILD)

bench-quick: build
	./scripts/run-benchmarks.sh $(BUILD) --quick

# The kill test a few hundred times: a child making changes is killed at random moments.
SOAK_KILLS ?= 300

soak: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen QUILLBOX_KILL_ROUNDS=$(SOAK_KILLS) \
	  ./tests/tests_app --gtest_filter='KillTest.*'

# libFuzzer targets, built with clang in a directory of their own; fuzz-run runs each for
# FUZZ_SECONDS seconds.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 20

$(FUZZ_BUILD)/build.ninja:
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DQUILLBOX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++

fuzz: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz

fuzz-run: fuzz
	./scripts/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

SOURCES = $(shell git ls-files '*.cpp' '*.h')

format:
	clang-format -i $(SOURCES)

format-check: deps
	clang-format --dry-run --Werror $(SOURCES)

# clang-tidy's bugprone and performance checks over our sources (.clang-tidy).
tidy: build
	git ls-files '*.cpp' | grep -v '^tests/\|^bench/' | xargs -P $(JOBS) -n 4 clang-tidy -p $(BUILD) --quiet

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) quillbox_*.deb
