#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/FileBytes.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/SvgText.h"

namespace engine {

// Every live texture and the pixel memory their evictable rasters hold.
struct RasterPool {
    std::unordered_set<const Texture*> textures;
    std::unordered_set<const Texture*> ahead;  // those with rasters made ahead
    size_t aheadBytes = 0;                     // the pixels of those rasters, not yet kept
    size_t bytes = 0;
    size_t budget = Texture::kDefaultRasterBudget;
    // Goes up at each use and so orders uses within a frame, while frame goes up only at a trim
    // and measures age.
    int64_t useTick = 0;
    int64_t frame = 0;

    static RasterPool& Get() {
        static RasterPool pool;
        return pool;
    }
    static size_t BytesOf(const Raster& r) { return r.pixels.size() * sizeof(uint32_t); }
    static size_t BytesOf(const Texture::VectorSize& size) {
        return static_cast<size_t>(size.width) * static_cast<size_t>(size.height) * sizeof(uint32_t);
    }

    void Trim() {
        ++frame;
        TakeInAhead();
        FitBudget(0);
    }

    // Rasters made ahead that are done are taken in from their threads; those made long ago
    // and never asked for go.
    void TakeInAhead() {
        for (auto t = ahead.begin(); t != ahead.end();) {
            auto& jobs = (*t)->_ahead;
            for (auto a = jobs.begin(); a != jobs.end();) {
                Texture::Ahead& made = a->second;
                if (made.job.valid() &&
                    made.job.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
                    made.raster = made.job.get();
                    made.madeFrame = frame;
                    if (!made.raster.empty()) ++(*t)->_made;
                }
                const bool late = frame - made.madeFrame > Texture::kAheadFrames ||
                                  (made.dueFrame >= 0 && frame > made.dueFrame);
                const bool gone = !made.job.valid() && (made.raster.empty() || late);
                if (gone) aheadBytes -= made.bytes;
                a = gone ? jobs.erase(a) : std::next(a);
            }
            t = jobs.empty() ? ahead.erase(t) : std::next(t);
        }
    }

    // Lets go of the least recently drawn rasters not drawn in the last frames until the rest,
    // with `incoming` more bytes and those being made ahead, fit the budget.
    void FitBudget(size_t incoming) {
        incoming += aheadBytes;
        // (last use, texture, key) of every evictable raster not drawn in the last frames.
        std::vector<std::tuple<int64_t, const Texture*, int>> evictable;
        // What the last frames drew stays whatever the budget: dropping it would only draw it
        // again at the next frame. The budget is for the rest: rasters drawn now and then (a
        // card face at every draw, a screen opened again) stay while they fit, the least
        // recently drawn going first.
        size_t working = 0;
        for (const Texture* t : textures)
            for (const auto& [key, entry] : t->_rasters) {
                if (entry.pinned) continue;
                if (frame - entry.lastFrame <= Texture::kWorkingFrames)
                    working += BytesOf(entry.raster);
                else
                    evictable.emplace_back(entry.lastUse, t, key);
            }
        if (bytes + incoming <= working + budget) return;
        std::sort(evictable.begin(), evictable.end());
        for (const auto& [use, t, key] : evictable) {
            if (bytes + incoming <= working + budget) break;
            Drop(*t, key);
        }
    }

    // A drawing large enough to be drawn in bands, about to be made at another size, lets go
    // of its sizes this frame has not drawn (the map's backdrop zoomed in no longer draws its
    // size for the whole map): two screens of one picture are not kept at once.
    void DropOtherSizes(const Texture& t, int bucket) {
        std::vector<int> others;
        for (const auto& [key, entry] : t._rasters)
            if (!entry.pinned && key != bucket && entry.lastFrame != frame) others.push_back(key);
        for (int key : others) Drop(t, key);
    }

