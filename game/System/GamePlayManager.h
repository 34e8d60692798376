#pragma once
// The hub of the main loop: passes the engine's frame, late-frame and pause
// calls on to registered listeners, turns frame time into once-a-second and
// once-a-minute ticks, and restarts the game after a long stay in the background.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "engine/time/DateTime.h"
#include "game/System/Listeners.h"
#include "game/System/Singleton.h"

class GamePlayManager : public BasePlatform::Pattern::SingletonMB<GamePlayManager> {
  public:
    // Registers the object in every list whose interface its run-time class
    // implements; a list that already holds it logs an error and is left alone.
    // Constant time per list (amortised): lists are in registration order, the
    // start-up list is put in Order once, when Init walks it.
    template <class T>
    void AddListener(T* listener) {
        _AddListener(static_cast<engine::Component*>(listener));
    }
    // Removes the object from every such list (nothing when absent); constant time amortised.
    template <class T>
    void RemoveListener(T* listener) {
        _RemoveListener(static_cast<engine::Component*>(listener));
    }

    // Runs Initialize() on the start-up listeners, lowest Order first.
    void Init();
    // Runs EndInitialized() on the end-init listeners in list order.
    void EndInitialized();
    // Ends the current mode and changes to the Game scene; onComplete runs once it loaded.
    void StartGamePlay(bool isUnloadAsset, std::function<void()> onComplete);
    // Sets up the play mode when the Game scene starts.
    void InitGame();
    void Intialized() { _IsIntializedGame = true; }
    void EndGame() { _IsIntializedGame = false; }
    bool IsIntializedGame() const { return _IsIntializedGame; }
    bool IsQuitting() const { return _isQuitting; }

    // Listener counts, for diagnostics and tests.
    size_t UpdateListenerCount() const { return _updateListeners.index.size(); }
    size_t UpdateSecondListenerCount() const { return _updateSecondListeners.index.size(); }

  protected:
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;
    void _UpdateMinute() {}

  private:
    template <class I>
    struct Entry {
        engine::Ref<engine::Component> owner;
        I* listener;  // null once removed
        int id;       // the owner's instance id
    };
    // Entries in call order; a removed entry stays as a hole until holes are
    // half the list, so adding and removing never rescans the whole list.
    template <class I>
    struct List {
        std::vector<Entry<I>> entries;
        std::unordered_map<int, size_t> index;  // owner's instance id → its entry
        bool needsOrder = false;                // start-up list: not yet put in Order
    };

    void _AddListener(engine::Component* listener);
    void _RemoveListener(engine::Component* listener);
    template <class I>
    void _AddTo(List<I>& list, engine::Component* listener, const char* interfaceName);
    template <class I>
    static void _RemoveFrom(List<I>& list, engine::Component* listener);
    template <class I>
    static void _Compact(List<I>& list);
    // The live entries of a list, copied so calls may register or unregister
    // freely; entries whose owner died are dropped on the way.
    template <class I>
    static std::vector<Entry<I>> _LiveCopy(List<I>& list);
    void _SortStartInit();
    engine::Task _UnloadTask();

    List<IStartInitListener> _startInitListeners;
    List<IEndInitListener> _endInitListeners;
    List<IUpdateListener> _updateListeners;
    List<ILateUpdateListener> _lateUpdateListeners;
    List<IUpdateSecondListener> _updateSecondListeners;
    List<IUpdateMinuteListener> _updateMinuteListeners;
    List<IApplicationPauseListener> _pauseListeners;
    bool _IsIntializedGame = false;
    bool _isQuitting = false;
    float _accDeltaTime = 0;
    float _accMinuteDeltaTime = 0;
    engine::DateTime _startPauseTime = engine::DateTime::maxValue();
};
