// The record of play: what an answer written costs the frame's thread (an add only
// queues it; the writer thread commits), and what the writer's commit costs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "platform/desktop/sqlite_play_record_store.hpp"

namespace chitayka {
namespace {

namespace fs = std::filesystem;

struct RecordsFolder {
    fs::path folder = fs::temp_directory_path() / ("chitayka-records-bench-" + std::to_string(::getpid()));
    RecordsFolder()
    {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~RecordsFolder() { fs::remove_all(folder); }
    std::string file() const { return (folder / "records.sqlite").string(); }
};

AnswerRecord answer(long i) { return {"FindImage", 1, "велосипед", i % 3 != 0, 2.5, 1'700'000'000'000 + i * 4000}; }

// One answer added on the frame's thread, with the writer committing behind it as it
// does in play; "worst" is the slowest single add seen.
void answerAddedOnTheFrameThread(benchmark::State& state)
{
    RecordsFolder folder;
    SqlitePlayRecordStore store(folder.file(), {});
    long i = 0;
    double worst = 0;
    for (auto _ : state) {
        auto started = std::chrono::steady_clock::now();
        store.addAnswer(answer(i++));
        worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    }
    state.counters["worst_ms"] = worst;
}
BENCHMARK(answerAddedOnTheFrameThread)->Unit(benchmark::kMicrosecond);

// A screen visit written again as it grows (once a second in play).
void visitExtendedOnTheFrameThread(benchmark::State& state)
{
    RecordsFolder folder;
    SqlitePlayRecordStore store(folder.file(), {});
    double seconds = 0;
    for (auto _ : state) store.extendVisit({"FindImage", 1'700'000'000'000, seconds += 1});
}
BENCHMARK(visitExtendedOnTheFrameThread)->Unit(benchmark::kMicrosecond);

// The writer's side: a batch of a second's answers committed (far more than a child gives).
void batchOfSixtyCommitted(benchmark::State& state)
{
    RecordsFolder folder;
    SqlitePlayRecordStore store(folder.file(), {});
    long i = 0;
    for (auto _ : state) {
        for (int k = 0; k < 60; ++k) store.addAnswer(answer(i++));
        store.flush();
    }
}
BENCHMARK(batchOfSixtyCommitted)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chitayka
