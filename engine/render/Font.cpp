/*
 * Holds a font's description and opens its file lazily: Create only stores values, and the first
 * Face call opens the shared FontFile, which then supplies a FontFace for each size.
 */
#include "engine/render/Font.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/FontFace.h"

namespace engine {

std::shared_ptr<Font> Font::Create(std::string path, int faceIndex, std::string script,
                                   std::shared_ptr<Font> fallback, std::string name) {
    std::shared_ptr<Font> f(new Font());
    // Must come before the path is moved from, since an unnamed font copies the path as its name.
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
    if (_file == nullptr) {
        std::string error;
        _file = FontFile::Open(_path, _faceIndex, _script, pixelSize, error);
        if (_file == nullptr) {
            Log::Errorf("Cannot open the font {} (face {} of {}): {}", _name, _faceIndex, _path, error);
            // Remembered for good, so later calls return null without retrying or logging again.
            _failed = true;
            return nullptr;
        }
    }
    return _file->Sized(pixelSize);
}

}  // namespace engine
