/*
 * Steps through page objects with one index, hiding the old page before showing the next. The
 * index is not reset on opening, so a reopened comic resumes where it stopped.
 */
#include "game/UI/Common/CartoonUI.h"

#include "game/System/UserDataManager.h"
#include "game/UI/Common/UIHint.h"

void CartoonUI::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v.Field("cartoonObjs", cartoonObjs);
}

void CartoonUI::OnOpenStart(std::shared_ptr<UIParam> data) {
    UIBase::OnOpenStart(std::move(data));
    for (const auto& page : cartoonObjs) UIHint::SetActive(page, false);
    if (_index >= 0 && _index < static_cast<int>(cartoonObjs.size()))
        UIHint::SetActive(cartoonObjs[static_cast<size_t>(_index)], true);
}

void CartoonUI::OnClickBtnNext() {
    const int count = static_cast<int>(cartoonObjs.size());
    // With 3 pages, the taps at index 0 and 1 turn the page and the tap at 2 closes. An empty list
    // closes at once, before any indexing.
    if (_index + 1 >= count) {
        Close();
        return;
    }
    UIHint::SetActive(cartoonObjs[static_cast<size_t>(_index)], false);
    ++_index;
    UIHint::SetActive(cartoonObjs[static_cast<size_t>(_index)], true);
}

void CartoonUI::OnCloseStart() {
    UIBase::OnCloseStart();
    if (UserDataManager* user = UserDataManager::Instance()) {
        user->UpdateTutorial(TutorialType::Cartoon, false);
        user->UpdateTutorial(TutorialType::Draw, true);
    }
}
