/*
 * Turns UTF-8 text into lines of positioned glyph runs, in pixels with y down from the top of the
 * box. LayoutText builds a Layouter for one pixel size and calls Lay, which splits the text into
 * clusters, breaks them into lines, tests the fit and truncates; Emit then aligns the lines and
 * creates the runs. Lay must come before Emit, which reads its lines and moves the missing-glyph
 * list out, so each Layouter is emitted once. When the requested size does not fit and shrinking
 * is on, a binary search over smaller sizes repeats Lay with a new Layouter each time.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/FontFace.h"
#include "engine/ui/TextBreaks.h"

namespace engine {
namespace {

constexpr uint32_t kEllipsis = 0x2026;

// Spaces are trimmed from line ends and never looked up in the fallback fonts; the no-break and
// ideographic spaces count too.
bool IsSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x00A0 || cp == 0x3000;
}
bool IsNewline(uint32_t cp) {
    return cp == '\n' || cp == '\r' || cp == 0x2028 || cp == 0x2029;
}

// The smallest unit a line can be split into, as byte offsets into the text. Its first code point
// alone decides the face and the two flags.
struct Cluster {
    size_t begin, end;
    FontFace* face;
    bool space;
    bool newline;
    float advance;  // with character spacing only
};

// Trailing spaces are already outside the range; the ellipsis is drawn after it and is not a
// cluster.
struct Line {
    size_t a, b;  // clusters [a, b)
    bool ellipsis = false;
};

// Lays out one text at one pixel size. It keeps a view of the text and a reference to the
// settings, so both must outlive it and stay unchanged while it is in use.
class Layouter {
  public:
    Layouter(const Font& font, std::string_view text, const TextLayoutSettings& s) : _text(text), _s(s) {
        for (const Font* f = &font; f != nullptr; f = f->fallback().get()) _fonts.push_back(f);
        _faces.assign(_fonts.size(), nullptr);
        _tried.assign(_fonts.size(), false);
        // Spacing is in hundredths of an em: 10 at 40 pixels adds 4 pixels between clusters.
        _spacing = s.characterSpacing * 0.01f * static_cast<float>(s.pixelSize);
    }

    // Breaks the text into lines; false when no face of the font opens (or the text is empty).
    bool Lay() {
        _primary = _text.empty() ? nullptr : _FaceFor(0);
        if (_primary == nullptr) return false;
        _Split();
        _Break();
        // A line skip of 40 with a lineSpacing of 25 at 32 pixels gives 48 from baseline to
        // baseline.
        _lineAdvance = static_cast<float>(_primary->lineSkip()) + _s.lineSpacing * 0.01f * _s.pixelSize;
        // Tested before _Truncate, which would cut away the very lines that do not fit. A word
        // split between characters also counts as not fitting, so shrinking gets a chance to keep
        // it whole.
        _fits = !_split && _LinesFit();
        _Truncate(_primary, _lineAdvance, _truncated);
        return true;
    }
    bool fits() const { return _fits; }

    // The placed runs of the lines Lay made.
    TextLayoutResult Emit() {
        TextLayoutResult out;
        out.pixelSize = _s.pixelSize;
        out.missingGlyphs = std::move(_missing);
        if (_primary == nullptr) return out;
        out.truncated = _truncated;
        out.fits = _fits;
        FontFace* primary = _primary;
        float lineAdvance = _lineAdvance;
        out.lineCount = static_cast<int>(_lines.size());
        std::vector<float> widths;
        for (const Line& l : _lines) {
            widths.push_back(_LineWidth(l));
            // A line after a final newline has no cluster of its own, so it starts at the end of
            // the text.
            out.lineStarts.push_back(l.a < _clusters.size() ? _clusters[l.a].begin : _text.size());
        }
        for (float w : widths) out.width = std::max(out.width, w);
        // The first line takes the full face height, each further one a line advance: three lines
        // of height 40 and advance 48 need 136.
        out.height = _lines.empty() ? 0.0f : primary->height() + (out.lineCount - 1) * lineAdvance;
        // An unlimited side uses the text's own extent, so shorter lines still align against the
        // widest one.
        float boxW = _s.width > 0.0f ? _s.width : out.width;
        float boxH = _s.height > 0.0f ? _s.height : out.height;
        // The alignment value is read as three columns per row: 5 is column 2, row 1, which puts
        // all the spare width on the left and half the spare height above. Text larger than the
        // box gives a negative offset and hangs over the edge.
        int column = static_cast<int>(_s.alignment) % 3, row = static_cast<int>(_s.alignment) / 3;
        float y0 = (boxH - out.height) * 0.5f * static_cast<float>(row);
        for (size_t i = 0; i < _lines.size(); ++i) {
            float x = (boxW - widths[i]) * 0.5f * static_cast<float>(column);
            float baseline = y0 + static_cast<float>(i) * lineAdvance + static_cast<float>(primary->ascent());
            _Emit(_lines[i], x, baseline, out.runs);
        }
        return out;
    }

  private:
    void _Split() {
        std::vector<size_t> bounds = textbreaks::Clusters(_text);
        FontFace* previous = _primary;
        for (size_t i = 0; i + 1 < bounds.size(); ++i) {
            size_t len = 1;
            uint32_t cp = textbreaks::DecodeAt(_text, bounds[i], &len);
            // A space or newline takes the face before it, so a space does not cut a run in two.
            Cluster c{bounds[i], bounds[i + 1], previous, IsSpace(cp), IsNewline(cp), 0.0f};
            if (!c.space && !c.newline) {
                c.face = _FaceFor(cp);
                _NoteMissing(c);
            }
            // Needed only with spacing, where clusters are drawn one by one; otherwise _Width
            // measures whole runs.
            if (_spacing != 0.0f) c.advance = static_cast<float>(c.face->Measure(_Str(c.begin, c.end)));
            previous = c.face;
            _clusters.push_back(c);
        }
        _breakBefore.assign(_clusters.size() + 1, false);
        size_t k = 0;
        // Break offsets and clusters both ascend, so one pass matches them. An offset inside a
        // cluster marks nothing.
        for (size_t offset : textbreaks::LineBreaks(_text)) {
            while (k < _clusters.size() && _clusters[k].begin < offset) ++k;
            if (k < _clusters.size() && _clusters[k].begin == offset) _breakBefore[k] = true;
        }
    }

    void _Break() {
        size_t p0 = 0;
        // Runs one step past the last cluster to close the final paragraph. "a", two newlines and
        // "b" give three lines, the middle one empty.
        for (size_t i = 0; i <= _clusters.size(); ++i) {
            if (i < _clusters.size() && !_clusters[i].newline) continue;
            _BreakParagraph(p0, i);
            // "\r\n" is one cluster; a lone "\r" or "\n" ends the paragraph too.
            p0 = i + 1;
        }
    }

    void _BreakParagraph(size_t p0, size_t p1) {
        float maxW = _s.width;
        if (!_s.wrap || maxW <= 0.0f || p0 == p1) {
            _lines.push_back({p0, _TrimEnd(p0, p1)});
            return;
        }
        size_t start = p0;
        while (start < p1) {
            // Greedy: takes the furthest allowed break whose line fits, not counting its trailing
            // spaces. The 0.01 absorbs float rounding.
            size_t best = start;
            for (size_t j = start + 1; j <= p1; ++j) {
                if (j < p1 && !_breakBefore[j]) continue;
                if (_Width(start, _TrimEnd(start, j)) > maxW + 0.01f) break;
                best = j;
            }
            if (best == start) {  // one word wider than the box: split it between characters
                _split = true;
                // One cluster is taken even if it alone is too wide, otherwise the loop would
                // never advance.
                best = start + 1;
                while (best < p1 && _Width(start, _TrimEnd(start, best + 1)) <= maxW + 0.01f) ++best;
            }
            _lines.push_back({start, _TrimEnd(start, best)});
            start = best;
        }
    }

    void _Truncate(FontFace* primary, float lineAdvance, bool& truncated) {
        if (_s.overflow == TextOverflow::Overflow) return;
        if (_s.height > 0.0f && lineAdvance > 0.0f) {
            // Lines that fit below the first: height 100, face height 40 and advance 30 give 2, so
            // three lines stay. At least one line is kept, however low the box.
            float fit = std::floor((_s.height - static_cast<float>(primary->height())) / lineAdvance + 1e-3f);
            size_t maxLines = static_cast<size_t>(std::max(0.0f, fit)) + 1;
            if (_lines.size() > maxLines) {
                _lines.resize(maxLines);
                truncated = true;
                if (_s.overflow == TextOverflow::Ellipsis) _AddEllipsis(_lines.back());
            }
        }
        // Covers lines too wide for the box, such as unwrapped ones; a line that already has its
        // ellipsis was shortened when it got it.
        if (_s.overflow == TextOverflow::Ellipsis && _s.width > 0.0f)
            for (Line& l : _lines)
                if (!l.ellipsis && _Width(l.a, l.b) > _s.width + 0.01f) {
                    _AddEllipsis(l);
                    truncated = true;
                }
    }

    void _AddEllipsis(Line& l) {
        // Set first, so that _LineWidth includes the ellipsis while clusters are dropped from the
        // end. In a very narrow box the ellipsis may be all that remains.
        l.ellipsis = true;
        if (_s.width <= 0.0f) return;
        while (l.b > l.a && _LineWidth(l) > _s.width + 0.01f) l.b = _TrimEnd(l.a, l.b - 1);
    }

    // Must group and advance clusters as _Width does, or the alignment computed from the widths
    // would be off.
    void _Emit(const Line& l, float x, float baseline, std::vector<PlacedRun>& runs) {
        if (_spacing == 0.0f) {
            for (size_t s = l.a; s < l.b;) {
                size_t e = s;
                while (e < l.b && _clusters[e].face == _clusters[s].face) ++e;
                FontFace* f = _clusters[s].face;
                auto run = f->Run(_Str(_clusters[s].begin, _clusters[e - 1].end));
                if (!run->raster.empty())
                    runs.push_back({run, x, baseline - static_cast<float>(f->ascent())});
                // Advances for an empty raster too, so a run of spaces still takes its width.
                x += static_cast<float>(run->width);
                s = e;
            }
        } else {
            for (size_t i = l.a; i < l.b; ++i) {
                const Cluster& c = _clusters[i];
                if (!c.space) {
                    auto run = c.face->Run(_Str(c.begin, c.end));
                    if (!run->raster.empty())
                        runs.push_back({run, x, baseline - static_cast<float>(c.face->ascent())});
                }
                // The spacing added after the last cluster is the gap before the ellipsis that
                // _LineWidth counts.
                x += c.advance + _spacing;
            }
        }
        if (l.ellipsis) {
            // The ellipsis may come from a fallback face; subtracting that face's own ascent keeps
            // it on the line's baseline.
            FontFace* f = _FaceFor(kEllipsis);
            runs.push_back({f->Run("\u2026"), x, baseline - static_cast<float>(f->ascent())});
        }
    }

    // The font at chain position i at this size, opened the first time it is asked for.
    FontFace* _Face(size_t i) {
        // Marked before opening, so a font that fails to open is not tried again for each
        // character.
        if (!_tried[i]) {
            _tried[i] = true;
            _faces[i] = _fonts[i]->Face(_s.pixelSize);
        }
        return _faces[i];
    }
    // The first face of the chain with a glyph for cp (0: the first that opens), else the primary;
    // later fallbacks are not opened.
    FontFace* _FaceFor(uint32_t cp) {
        for (size_t i = 0; i < _fonts.size(); ++i)
            if (FontFace* f = _Face(i); f != nullptr && (cp == 0 || f->HasGlyph(cp))) return f;
        return _primary;
    }
    // Every code point of the cluster its face lacks (joiners and variation selectors aside).
    void _NoteMissing(const Cluster& c) {
        // Looks at each code point, not just the first that chose the face; one that occurs twice
        // is listed twice.
        for (size_t i = c.begin, len = 1; i < c.end; i += len) {
            uint32_t cp = textbreaks::DecodeAt(_text, i, &len);
            bool format = cp == 0x200B || cp == 0x200C || cp == 0x200D || cp == 0x2060 || cp == 0xFEFF ||
                          (cp >= 0xFE00 && cp <= 0xFE0F);
            if (!format && !c.face->HasGlyph(cp)) _missing.push_back(cp);
        }
    }
    // Before truncation: the lines fit the box's height, and its width where they are not wrapped.
    bool _LinesFit() {
        constexpr float kSlack = 1.0f;  // rounding of the box to whole pixels
        if (_s.height > 0.0f && !_lines.empty()) {
            float h =
                static_cast<float>(_primary->height()) + static_cast<float>(_lines.size() - 1) * _lineAdvance;
            if (h > _s.height + kSlack) return false;
        }
        if (_s.width > 0.0f)
            for (const Line& l : _lines)
                if (_Width(l.a, l.b) > _s.width + 0.01f) return false;
        return true;
    }
    std::string_view _Str(size_t begin, size_t end) const { return _text.substr(begin, end - begin); }
    size_t _TrimEnd(size_t a, size_t b) const {
        while (b > a && (_clusters[b - 1].space || _clusters[b - 1].newline)) --b;
        return b;
    }
    float _LineWidth(const Line& l) {
        float w = _Width(l.a, l.b);
        if (!l.ellipsis) return w;
        FontFace* f = _FaceFor(kEllipsis);
        // Spacing goes before the ellipsis only when text precedes it.
        return w + (l.b > l.a ? _spacing : 0.0f) + static_cast<float>(f->Measure("\u2026"));
    }
    // Width of clusters [a, b) as they will be drawn.
    float _Width(size_t a, size_t b) {
        if (b <= a) return 0.0f;
        float w = 0.0f;
        if (_spacing != 0.0f) {
            for (size_t i = a; i < b; ++i) w += _clusters[i].advance;
            // Spacing lies between clusters only: advances 10, 12 and 8 with spacing 2 make 34.
            return w + _spacing * static_cast<float>(b - a - 1);
        }
        for (size_t s = a; s < b;) {
            size_t e = s;
            while (e < b && _clusters[e].face == _clusters[s].face) ++e;
            w += static_cast<float>(
                _clusters[s].face->Measure(_Str(_clusters[s].begin, _clusters[e - 1].end)));
            s = e;
        }
        return w;
    }

    std::string_view _text;
    const TextLayoutSettings& _s;
    std::vector<const Font*> _fonts;  // the font, then its fallbacks
    std::vector<FontFace*> _faces;    // each at this size once tried (null: cannot open)
    std::vector<bool> _tried;
    FontFace* _primary = nullptr;
    float _spacing = 0.0f;
    float _lineAdvance = 0.0f;
    bool _split = false;
    bool _fits = true;
    bool _truncated = false;
    std::vector<uint32_t> _missing;
    std::vector<Cluster> _clusters;
    std::vector<bool> _breakBefore;
    std::vector<Line> _lines;
};

}  // namespace

// Tries the requested size first and returns it if it fits, if shrinking is off, or if there is no
// box to fit into.
TextLayoutResult LayoutText(const Font& font, std::string_view text, const TextLayoutSettings& settings) {
    Layouter nominal(font, text, settings);
    if (!nominal.Lay()) return nominal.Emit();
    bool boxed = settings.width > 0.0f || settings.height > 0.0f;
    if (nominal.fits() || !settings.shrinkToFit || !boxed) return nominal.Emit();
    // The largest smaller size that fits, by halving the range (fitting grows as the size shrinks).
    int lo =
        std::max(1, static_cast<int>(std::ceil(static_cast<float>(settings.pixelSize) * kSmallestShrink)));
    int hi = settings.pixelSize - 1;
    // Stays at the smallest allowed size when no trial fits; the text is then laid out at that
    // size and truncated as the overflow setting says.
    int best = lo;
    TextLayoutSettings s = settings;
    while (lo <= hi) {
        // With 20 to 39 left the trial is 29; if it fits, 30 to 39 remain, otherwise 20 to 28.
        s.pixelSize = lo + (hi - lo) / 2;
        Layouter trial(font, text, s);
        if (trial.Lay() && trial.fits()) {
            best = s.pixelSize;
            lo = s.pixelSize + 1;
        } else {
            hi = s.pixelSize - 1;
        }
    }
    // The last trial may have been one that failed, so the best size is put back before the final
    // layout.
    s.pixelSize = best;
    Layouter shrunk(font, text, s);
    shrunk.Lay();
    return shrunk.Emit();
}

}  // namespace engine
