/*
 * Binds each record at compile time to its own message code; only LocalChange carries data, the
 * others are bare signals.
 */
#pragma once
#include <string>

#include "game/Message/IMessage.h"

struct ApplicationQuit : MessageRecord<eMESSAGE_CODE::ApplicationQuit> {};
struct ApplicationRestart : MessageRecord<eMESSAGE_CODE::ApplicationRestart> {};
struct LocalChange : MessageRecord<eMESSAGE_CODE::LocalChange> {
    std::string code;  // the new locale code
};
struct ResetNextDay : MessageRecord<eMESSAGE_CODE::ResetNextDay> {};
