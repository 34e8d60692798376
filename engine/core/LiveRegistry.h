#pragma once
// The live instances of a class, in the order they were built, for "current"
// pointers: each instance adds itself when built and removes itself when destroyed,
// in any order, so latest() is the newest one still alive and never a freed one.
// Main thread only.
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class LiveRegistry {
  public:
    // Registers a newly built instance as the latest.
    void Add(T* instance) { _live.push_back(instance); }
    // Forgets a dying instance, wherever it is in the order.
    void Remove(const T* instance) { std::erase(_live, instance); }
    // The newest instance still alive, or nullptr.
    T* latest() const { return _live.empty() ? nullptr : _live.back(); }
    // Whether this address is a live instance (a freed one never is).
    bool Contains(const T* instance) const { return std::ranges::find(_live, instance) != _live.end(); }
    size_t size() const { return _live.size(); }

  private:
    std::vector<T*> _live;
};

}  // namespace engine
