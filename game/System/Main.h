#pragma once
// The boot object: sets the device up, opens the asset-load gate and starts the
// first scene change, and restarts the whole game on request.
#include "engine/assets/AssetData.h"
#include "engine/task/Task.h"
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
    // Removes Main's own web-request hook, so no hook of a dead Main stays installed.
    void OnDestroy() override;

  private:
    // Every web request of the catalog: one frame later, open the gate when the
    // request drops its download handler with itself.
    void _OnWebRequest(const engine::WebRequestInfo& info);
    engine::Task _OpenGateAfterRequest(bool disposeDownloadHandlerOnDispose);

    int _webRequestHookId = 0;
    bool _isRestart = false;
    bool _checkCatalog = false;
};

}  // namespace BasePlatform::BaseSystem
