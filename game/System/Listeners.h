#pragma once
// The tick interfaces that GamePlayManager drives. One operation each; a
// component implements the ones it needs and registers with AddListener.

class IOrdered {
  public:
    virtual ~IOrdered() = default;
    // Sort key of the start-up listeners (ascending).
    virtual int Order() const = 0;
};

class IStartInitListener : public virtual IOrdered {
  public:
    // Once, from GamePlayManager::Init, lowest Order first.
    virtual void Initialize() = 0;
};

class IEndInitListener {
  public:
    virtual ~IEndInitListener() = default;
    // Once, from GamePlayManager::EndInitialized.
    virtual void EndInitialized() = 0;
};

class IUpdateListener {
  public:
    virtual ~IUpdateListener() = default;
    // Every frame, with the scaled frame time in seconds.
    virtual void UpdateFrame(float deltaTime) = 0;
};

class ILateUpdateListener {
  public:
    virtual ~ILateUpdateListener() = default;
    // Every frame, after all frame updates.
    virtual void LateUpdateFrame(float deltaTime) = 0;
};

class IUpdateSecondListener {
  public:
    virtual ~IUpdateSecondListener() = default;
    // Once per accumulated second of game time (at most once a frame).
    virtual void UpdateSecond() = 0;
};

class IUpdateMinuteListener {
  public:
    virtual ~IUpdateMinuteListener() = default;
    // Once per accumulated 60 seconds of game time (at most once a frame).
    virtual void UpdateMinute() = 0;
};

class IApplicationPauseListener {
  public:
    virtual ~IApplicationPauseListener() = default;
    // True when the app goes to the background, false when it returns.
    virtual void UpdatePause(bool pause) = 0;
};
