// WAV clips: any bytes decode to a clip or to null, never a fault.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::shared_ptr<const engine::AudioClip> clip = engine::WavFile::Decode(std::span(data, size), "fuzz");
    (void)clip;
    return 0;
}
