#pragma once
// How the asset catalog (engine/assets/Assets.h) loads the renderer's types.
// RegisterRenderAssetLoaders installs one loader per type:
//   Texture      the file's bytes: SVG when the address or file ends in ".svg" or the
//                text has an <svg> element, else an image the image backend decodes (PNG).
//   SpriteAtlas  the file is an atlas manifest (SpriteAtlas.h); its images are loaded
//                as Textures through the catalog, so each is checked like any file.
//   Sprite       "atlasAddress[name]": that sprite of the atlas; a plain address: the
//                whole Texture at that address as one sprite.
//   Font         a small text file, one entry a line:
//                  language <code>          the Fonts font of that code ("th", "ja", ...)
//                  numbers                  the bold number font
//                  face <path> [index] [script]  a font file under /usr/share/fonts/
//                  fallback <address>       (with face) the Font used for missing characters
// Call it once at start-up (the game boot does); calling again replaces the loaders.
namespace engine {

void RegisterRenderAssetLoaders();

}  // namespace engine
