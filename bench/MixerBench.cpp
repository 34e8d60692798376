// Mixer throughput: 64 voices rendered at 48 kHz in device-sized blocks.
// The "xRealTime" counter is seconds of audio rendered per second of wall
// time, so 100 means the mixer uses about 1% of one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace {

constexpr int kVoices = 64;
constexpr int kBlockFrames = 512;
constexpr int kRate = 48000;

std::shared_ptr<const engine::AudioClip> ToneClip(int channels, int rate, float hz) {
    std::vector<float> samples(static_cast<size_t>(rate) * channels);  // one second
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.1f * std::sin(6.2831853f * hz * static_cast<float>(i / channels) / rate);
    }
    return engine::AudioClip::Create("tone", std::move(samples), channels, rate);
}

// mixed = 0: mono clips at the mixer rate, 2D, pitch 1 (the cheapest path).
// mixed = 1: stereo 44.1 kHz clips, pitch spread, half of them positional and
// moving, SFX volume changing every block (rate conversion and ramps throughout).
void BM_Mixer64Voices(benchmark::State& state) {
    const bool mixed = state.range(0) != 0;
    engine::AudioMixer mixer(kRate);
    std::vector<std::shared_ptr<engine::AudioSource>> voices;
    auto clip = mixed ? ToneClip(2, 44100, 440.0f) : ToneClip(1, kRate, 440.0f);
    for (int i = 0; i < kVoices; ++i) {
        auto voice = mixer.CreateSource();
        voice->SetClip(clip);
        voice->SetLoop(true);
        voice->SetOutputGroup(mixer.FindGroup(i % 2 ? "SFX" : "BGM"));
        if (mixed) {
            voice->SetPitch(0.75f + 0.5f * static_cast<float>(i) / kVoices);
            voice->SetSpatialBlend(i % 2 ? 1.0f : 0.0f);
            voice->SetMaxDistance(50.0f);
        }
        voice->Play();
        voices.push_back(voice);
    }
    std::vector<float> block(2 * kBlockFrames);
    int64_t blocks = 0;
    for (auto _ : state) {
        for (int b = 0; b < kRate / kBlockFrames; ++b) {
            if (mixed) {
                mixer.SetFloat("SFXVolume", -static_cast<float>(blocks % 12));
                voices[static_cast<size_t>(blocks % kVoices) | 1u]->SetPosition(
                    {static_cast<float>(blocks % 20) - 10.0f, 2.0f, 0.0f});
            }
            mixer.Render(block.data(), kBlockFrames);
            ++blocks;
        }
        benchmark::DoNotOptimize(block.data());
        benchmark::ClobberMemory();
    }
    const double audioSeconds = static_cast<double>(blocks) * kBlockFrames / kRate;
    state.counters["xRealTime"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);
    state.counters["voices"] = kVoices;
}

BENCHMARK(BM_Mixer64Voices)->ArgName("mixed")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
