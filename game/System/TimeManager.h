#pragma once
// The one place where the game reads clocks and sets the speed of game time.
#include <functional>
#include <string>
#include <vector>

#include "engine/task/Task.h"
#include "engine/time/DateTime.h"
#include "game/System/Listeners.h"
#include "game/System/Singleton.h"

class TimeManager : public BasePlatform::Pattern::SingletonMB<TimeManager>, public IUpdateSecondListener {
  public:
    // Seconds of scaled game time / real time since the app started.
    static float CurrentTime();
    static float CurrentRealTime();
    // The device clock, UTC.
    static engine::DateTime UtcDateTime();

    engine::DateTime PreviousTodayResetTime() const { return _previousTodayResetTime; }
    engine::DateTime NextTodayResetTime() const { return _previousTodayResetTime.AddDays(1); }
    int NextTodayRemainTime() const;
    static engine::DateTime PreviousWeeklyMondayResetTime();
    static engine::DateTime NextWeeklyMondayResetTime();
    static int NextWeeklyMondayRemainTime();
    static engine::DateTime PreviousMonthlyMondayResetTime();
    static engine::DateTime NextMonthlyMondayResetTime();
    static int NextMonthlyMondayRemainTime();

    // Last frame's duration in seconds: real when isUnscale, else scaled (0 while the scale is 0).
    float GetDeltaTime(bool isUnscale) const;

    void UpdateSkillTimeScale(float scale);
    void RevertSkillTimeScale(float scale);
    void ResetGameTimeScale();
    void UpdateGameTimeScale(float scale);

    void UpdateSecond() override;
    void CheckNextDay();

    // Remaining-time text in at most two units, in the current language.
    std::string GetTimeString(int sec) const;
    // The same with the texts supplied by `text(key, n)` (key "Local_Unlimited" gets n = 0).
    static std::string GetTimeString(int sec, const std::function<std::string(const char* key, int n)>& text);

    // A wait that holds a timed task until `delay` seconds of game time (or of
    // real time when unscaleTime) have passed: co_await engine::WaitPoll(...).
    class WaitforIngameTime : public engine::PollWait {
      public:
        WaitforIngameTime(float delay, bool unscaleTime);
        bool keepWaiting() override;

      private:
        float _start;
        float _delay;
        bool _isUnscaled;
    };

    float CurTimeScale() const { return _curTimeScale; }
    float CurGameTimeScale() const { return _curGameTimeScale; }

  protected:
    void Start() override;
    void OnDestroy() override;

    float _curTimeScale = 1;
    float _curGameTimeScale = 1;

  private:
    void _UpdateTimeScale();
    void _UpdateSkillTimeScale();

    float _initialTimeScale = 1;
    float _initialFixedDeltaTime = 0.02f;
    engine::DateTime _previousTodayResetTime;
    std::vector<float> _skillTimeScales;
};
