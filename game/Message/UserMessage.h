/*
 * Records that carry an amount, an id or a cat hold everything their event passes on. The ones
 * with no fields, such as UpdateGold and UpdateDrawCount, only signal, so a receiver has to get
 * the current value elsewhere. Deco records refer to an item by type and id or by id alone, except
 * BuyDeco, which points at the table row itself.
 */
#pragma once
// Records of the player data and the shop.
#include <memory>

#include "engine/math/Vec3.h"
#include "game/Defs/GameEnums.h"
#include "game/Message/IMessage.h"

class UserCatData;
namespace Tavo::CSVData {
class DecoData;
}

struct UpdateGold : MessageRecord<eMESSAGE_CODE::UpdateGold> {};
struct AddFish : MessageRecord<eMESSAGE_CODE::AddFish> {
    int addFish = 0;
};
struct RemoveFish : MessageRecord<eMESSAGE_CODE::RemoveFish> {
    int removeFish = 0;
};
struct UpdateDrawCount : MessageRecord<eMESSAGE_CODE::UpdateDrawCount> {};
struct UpdateMaxDrawCount : MessageRecord<eMESSAGE_CODE::UpdateMaxDrawCount> {};
struct UpdateFeverMode : MessageRecord<eMESSAGE_CODE::UpdateFeverMode> {
    bool isStart = false;
};
struct DrawCat : MessageRecord<eMESSAGE_CODE::DrawCat> {
    // Shared ownership keeps the cat data alive for as long as the record or a copy of it exists.
    std::shared_ptr<UserCatData> catData;  // the drawn and placed cat
    engine::Vec3 spwanPos;                 // where it is placed in the world
};
struct AddDecoCat : MessageRecord<eMESSAGE_CODE::AddDecoCat> {
    int id = 0;
};
struct RemoveDecoCat : MessageRecord<eMESSAGE_CODE::RemoveDecoCat> {
    int id = 0;
};
struct UpdateDef : MessageRecord<eMESSAGE_CODE::UpdateDef> {};
struct AddFishCount : MessageRecord<eMESSAGE_CODE::AddFishCount> {
    GradeType gradeType = GradeType::Normal;
    int addFish = 0;
};
struct UpdateTutorial : MessageRecord<eMESSAGE_CODE::UpdateTutorial> {
    // Defaults to an actual tutorial, not to a none value, so set it together with isOpen.
    TutorialType tutorialType = TutorialType::Inven;
    bool isOpen = false;
};
struct GetCatCollectionReward : MessageRecord<eMESSAGE_CODE::GetCatCollectionReward> {
    int id = 0;
};
// Has the same fields as ReleaseDeco; only the message code separates putting on from taking off.
struct ApplyDeco : MessageRecord<eMESSAGE_CODE::ApplyDeco> {
    DecoType decoType = DecoType::None;
    int id = 0;
};
struct ReleaseDeco : MessageRecord<eMESSAGE_CODE::ReleaseDeco> {
    DecoType decoType = DecoType::None;
    int id = 0;
};
struct BuyDeco : MessageRecord<eMESSAGE_CODE::BuyDeco> {
    // Null until filled, and not owned by the record.
    const Tavo::CSVData::DecoData* decoData = nullptr;  // table rows live for the run
};
