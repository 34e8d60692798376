#pragma once
// The draw panel's small rules, apart so they read (and test) on their own:
// judging three cards, what a fever owes, gauge ratios, the screen centre, the
// card guide's opener, the per-icon payment and the optional sounds.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "game/Defs/TableEnums.h"

namespace Tavo::CSVData {
class CardData;
}
namespace Tavo::Sound {
class AudioEvent;
}

namespace DrawSupport {

inline constexpr engine::Color kShortRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr engine::Color kFeverYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};

// The outcome of three cards: all fever, all steal, all shield, or none; the guide of the kind;
// doubled when three equal normal cards.
struct DrawOutcome {
    CardType cardAllType = CardType::None;
    GuideType guideType = GuideType::None;
    bool isDouble = false;
};
DrawOutcome Judge(const std::vector<const Tavo::CSVData::CardData*>& cards);
// Every card has the first card's id (false for none).
bool AllSameId(const std::vector<const Tavo::CSVData::CardData*>& cards);

// The fish a fever pays in all when each of its icons pays fishPerIcon.
int FeverFishOwed(int fishPerIcon);
// value / total clamped to [0, 1]; 0 when total is 0 or less (nothing to fill toward).
float Ratio(int value, int total);
// Half the UI canvas times its scale factor, z 0: where the fever, steal, shield and summon start.
engine::Vec3 ScreenCentre();
// The card guide of the kind, unless a steal or shield popup is still up: marks it shown and opens it.
void OpenGuide(GuideType guide);
// The per-icon payment of a fish fly-in whose fish are owed: pays `amount` (priced when the debt was
// recorded) into the player data that owes it and announces it (nothing once that player data is gone).
std::function<void()> OwedFishPayment(int amount);

// Loads / plays an optional sound event (nothing when it is not set or there is no sound manager).
void LoadSound(const engine::Ref<Tavo::Sound::AudioEvent>& sound);
void PlaySound(const engine::Ref<Tavo::Sound::AudioEvent>& sound);

}  // namespace DrawSupport
