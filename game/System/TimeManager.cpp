/*
 * Controls game speed, the change of day and time texts. The engine's time scale is the product of
 * three factors: the scale found at start, a game-wide one and the lowest active skill one; a
 * change to either of the last two recomputes it. Start prepares the rest: it reads the base
 * scale, fixes the current day and joins GamePlayManager's listeners, whose UpdateSecond call
 * moves the day on after UTC midnight.
 */
#include "game/System/TimeManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/Defs/DefsNames.h"
#include "game/Localization/LocalizationManager.h"
#include "game/System/CommonUtil.h"
#include "game/System/GamePlayManager.h"

using BasePlatform::Util::CommonUtil;

float TimeManager::CurrentTime() {
    return static_cast<float>(engine::Time::time());
}
float TimeManager::CurrentRealTime() {
    return static_cast<float>(engine::Time::realtimeSinceStartup());
}
engine::DateTime TimeManager::UtcDateTime() {
    return engine::SystemClock::UtcNow();
}

// At 23:59:00 UTC this gives 60. It can drop to zero or below until CheckNextDay moves the stored
// day on.
int TimeManager::NextTodayRemainTime() const {
    return static_cast<int>(NextTodayResetTime().WholeSecondsSince(UtcDateTime()));
}
engine::DateTime TimeManager::PreviousWeeklyMondayResetTime() {
    return CommonUtil::GetPreviousWeeklyMondayResetTime(UtcDateTime());
}
engine::DateTime TimeManager::NextWeeklyMondayResetTime() {
    return CommonUtil::GetNextWeeklyMondayResetTime(UtcDateTime());
}
int TimeManager::NextWeeklyMondayRemainTime() {
    return static_cast<int>(NextWeeklyMondayResetTime().WholeSecondsSince(UtcDateTime()));
}
engine::DateTime TimeManager::PreviousMonthlyMondayResetTime() {
    return CommonUtil::GetPreviousMonthlyMondayResetTime(UtcDateTime());
}
engine::DateTime TimeManager::NextMonthlyMondayResetTime() {
    return CommonUtil::GetNextMonthlyMondayResetTime(UtcDateTime());
}
int TimeManager::NextMonthlyMondayRemainTime() {
    return static_cast<int>(NextMonthlyMondayResetTime().WholeSecondsSince(UtcDateTime()));
}

void TimeManager::Start() {
    float scale = engine::Time::timeScale();
    // The social SDK may have left the scale at 0 while it hid the game; a start
    // value of 0 would freeze game time for the whole run.
    if (scale <= 0.0f) {
        engine::Log::Warning("TimeManager: the time scale was 0 at start; using 1");
        scale = 1.0f;
    }
    // Kept as the base of later products, so it has to be read before this class sets a scale.
    _initialTimeScale = scale;
    _previousTodayResetTime = UtcDateTime().date();
    if (GamePlayManager::CheckInstance()) GamePlayManager::Instance()->AddListener(this);
}

void TimeManager::OnDestroy() {
    SingletonMB::OnDestroy();
    // CheckInstance does not search the scenes, so teardown leaves an unregistered GamePlayManager
    // alone.
    if (GamePlayManager::CheckInstance()) GamePlayManager::Instance()->RemoveListener(this);
}

float TimeManager::GetDeltaTime(bool isUnscale) const {
    return static_cast<float>(isUnscale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime());
}

// The fixed step follows the speed: a skill scale of 0.5, with the others at 1, gives time scale
// 0.5 and a step of 0.01 instead of 0.02.
void TimeManager::_UpdateTimeScale() {
    engine::Time::SetTimeScale(_initialTimeScale * _curGameTimeScale * _curTimeScale);
    engine::Time::SetFixedDeltaTime(_initialFixedDeltaTime * _curGameTimeScale * _curTimeScale);
}

