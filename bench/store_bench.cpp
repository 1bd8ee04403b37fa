// Flushing the persistent store: 12,000 keys of every kind and four 50 KB byte blocks (icon
// pictures).
//   StoreFlush: the whole flush as the game does it: encode, write a temporary file, sync,
//   rename, sync the folder.
//   StoreEncode: the encoding alone, without the disk.
//   StoreWriteFloor: the disk alone: the same bytes written, synced and renamed as a flush
//   does, already encoded (the floor a flush cannot go under on this disk).
//   StoreOpen: reading the file back into a fresh store.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/store.h"

namespace {

using plat::list;
using plat::record;

std::string benchFolder() {
    char tmpl[] = "/tmp/store-bench-XXXXXX";
    return mkdtemp(tmpl) ? tmpl : "/tmp";
}

void fill(plat::Store& s) {
    auto& d = *s.data();
    for (int i = 0; i < 12000; ++i) {
        std::string key = "c" + std::to_string(i);
        switch (i % 6) {
            case 0:
                d.set(key, i * 1.5);
                break;
            case 1:
                d.set(key, "テキスト" + std::to_string(i));
                break;
            case 2:
                d.set(key, i % 4 == 1);
                break;
            case 3:
                d.set(key, list({i, "a", record({{"n", i}})}));
                break;
            case 4:
                d.set(key, record({{"lv", i}, {"name", "ぽむりん"}}));
                break;
            default:
                d.set(key, i);
                break;
        }
    }
    for (int b = 0; b < 4; ++b) {
        auto png = std::make_shared<plat::Bytes>(50 * 1024);
        for (std::size_t k = 0; k < png->size(); ++k)
            (*png)[k] = static_cast<std::uint8_t>(k * 7 + b);
        d.set("https://icons.example/" + std::to_string(b) + ".png", png);
    }
}

void StoreFlush(benchmark::State& state) {
    const std::string dir = benchFolder();
    plat::Store s(dir + "/bench.store");
    fill(s);
    for (auto _ : state) benchmark::DoNotOptimize(s.flush());
    state.counters["file_kB"] = static_cast<double>(std::filesystem::file_size(s.path())) / 1024;
    std::filesystem::remove_all(dir);
}
BENCHMARK(StoreFlush)->Unit(benchmark::kMillisecond);

void StoreEncode(benchmark::State& state) {
    plat::Store s("/nonexistent/bench.store");
    fill(s);
    for (auto _ : state) benchmark::DoNotOptimize(s.encode());
}
BENCHMARK(StoreEncode)->Unit(benchmark::kMillisecond);

void StoreWriteFloor(benchmark::State& state) {
    const std::string dir = benchFolder();
    plat::Store s(dir + "/bench.store");
    fill(s);
    const std::vector<std::uint8_t> bytes = s.encode();
    for (auto _ : state) plat::writeFileAtomically(dir + "/floor.store", bytes);
    std::filesystem::remove_all(dir);
}
BENCHMARK(StoreWriteFloor)->Unit(benchmark::kMillisecond);

void StoreOpen(benchmark::State& state) {
    const std::string dir = benchFolder();
    {
        plat::Store s(dir + "/bench.store");
        fill(s);
        s.flush();
    }
    for (auto _ : state) {
        plat::Store s(dir + "/bench.store");
        if (s.damaged()) state.SkipWithError("the file did not read back");
        benchmark::DoNotOptimize(s.data());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(StoreOpen)->Unit(benchmark::kMillisecond);

}  // namespace
