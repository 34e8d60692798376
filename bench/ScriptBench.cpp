// Replay scripts from outside: parsing a file of the longest drags and playing
// one, so a script's cost stays with its length in bytes, not its drag frames.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/Script.h"
#include "engine/app/ScriptPlayer.h"

namespace {

std::string LongDrags(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) text += "at frame " + std::to_string(i) + " drag 0 0 700 1200 100000\n";
    return text;
}

void BM_ParseLongDrags(benchmark::State& state) {
    const std::string text = LongDrags(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string error;
        auto script = engine::Script::Parse(text, "bench", error);
        benchmark::DoNotOptimize(script);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseLongDrags)->Arg(300);

void BM_PlayADragFrame(benchmark::State& state) {
    std::string error;
    const engine::Script script = *engine::Script::Parse(LongDrags(1), "bench", error);
    engine::ScriptPlayer player(script);
    int64_t frame = 0;
    for (auto _ : state) {
        if (frame > 100000) {  // the drag is over: the next one starts afresh
            state.PauseTiming();
            player = engine::ScriptPlayer(script);
            frame = 0;
            state.ResumeTiming();
        }
        auto events = player.TakeInput(frame++);
        benchmark::DoNotOptimize(events);
    }
}
BENCHMARK(BM_PlayADragFrame);

}  // namespace