    // A raster made ahead and started at startFrame was taken: its view is there. The others
    // started with it wait kWorkingFrames trims more for RasterFor, then go.
    void ViewReached(int64_t startFrame) {
        for (const Texture* t : ahead)
            for (auto& [bucket, made] : t->_ahead)
                if (made.startFrame == startFrame && made.dueFrame < 0)
                    made.dueFrame = frame + Texture::kWorkingFrames;
    }

    // The key must be an evictable one: a pinned raster was never added to bytes, so subtracting
    // it would corrupt the count.
    void Drop(const Texture& t, int key) {
        auto found = t._rasters.find(key);
        if (found == t._rasters.end()) return;
        bytes -= BytesOf(found->second.raster);
        t._rasters.erase(found);
    }
};

namespace {

constexpr int kMaxVectorSide = 4096;
// About two screens of 720 × 1280: a picture zoomed in past that is drawn at
// this size and magnified, not kept at many megabytes.
constexpr float kMaxVectorPixels = 2.0f * 1024.0f * 1024.0f;
constexpr float kMinVectorScale = 1.0f / 16.0f;
constexpr float kBucketsPerOctave = 2.0f;
const float kNearTop = std::exp2(0.25f);

// Only s is lowered, so the suffix must be given in lower case. The cast matters because tolower
// is undefined for negative char values.
bool EndsWithNoCase(const std::string& s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i])
            return false;
    return true;
}

// Every pixel the same (a plain fill): such a picture looks the same sampled from
// any raster of it.
bool IsUniform(const Raster& r) {
    return !r.pixels.empty() &&
           std::all_of(r.pixels.begin(), r.pixels.end(), [&](uint32_t p) { return p == r.pixels.front(); });
}

// The rasters key of a drawing of one colour.
constexpr int kUniformKey = std::numeric_limits<int>::min();

// At most 8 × 8 pixels of one colour, standing for a width × height drawing of it at its own scale.
Raster UniformBlock(int width, int height, uint32_t colour) {
    Raster block;
    block.width = std::min(width, 8);
    block.height = std::min(height, 8);
    block.scaleX = static_cast<float>(block.width) / static_cast<float>(width);
    block.scaleY = static_cast<float>(block.height) / static_cast<float>(height);
    block.pixels.assign(static_cast<size_t>(block.width) * block.height, colour);
    return block;
}

// The longest side of the small drawing first tried for one colour all over.
constexpr int kUniformProbe = 16;

// A raster this large is drawn in bands of about this many pixels, at most kMaxBands, each
// on a thread of its own. The bands depend on the raster's size alone.
constexpr int kBandPixels = 1 << 17;
constexpr int kMaxBands = 8;

// The document drawn at w × h (at `scale` both ways, as ImageDecoder::DrawSvg would) as
// `bands` bands of rows, each framed as a document of its own and drawn on its own thread
// straight into its rows of the one raster (made when the first band is drawn, from the width
// it came out); or one after another on the calling thread when not onThreads (the same pixels).
// Empty when the root cannot be framed or a band does not come out the size it should (the
// caller then draws it whole).
Raster DrawInBands(std::string_view doc, int nominalW, int nominalH, int w, int h, float scale, int bands,
                   bool onThreads) {
    svgtext::StartTag root;
    if (!svgtext::ReadRoot(doc, root)) return {};
    const int rows = static_cast<int>(std::ceil(static_cast<float>(nominalH) * scale));
    if (rows < h - 1) return {};
    Raster out;
    out.height = rows;
    std::mutex made;
    auto band = [&](int k) -> bool {
        const int r0 = rows * k / bands, r1 = rows * (k + 1) / bands;
        std::string tag =
            svgtext::FrameTag(root, nominalW, nominalH, 0.0f, static_cast<float>(r0) / scale,
                              static_cast<float>(nominalW), static_cast<float>(r1 - r0) / scale);
        if (tag.empty()) return false;
        std::string text;
        text.reserve(doc.size() + tag.size());
        text.append(doc.substr(0, root.from)).append(tag).append(doc.substr(root.to));
        std::string error;
        // Every band comes out as wide as the first one drawn, or the raster is not made.
        auto into = [&](int width, int) -> uint32_t* {
            std::lock_guard<std::mutex> lock(made);
            if (out.pixels.empty()) {
                if (width <= 0) return nullptr;
                out.width = width;
                out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(rows));
            }
            return width == out.width ? out.pixels.data() + static_cast<ptrdiff_t>(r0) * out.width : nullptr;
        };
        return ImageDecoder::DrawSvgRows(text, w, r1 - r0, r1 - r0, into, error);
    };
    std::vector<std::future<bool>> others;
    others.reserve(static_cast<size_t>(bands - 1));
    for (int k = 1; k < bands; ++k)
        others.push_back(std::async(onThreads ? std::launch::async : std::launch::deferred, band, k));
    bool drawn = band(0);
    for (auto& f : others) drawn = f.get() && drawn;
    if (!drawn) return {};
    return out;
}

