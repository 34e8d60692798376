#pragma once
// TEMPORARY: the least of the screen manager that lets the boot run end to end:
// the title is a full-screen tap area that starts play. The UI framework
// replaces it with the real screen table, popup stack and back key.
#include "game/Defs/GameEnums.h"
#include "game/System/Singleton.h"

class UIManager : public BasePlatform::Pattern::SingletonMB<UIManager> {
public:
    void InitDefaultUI() {}
    void OpenUI(UIType type);
    void ChangeModeCloseUIAll() {}
    void CloseDestoryUIAll() {}
};

// TEMPORARY: stands in for the title screen; the first tap starts play.
class TemporaryTitle : public engine::Behaviour {
protected:
    void Update() override;

private:
    bool _started = false;
};
