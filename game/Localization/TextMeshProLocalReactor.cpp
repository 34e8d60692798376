/*
 * Enabling and each LocalChange both end in _UpdateTextMeshPro, which passes a row of early exits
 * before it writes font and spacing. A label skipped at one of them is tried again at the next
 * enable or LocalChange, not on a timer.
 */
#include "game/Localization/TextMeshProLocalReactor.h"

#include "game/Localization/ILocalText.h"
#include "game/Localization/LocalizationManager.h"
#include "game/Message/MessageManager.h"

void TextMeshProLocalReactor::OnEnable() {
    if (MessageManager::CheckInstance()) {
        MessageManager::Instance()->AddMessageEvent(eMESSAGE_CODE::LocalChange, this,
                                                    &TextMeshProLocalReactor::_OnLocalChange);
    }
    // Needed on every enable: a LocalChange posted while this was unsubscribed did not reach it.
    _UpdateTextMeshPro();
}

void TextMeshProLocalReactor::OnDisable() {
    if (MessageManager::CheckInstance()) {
        MessageManager::Instance()->RemoveMessageEvent(eMESSAGE_CODE::LocalChange, this,
                                                       &TextMeshProLocalReactor::_OnLocalChange);
    }
}

void TextMeshProLocalReactor::_OnLocalChange(const IMessage&) {
    _UpdateTextMeshPro();
}

void TextMeshProLocalReactor::_UpdateTextMeshPro() {
    auto* label = targetText.Get<ILocalText>();
    if (!label || !LocalizationManager::CheckInstance()) return;
    auto* manager = LocalizationManager::Instance();
    if (!manager->IsInitialized()) return;
    // Must run before SetFont, which replaces the font this test reads.
    if (manager->IsNumberFont(label->GetFont())) return;
    label->SetFont(manager->GetCurrentFontAsset());
    bool thai = manager->IsThai();
    label->SetCharacterSpacing(thai ? thaiCharacterSpacing : characterSpacing);
    label->SetLineSpacing(thai ? thaiLineSpacing : lineSpacing);
}
