#pragma once
// Engine-internal: the window's SDL objects for the renderer. Include only from
// engine/platform/ or engine-internal renderer sources, never from a public header.
//
// A renderer has two ways to show a frame in window mode:
//  - draw into a screen-sized ARGB8888 pixel block (the same path as headless) and
//    call VideoOutput::Present (engine/render/VideoOutput.h), which scales it into
//    the letterboxed game area; or
//  - draw with Renderer() inside GameRect() itself, call SDL_RenderPresent, then MarkPresented().
// When no one presented during a frame, the shell shows a plain background.
// All functions: main thread only.
#include <SDL.h>

namespace engine::platform::SdlVideo {

// The window and its renderer; null headless or when no window is open.
SDL_Window* Window();
SDL_Renderer* Renderer();
// The game area (the logical screen) inside the renderer's output, in output pixels, origin top-left.
SDL_Rect GameRect();
// Tells the shell the frame was presented through Renderer() directly.
void MarkPresented();

// For the window driver only.
void Attach(SDL_Window* window, SDL_Renderer* renderer);
void Detach();
void SetGameRect(SDL_Rect rect);
void BeginFrame();
bool PresentedThisFrame();
// The friendly background with bars, for frames no renderer presented.
void PresentBackground();
// The renderer lost its textures (device reset): drop the cached one.
void DropTextures();

}  // namespace engine::platform::SdlVideo
