#pragma once
// Adds up the fish the bus announces as granted (AddFishCount, one per landed
// icon). It listens to nothing else: a listener of the fly-in requests would
// make them wait for a fly-in screen that is not there.
#include "engine/core/Behaviour.h"
#include "game/Message/MessageManager.h"
#include "game/Message/UserMessage.h"

class FishTally : public engine::Behaviour {
  public:
    int fish = 0;
    int icons = 0;
    void Listen() {
        MessageManager::Instance()->AddMessageEvent(eMESSAGE_CODE::AddFishCount, this, &FishTally::_On);
    }

  private:
    void _On(const IMessage& m) {
        fish += static_cast<const AddFishCount&>(m).addFish;
        ++icons;
    }
};