// The smallest scale wins: with 0.5 and 0.2 active it is 0.2, after 0.2 is reverted 0.5, and with
// none left 1.
void TimeManager::_UpdateSkillTimeScale() {
    if (_skillTimeScales.size() > 1) std::sort(_skillTimeScales.begin(), _skillTimeScales.end());
    _curTimeScale = _skillTimeScales.empty() ? 1.0f : _skillTimeScales.front();
    _UpdateTimeScale();
}

void TimeManager::UpdateSkillTimeScale(float scale) {
    _skillTimeScales.push_back(scale);
    _UpdateSkillTimeScale();
}

// Pass exactly the value given to UpdateSkillTimeScale, as the match is by equality. One entry
// goes per call, so two skills using the same scale each need their own revert.
void TimeManager::RevertSkillTimeScale(float scale) {
    auto it = std::find(_skillTimeScales.begin(), _skillTimeScales.end(), scale);
    if (it != _skillTimeScales.end()) _skillTimeScales.erase(it);
    _UpdateSkillTimeScale();
}

void TimeManager::ResetGameTimeScale() {
    _skillTimeScales.clear();
    _curTimeScale = 1;
    _curGameTimeScale = 1;
    _UpdateTimeScale();
}

void TimeManager::UpdateGameTimeScale(float scale) {
    _curGameTimeScale = scale;
    _UpdateTimeScale();
}

void TimeManager::UpdateSecond() {
    if (GamePlayManager::CheckInstance() && GamePlayManager::Instance()->IsIntializedGame()) CheckNextDay();
}

void TimeManager::CheckNextDay() {
    if (CommonUtil::CompareDateTime(UtcDateTime(), NextTodayResetTime())) return;
    // Taken from the clock, not advanced by one day, so several missed days are caught up in one
    // call.
    _previousTodayResetTime = UtcDateTime().date();
}

std::string TimeManager::GetTimeString(int sec) const {
    return GetTimeString(sec, [](const char* key, int n) {
        auto* loc = LocalizationManager::Instance();
        if (!loc) return std::string();
        if (std::string_view(key) == "Local_Unlimited") return loc->GetLocalText(DefsText::localCommon, key);
        return loc->GetLocalTextFormat(DefsText::localCommon, key, {std::to_string(n)});
    });
}

std::string TimeManager::GetTimeString(int sec,
                                       const std::function<std::string(const char* key, int n)>& text) {
    if (sec > 315360000) return text("Local_Unlimited", 0);
    // 90061 seconds give day 1 and hour 1, and the leftover minute and second are dropped; 3725
    // give hour 1 and minute 2.
    int day = sec / 86400;
    int rem = sec - day * 86400;
    int hours = rem / 3600;
    int m = sec % 3600;
    int minutes = m / 60;
    int seconds = m - minutes * 60;
    std::string out;
    if (day != 0) {
        out = text("Local_Day", day) + " ";
        if (hours != 0) out += text("Local_Hour", hours);
    } else if (hours != 0) {
        out = text("Local_Hour", hours) + " ";
        if (minutes != 0) out += text("Local_Min", minutes);
    } else if (minutes != 0) {
        out = text("Local_Min", minutes) + " ";
        if (seconds != 0) out += text("Local_Sec", seconds);
    } else {
        // An input of -5 ends here and shows as 0.
        out = text("Local_Sec", std::max(seconds, 0));
    }
    return out;
}

TimeManager::WaitforIngameTime::WaitforIngameTime(float delay, bool unscaleTime)
    : _start(unscaleTime ? CurrentRealTime() : CurrentTime()), _delay(delay), _isUnscaled(unscaleTime) {}

// The wait ends once the clock reaches start plus delay, so a delay of 0 does not hold. On game
// time, a scale of 0 keeps it waiting.
bool TimeManager::WaitforIngameTime::keepWaiting() {
    float now = _isUnscaled ? CurrentRealTime() : CurrentTime();
    return now < _start + _delay;
}
