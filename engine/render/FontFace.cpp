/*
 * Shares opened font files between fonts and caches measured widths and drawn text runs.
 * FontFile::Open reuses a live file with the same path, face and script; Sized then gives one
 * FontFace per pixel size. A face borrows a rasteriser from its file through At whenever it needs
 * one. Widths are cached per face, while drawn runs from all faces share one recency list and one
 * byte total, which Run, _EvictOldest and the destructor must keep in step.
 */
#include "engine/render/FontFace.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>
#include <tuple>

namespace engine {
namespace {

constexpr size_t kMaxCachedWidths = 8192;

using FileKey = std::tuple<std::string, int, std::string>;

// Weak entries let a file close with its last owner; an expired slot is filled again by the next
// Open.
std::map<FileKey, std::weak_ptr<FontFile>>& OpenFiles() {
    static std::map<FileKey, std::weak_ptr<FontFile>> files;
    return files;
}

int& Opens() {
    static int opens = 0;
    return opens;
}

size_t& CachedRunBytes() {
    static size_t bytes = 0;
    return bytes;
}

size_t RunBytes(const GlyphRun& run) {
    return run.raster.pixels.size() * sizeof(uint32_t);
}

}  // namespace

std::shared_ptr<FontFile> FontFile::Open(const std::string& path, int faceIndex, const std::string& script,
                                         int pixelSize, std::string& error) {
    std::weak_ptr<FontFile>& slot = OpenFiles()[FileKey{path, faceIndex, script}];
    if (std::shared_ptr<FontFile> open = slot.lock()) return open;
    std::unique_ptr<FontRasteriser> rasteriser =
        FontRasteriser::Open(path, faceIndex, pixelSize, script, error);
    if (rasteriser == nullptr) return nullptr;
    ++Opens();
    std::shared_ptr<FontFile> file(new FontFile());
    file->_path = path;
    file->_faceIndex = faceIndex;
    file->_script = script;
    std::error_code sizeError;
    const uintmax_t bytes = std::filesystem::file_size(path, sizeError);
    // A large file, or one whose size cannot be read, gets a single handle that is switched
    // between sizes.
    file->_maxHandles = !sizeError && bytes < kLargeFileBytes ? kMaxSizedHandles : 1;
    // From here on there is at least one handle, which HasGlyph and At rely on.
    file->_handles.push_back(Handle{std::move(rasteriser), pixelSize, ++file->_uses});
    slot = file;
    return file;
}

FontFile::~FontFile() = default;

FontFace* FontFile::Sized(int pixelSize) {
    auto it = _sizes.find(pixelSize);
    if (it == _sizes.end()) {
        auto face = std::make_unique<FontFace>(*this, pixelSize);
        // The failed size is not stored, so a later request tries it again.
        if (!face->isOpen()) return nullptr;  // a size the face cannot take
        it = _sizes.emplace(pixelSize, std::move(face)).first;
    }
    return it->second.get();
}

// Prefers a handle already at this size, then opens another if the limit allows, and otherwise
// resizes the least recently used one. The pointer may be switched to another size by a later
// call, so fetch it anew for each use instead of keeping it.
FontRasteriser* FontFile::At(int pixelSize) {
    for (Handle& h : _handles) {
        if (h.pixelSize != pixelSize) continue;
        h.lastUse = ++_uses;
        return h.rasteriser.get();
    }
    if (_handles.size() < _maxHandles) {
        std::string error;
        if (auto rasteriser = FontRasteriser::Open(_path, _faceIndex, pixelSize, _script, error)) {
            _handles.push_back(Handle{std::move(rasteriser), pixelSize, ++_uses});
            return _handles.back().rasteriser.get();
        }
    }
    Handle& oldest =
        *std::min_element(_handles.begin(), _handles.end(),
                          [](const Handle& a, const Handle& b) { return a.lastUse < b.lastUse; });
    if (!oldest.rasteriser->SetPixelSize(pixelSize)) return nullptr;
    oldest.pixelSize = pixelSize;
    oldest.lastUse = ++_uses;
    return oldest.rasteriser.get();
}

bool FontFile::HasGlyph(uint32_t codepoint) const {
    return _handles.front().rasteriser->HasGlyph(codepoint);
}

int FontFile::openCount() {
    return Opens();
}

FontFace::FontFace(FontFile& file, int pixelSize) : _file(&file), _pixelSize(pixelSize) {
    FontRasteriser* font = _file->At(pixelSize);
    if (font == nullptr) return;
    _open = true;
    // Copied, because the handle behind them may later be resized for another face.
    _ascent = font->ascent();
    _descent = font->descent();
    _height = font->height();
    _lineSkip = font->lineSkip();
}

// The recency list outlives this face, so its entries must go too, or a later eviction would
// follow a dangling face pointer.
FontFace::~FontFace() {
    for (auto& [key, cached] : _runs) {
        CachedRunBytes() -= RunBytes(*cached.run);
        _Uses().erase(cached.use);
    }
}

FontFace::Uses& FontFace::_Uses() {
    // Never destroyed: faces held by static fonts are destroyed after it would be.
    static auto* uses = new Uses();
    return *uses;
}

// Needs a non-empty list. The oldest run may belong to any face. The list entry is popped last
// because its face and key are read until then.
void FontFace::_EvictOldest() {
    Use& oldest = _Uses().back();
    auto it = oldest.face->_runs.find(oldest.key);
    CachedRunBytes() -= RunBytes(*it->second.run);
    oldest.face->_runs.erase(it);
    _Uses().pop_back();
}

size_t FontFace::cachedBytes() {
    return CachedRunBytes();
}

bool FontFace::HasGlyph(uint32_t codepoint) const {
    return _open && _file->HasGlyph(codepoint);
}

int FontFace::Measure(std::string_view utf8) {
    if (!_open || utf8.empty()) return 0;
    std::string key(utf8);
    if (auto it = _widths.find(key); it != _widths.end()) return it->second;
    FontRasteriser* font = _Sized();
    int w = font != nullptr ? font->Measure(key) : 0;
    // The whole cache is dropped when full; widths are cheap to keep and simply measured again on
    // demand.
    if (_widths.size() >= kMaxCachedWidths) _widths.clear();
    _widths.emplace(std::move(key), w);
    return w;
}

std::shared_ptr<const GlyphRun> FontFace::Run(std::string_view utf8) {
    std::string key(utf8);
    Uses& uses = _Uses();
    if (auto it = _runs.find(key); it != _runs.end()) {
        // Splicing moves the entry to the front without invalidating the iterator stored with the
        // run.
        uses.splice(uses.begin(), uses, it->second.use);
        return it->second.run;
    }
    auto run = std::make_shared<GlyphRun>();
    run->width = Measure(utf8);
    // Blank text keeps its measured width but gets no raster, so it adds nothing to the byte
    // total.
    bool blank = key.find_first_not_of(" \t\u00a0") == std::string::npos;
    if (!key.empty() && !blank)
        if (FontRasteriser* font = _Sized()) run->raster = font->Draw(key);
    const size_t bytes = RunBytes(*run);
    // Makes room before inserting, with limits that span all faces. A run larger than the byte
    // limit empties the cache and is still stored. Callers holding an evicted run keep it alive
    // through their shared pointer.
    while (!uses.empty() && (uses.size() >= kMaxCachedRuns || CachedRunBytes() + bytes > kMaxCachedBytes))
        _EvictOldest();
    CachedRunBytes() += bytes;
    uses.push_front(Use{this, key});
    _runs.emplace(std::move(key), Cached{run, uses.begin()});
    return run;
}

}  // namespace engine
