/*
 * Builds a SkeletonModel from text in one forward pass: Parse cuts out lines, Parser::Line picks a
 * handler by the first word, and the handler checks the line and adds to the model. Names are
 * resolved against what is already declared, so a bone must come before its slots, and a slot
 * before its attach lines and curves. The atlas, the current skin and the current clip carry over
 * from line to line. A fault is thrown as a ParseError, and Parse turns it into a null result.
 */
#include "engine/anim/SkeletonText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

// Carries only the message; Parse puts the source and line number in front, so the helpers need
// not know where they are.
struct ParseError {
    std::string what;
};

// The words are views into the line, valid only while the caller's text lives. '\r' counts as a
// blank so that files with CRLF line ends parse alike.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // Trailing blanks leave start at the end of the line; without this test they would add an
        // empty word.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole text must be one finite number: "12px" and "" fail, and so do "inf" and "nan", which
// from_chars itself accepts. A leading plus sign fails too.
float Number(std::string_view text, std::string_view what) {
    float v = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(v))
        throw ParseError{fmt::format("{} \"{}\" is not a number", what, text)};
    return v;
}

// "a,b" into two numbers.
std::pair<float, float> Pair(std::string_view text, std::string_view what, char sep = ',') {
    // Splits at the first separator only, so the second part of "1,2,3" is "2,3", which Number
    // then rejects.
    size_t comma = text.find(sep);
    if (comma == std::string_view::npos)
        throw ParseError{fmt::format("{} \"{}\" needs two numbers", what, text)};
    return {Number(text.substr(0, comma), what), Number(text.substr(comma + 1), what)};
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color ParseColor(std::string_view text) {
    if (!text.empty() && text[0] == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8)
        throw ParseError{fmt::format("colour \"{}\" must be RRGGBB or RRGGBBAA", text)};
    // Alpha starts at 255, so six digits give an opaque colour: "f4a460" becomes 244, 164, 96,
    // 255. The length test above also ensures that each pair has its second digit.
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) throw ParseError{fmt::format("colour \"{}\" must be hexadecimal", text)};
        bytes[i / 2] = hi * 16 + lo;
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

KeyEase ParseEase(std::string_view name) {
    // Stepped is not one of the Ease values; it travels as a flag beside a placeholder Linear.
    if (name == "Stepped") return {Ease::Linear, true};
    // Relies on the Ease values running without gaps from 0 to InOutBounce. One added after it
    // would not be found by name until this bound moves.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i)
        if (EaseName(static_cast<Ease>(i)) == name) return {static_cast<Ease>(i), false};
    throw ParseError{fmt::format("unknown ease \"{}\"", name)};
}

// key=value options after the fixed words; each key may appear once.
class Options {
  public:
    // Splits at the first '=', so a value may be empty or hold another '='. An empty key is
    // refused. Items borrow their text from the line.
    Options(const std::vector<std::string_view>& words, size_t first) {
        for (size_t i = first; i < words.size(); ++i) {
            size_t eq = words[i].find('=');
            if (eq == std::string_view::npos || eq == 0)
                throw ParseError{fmt::format("\"{}\" is not an option (key=value)", words[i])};
            _items.push_back({words[i].substr(0, eq), words[i].substr(eq + 1), false});
        }
    }
    // Marks the item instead of removing it, which lets Finish find what was never asked for. Of
    // "x=1 x=2" the first is taken, and the second stays unused and fails the line.
    std::optional<std::string_view> Take(std::string_view key) {
        for (auto& it : _items)
            if (it.key == key && !it.used) {
                it.used = true;
                return it.value;
            }
        return std::nullopt;
    }
    // The fallback covers only an absent key; a value that is present but malformed still throws.
    float Float(std::string_view key, float fallback) {
        auto v = Take(key);
        return v ? Number(*v, key) : fallback;
    }
    // Every option was known.
    void Finish() const {
        // Must run after the last Take, since an option not yet asked for looks the same as an
        // unknown one.
        for (const auto& it : _items)
            if (!it.used) throw ParseError{fmt::format("unknown option \"{}\"", it.key)};
    }

  private:
    struct Item {
        std::string_view key, value;
        bool used;
    };
    std::vector<Item> _items;
};

// Serves a single Parse call. It keeps the lookup by reference, so the caller's lookup must
// outlive it.
class Parser {
  public:
    Parser(const SkeletonText::SpriteLookup& lookup) : _lookup(lookup) {
        _model = std::make_shared<SkeletonModel>();
        // Skin 0 has to exist from the start: _skin begins at 0, so attach lines ahead of any skin
        // line land there, and a pose falls back to it.
        _model->skins.push_back({"default", {}});
    }

    void Line(std::string_view line) {
        size_t hash = line.find('#');
        if (hash != std::string_view::npos) line = line.substr(0, hash);
        std::vector<std::string_view> w = Words(line);
        if (w.empty()) return;
        std::string_view kw = w[0];
        if (kw == "skeleton") {
            Need(w, 2);
            _model->name = std::string(w[1]);
        } else if (kw == "ppu") {
            Need(w, 2);
            _model->pixelsPerUnit = Number(w[1], "ppu");
            if (_model->pixelsPerUnit <= 0.0f) throw ParseError{"ppu must be above 0"};
        } else if (kw == "atlas") {
            Need(w, 2);
            // Applies to the attach lines that follow; those already read have their sprites.
            _atlas = std::string(w[1]);
        } else if (kw == "bone") {
            Bone(w);
        } else if (kw == "slot") {
            Slot(w);
        } else if (kw == "skin") {
            Need(w, 2);
            int found = _model->FindSkin(w[1]);
            if (found < 0) {
                _model->skins.push_back({std::string(w[1]), {}});
                found = static_cast<int>(_model->skins.size()) - 1;
            } else if (found != 0) {
                // Only index 0 may be named again, which lets a file return to "default" after
                // other skins.
                throw ParseError{fmt::format("skin \"{}\" is declared twice", w[1])};
            }
            _skin = found;
            // Ends the open animation, so a curve line after a skin line is refused until the next
            // animation line.
            _clip = -1;
        } else if (kw == "attach") {
            Attach(w);
        } else if (kw == "animation") {
            Clip(w);
        } else if (kw == "rotate" || kw == "translate" || kw == "scale") {
            BoneCurveLine(w);
        } else if (kw == "attachment") {
            AttachmentCurveLine(w);
        } else if (kw == "color") {
            ColorCurveLine(w);
        } else {
            throw ParseError{fmt::format("unknown statement \"{}\"", kw)};
        }
    }

    std::shared_ptr<SkeletonModel> Finish() {
        if (_model->bones.empty()) throw ParseError{"the skeleton has no bones"};
        return _model;
    }

  private:
    // n counts the keyword itself, so Need(w, 3) asks for two words after it. It is a minimum, not
    // an exact count.
    static void Need(const std::vector<std::string_view>& w, size_t n) {
        if (w.size() < n) throw ParseError{fmt::format("\"{}\" needs {} word(s) after it", w[0], n - 1)};
    }
    int BoneIndex(std::string_view name) const {
        int b = _model->FindBone(name);
        if (b < 0) throw ParseError{fmt::format("unknown bone \"{}\"", name)};
        return b;
    }
    int SlotIndex(std::string_view name) const {
        int s = _model->FindSlot(name);
        if (s < 0) throw ParseError{fmt::format("unknown slot \"{}\"", name)};
        return s;
    }
    // The reference points into the clips vector and holds only until another clip is added, which
    // is why _clip is kept as an index. The curve handlers add none while they use it.
    SkeletonClip& CurrentClip(std::string_view kw) {
        if (_clip < 0) throw ParseError{fmt::format("\"{}\" must follow an animation line", kw)};
        return _model->clips[static_cast<size_t>(_clip)];
    }

    void Bone(const std::vector<std::string_view>& w) {
        Need(w, 2);
        if (_model->FindBone(w[1]) >= 0) throw ParseError{fmt::format("bone \"{}\" is declared twice", w[1])};
        BoneSetup b;
        b.name = std::string(w[1]);
        Options o(w, 2);
        // The new bone is not in the model yet, so it cannot name itself or a later bone as
        // parent. This gives parents the lower indices that SkeletonPose::UpdateWorldTransforms
        // depends on. Only the first bone can go without a parent.
        if (auto p = o.Take("parent"))
            b.parent = BoneIndex(*p);
        else if (!_model->bones.empty())
            throw ParseError{fmt::format("bone \"{}\" needs a parent", w[1])};
        b.x = o.Float("x", 0);
        b.y = o.Float("y", 0);
        b.rotation = o.Float("rotate", 0);
        b.scaleX = o.Float("scaleX", 1);
        b.scaleY = o.Float("scaleY", 1);
        o.Finish();
        _model->bones.push_back(std::move(b));
    }

    void Slot(const std::vector<std::string_view>& w) {
        Need(w, 2);
        if (_model->FindSlot(w[1]) >= 0) throw ParseError{fmt::format("slot \"{}\" is declared twice", w[1])};
        SlotSetup s;
        s.name = std::string(w[1]);
        Options o(w, 2);
        auto bone = o.Take("bone");
        if (!bone) throw ParseError{fmt::format("slot \"{}\" needs bone=", w[1])};
        s.bone = BoneIndex(*bone);
        // "-" means the same as leaving the option out: the slot starts with nothing. Any other
        // name gets an id here, even before an attach line mentions it.
        if (auto a = o.Take("attachment"); a && *a != "-") s.attachment = _model->InternAttachmentName(*a);
        if (auto c = o.Take("color")) s.color = ParseColor(*c);
        o.Finish();
        // The place in this vector is the slot's index and also its drawing order, so later slots
        // cover earlier ones.
        _model->slots.push_back(std::move(s));
    }

    void Attach(const std::vector<std::string_view>& w) {
        Need(w, 3);
        int slot = SlotIndex(w[1]);
        int attachment = _model->InternAttachmentName(w[2]);
        SkinAttachment a;
        Options o(w, 3);
        // The sprite supplies size and pivot first, so that size= and pivot= further down can
        // override them. Without a lookup function every sprite= is an error.
        if (auto name = o.Take("sprite")) {
            a.sprite = _lookup ? _lookup(_atlas, std::string(*name)) : nullptr;
            if (!a.sprite)
                throw ParseError{fmt::format("sprite \"{}\" is not in the atlas \"{}\"", *name, _atlas)};
            a.size = a.sprite->rect().size();
            a.pivot = a.sprite->pivot();
        }
        if (auto size = o.Take("size")) {
            auto [sw, sh] = Pair(*size, "size", 'x');
            a.size = {sw, sh};
        }
        if (!a.sprite && (a.size.x <= 0.0f || a.size.y <= 0.0f))
            throw ParseError{"an attachment needs sprite= or a size=WxH above 0"};
        a.x = o.Float("x", 0);
        a.y = o.Float("y", 0);
        a.rotation = o.Float("rotate", 0);
        a.scaleX = o.Float("scaleX", 1);
        a.scaleY = o.Float("scaleY", 1);
        if (auto c = o.Take("color")) a.color = ParseColor(*c);
        if (auto p = o.Take("pivot")) {
            auto [px, py] = Pair(*p, "pivot");
            a.pivot = {px, py};
        }
        o.Finish();
        // Packs slot and name id into one key: slot 2 with id 5 gives 131077. Keys stay distinct
        // while ids are below 65536. A later line for the same pair in the same skin replaces the
        // earlier piece.
        _model->skins[static_cast<size_t>(_skin)].entries[slot * 65536 + attachment] = std::move(a);
    }

    void Clip(const std::vector<std::string_view>& w) {
        Need(w, 2);
        if (_model->FindClip(w[1]) >= 0)
            throw ParseError{fmt::format("animation \"{}\" is declared twice", w[1])};
        SkeletonClip c;
        c.name = std::string(w[1]);
        Options o(w, 2);
        auto d = o.Take("duration");
        if (!d) throw ParseError{fmt::format("animation \"{}\" needs duration=", w[1])};
        c.duration = Number(*d, "duration");
        if (c.duration <= 0.0f) throw ParseError{"duration must be above 0"};
        o.Finish();
        _model->clips.push_back(std::move(c));
        // Opens the clip for the curve lines that follow. _skin is untouched, so attach lines
        // after an animation still go to the skin chosen before it.
        _clip = static_cast<int>(_model->clips.size()) - 1;
    }

    // "time=value[@ease]" with the time checked against the clip and the previous key.
    struct KeyText {
        float time;
        std::string_view value;
        KeyEase ease;
    };
    // "0.5=8@InOutSine" gives time 0.5, value "8" and that ease; without '@' the ease keeps its
    // default. The value stays text because each kind of curve reads it differently.
    KeyText Key(std::string_view word, const SkeletonClip& clip, float previous, bool first) {
        size_t eq = word.find('=');
        if (eq == std::string_view::npos)
            throw ParseError{fmt::format("key \"{}\" must be time=value", word)};
        KeyText k{Number(word.substr(0, eq), "key time"), word.substr(eq + 1), {}};
        if (size_t at = k.value.find('@'); at != std::string_view::npos) {
            k.ease = ParseEase(k.value.substr(at + 1));
            k.value = k.value.substr(0, at);
        }
        // The small margin accepts a last key that rounding puts just past the duration.
        if (k.time < 0.0f || k.time > clip.duration + 1e-4f)
            throw ParseError{
                fmt::format("key time {} is outside the animation's 0..{}", k.time, clip.duration)};
        // Equal times are refused as well, so two neighbouring keys always have a span above zero
        // between them.
        if (!first && k.time <= previous)
            throw ParseError{fmt::format("key time {} does not come after {}", k.time, previous)};
        return k;
    }

    void BoneCurveLine(const std::vector<std::string_view>& w) {
        SkeletonClip& clip = CurrentClip(w[0]);
        Need(w, 3);
        BoneCurve curve;
        curve.bone = BoneIndex(w[1]);
        curve.channel = w[0] == "rotate"      ? BoneChannel::Rotate
                        : w[0] == "translate" ? BoneChannel::Translate
                                              : BoneChannel::Scale;
        for (size_t i = 2; i < w.size(); ++i) {
            // The flag for the first key matters: against a previous time of 0, a key at time 0
            // would otherwise be refused.
            KeyText k =
                Key(w[i], clip, curve.keys.empty() ? 0.0f : curve.keys.back().time, curve.keys.empty());
            BoneKey key{k.time, 0, 0, k.ease};
            // An angle uses x alone and leaves y at 0, so "0.5=8" stores 8, 0, while a translate
            // key "0.3=0,6" stores 0, 6.
            if (curve.channel == BoneChannel::Rotate)
                key.x = Number(k.value, "angle");
            else
                std::tie(key.x, key.y) = Pair(k.value, w[0]);
            curve.keys.push_back(key);
        }
        clip.bones.push_back(std::move(curve));
    }

    void AttachmentCurveLine(const std::vector<std::string_view>& w) {
        SkeletonClip& clip = CurrentClip(w[0]);
        Need(w, 3);
        AttachmentCurve curve;
        curve.slot = SlotIndex(w[1]);
        for (size_t i = 2; i < w.size(); ++i) {
            KeyText k =
                Key(w[i], clip, curve.keys.empty() ? 0.0f : curve.keys.back().time, curve.keys.empty());
            // Stores the name's id rather than a piece, so the skin worn while playing decides
            // what is shown. -1 clears the slot.
            int a = (k.value == "-" || k.value.empty()) ? -1 : _model->InternAttachmentName(k.value);
            curve.keys.push_back({k.time, a});
        }
        clip.attachments.push_back(std::move(curve));
    }

    void ColorCurveLine(const std::vector<std::string_view>& w) {
        SkeletonClip& clip = CurrentClip(w[0]);
        Need(w, 3);
        ColorCurve curve;
        curve.slot = SlotIndex(w[1]);
        for (size_t i = 2; i < w.size(); ++i) {
            KeyText k =
                Key(w[i], clip, curve.keys.empty() ? 0.0f : curve.keys.back().time, curve.keys.empty());
            // The value is a full colour, so a key with only six digits sets alpha to opaque as
            // well.
            curve.keys.push_back({k.time, ParseColor(k.value), k.ease});
        }
        clip.colors.push_back(std::move(curve));
    }

    const SkeletonText::SpriteLookup& _lookup;
    std::shared_ptr<SkeletonModel> _model;
    std::string _atlas;
    int _skin = 0;
    // Index into the model's clips, -1 while no animation is open.
    int _clip = -1;
};

}  // namespace

std::shared_ptr<SkeletonModel> SkeletonText::Parse(std::string_view text, const std::string& source,
                                                   const SpriteLookup& lookupSprite, std::string* error) {
    Parser parser(lookupSprite);
    // Declared outside the try block so that the handler can still read it; the first line counts
    // as 1.
    int lineNumber = 0;
    try {
        size_t pos = 0;
        while (pos < text.size()) {
            size_t end = text.find('\n', pos);
            // The last line may lack a newline; end then becomes the text's size and pos steps
            // past it, which ends the loop.
            if (end == std::string_view::npos) end = text.size();
            ++lineNumber;
            parser.Line(text.substr(pos, end - pos));
            pos = end + 1;
        }
        // A fault of the whole file is told at its last line.
        lineNumber = std::max(lineNumber, 1);
        return parser.Finish();
    } catch (const ParseError& e) {
        std::string message = fmt::format("{}:{}: {}", source, lineNumber, e.what);
        Log::Errorf("Bad skeleton file {}", message);
        // Written only on failure; after a good parse the caller's string keeps what it held.
        if (error) *error = message;
        return nullptr;
    }
}

}  // namespace engine
