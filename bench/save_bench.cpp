// Binding a save slot reads its whole file: with 100,000 keys it must stay linear in the file's
// size. Measured beside nlohmann's own parse of the same text into its unordered object.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/net/Storage.h"
#include "runtime/Json.h"
#include "velder/util/VwSave.h"

namespace {

namespace fs = std::filesystem;

// A save of `keys` fields of every kind of value, about 15 bytes a key.
std::string saveText(int64_t keys) {
    std::vector<std::pair<std::string, runtime::Dynamic>> fields;
    for (int64_t i = 0; i < keys; ++i) {
        runtime::Dynamic value = i % 3 == 0   ? runtime::Dynamic(int32_t(i))
                                 : i % 3 == 1 ? runtime::Dynamic(double(i) / 8)
                                              : runtime::Dynamic("v" + std::to_string(i));
        fields.emplace_back("k" + std::to_string(i), std::move(value));
    }
    return runtime::toJson(runtime::Dynamic(runtime::make<runtime::Record>(std::move(fields))), 1);
}

class SaveFile {
public:
    explicit SaveFile(int64_t keys)
        : folder_(fs::temp_directory_path() / ("velder-save-bench-" + std::to_string(::getpid()))),
          text_(saveText(keys)) {
        fs::create_directories(folder_);
        std::ofstream(folder_ / "velder.sol", std::ios::binary) << text_;
    }
    ~SaveFile() { fs::remove_all(folder_); }
    std::string folder() const { return folder_.string(); }
    const std::string& text() const { return text_; }

private:
    fs::path folder_;
    std::string text_;
};

void BM_BindSave(benchmark::State& state) {
    SaveFile file(state.range(0));
    for (auto _ : state) {
        platform::Storage::setFolder(file.folder());  // a new store reads the file again
        auto save = runtime::make<velder::VwSave>();
        if (!save->bind("velder") || save->data->fields().size() != size_t(state.range(0)))
            state.SkipWithError("the save did not read back");
        benchmark::DoNotOptimize(save->data);
    }
    platform::Storage::setFolder("");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.text().size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BindSave)->RangeMultiplier(2)->Range(12500, 100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ParseUnorderedJson(benchmark::State& state) {
    const std::string text = saveText(state.range(0));
    for (auto _ : state) {
        auto parsed = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseUnorderedJson)->RangeMultiplier(2)->Range(12500, 100000)->Unit(benchmark::kMillisecond)->Complexity();

// Writing the same slot back, which flush does.
void BM_WriteSaveText(benchmark::State& state) {
    const runtime::Dynamic record = runtime::parseJson(saveText(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(runtime::toJson(record, 1));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WriteSaveText)->RangeMultiplier(2)->Range(12500, 100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
