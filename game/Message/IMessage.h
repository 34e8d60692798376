#pragma once
// Messages of the bus: a small value record identified by a code. The code's
// upper 16 bits are its category.

enum class eMESSAGE_CATE { System = 0, Common = 1, User = 2, Shop = 3, _Max_ = 4 };

enum class eMESSAGE_CODE {
    _System_ = 0,
    ApplicationQuit = 1,
    ApplicationRestart = 2,
    LocalChange = 3,
    ResetNextDay = 4,

    _Common_ = 65536,
    UpdateWorldIconMode = 65537,
    AddWorldIconSlot = 65538,
    RemoveWorldIconSlot = 65539,
    RemoveWorldIconSlotAll = 65540,
    UpdateWorldIconSlot = 65541,
    RemoveWorldIconTargetSlot = 65542,
    RemoveWorldIconTargetSlotAll = 65543,
    ReleaseFollowTarget = 65544,
    UpdateWorldIconSlotAll = 65545,
    AddRewardAnimationEndTarget = 65546,
    ShowRewardAnimation = 65547,
    RewardAnimationDespwanAll = 65548,

    _User_ = 131072,
    UpdateGold = 131073,
    AddFish = 131074,
    RemoveFish = 131075,
    UpdateDrawCount = 131076,
    UpdateFeverMode = 131077,
    DrawCat = 131078,
    AddDecoCat = 131079,
    RemoveDecoCat = 131080,
    UpdateDef = 131081,
    AddFishCount = 131082,
    UpdateTutorial = 131083,
    GetCatCollectionReward = 131084,
    ApplyDeco = 131085,
    ReleaseDeco = 131086,
    UpdateMaxDrawCount = 131087,

    _Shop_ = 196608,
    BuyDeco = 196609,
};

// The category of a code: its value divided by 65536.
constexpr eMESSAGE_CATE CategoryOf(eMESSAGE_CODE code) {
    return static_cast<eMESSAGE_CATE>(static_cast<int>(code) >> 16);
}

class IMessage {
  public:
    virtual ~IMessage() = default;
    virtual eMESSAGE_CATE GetCate() const = 0;
    virtual eMESSAGE_CODE GetCode() const = 0;
};

// Base of every record: the category always matches the code's upper bits.
template <eMESSAGE_CODE Code>
class MessageRecord : public IMessage {
  public:
    static constexpr eMESSAGE_CODE kCode = Code;
    eMESSAGE_CATE GetCate() const override { return CategoryOf(Code); }
    eMESSAGE_CODE GetCode() const override { return Code; }
};
