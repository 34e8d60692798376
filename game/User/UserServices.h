#pragma once
// What the parts of the player data reach around them: the table store, its
// tuning numbers, the device clock and the message bus.
#include <utility>

#include "engine/time/DateTime.h"
#include "game/CSV/CSVDataManager.h"
#include "game/Message/MessageSender.h"
#include "game/System/TimeManager.h"
#include "game/User/UserSaveRule.h"

namespace UserServices {

// The table store, or null when none is in the scenes.
inline Tavo::CSVData::CSVDataManager* Tables() {
    return Tavo::CSVData::CSVDataManager::Instance();
}

// The tuning numbers (all 0 without a table store).
inline const Tavo::CSVData::ConstantDatas& Constants() {
    static const Tavo::CSVData::ConstantDatas kNone{};
    Tavo::CSVData::CSVDataManager* tables = Tables();
    return tables ? tables->ConstantDatas() : kNone;
}

// The device clock, UTC.
inline engine::DateTime Now() {
    return TimeManager::UtcDateTime();
}

// send(sender) through MessageSender once the open rule commits (at once outside a rule; nothing
// without a sender).
template <class F>
void PostMessage(UserSaveContext& save, F send) {
    save.Post([send = std::move(send)] {
        if (MessageSender* sender = MessageSender::Instance()) send(*sender);
    });
}

}  // namespace UserServices