const Raster& EmptyRaster() {
    static const Raster empty;
    return empty;
}

}  // namespace

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        Log::Errorf("Cannot read the texture file {}", path);
        return nullptr;
    }
    if (EndsWithNoCase(path, ".svg")) return FromSvg(bytes, path);
    return FromImageBytes(bytes, path);
}

std::shared_ptr<Texture> Texture::FromSvg(std::string_view svgText, std::string name) {
    // NOTE: SDL_image 2.6 leaks its copy of the text when it cannot draw it (no <svg>
    // element, or no size), so such text is turned away here.
    size_t open = svgText.find("<svg");
    size_t close = open == std::string_view::npos ? open : svgText.find('>', open);
    std::string_view tag =
        close == std::string_view::npos ? std::string_view{} : svgText.substr(open, close - open);
    bool sized =
        (tag.find("width") != tag.npos && tag.find("height") != tag.npos) || tag.find("viewBox") != tag.npos;
    if (!sized) {
        Log::Errorf("Cannot draw the SVG {}: it needs an <svg> element with a width and height or a viewBox",
                    name);
        return nullptr;
    }
    std::string error;
    // The size comes from the root tag where it can; only a size the tag cannot tell (units,
    // none at all) needs the drawing at its own size.
    int width = 0, height = 0;
    svgtext::StartTag root;
    Raster natural;
    if (!svgtext::ReadRoot(svgText, root) || !svgtext::NaturalSize(root, width, height)) {
        natural = ImageDecoder::DrawSvg(svgText, 0, 0, error);
        if (natural.empty()) {
            Log::Errorf("Cannot draw the SVG {}: {}", name, error);
            return nullptr;
        }
        width = natural.width;
        height = natural.height;
    }
    std::shared_ptr<Texture> t(new Texture());
    t->_name = std::move(name);
    t->_svg = std::make_shared<const std::string>(svgText);
    t->_bandable = !svgtext::HasViewportLengths(svgText);
    t->_width = width;
    t->_height = height;
    // One colour all over (a dim, a flat backdrop): any size of it is that colour, so a small block
    // of it is drawn at every scale and nothing is ever rasterised again. Tried first on a small
    // drawing of it, then drawn at three times its size, so that detail finer than a pixel at its
    // own size is not taken for one colour.
    Raster small = natural.empty() ? ImageDecoder::DrawSvg(svgText, std::min(width, kUniformProbe),
                                                           std::min(height, kUniformProbe), error)
                                   : std::move(natural);
    if (IsUniform(small)) {
        Raster larger = ImageDecoder::DrawSvg(svgText, width * 3, height * 3, error);
        if (IsUniform(larger) && larger.pixels.front() == small.pixels.front()) {
            t->_Keep(kUniformKey, UniformBlock(width, height, small.pixels.front()), true);
            return t;
        }
    }
    return t;
}

int Texture::_Bands(int w, int h) const {
    return _bandable ? std::clamp(w * h / kBandPixels, 1, kMaxBands) : 1;
}

