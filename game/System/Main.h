#pragma once
// The boot object: sets the device up, opens the asset-load gate and starts the
// first scene change, and restarts the whole game on request.
#include "game/System/Singleton.h"

namespace BasePlatform::BaseSystem {

class Main : public BasePlatform::Pattern::SingletonMB<Main> {
public:
    bool IsRestart() const { return _isRestart; }
    // The asset-load gate: false until Main has started.
    bool CheckCatalog() const { return _checkCatalog; }
    // Restarts the game through the Empty scene. A second call while one is running is ignored.
    void Restart();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool _isRestart = false;
    bool _checkCatalog = false;
};

}  // namespace BasePlatform::BaseSystem
