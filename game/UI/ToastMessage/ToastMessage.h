#pragma once
// Shows a toast: one short line over everything for one second. One toast at a
// time and no queue: a new one replaces the one on screen at once. Keeps no
// state. When the toast screen has not been loaded yet (before the game scene
// opens its default screens), the toast is dropped without a trace.
#include <string>
#include <string_view>
#include <vector>

#include "engine/localization/TextFormat.h"

class ToastMessage {
  public:
    ToastMessage() = delete;

    // Shows the text unchanged.
    static void Show(const std::string& message);
    // Shows the localised text of a key of a string table.
    static void Show(std::string_view groupName, std::string_view localKey);
    // The same with "{0}", "{1}"... filled from args.
    static void Show(std::string_view groupName, std::string_view localKey,
                     const std::vector<engine::TextArg>& args);

  private:
    static void _Show(std::string_view groupName, std::string_view localKey);
    static void _Show(std::string_view groupName, std::string_view localKey,
                      const std::vector<engine::TextArg>& args);
};
