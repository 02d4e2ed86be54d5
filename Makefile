# The README's commands. Each installs what is missing first.
JOBS ?= $(shell nproc)
RELEASE := build/release
TEST := build/test
TSAN := build/tsan

.PHONY: run test tsan bench fuzz deps release clean

deps:
	@bash scripts/install-deps

release: deps
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELDER_TESTS=OFF -DVELDER_BENCH=ON
	cmake --build $(RELEASE) -j $(JOBS)

run: release
	$(RELEASE)/tarvik

# The test build shares the engine between its dozen programs and keeps only line tables for the
# sanitizers' stack traces: with full debug information each program held 500 MB, more than a CI
# machine's disk may have. It builds the benchmarks too, without running them, so that they keep
# building with the engine.
test: deps
	cmake -S . -B $(TEST) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELDER_SANITIZE=ON -DVELDER_TESTS=ON -DVELDER_BENCH=ON \
	  -DVELDER_SHARED=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
	cmake --build $(TEST) -j $(JOBS)
	cd $(TEST) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# In a ThreadSanitizer build of their own: the tests of the asset loading thread, and the renderer's worker
# pool and pixel tests with every drawing split into bands over eight threads.
TSAN_RENDER_TESTS := WorkerPoolTest.*:DrawListTest.*:PainterTest.*:BlendTest.*:BitmapDataTest.*:Graphics*:TilesTest.*:StageRenderTest.*:TextField.*
tsan: deps
	cmake -S . -B $(TSAN) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELDER_TSAN=ON -DVELDER_TESTS=ON
	cmake --build $(TSAN) -j $(JOBS) --target game_tests platform_tests
	TSAN_OPTIONS=halt_on_error=1 $(TSAN)/tests/game_tests --gtest_filter='AssetLoading*:AssetManifest*'
	TSAN_OPTIONS=halt_on_error=1 SDL_AUDIODRIVER=dummy VELDER_RENDER_THREADS=8 $(TSAN)/tests/platform_tests \
	  --gtest_filter='$(TSAN_RENDER_TESTS)'

# Every benchmark program runs, even after one fails; the target fails when any did.
bench: release
	@failed=0; for b in $(RELEASE)/bench/*; do \
	  [ -f "$$b" ] && [ -x "$$b" ] || continue; \
	  echo "== $$(basename $$b)"; "$$b" || { echo "$$(basename $$b) failed"; failed=1; }; \
	done; exit $$failed

# libFuzzer targets built with clang in build/fuzz; each runs SECONDS seconds.
SECONDS ?= 60
fuzz: deps
	bash scripts/fuzz $(SECONDS)

clean:
	rm -rf build