std::shared_ptr<Texture> Texture::VectorRegion(const std::shared_ptr<Texture>& vector, int x, int y,
                                               int width, int height, std::string name,
                                               std::string_view element) {
    if (!vector || !vector->isVector() || !vector->_regionTag.empty() || width <= 0 || height <= 0 || x < 0 ||
        y < 0 || x + width > vector->_width || y + height > vector->_height)
        return nullptr;
    const std::string& doc = *vector->_svg;
    svgtext::StartTag root;
    if (!svgtext::ReadRoot(doc, root)) return nullptr;
    if (!vector->_bandable) return nullptr;  // lengths of its viewport would change with the frame
    std::string tag =
        svgtext::FrameTag(root, vector->_width, vector->_height, static_cast<float>(x), static_cast<float>(y),
                          static_cast<float>(width), static_cast<float>(height));
    if (tag.empty()) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    t->_name = std::move(name);
    t->_width = width;
    t->_height = height;
    t->_bandable = true;
    std::vector<svgtext::Child> children;
    if (!element.empty() && svgtext::ReadChildren(doc, root, children))
        for (size_t i = 0; i < children.size(); ++i)
            if (children[i].tag.Value("id") == element) {
                // The element draws the whole region: the rest of the sheet is left out.
                t->_svg = std::make_shared<const std::string>(doc.substr(0, root.from) + tag +
                                                              svgtext::OnlyChild(doc, children, i));
                return t;
            }
    t->_svg = vector->_svg;
    t->_regionTag = std::move(tag);
    t->_regionFrom = root.from;
    t->_regionTo = root.to;
    return t;
}

std::shared_ptr<Texture> Texture::FromImageBytes(std::string_view bytes, std::string name) {
    std::string error;
    Raster r = ImageDecoder::Decode(bytes, error);
    if (r.empty()) {
        Log::Errorf("Cannot decode the image {}: {}", name, error);
        return nullptr;
    }
    std::shared_ptr<Texture> t(new Texture());
    t->_name = std::move(name);
    t->_width = r.width;
    t->_height = r.height;
    // Pinned because the encoded bytes are not kept: level 0 could not be made again, and
    // _MipRaster builds the other levels from it.
    t->_Keep(0, std::move(r), true);
    return t;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::vector<uint32_t>& argb,
                                             std::string name) {
    // The sign checks come first, since a negative side would turn huge as size_t. Surplus pixels
    // are accepted and ignored.
    if (width <= 0 || height <= 0 || argb.size() < static_cast<size_t>(width) * height) {
        Log::Errorf("Bad pixel block for the texture {}", name);
        return nullptr;
    }
    std::shared_ptr<Texture> t(new Texture());
    t->_name = std::move(name);
    t->_width = width;
    t->_height = height;
    t->_Keep(0, Raster::FromStraight(width, height, argb.data(), width), true);
    return t;
}

Texture::Texture() {
    RasterPool::Get().textures.insert(this);
}

Texture::~Texture() {
    RasterPool& pool = RasterPool::Get();
    // A raster still being made reads this texture: it is waited for.
    for (const auto& [bucket, made] : _ahead) pool.aheadBytes -= made.bytes;
    _ahead.clear();
    pool.ahead.erase(this);
    for (auto& [key, entry] : _rasters)
        if (!entry.pinned) pool.bytes -= RasterPool::BytesOf(entry.raster);
    pool.textures.erase(this);
}

const Raster& Texture::_Keep(int key, Raster raster, bool pinned, bool fresh) const {
    RasterPool& pool = RasterPool::Get();
    if (!pinned) pool.bytes += RasterPool::BytesOf(raster);
    if (fresh) ++_made;
    Entry& entry = _rasters[key];
    entry.raster = std::move(raster);
    entry.pinned = pinned;
    return _Use(entry);
}

