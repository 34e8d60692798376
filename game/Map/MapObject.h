#pragma once
// The home map: the background (the applied theme), the tomb (the applied tomb,
// or none), one object decoration (made from its template, owned by the map), the
// fever overlay, and the floor point of the fish fly-in.
//
// Decoration ids come from the player's save. An id the table lacks is logged
// and shown as the default look of its kind, so a stale save still loads.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec2.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Map/DecoObject.h"
#include "game/Map/MapFeverMode.h"

class MapObject : public engine::Behaviour {
  public:
    // The default background's address.
    static constexpr const char* kDefaultBackground = "Assets/01BuiltInAssets/Texture/background.png";
    // A theme's background address; "{0}" is the theme's prefab_name.
    static constexpr const char* kThemeBackgroundFormat = "Assets/01BuiltInAssets/Texture/{0}.png";

    // Editor fields.
    engine::Ref<MapFeverMode> feverMode;  // may be absent
    engine::Ref<engine::SpriteRenderer> mapImage;
    engine::Ref<engine::SpriteRenderer> tombImage;
    engine::Vec2 mapSize;
    engine::Ref<engine::Transform> floorTarget;
    void Fields(engine::FieldVisitor& v) override;

    // Closes the fever overlay, then shows the applied theme, tomb and object decorations.
    void Init();
    // The address of the background of a theme decoration (0 or not a theme: the default).
    static std::string BackgroundAddress(int decoId);
    // The background of a theme decoration; 0: the default background. A failed load
    // leaves the background empty.
    void UpdateDecoBg(int decoId);
    // The tomb of a tomb decoration; 0: no tomb. A sprite not found keeps the previous one.
    void UpdateDecoTomb(int decoId);
    // Replaces the object decoration; 0: none.
    void UpdateDecoObject(int decoId);
    // Opens (true) or closes (false) the fever overlay; nothing without one.
    void UpdateFeverMode(bool isStart);
    // Nothing; nothing calls it.
    void Remove() {}

    // Where a cat whose walk ends at `ground` stops: `ground` itself, unless the cat, bobbing up to
    // `bobHeight` above it, would stand on the tomb; then just in front of the tomb's foot.
    engine::Vec3 KeepOffTomb(engine::Vec3 ground, float bobHeight) const;

    // The object decoration now shown, or null.
    DecoObject* CurrentDecoObject() const { return _currentDecoObject.Get(); }
    float LimitMinX() const { return -0.5f * mapSize.x; }
    float LimitMaxX() const { return 0.5f * mapSize.x; }
    float LimitMinY() const { return -0.5f * mapSize.y; }
    float LimitMaxY() const { return 0.5f * mapSize.y; }

  private:
    engine::Ref<DecoObject> _currentDecoObject;
};
