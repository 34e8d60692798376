#pragma once
// The drawn-cat popup: the new cat's name, its gold production and the cat
// itself; while it is open the HUD is hidden and the cat's actor on the map is
// drawn above everything with the camera following it. Closing runs the
// summon's completion (which may start the next summon) once per opening.
#include <memory>

#include "engine/core/Ref.h"
#include "game/UI/Common/UIBase.h"

namespace engine {
class Text;
}
class SpineUIAnimation;
class UserActor;

class CatDrawResultUI : public UIBase {
  public:
    CatDrawResultUI() { openType = UIOpenType::MultiPopup; }

    // ---- Editor fields ----
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::Text> goldText;
    engine::Ref<SpineUIAnimation> uiCat;
    engine::Ref<Tavo::Sound::AudioEvent> catDrawSound;
    engine::Ref<engine::GameObject> specialObj;
    void Fields(engine::FieldVisitor& v) override;

    void Init() override;
    void Remove() override {}
    // Base opening; the cat's texts, look and sound; brings its actor forward; hides the HUD. An opening
    // over a previous one first puts the previous cat back.
    void OnOpenStart(std::shared_ptr<UIParam> data) override;
    // Base closing; the completion (once), the HUD back, the cat back in its place, the camera freed.
    void OnCloseStart() override;

    // The actor brought forward, or null.
    UserActor* ShownActor() const;

  private:
    void _TakeActor(int catId);
    void _StartRotating();
    // Puts the shown cat back in its place (its own sorting order) and frees the camera.
    void _PutBackActor();

    engine::Ref<UserActor> _userActor;
    bool _showing = false;  // between an opening and its closing
    std::shared_ptr<UIParamDrawCatData> _paramData;
};
