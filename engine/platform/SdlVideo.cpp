/*
 * Holds the window's SDL objects in one shared state and puts frames on screen. The driver
 * attaches a window and renderer and sets the game area; each frame then starts with the presented
 * flag cleared. Present uploads a pixel block to a cached streaming texture, scales it into the
 * game area and sets the flag, which tells the driver whether the plain background is needed.
 */
#include "engine/platform/SdlVideo.h"

#include "engine/log/Log.h"
#include "engine/render/VideoOutput.h"

namespace engine::platform::SdlVideo {
namespace {

// A warm cream for the game area and a soft dark for the bars around it.
constexpr SDL_Color kBackground{255, 244, 230, 255};
constexpr SDL_Color kBars{43, 42, 51, 255};

// The window and renderer are borrowed: Detach forgets them without destroying them. The texture
// is owned here and released by DropTextures.
struct VideoState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Rect gameRect{0, 0, 0, 0};
    SDL_Texture* texture = nullptr;
    int textureW = 0;
    int textureH = 0;
    bool presented = false;
};

VideoState& State() {
    static VideoState state;
    return state;
}

void ClearBars(VideoState& s) {
    SDL_SetRenderDrawColor(s.renderer, kBars.r, kBars.g, kBars.b, kBars.a);
    SDL_RenderClear(s.renderer);
}

bool EnsureTexture(VideoState& s, int w, int h) {
    if (s.texture && s.textureW == w && s.textureH == h) return true;
    // Dropping first also zeroes the cached size, so after a failed creation the next frame tries
    // again.
    DropTextures();
    s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!s.texture) {
        Log::Errorf("Cannot create the screen texture {}x{}: {}", w, h, SDL_GetError());
        return false;
    }
    s.textureW = w;
    s.textureH = h;
    return true;
}

}  // namespace

SDL_Window* Window() {
    return State().window;
}
SDL_Renderer* Renderer() {
    return State().renderer;
}
SDL_Rect GameRect() {
    return State().gameRect;
}
void MarkPresented() {
    State().presented = true;
}

void Attach(SDL_Window* window, SDL_Renderer* renderer) {
    // Detach resets the whole state, the game area included, so SetGameRect has to come after
    // Attach.
    Detach();
    State().window = window;
    State().renderer = renderer;
}

void Detach() {
    // The texture must go while its renderer still exists, so call Detach before destroying the
    // renderer.
    DropTextures();
    State() = VideoState{};
}

void SetGameRect(SDL_Rect rect) {
    State().gameRect = rect;
}
void BeginFrame() {
    State().presented = false;
}
bool PresentedThisFrame() {
    return State().presented;
}

void PresentBackground() {
    VideoState& s = State();
    if (!s.renderer) return;
    ClearBars(s);
    SDL_SetRenderDrawColor(s.renderer, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    SDL_RenderFillRect(s.renderer, &s.gameRect);
    SDL_RenderPresent(s.renderer);
}

void DropTextures() {
    VideoState& s = State();
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.texture = nullptr;
    s.textureW = s.textureH = 0;
}

}  // namespace engine::platform::SdlVideo

namespace engine::VideoOutput {

bool Present(const uint32_t* argb, int width, int height, int pitchPixels) {
    using namespace platform::SdlVideo;
    VideoState& s = State();
    if (!s.renderer || !argb) return false;
    if (!EnsureTexture(s, width, height)) return false;
    // SDL wants the row length in bytes, at 4 per ARGB pixel: 720 pixels give 2880.
    if (SDL_UpdateTexture(s.texture, nullptr, argb, pitchPixels * 4) != 0) {
        Log::Errorf("Cannot update the screen texture: {}", SDL_GetError());
        return false;
    }
    ClearBars(s);
    SDL_RenderCopy(s.renderer, s.texture, nullptr, &s.gameRect);
    SDL_RenderPresent(s.renderer);
    // Set only once the frame is shown; the early returns above leave it unset.
    s.presented = true;
    return true;
}

}  // namespace engine::VideoOutput
