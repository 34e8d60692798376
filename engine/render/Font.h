#pragma once
// A font asset: a face file (TrueType/OpenType, or one face of a .ttc
// collection), the HarfBuzz script it shapes with ("Thai" for Thai; empty lets
// the shaper guess), and an optional fallback font for characters the face
// lacks (Noto Sans Thai has no Latin digits, so Thai falls back to Noto Sans).
// The face file is opened once, the first time text needs it (a fallback only
// when a character is missing from the fonts before it), and shared with every
// Font naming the same face; each pixel size is a small FontFace of that file
// that caches its rendered glyph runs. Shared and immutable. Main thread only.
#include <memory>
#include <string>

namespace engine {

class FontFace;
class FontFile;

class Font {
  public:
    // Nothing is read yet: a missing file shows up (logged once) when the font is first used.
    static std::shared_ptr<Font> Create(std::string path, int faceIndex = 0, std::string script = {},
                                        std::shared_ptr<Font> fallback = nullptr, std::string name = {});
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return _name; }
    const std::string& path() const { return _path; }
    int faceIndex() const { return _faceIndex; }
    const std::string& script() const { return _script; }
    const std::shared_ptr<Font>& fallback() const { return _fallback; }

    // The face can be opened (opens it at a small size the first time).
    bool IsAvailable() const;
    // Engine-internal: the face at a pixel size (clamped to 1..512), or null when it
    // cannot be opened (logged once per font).
    FontFace* Face(int pixelSize) const;
    // This font has opened its face file (drawn or measured something).
    bool opened() const { return _file != nullptr; }

  private:
    Font() = default;
    std::string _name;
    std::string _path;
    int _faceIndex = 0;
    std::string _script;
    std::shared_ptr<Font> _fallback;
    mutable std::shared_ptr<FontFile> _file;
    mutable bool _failed = false;
};

}  // namespace engine