const Raster& Texture::_Use(Entry& entry) const {
    RasterPool& pool = RasterPool::Get();
    entry.lastUse = ++pool.useTick;
    entry.lastFrame = pool.frame;
    return entry.raster;
}

int Texture::largestRasterSide() const {
    int side = 0;
    for (const auto& [key, entry] : _rasters)
        side = std::max({side, entry.raster.width, entry.raster.height});
    return side;
}

void Texture::SetRasterBudget(size_t bytes) {
    RasterPool::Get().budget = bytes;
}
size_t Texture::rasterBudget() {
    return RasterPool::Get().budget;
}
size_t Texture::rasterBytes() {
    return RasterPool::Get().bytes;
}
Texture::RasterMemory Texture::rasterMemory() {
    const RasterPool& pool = RasterPool::Get();
    RasterMemory memory;
    memory.held = pool.aheadBytes;
    for (const Texture* t : pool.textures)
        for (const auto& [key, entry] : t->_rasters) {
            const size_t bytes = RasterPool::BytesOf(entry.raster);
            memory.held += bytes;
            if (entry.lastFrame == pool.frame) memory.sinceTrim += bytes;
        }
    return memory;
}
void Texture::TrimRasters() {
    RasterPool::Get().Trim();
}

void Texture::WaitForRastersAhead(double ms) {
    if (!(ms > 0.0)) return;
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double, std::milli>(ms));
    for (const Texture* t : RasterPool::Get().ahead)
        for (const auto& [bucket, made] : t->_ahead)
            if (made.job.valid() && made.job.wait_until(until) == std::future_status::timeout) return;
}

namespace {

// The scale RasterFor draws at when asked for one that is no scale.
float UsableScale(float scale) {
    return scale > 0.0f && std::isfinite(scale) ? scale : 1.0f;
}

// Threads MakeRasters draws on at most (the calling one among them).
constexpr size_t kMaxRasterWorkers = 8;

}  // namespace

const Raster& Texture::RasterFor(float scale) const {
    if (auto uniform = _rasters.find(kUniformKey); uniform != _rasters.end()) return _Use(uniform->second);
    scale = UsableScale(scale);
    return isVector() ? _VectorRaster(scale) : _MipRaster(scale);
}

bool Texture::HasRasterFor(float scale) const {
    if (_rasters.count(kUniformKey) != 0) return true;
    scale = UsableScale(scale);
    if (isVector()) {
        const int bucket = _VectorSizeFor(scale).bucket;
        return _rasters.count(bucket) != 0 || _AheadDone(bucket);
    }
    // The levels _MipRaster would walk down to.
    const int level = scale < 1.0f ? static_cast<int>(std::floor(std::log2(1.0f / scale) + 1e-4f)) : 0;
    auto e = _rasters.find(0);
    for (int l = 1; l <= level && e != _rasters.end(); ++l) {
        if (e->second.raster.width <= 1 && e->second.raster.height <= 1) break;
        e = _rasters.find(l);
    }
    return e != _rasters.end();
}

