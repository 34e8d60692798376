/*
 * Builds sets of named sprites from an image folder, a sheet or a manifest, and makes each sprite
 * only when it is first asked for. The loaders let ParseTable gather the table text into an
 * AtlasTable, which _ApplyTable then merges into the atlas's entries. GetSprite later turns an
 * entry into a Sprite, from an image of its own through _loadTexture or from a rectangle of the
 * sheet through _SheetSprite, and keeps the outcome in that entry. A loader can therefore succeed
 * although one of its images turns out unloadable at first use.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/render/FileBytes.h"
#include "engine/render/Texture.h"

namespace engine {

// Outside the unnamed namespace because the header forward-declares it for _ApplyTable's
// signature. It holds what the table says, before anything is checked against the sprites that
// exist.
struct AtlasTable {
    struct SheetRect {
        std::string name;
        Rect rect;
    };
    // May hold one name twice; _ApplyTable assigns them in order, so the last line wins.
    std::vector<SheetRect> rects;
    std::map<std::string, SpriteBorder, std::less<>> borders;
    std::map<std::string, Vec2, std::less<>> pivots;
    std::vector<std::pair<std::string, std::string>> files;  // name, address
    std::string image;
    float ppu = 100.0f;
};

namespace {

// Reads words[from] onwards as exactly n floats; a missing or extra word fails. On false, out may
// already be partly written, so callers use it only after true.
bool ParseFloats(const std::vector<std::string>& words, size_t from, size_t n, float* out) {
    if (words.size() != from + n) return false;
    for (size_t i = 0; i < n; ++i) {
        const std::string& w = words[from + i];
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out[i]);
        // The number must use up the whole word, so "12px" is refused instead of being read as 12.
        if (ec != std::errc() || end != w.data() + w.size()) return false;
    }
    return true;
}

// The cast to unsigned char is needed because std::tolower is undefined for negative char values,
// which non-ASCII bytes can be.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Each line is handled on its own: a bad one is logged and leaves t as it was, and reading goes
// on. Blank and comment-only lines are skipped but still counted, so the logged number matches the
// text.
void ParseTable(std::string_view text, const std::string& atlasName, AtlasTable& t) {
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Cuts from the first '#' wherever it stands, so names and addresses cannot contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        float f[4];
        bool ok = false;
        if (w[0] == "sprite" && w.size() == 6 && ParseFloats(w, 2, 4, f)) {
            t.rects.push_back({w[1], Rect(f[0], f[1], f[2], f[3])});
            ok = true;
        } else if (w[0] == "border" && w.size() == 6 && ParseFloats(w, 2, 4, f)) {
            t.borders[w[1]] = SpriteBorder{f[0], f[1], f[2], f[3]};
            ok = true;
        } else if (w[0] == "pivot" && w.size() == 4 && ParseFloats(w, 2, 2, f)) {
            t.pivots[w[1]] = Vec2(f[0], f[1]);
            ok = true;
        } else if (w[0] == "ppu" && w.size() == 2 && ParseFloats(w, 1, 1, f) && f[0] > 0.0f) {
            t.ppu = f[0];
            ok = true;
        } else if (w[0] == "image" && w.size() == 2) {
            t.image = w[1];
            ok = true;
        } else if (w[0] == "file" && w.size() == 3) {
            t.files.emplace_back(w[1], w[2]);
            ok = true;
        }
        if (!ok) Log::Errorf("Atlas {} line {}: cannot read \"{}\"", atlasName, number, line);
    }
}

}  // namespace

// Entries must all exist before the later steps: pixels-per-unit goes to every entry present, and
// a border or pivot only finds a name already there. A folder's entries are made by LoadFolder
// before this call.
void SpriteAtlas::_ApplyTable(const AtlasTable& table, bool sheet) {
    if (sheet)
        for (const auto& r : table.rects) _entries[r.name].rect = r.rect;
    else if (!table.rects.empty())
        Log::Warningf("Atlas {}: sprite rectangles need a sheet image; they are skipped", _name);
    for (const auto& [name, source] : table.files) _entries[name].source = source;
    for (auto& [name, e] : _entries) e.settings.pixelsPerUnit = table.ppu;
    for (const auto& [name, b] : table.borders) {
        auto it = _entries.find(name);
        if (it == _entries.end())
            Log::Warningf("Atlas {}: border for an unknown sprite {}", _name, name);
        else
            it->second.settings.border = b;
    }
    for (const auto& [name, p] : table.pivots) {
        auto it = _entries.find(name);
        if (it == _entries.end())
            Log::Warningf("Atlas {}: pivot for an unknown sprite {}", _name, name);
        else
            it->second.settings.pivot = p;
    }
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::LoadFolder(const std::string& directory, std::string name) {
    namespace fs = std::filesystem;
    // With an error code, a folder that cannot be opened gives an end iterator instead of an
    // exception, and so an atlas without image entries.
    std::error_code ec;
    if (!fs::is_directory(directory, ec)) {
        Log::Errorf("The atlas folder {} does not exist", directory);
        return nullptr;
    }
    std::shared_ptr<SpriteAtlas> atlas(new SpriteAtlas());
    atlas->_name = name.empty() ? fs::path(directory).filename().string() : std::move(name);
    for (const auto& item : fs::directory_iterator(directory, ec)) {
        std::string ext = Lower(item.path().extension().string());
        if (!item.is_regular_file() || (ext != ".png" && ext != ".svg")) continue;
        std::string stem = item.path().stem().string();
        // Names drop the extension, so "a.png" and "a.svg" collide. The first one met is kept, and
        // directory iteration has no specified order.
        if (atlas->_entries.count(stem)) {
            Log::Warningf("Atlas {}: two images are named {}; {} is used", atlas->_name, stem,
                          atlas->_entries[stem].source);
            continue;
        }
        atlas->_entries[stem].source = item.path().string();
    }
    atlas->_loadTexture = [](const std::string& path) { return Texture::Load(path); };
    AtlasTable table;
    std::string text;
    // The table is optional: without it the defaults in AtlasTable are applied.
    if (ReadFileBytes((fs::path(directory) / "atlas.txt").string(), text))
        ParseTable(text, atlas->_name, table);
    atlas->_ApplyTable(table, false);
    return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::LoadSheet(const std::string& imagePath,
                                                    const std::string& tablePath, std::string name) {
    std::string text;
    if (!ReadFileBytes(tablePath, text)) {
        Log::Errorf("Cannot read the atlas table {}", tablePath);
        return nullptr;
    }
    auto sheet = Texture::Load(imagePath);
    if (!sheet) return nullptr;
    if (name.empty()) name = std::filesystem::path(imagePath).stem().string();
    return FromSheet(std::move(sheet), text, std::move(name));
}

// Unlike FromManifest, accepts a table that names no sprite and returns an empty atlas.
std::shared_ptr<SpriteAtlas> SpriteAtlas::FromSheet(std::shared_ptr<Texture> sheet, std::string_view table,
                                                    std::string name) {
    if (!sheet) {
        Log::Errorf("The atlas {} has no sheet image", name);
        return nullptr;
    }
    std::shared_ptr<SpriteAtlas> atlas(new SpriteAtlas());
    atlas->_name = std::move(name);
    atlas->_sheet = std::move(sheet);
    AtlasTable t;
    ParseTable(table, atlas->_name, t);
    atlas->_ApplyTable(t, true);
    return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromManifest(std::string_view manifest, std::string name,
                                                       TextureLoader loadTexture) {
    std::shared_ptr<SpriteAtlas> atlas(new SpriteAtlas());
    atlas->_name = std::move(name);
    atlas->_loadTexture = std::move(loadTexture);
    AtlasTable t;
    ParseTable(manifest, atlas->_name, t);
    if (!t.image.empty()) {
        atlas->_sheet = atlas->_loadTexture ? atlas->_loadTexture(t.image) : nullptr;
        if (!atlas->_sheet) {
            Log::Errorf("The atlas {} cannot load its sheet {}", atlas->_name, t.image);
            return nullptr;
        }
    }
    // Without a sheet the "sprite" lines are dropped here, so a manifest holding only those ends
    // up empty and is refused below.
    atlas->_ApplyTable(t, atlas->_sheet != nullptr);
    if (atlas->_entries.empty()) {
        Log::Errorf("The atlas {} names no sprite", atlas->_name);
        return nullptr;
    }
    return atlas;
}

// Splits at the last '[', so "a[1][b]" gives "a[1]" and "b". Both parts must be non-empty: in
// "a[]" open is 1 and 1 + 2 exceeds the last index 2. The outputs are untouched on false.
bool SpriteAtlas::SplitSpriteAddress(std::string_view address, std::string& atlas, std::string& sprite) {
    if (address.size() < 3 || address.back() != ']') return false;
    size_t open = address.rfind('[');
    if (open == std::string_view::npos || open == 0 || open + 2 > address.size() - 1) return false;
    atlas.assign(address.substr(0, open));
    sprite.assign(address.substr(open + 1, address.size() - open - 2));
    return true;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
    auto it = _entries.find(spriteName);
    if (it == _entries.end()) {
        Log::Errorf("The atlas {} has no sprite {}", _name, spriteName);
        return nullptr;
    }
    const Entry& e = it->second;
    // A failure is remembered too, so a broken image is not loaded again at each call; later calls
    // return null straight away.
    if (e.sprite || e.failed) return e.sprite;
    std::string spriteFullName = _name + "[" + it->first + "]";
    // A source takes precedence over a rectangle when a manifest gives both for one name.
    if (e.source.empty()) {
        if (_sheet) e.sprite = _SheetSprite(e, it->first, spriteFullName);
    } else {
        auto texture = _loadTexture ? _loadTexture(e.source) : nullptr;
        if (texture) e.sprite = Sprite::FromTexture(std::move(texture), spriteFullName, e.settings);
    }
    e.failed = !e.sprite;
    return e.sprite;
}

std::shared_ptr<Sprite> SpriteAtlas::_SheetSprite(const Entry& e, std::string_view spriteName,
                                                  const std::string& name) const {
    // A vector sheet gives each sprite a texture of its own rectangle (rounded out to whole
    // pixels), so drawing one part rasterises that part alone, not the whole sheet; a root
    // element with the sprite's name as its id is taken to draw all of it.
    if (_sheet->isVector()) {
        const float w = static_cast<float>(_sheet->width()), h = static_cast<float>(_sheet->height());
        const int x0 = static_cast<int>(std::floor(std::clamp(e.rect.xMin(), 0.0f, w)));
        // Rounds outwards: x 10.5 and width 20 span 10.5 to 30.5, so the part covers 10 to 31, 21
        // pixels wide.
        const int y0 = static_cast<int>(std::floor(std::clamp(e.rect.yMin(), 0.0f, h)));
        const int x1 = static_cast<int>(std::ceil(std::clamp(e.rect.xMax(), 0.0f, w)));
        const int y1 = static_cast<int>(std::ceil(std::clamp(e.rect.yMax(), 0.0f, h)));
        if (auto part = Texture::VectorRegion(_sheet, x0, y0, x1 - x0, y1 - y0, name, spriteName)) {
            // The exact rectangle moved into the part's coordinates; in that example it starts at
            // 0.5 and stays 20 wide.
            const Rect within(e.rect.xMin() - static_cast<float>(x0), e.rect.yMin() - static_cast<float>(y0),
                              e.rect.width, e.rect.height);
            return Sprite::Create(std::move(part), within, name, e.settings);
        }
    }
    // Used for pixel sheets, and for a vector sheet when no region texture could be made; the
    // rectangle is then in whole-sheet coordinates.
    return Sprite::Create(_sheet, e.rect, name, e.settings);
}

// Tells only that an entry exists; it loads nothing, and GetSprite may still return null for the
// name.
bool SpriteAtlas::Contains(std::string_view spriteName) const {
    return _entries.find(spriteName) != _entries.end();
}

std::vector<std::string> SpriteAtlas::spriteNames() const {
    std::vector<std::string> names;
    names.reserve(_entries.size());
    for (const auto& [name, e] : _entries) names.push_back(name);
    return names;
}

}  // namespace engine
