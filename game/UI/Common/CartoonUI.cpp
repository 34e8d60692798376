#include "game/UI/Common/CartoonUI.h"

#include "engine/render/CanvasDraw.h"
#include "engine/ui/CanvasGroup.h"
#include "game/System/UserDataManager.h"
#include "game/UI/Common/UIHint.h"

void CartoonUI::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v.Field("cartoonObjs", cartoonObjs);
}

void CartoonUI::OnOpenStart(std::shared_ptr<UIParam> data) {
    UIBase::OnOpenStart(std::move(data));
    _SetTakesTaps(true);
    for (const auto& page : cartoonObjs) UIHint::SetActive(page, false);
    if (_index >= 0 && _index < static_cast<int>(cartoonObjs.size()))
        UIHint::SetActive(cartoonObjs[static_cast<size_t>(_index)], true);
}

void CartoonUI::OnClickBtnNext() {
    const int count = static_cast<int>(cartoonObjs.size());
    if (_index + 1 >= count) {
        Close();
        return;
    }
    UIHint::SetActive(cartoonObjs[static_cast<size_t>(_index)], false);
    ++_index;
    _shownFor = 0;
    UIHint::SetActive(cartoonObjs[static_cast<size_t>(_index)], true);
}

void CartoonUI::Update() {
    // Not in the frame a page is turned to, which has that page to draw.
    const int next = _index + 1;
    if (++_shownFor < 2 || next <= _readied || next >= static_cast<int>(cartoonObjs.size())) return;
    _readied = next;
    StartTask(_ReadyPage(next));
}

engine::Task CartoonUI::_ReadyPage(int page) {
    // Once this frame is shown: in a window, the time left before the next frame is spent on it.
    co_await engine::EndOfFrame();
    if (engine::GameObject* go = cartoonObjs[static_cast<size_t>(page)].Get())
        engine::MakeRastersAhead(go->transform());
}

void CartoonUI::OnCloseStart() {
    _SetTakesTaps(false);
    UIBase::OnCloseStart();
    if (UserDataManager* user = UserDataManager::Instance()) {
        user->UpdateTutorial(TutorialType::Cartoon, false);
        user->UpdateTutorial(TutorialType::Draw, true);
    }
}

void CartoonUI::_SetTakesTaps(bool takes) {
    // A closed comic stays drawn until the frames of its close have run: it must not swallow the
    // player's first tap on the HUD beneath it in the meantime.
    auto* group = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!group && !takes) group = gameObject()->AddComponent<engine::CanvasGroup>();
    if (group) group->blocksRaycasts = takes;
}