void Texture::MakeRasters(const std::vector<std::pair<const Texture*, float>>& wanted) {
    struct Job {
        const Texture* texture;
        VectorSize size;
        Raster raster;
    };
    std::vector<Job> jobs;
    std::set<std::pair<const Texture*, int>> listed;
    for (const auto& [texture, scale] : wanted) {
        if (texture == nullptr || !texture->isVector() || texture->_rasters.count(kUniformKey) != 0) continue;
        const VectorSize size = texture->_VectorSizeFor(UsableScale(scale));
        if (texture->_rasters.count(size.bucket) != 0 || texture->_ahead.count(size.bucket) != 0 ||
            !listed.emplace(texture, size.bucket).second)
            continue;
        jobs.push_back({texture, size, {}});
    }
    // A single one is made by RasterFor as soon.
    if (jobs.size() < 2) return;
    size_t incoming = 0;
    for (const Job& job : jobs) {
        incoming += RasterPool::BytesOf(job.size);
        if (job.texture->_Bands(job.size.width, job.size.height) > 1)
            RasterPool::Get().DropOtherSizes(*job.texture, job.size.bucket);
    }
    RasterPool::Get().FitBudget(incoming);
    std::atomic<size_t> next{0};
    auto work = [&jobs, &next] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            std::string error;
            jobs[i].raster = jobs[i].texture->_DrawVector(jobs[i].size, error);
        }
    };
    const size_t workers =
        std::min({jobs.size(), kMaxRasterWorkers, size_t{std::max(1u, std::thread::hardware_concurrency())}});
    std::vector<std::future<void>> others;
    others.reserve(workers - 1);
    for (size_t k = 1; k < workers; ++k) others.push_back(std::async(std::launch::async, work));
    work();
    for (auto& f : others) f.get();
    // Kept in the order asked for, as RasterFor would have kept them.
    for (Job& job : jobs)
        if (!job.raster.empty()) job.texture->_Keep(job.size.bucket, std::move(job.raster), false);
}

Texture::VectorSize Texture::_VectorSizeFor(float scale) const {
    // The largest scale: no side over kMaxVectorSide and no more than kMaxVectorPixels in all.
    const float area = static_cast<float>(_width) * static_cast<float>(_height);
    float maxScale =
        std::min(static_cast<float>(kMaxVectorSide) / static_cast<float>(std::max(_width, _height)),
                 std::sqrt(kMaxVectorPixels / area));
    maxScale = std::max(maxScale, kMinVectorScale);
    scale = std::clamp(scale, kMinVectorScale, maxScale);
    // The raster drawn depends on the scale alone, never on the sizes drawn before:
    // a picture is the same however many frames were drawn on the way to it.
    VectorSize size;
    size.bucket = static_cast<int>(std::ceil(std::log2(scale) * kBucketsPerOctave - 1e-4f));
    // A size within a quarter octave of the largest is drawn at the largest: zooming in
    // towards the cap makes one big raster, not two.
    const int top = static_cast<int>(std::ceil(std::log2(maxScale) * kBucketsPerOctave - 1e-4f));
    if (size.bucket < top &&
        std::exp2(static_cast<float>(size.bucket) / kBucketsPerOctave) * kNearTop >= maxScale)
        size.bucket = top;
    float s = std::min(std::exp2(static_cast<float>(size.bucket) / kBucketsPerOctave), maxScale);
    size.width = std::max(1, static_cast<int>(std::lround(_width * s)));
    size.height = std::max(1, static_cast<int>(std::lround(_height * s)));
    // The drawing is scaled alike both ways, by the smaller of the two ratios asked for (its
    // raster is that scale's size rounded up): a part's pixels sit where the sheet's would.
    size.drawn = std::min(static_cast<float>(size.width) / static_cast<float>(_width),
                          static_cast<float>(size.height) / static_cast<float>(_height));
    return size;
}

Raster Texture::_DrawVector(const VectorSize& size, std::string& error, bool onThreads) const {
    const int w = size.width, h = size.height;
    std::string framed;
    if (!_regionTag.empty()) {
        const std::string& doc = *_svg;
        framed.reserve(doc.size() + _regionTag.size());
        framed.append(doc, 0, _regionFrom).append(_regionTag).append(doc, _regionTo);
    }
    const std::string_view doc = _regionTag.empty() ? std::string_view(*_svg) : std::string_view(framed);
    const int bands = _Bands(w, h);
    Raster r = bands > 1 ? DrawInBands(doc, _width, _height, w, h, size.drawn, bands, onThreads) : Raster{};
    if (r.empty()) r = ImageDecoder::DrawSvg(doc, w, h, error);
    if (!r.empty()) r.scaleX = r.scaleY = size.drawn;
    return r;
}

