#pragma once
// Shared values of the game: the reference screen size, time constants, the
// special decoration ids, the SaveStore keys of the player's progress and the
// text form of stored times. Keys with "{0}" are filled with KeyOf: the decimal
// number of an id or kind, or, for saveGuideId, the guide kind's name.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"
#include "game/Defs/GameEnums.h"

class DefsValue {
  public:
    DefsValue() = delete;

    static constexpr float DEFAULT_WIDTH = 720.0f;
    static constexpr float DEFAULT_HEIGHT = 1280.0f;
    static constexpr int ONE_MIN_SEC = 60;
    static constexpr int HALF_TIME_SEC = 1800;
    static constexpr int ONE_TIME_SEC = 3600;
    static constexpr int DAY_TIME_SEC = 86400;
    static constexpr int WEEK_TIME_SEC = 604800;
    static constexpr int TEN_YEARS_TIME_SEC = 315360000;  // remaining times above it show as unlimited
    static constexpr float MAX_PAUSE_TIME = 590.0f;       // seconds in the background before a restart
    static constexpr std::string_view timeFormat = "yyyy-MM-dd HH:mm:ss";
    static constexpr std::string_view timeFormat2 = "yyyy-MM-dd HH.mm.ss";

    static constexpr float leastPositionDelta = 0.01f;  // smallest move that counts as a move
    static constexpr int firstDecoId = 10001;           // the decoration the decoration tutorials are about
    static constexpr int defaultTombDecoId = 10010;     // applied when no tomb is saved; cannot be released
    static constexpr int defaultThemeDecoId = 20005;    // applied when no theme is saved; cannot be released
    static constexpr std::array<std::string_view, 2> timeFormats = {timeFormat, timeFormat2};

    static constexpr std::string_view saveLocalCode = "SaveLocalCode";
    static constexpr std::string_view saveGuideDrawCount = "SaveGuideDrawCount";
    static constexpr std::string_view saveDrawCount = "SaveDrawCount";
    static constexpr std::string_view saveDrawTime = "SaveDrawTime";
    static constexpr std::string_view saveExp = "SaveExp";
    static constexpr std::string_view saveGold = "SaveGold";
    static constexpr std::string_view saveFish = "SaveFish";
    static constexpr std::string_view saveDef = "SaveDef";
    static constexpr std::string_view saveDefRewardTime = "SaveDefRewardTime";
    static constexpr std::string_view saveCat = "SaveCat_{0}";                      // cat id
    static constexpr std::string_view saveDecoCat = "SaveDecoCat_{0}";              // cat id
    static constexpr std::string_view saveCatGold = "SaveCatGold_{0}";              // cat id
    static constexpr std::string_view saveTutorialCount = "SaveTutorialCount_{0}";  // TutorialType number
    static constexpr std::string_view saveGuideId = "SaveGuideId_{0}";              // GuideType name
    static constexpr std::string_view saveCatCollection = "SaveCatCollection_{0}";  // collection id
    static constexpr std::string_view saveDeco = "SaveDeco_{0}";                    // decoration id
    static constexpr std::string_view saveDecoApply = "SaveDecoApply_{0}";          // DecoType number

    // A key with "{0}" filled by an id.
    static std::string KeyOf(std::string_view key, int id);
    // "SaveTutorialCount_{0}" of a hint, by its number.
    static std::string KeyOf(std::string_view key, TutorialType type);
    // "SaveDecoApply_{0}" of a decoration kind, by its number ("SaveDecoApply_0" for tombs).
    static std::string KeyOf(std::string_view key, DecoType type);
    // "SaveGuideId_{0}" of a guide kind, by its name ("SaveGuideId_Atk").
    static std::string KeyOf(std::string_view key, GuideType type);

    // The UTC time as "yyyy-MM-dd HH:mm:ss" (invariant, 24-hour, zero-padded); the fraction of a second is
    // dropped.
    static std::string ToTimeString(engine::DateTime time);
    // A stored time read back: "yyyy-MM-dd HH:mm:ss", or "yyyy-MM-dd HH.mm.ss"; nullopt for anything else.
    static std::optional<engine::DateTime> TryToDateTime(std::string_view timeString);
    // TryToDateTime, where an empty text gives the current UTC time and an unreadable one logs an error
    // and gives the current UTC time too. Callers that need another default use TryToDateTime.
    static engine::DateTime ToDateTime(std::string_view timeString);
};
