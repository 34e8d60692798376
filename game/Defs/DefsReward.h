#pragma once
// Turning a reward kind and amount into a change of the player's goods, through
// the player data (UserDataManager): Gold, Fish and DrawCount (energy) are paid;
// None, Cat and any other kind pay nothing. The reward id is carried along and
// not used.
#include "game/Defs/TableEnums.h"

class DefsReward {
  public:
    DefsReward() = delete;

    // Grants the reward; true when it was paid and saved, or when the kind pays nothing.
    static bool GetReward(RewardType rewardType, int rewardId, int rewardAmount);
    static bool GetReward(RewardType rewardType, int rewardAmount);
    // Gold, Fish, DrawCount: the player holds at least rewardAmount; any other kind: true.
    static bool CheckFee(RewardType rewardType, int rewardId, int rewardAmount);
    static bool CheckFee(RewardType rewardType, int rewardAmount);
    // Spends the fee; refused (false, nothing spent) when the player holds less. Other kinds: true.
    static bool UseFee(RewardType rewardType, int rewardId, int rewardAmount);
    static bool UseFee(RewardType rewardType, int rewardAmount);

    // What one fly-in icon pays under a buff: 1 + buffValue rounded to the nearest integer, halves
    // to the even neighbour (1.5 and 2.5 both give 2).
    static int PerIconAmount(float buffValue);
    // value rounded to the nearest integer, halves to the even neighbour, clamped to 32 bits.
    static int RoundHalfToEven(float value);
};
