#pragma once
// Loads ahead, one picture a frame, what the start of play and the first screens
// would otherwise load while the player waits: the title's idle frames decode the
// SVG documents that the Game scene's first frame and the first opening of a screen
// used to decode in one long frame. Each step goes through ResourceManager's loads,
// so what is warmed here is the very object the later load finds in the asset cache
// (and every picture drawn is the same).
//
// Nothing is done in the first frame the warm-up sees (at start-up the first drawn
// frame; in a new scene the frame that starts it), nor while a scene change is in
// flight: a tap that starts the game is never kept waiting. What is left when the
// scene goes is loaded on first use, as before.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Texture;
}

class AssetWarmUp : public engine::Behaviour {
  public:
    // Texture addresses, loaded first, in order, while the tutorial comic is still to come.
    std::vector<std::string> comicTextures;
    // The width in canvas units the comic's pages are drawn at: the first page's raster is made
    // at that size after the pages load (the comic makes each next page ready itself). 0: none.
    float comicPageWidth = 0.0f;
    // The home map's background for the player's applied theme, next.
    bool mapBackground = false;
    // Texture addresses, in order.
    std::vector<std::string> textures;
    // Names of built-in atlases: every sprite of each, in the atlas's order, last.
    std::vector<std::string> atlases;
    // The longer side in canvas units the atlases' sprites are drawn at (a screen's cells): each
    // sprite's raster is made at that size as it loads. 0: loaded only.
    float atlasSpriteSide = 0.0f;
    // Nothing is done while the tutorial comic is still to be read through.
    bool afterComic = false;
    // Once all is loaded, the atlases' sprites made at atlasSpriteSide are looked over one a frame,
    // and one whose raster was let go meanwhile (a large picture's making makes room in the
    // raster budget) is made again, one a frame: the screen that shows them opens on them made.
    bool keepAtlasSpritesMade = false;
    // Names of screens on the root canvases that are shown most of the time (the HUD): shown or
    // hidden, each one's pictures as it is laid out (a filled bar as if full) are looked over every
    // kScreenLookFrames frames and kept as recently used in the raster budget, the largest the most
    // recently, and the largest one let go all the same is made again on a thread of its own
    // (Texture::StartRasterFor). What it has not drawn lately (hidden under a popup, a bar still
    // empty) is made when it shows it again.
    std::vector<std::string> keptScreens;
    static constexpr int kScreenLookFrames = 2;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    // Steps still to run (an atlas counts as one until its sprites are listed).
    size_t pending() const { return _queue.size() - _next; }

  private:
    enum class Kind { Texture, Atlas, AtlasSprite, PageRaster };
    struct Step {
        Kind kind;
        std::string name;    // the address, or the atlas's name (PageRaster: the page's address)
        std::string sprite;  // AtlasSprite: the sprite's name
    };
    void _Run(const Step& step);

    std::vector<Step> _queue;
    size_t _next = 0;
    // The atlas sprites' textures made at atlasSpriteSide, with the canvas units a texel takes
    // there, and the next to look over.
    std::vector<std::pair<std::shared_ptr<engine::Texture>, float>> _made;
    size_t _nextMade = 0;
    void _KeepMade();
    void _KeepScreens();
    int _framesToScreenLook = 0;
    bool _seenFrame = false;
};
