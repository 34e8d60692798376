#pragma once
// The keys the game can ask about. A phone has only the back key (Escape on the
// desktop); the rest are for desktop play, debugging cheats and scripts.
#include <optional>
#include <string_view>

namespace engine {

enum class Key {
    Escape,  // the device's back key
    Enter,
    Space,
    Backspace,
    Tab,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count  // not a key: the number of keys
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// Lower-case script name of a key: "escape", "enter", "space", "up", "q", "1", "f5".
std::string_view KeyName(Key key);
// The key for a script name, case-insensitive; also accepts "back" and "return". nullopt when unknown.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
