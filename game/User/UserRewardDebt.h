#pragma once
// What the player has been promised but not yet paid. A draw spends its energy
// at the tap, but its fish, its shield and its fever fish are paid only as the
// fly-in icons land, seconds later; a steal's fish only once its popup is
// collected. A process killed in between would lose both the energy and the
// reward. So the rule that spends also records here, in the same SaveStore
// transaction, what it still owes; each landing icon pays its part down in the
// rule that grants it; and whatever is still owed at the next start is paid
// then, at once.
//
// Saved under keys of its own: "SaveOwedFish", "SaveOwedDef" and, per draw
// kind, "SaveOwedSteal_{0}" (X1, X5): steals drawn whose popup has not been
// closed yet. Owned by UserDataManager; main thread only.
#include <cstdint>
#include <string>

#include "game/Defs/TableEnums.h"

class UserDataManager;
class UserSaveContext;

class UserRewardDebt {
  public:
    static constexpr const char* kOwedFishKey = "SaveOwedFish";
    static constexpr const char* kOwedDefKey = "SaveOwedDef";
    static constexpr const char* kOwedStealKey = "SaveOwedSteal_{0}";
    // The key of the steals still owed for a draw kind ("SaveOwedSteal_X1").
    static std::string StealKey(MagnificationType magnificationType);

    UserRewardDebt(UserDataManager& owner, UserSaveContext& save) : _owner(owner), _save(save) {}

    // Reads what is still owed back from SaveStore (negative values read as 0).
    void Init();

    int OwedFish() const { return _fish; }
    int OwedDef() const { return _def; }
    int OwedSteals(MagnificationType magnificationType) const;

    // Adds to what is owed; joins the open rule (false when the write was refused).
    bool Owe(int fish, int def);
    bool OweSteal(MagnificationType magnificationType);
    // Takes one owed steal of the kind (false, nothing written, when none is owed).
    bool TakeSteal(MagnificationType magnificationType);
    // Lowers what is owed by what was just paid, never below 0; joins the open rule.
    bool PaidFish(int amount);
    bool PaidDef(int count);

    // Pays everything still owed: the fish, the shields (each only below the shield
    // maximum) and every owed steal (a random enemy's haul, as its popup would give),
    // then owes nothing. One rule; false when it could not be saved.
    bool Settle();
    // The fish one steal of a kind pays in total for an enemy haul of `count` icons.
    int StealFish(int count, MagnificationType magnificationType) const;

  private:
    // The least one steal of a kind can pay: the smallest enemy haul (0 without an enemy table).
    int _LeastStealFish(MagnificationType magnificationType) const;
    bool _Set(const std::string& key, int32_t& field, int32_t value);

    UserDataManager& _owner;
    UserSaveContext& _save;
    int32_t _fish = 0;
    int32_t _def = 0;
    int32_t _stealX1 = 0;
    int32_t _stealX5 = 0;
};
