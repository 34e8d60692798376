#pragma once
// Reading a whole file for the renderer's loaders (textures, atlases).
#include <string>

namespace engine {

// The whole file's bytes into out; false when it cannot be read.
bool ReadFileBytes(const std::string& path, std::string& out);

}  // namespace engine