void Texture::StartRasterFor(float scale, bool forOneView) const {
    if (!isVector() || _rasters.count(kUniformKey) != 0) return;
    const VectorSize size = _VectorSizeFor(UsableScale(scale));
    if (_rasters.count(size.bucket) != 0 || _ahead.count(size.bucket) != 0) return;
    // The texture waits for the job before it goes, so the job may read it. Its bands are drawn
    // one after another, on its one thread: the frames drawn meanwhile keep the other cores.
    Ahead& made = _ahead[size.bucket];
    made.job = std::async(std::launch::async, [this, size] {
        std::string error;
        return _DrawVector(size, error, false);
    });
    // It makes room in the budget as it is started, as a raster being made does: the rasters not
    // drawn lately do not stay beside two sizes of a large picture.
    RasterPool& pool = RasterPool::Get();
    if (forOneView) made.startFrame = pool.frame;
    made.bytes = RasterPool::BytesOf(size);
    pool.aheadBytes += made.bytes;
    pool.ahead.insert(this);
    pool.FitBudget(0);
}

bool Texture::IsDrawnInBandsAt(float scale) const {
    if (!isVector() || _rasters.count(kUniformKey) != 0) return false;
    const VectorSize size = _VectorSizeFor(UsableScale(scale));
    return _Bands(size.width, size.height) > 1;
}

bool Texture::_AheadDone(int bucket) const {
    auto found = _ahead.find(bucket);
    if (found == _ahead.end()) return false;
    const std::future<Raster>& job = found->second.job;
    return !job.valid() || job.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

Raster Texture::_TakeAhead(int bucket) const {
    auto found = _ahead.find(bucket);
    if (found == _ahead.end()) return {};
    Raster r;
    if (found->second.job.valid()) {
        r = found->second.job.get();
        if (!r.empty()) ++_made;
    } else {
        r = std::move(found->second.raster);
    }
    RasterPool& pool = RasterPool::Get();
    pool.aheadBytes -= found->second.bytes;
    const int64_t started = found->second.startFrame;
    _ahead.erase(found);
    if (started >= 0) pool.ViewReached(started);
    return r;
}

const Raster& Texture::_VectorRaster(float scale) const {
    const VectorSize size = _VectorSizeFor(scale);
    auto found = _rasters.find(size.bucket);
    if (found != _rasters.end()) return _Use(found->second);
    Raster r = _TakeAhead(size.bucket);
    if (_Bands(size.width, size.height) > 1) RasterPool::Get().DropOtherSizes(*this, size.bucket);
    RasterPool::Get().FitBudget(RasterPool::BytesOf(size));
    if (!r.empty()) return _Keep(size.bucket, std::move(r), false, false);
    std::string error;
    r = _DrawVector(size, error);
    if (r.empty()) {
        Log::Errorf("Cannot draw the SVG {} at {}x{}: {}", _name, size.width, size.height, error);
        return EmptyRaster();
    }
    return _Keep(size.bucket, std::move(r), false);
}

const Raster& Texture::_MipRaster(float scale) const {
    // Level L has scale 2^-L; take the deepest level whose scale is still ≥ scale.
    int level = 0;
    // Scale 0.3 gives 1.74, hence level 1 at 0.5. The small addition keeps an exact 0.25 at level
    // 2 despite rounding.
    if (scale < 1.0f) level = static_cast<int>(std::floor(std::log2(1.0f / scale) + 1e-4f));
    Entry* e = &_rasters.at(0);
    for (int l = 1; l <= level; ++l) {
        // A 1x1 raster cannot shrink further, so it serves all deeper levels.
        if (e->raster.width <= 1 && e->raster.height <= 1) break;
        auto found = _rasters.find(l);
        if (found == _rasters.end()) {
            // Each level is halved from the one above, so missing levels on the way are made too.
            // Inserting into a std::map leaves e valid.
            _Keep(l, e->raster.HalfSize(), false);
            found = _rasters.find(l);
        }
        e = &found->second;
    }
    return _Use(*e);
}

}  // namespace engine
