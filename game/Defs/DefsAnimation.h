#pragma once
// Animator trigger hashes by trigger name. Only damageTrigger is read (DamageEffect).
#include <cstdint>
#include <string_view>

// The animator hash of a trigger name: 32-bit FNV-1a of its UTF-8 bytes. Fixed at
// compile time, so it is the same in every run and on every machine.
constexpr int AnimatorStringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

class DefsAnimation {
  public:
    DefsAnimation() = delete;

    static constexpr int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

    static constexpr int moveTrigger = AnimatorStringToHash("Move");
    static constexpr int idleTrigger = AnimatorStringToHash("Idle");
    static constexpr int deadTrigger = AnimatorStringToHash("Dead");
    static constexpr int range1Trigger = AnimatorStringToHash("Range1");
    static constexpr int range2Trigger = AnimatorStringToHash("Range2");
    static constexpr int range3Trigger = AnimatorStringToHash("Range3");
    static constexpr int productTrigger = AnimatorStringToHash("Product");
    static constexpr int moveXTrigger = AnimatorStringToHash("MoveX");
    static constexpr int moveYTrigger = AnimatorStringToHash("MoveY");
    static constexpr int state1Trigger = AnimatorStringToHash("State1");
    static constexpr int state2Trigger = AnimatorStringToHash("State2");
    static constexpr int state3Trigger = AnimatorStringToHash("State3");
    static constexpr int state4Trigger = AnimatorStringToHash("State4");
    static constexpr int damageTrigger = AnimatorStringToHash("Damage");
    static constexpr int changeTrigger = AnimatorStringToHash("Change");
};
