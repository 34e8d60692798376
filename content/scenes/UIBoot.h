#pragma once
// The screen manager as the boot scene holds it: the manager's object with its
// two canvases (the screens' canvas with its scaler and input group, and the top
// canvas for touch effects, drawn above it) and its editor references.
namespace engine {
class Scene;
}
class UIManager;

namespace Content {

// Adds the UIManager object, its canvases and references to the scene being built.
UIManager* BuildUIManager(engine::Scene& scene);

}  // namespace Content
