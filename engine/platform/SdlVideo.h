#pragma once
// Engine-internal: the window's SDL objects for the renderer. Include only from
// engine/platform/ or engine-internal renderer sources, never from a public header.
//
// A renderer has two ways to show a frame in window mode:
//  - draw into a screen-sized ARGB8888 SDL_Surface (the same path as headless) and
//    call PresentSurface, which scales it into the letterboxed game area; or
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
// Shows the surface scaled into the game area with bars around; converts other pixel formats.
// False (logged) with no window or on an SDL failure. Counts as this frame's present.
bool PresentSurface(SDL_Surface* surface);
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
