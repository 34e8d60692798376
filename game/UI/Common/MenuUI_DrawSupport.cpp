/*
 * Judges a draw from the cards alone, and does the panel's small jobs through the game's managers.
 * Nothing here keeps state between calls: the managers are looked up when a function runs, and a
 * missing one gives a zero result or no action. The exception is the payment callback, which
 * carries its player data and amount with it until it is called.
 */
#include "game/UI/Common/MenuUI_DrawSupport.h"

#include <algorithm>
#include <memory>

#include "engine/save/SaveStore.h"
#include "engine/ui/Canvas.h"
#include "game/CSV/CSVDataManager.h"
#include "game/CSV/CardData.h"
#include "game/Defs/DefsReward.h"
#include "game/Defs/DefsValue.h"
#include "game/Message/MessageSender.h"
#include "game/Sound/AudioEvent.h"
#include "game/System/SoundManager.h"
#include "game/System/UIManager.h"
#include "game/System/UserDataManager.h"
#include "game/UI/Common/MenuUI_Draw.h"
#include "game/User/UserMath.h"

namespace DrawSupport {

using Tavo::CSVData::CardData;

bool AllSameId(const std::vector<const CardData*>& cards) {
    // Tested first because front() on an empty vector is undefined; a null card makes the answer
    // false, so nulls never match each other.
    if (cards.empty() || !cards.front()) return false;
    return std::all_of(cards.begin(), cards.end(),
                       [&](const CardData* c) { return c && c->id == cards.front()->id; });
}

DrawOutcome Judge(const std::vector<const CardData*>& cards) {
    auto all = [&](CardType type) {
        // all_of is true for an empty range, so without the empty test a draw of no cards would be
        // judged a fever.
        return !cards.empty() && std::all_of(cards.begin(), cards.end(),
                                             [type](const CardData* c) { return c && c->card_type == type; });
    };
    DrawOutcome out;
    if (all(CardType::Fever)) {
        out.cardAllType = CardType::Fever;
    } else if (all(CardType::Atk)) {
        out.cardAllType = CardType::Atk;
        out.guideType = GuideType::Atk;
    } else if (all(CardType::Def)) {
        out.cardAllType = CardType::Def;
        out.guideType = GuideType::Def;
    } else if (AllSameId(cards) && all(CardType::Normal)) {
        // Ids 7, 7, 7 of normal cards land here with cardAllType still None; 7, 7, 8 keeps every
        // default. Three equal steal cards stop at their own branch above and are not doubled.
        out.isDouble = true;
        out.guideType = GuideType::NormalDouble;
    }
    return out;
}

int FeverFishOwed(int fishPerIcon) {
    Tavo::CSVData::CSVDataManager* tables = Tavo::CSVData::CSVDataManager::Instance();
    if (!tables) return 0;
    return UserMath::SaturatingMul(fishPerIcon, std::max(0, tables->ConstantDatas().fish_produced_per_fever));
}

float Ratio(int value, int total) {
    if (total <= 0) return 0.0f;
    // The casts come before the division, as 3 / 4 in integers would give 0 instead of 0.75; 5 of
    // 4 clamps to 1.
    return std::clamp(static_cast<float>(value) / static_cast<float>(total), 0.0f, 1.0f);
}

engine::Vec3 ScreenCentre() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return {};
    const float scale = ui->uiCanvas ? ui->uiCanvas->scaleFactor() : 1.0f;
    const engine::Vec2 half = ui->CanvasHalfSize();
    return {half.x * scale, half.y * scale, 0.0f};
}

void OpenGuide(GuideType guide) {
    UIManager* ui = UIManager::Instance();
    if (!ui || ui->IsActivated(UIType::AtkCardUI) || ui->IsActivated(UIType::DefCardUI)) return;
    const std::string key = DefsValue::KeyOf(DefsValue::saveGuideId, guide);
    if (UserDataManager* user = UserDataManager::Instance())
        user->SaveInt(key, 1);
    else
        engine::SaveStore::SetInt(key, 1);
    ui->OpenUI(UIType::CardGuideUI, std::make_shared<UIParamCardGuideData>(guide, nullptr));
}

std::function<void()> OwedFishPayment(int amount) {
    // Looked up now, not inside the lambda, so a late call cannot pay a different player data
    // created since.
    engine::Ref<UserDataManager> owner(UserDataManager::Instance());
    return [owner, amount] {
        UserDataManager* user = owner.Get();
        if (!user) return;
        user->PayOwedFish(amount);
        if (MessageSender* sender = MessageSender::Instance())
            sender->AddFishCount(GradeType::Normal, amount);
    };
}

void LoadSound(const engine::Ref<Tavo::Sound::AudioEvent>& sound) {
    if (sound && SoundManager::CheckInstance()) SoundManager::Instance()->LoadEvent(sound);
}

void PlaySound(const engine::Ref<Tavo::Sound::AudioEvent>& sound) {
    if (sound && SoundManager::CheckInstance()) SoundManager::Instance()->PlayEvent(sound, nullptr);
}

}  // namespace DrawSupport
