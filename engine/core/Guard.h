#pragma once
// The engine survives what it calls: game code, hooks and callbacks that throw are
// logged and skipped, whatever they throw, so one fault never stops the frames.
#include <string_view>

namespace engine {

// Inside a catch block only: logs the exception being handled as an error,
// "SOURCE threw: WHAT", or "SOURCE threw something that is not a std::exception".
void LogCurrentException(std::string_view source);

// Runs fn(); a throw of any kind is logged with LogCurrentException(source) and swallowed.
// True when fn returned normally.
template <class Fn>
bool RunGuarded(std::string_view source, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (...) {
        LogCurrentException(source);
        return false;
    }
}

}  // namespace engine
