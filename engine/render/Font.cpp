/*
 * Describes a font and opens its faces on demand. Create only stores the settings; Face opens and
 * caches one FontFace per clamped pixel size, and IsAvailable goes through the same path at size
 * 16.
 */
#include "engine/render/Font.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/FontFace.h"

namespace engine {

std::shared_ptr<Font> Font::Create(std::string path, int faceIndex, std::string script,
                                   std::shared_ptr<Font> fallback, std::string name) {
    std::shared_ptr<Font> f(new Font());
    // The path is copied here, before the next line moves it away.
    f->_name = name.empty() ? path : std::move(name);
    f->_path = std::move(path);
    f->_faceIndex = std::max(faceIndex, 0);
    f->_script = std::move(script);
    f->_fallback = std::move(fallback);
    return f;
}

Font::~Font() = default;

bool Font::IsAvailable() const {
    return Face(16) != nullptr;
}

FontFace* Font::Face(int pixelSize) const {
    if (_failed) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto it = _faces.find(pixelSize);
    if (it != _faces.end()) return it->second.get();
    auto face = std::make_unique<FontFace>(_path, _faceIndex, pixelSize, _script);
    if (!face->isOpen()) {
        Log::Errorf("Cannot open the font {} (face {} of {}): {}", _name, _faceIndex, _path,
                    face->openError());
        // One failed size marks the whole font: later calls return null, even for sizes already
        // open.
        _failed = true;
        return nullptr;
    }
    return _faces.emplace(pixelSize, std::move(face)).first->second.get();
}

}  // namespace engine
