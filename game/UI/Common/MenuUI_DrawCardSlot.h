#pragma once
// One of the draw panel's three card slots: a card flies in from its start
// target, settles with a pop (a fever card shakes instead), then bobs gently
// until the slot closes; its shine effects sweep from the start at every opening.
// The card's pictures are made at the end of its opening frame, at their full size, and ahead
// of its punch when it is paid.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "game/Defs/TableEnums.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Shine;
}  // namespace engine
namespace Tavo::CSVData {
class CardData;
}
namespace Tavo::Sound {
class AudioEvent;
}

class MenuUI_DrawCardSlot : public engine::Behaviour {
  public:
    // ---- Editor fields ----
    engine::Ref<engine::CanvasGroup> canvasGroup;  // not read
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::RectTransform> startTargetRt;
    engine::Ref<engine::GameObject> normalEffectObj;
    engine::Ref<Tavo::Sound::AudioEvent> cardDrawSound;
    engine::Ref<engine::GameObject> normalObj;
    engine::Ref<engine::Image> normalIcon;
    engine::Ref<engine::GameObject> feverObj;
    std::vector<engine::Ref<engine::Shine>> shinys;  // the shine effects on the card
    void Fields(engine::FieldVisitor& v) override;

    // Shows the card: its look, the fly-in and settle motion, then the bob; plays the draw sound.
    // The magnification is not used.
    void Open(MagnificationType magnificationType, const Tavo::CSVData::CardData* cardData);
    // Hides the slot: at once, or shrinking over 0.3 s when animated.
    void Close(bool isAnimation);
    // The resting world position taken at creation.
    engine::Vec3 EndPos() const { return _endPos; }
    // The slot's moving part (the punch of a paid card, the fly-in's start).
    engine::RectTransform* MovingPart() const { return rectTransform.Get(); }
    // Starts making, on threads of their own, the card's pictures at the size the moving part has
    // at that scale (the punch of a paid card): asked a little before, the punch finds them made.
    void StartRastersAt(float scale);

  protected:
    void Awake() override;

  private:
    engine::Transform* _Moving() const;
    void _Hide();
    // At the end of the frame it opens in: the card's pictures made at the sizes it pops to and
    // settles at, which it reaches a few frames on.
    engine::Task _MakeReadyAhead();

    engine::Vec3 _endPos{};
    engine::Sequence _sequence;
};
