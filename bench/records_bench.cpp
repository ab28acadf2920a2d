// The record of play: what an answer written costs the frame's thread (an add only
// queues it; the writer thread commits), and what the writer's commit costs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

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
// does in play. Flat out, the queue grows far beyond anything a child makes; "worst"
// and "p99" are the slowest adds seen, of all and of 99 in 100.
void recordAdds(benchmark::State& state, bool childsPace)
{
    RecordsFolder folder;
    SqlitePlayRecordStore store(folder.file(), {});
    long i = 0;
    std::vector<double> took;
    for (auto _ : state) {
        auto started = std::chrono::steady_clock::now();
        store.addAnswer(answer(i++));
        took.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        if (childsPace) {
            // A frame's other work between two answers; far quicker still than a child answers.
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            state.ResumeTiming();
        }
    }
    std::sort(took.begin(), took.end());
    if (took.empty()) return;
    state.counters["worst_ms"] = took.back();
    state.counters["p99_ms"] = took[took.size() * 99 / 100];
}
void answerAddedOnTheFrameThread(benchmark::State& state) { recordAdds(state, false); }
BENCHMARK(answerAddedOnTheFrameThread)->Unit(benchmark::kMicrosecond);
void answerAddedEachFewFrames(benchmark::State& state) { recordAdds(state, true); }
BENCHMARK(answerAddedEachFewFrames)->Unit(benchmark::kMicrosecond)->Iterations(4000);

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
