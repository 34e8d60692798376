#pragma once
// A sprite atlas: a set of named sprites. Two forms, both plain files:
//
// - A folder of images (.png or .svg): each file is one sprite named after the
//   file without its extension ("Main/icon_fish.svg" is sprite "icon_fish").
//   Files are decoded on first use. Best for SVG art: every sprite is drawn at
//   exactly the size it is shown at.
// - A sheet: one image (.png or .svg) and a table naming rectangles in it. A sprite
//   of an SVG sheet is drawn from a texture of its own rectangle (Texture::VectorRegion;
//   its rect() is then within that), so only the parts drawn are rasterised; when a
//   child of the sheet's root has the sprite's name as its id, it alone (with the
//   root's <defs>) is read for that sprite, so it must draw all the sprite shows.
// - A manifest (what the asset catalog loads at an atlas address): the table text
//   with "image <address>" for a sheet and/or "file <name> <address>" for sprites
//   that are images of their own; the images are loaded through a given function
//   (the catalog, so every file is checked), each on first use.
//
// The table (the sheet's, or an optional "atlas.txt" in a folder) is text, one
// entry a line, '#' starts a comment, fields separated by spaces:
//   sprite <name> <x> <y> <width> <height>     rectangle in sheet pixels, top-left origin (sheets only)
//   border <name> <left> <bottom> <right> <top> nine-slice border in sprite pixels
//   pivot  <name> <x> <y>                      normalised, bottom-left origin (default 0.5 0.5)
//   ppu    <pixelsPerUnit>                     for every sprite of the atlas (default 100)
//   image  <address>                           the sheet image (manifests only)
//   file   <name> <address>                    a sprite that is a whole image (manifests only)
// A bad line is logged with its number and skipped. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class Texture;
struct AtlasTable;  // the parsed table (SpriteAtlas.cpp)

class SpriteAtlas {
  public:
    // Every .png/.svg file of the folder; null and an error line when it is not a folder.
    static std::shared_ptr<SpriteAtlas> LoadFolder(const std::string& directory, std::string name = {});
    // A sheet image and its table file; null and an error line when either cannot be read.
    static std::shared_ptr<SpriteAtlas> LoadSheet(const std::string& imagePath, const std::string& tablePath,
                                                  std::string name = {});
    // A sheet from a texture already loaded and the table's text; null without a texture.
    static std::shared_ptr<SpriteAtlas> FromSheet(std::shared_ptr<Texture> sheet, std::string_view table,
                                                  std::string name);
    using TextureLoader = std::function<std::shared_ptr<Texture>(const std::string& address)>;
    // A manifest's text; images come from loadTexture (the sheet at once, files on first
    // use). Null when it names a sheet that does not load, or names no sprite at all.
    static std::shared_ptr<SpriteAtlas> FromManifest(std::string_view manifest, std::string name,
                                                     TextureLoader loadTexture);

    // Splits a sprite address "atlasAddress[spriteName]"; false when it has no such form.
    static bool SplitSpriteAddress(std::string_view address, std::string& atlas, std::string& sprite);

    const std::string& name() const { return _name; }
    // The sprite, or null and an error line naming the atlas and the sprite. The
    // same name gives the same Sprite object for the atlas's life.
    std::shared_ptr<Sprite> GetSprite(std::string_view spriteName) const;
    bool Contains(std::string_view spriteName) const;
    // Sprite names in order.
    std::vector<std::string> spriteNames() const;
    size_t spriteCount() const { return _entries.size(); }

  private:
    struct Entry {
        std::string source;  // an image of its own: its file or address; empty: a rect of the sheet
        Rect rect;           // sheet atlas: the rectangle
        SpriteSettings settings;
        mutable std::shared_ptr<Sprite> sprite;
        mutable bool failed = false;
    };
    SpriteAtlas() = default;
    void _ApplyTable(const AtlasTable& table, bool sheet);
    std::shared_ptr<Sprite> _SheetSprite(const Entry& e, std::string_view spriteName,
                                         const std::string& name) const;

    std::string _name;
    std::shared_ptr<Texture> _sheet;
    TextureLoader _loadTexture;
    std::map<std::string, Entry, std::less<>> _entries;
};

}  // namespace engine
