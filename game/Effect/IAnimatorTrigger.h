#pragma once
// What an effect needs of an animator: firing a trigger by its hash (DefsAnimation).
// Our engine has no state-machine animator; a component of an effect's template that
// plays its animations implements this and is set as the effect's animator.
class IAnimatorTrigger {
  public:
    virtual ~IAnimatorTrigger() = default;
    // Fires the trigger; an unknown hash does nothing.
    virtual void SetTrigger(int triggerHash) = 0;
};
