#pragma once
// Records every player-data message posted on the bus, in order, with a copy of
// its record, so tests can check what was announced and when.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/Message/MessageManager.h"
#include "game/Message/UIMessage.h"
#include "game/Message/UserMessage.h"

class MessageLog : public engine::Behaviour {
  public:
    // Subscribes to every code of the player data, the shop and the two overlay requests it posts.
    void Listen() {
        _Add<UpdateGold>();
        _Add<::AddFish>();
        _Add<::RemoveFish>();
        _Add<UpdateDrawCount>();
        _Add<UpdateMaxDrawCount>();
        _Add<UpdateFeverMode>();
        _Add<::DrawCat>();
        _Add<::AddDecoCat>();
        _Add<::RemoveDecoCat>();
        _Add<UpdateDef>();
        _Add<AddFishCount>();
        _Add<UpdateTutorial>();
        _Add<::GetCatCollectionReward>();
        _Add<::ApplyDeco>();
        _Add<::ReleaseDeco>();
        _Add<::BuyDeco>();
        _Add<ShowRewardAnimation>();
        _Add<UpdateWorldIconSlot>();
    }

    // Also the overlay requests the play mode posts when it takes a cat off the map.
    void ListenWorld() { _Add<RemoveWorldIconTargetSlot>(); }

    std::vector<eMESSAGE_CODE> codes;

    // Copies of the records of one kind, oldest first.
    template <class R>
    std::vector<R> Of() const {
        std::vector<R> out;
        for (const auto& m : _records)
            if (auto* r = dynamic_cast<const R*>(m.get())) out.push_back(*r);
        return out;
    }
    int Count(eMESSAGE_CODE code) const {
        int n = 0;
        for (eMESSAGE_CODE c : codes) n += c == code ? 1 : 0;
        return n;
    }
    void Clear() {
        codes.clear();
        _records.clear();
    }

  private:
    void _On(const IMessage& m) {
        codes.push_back(m.GetCode());
        _records.push_back(_copiers.at(m.GetCode())(m));
    }
    template <class R>
    void _Add() {
        _copiers[R::kCode] = [](const IMessage& m) -> std::shared_ptr<IMessage> {
            return std::make_shared<R>(static_cast<const R&>(m));
        };
        MessageManager::Instance()->AddMessageEvent(R::kCode, this, &MessageLog::_On);
    }

    std::map<eMESSAGE_CODE, std::function<std::shared_ptr<IMessage>(const IMessage&)>> _copiers;
    std::vector<std::shared_ptr<IMessage>> _records;
};
