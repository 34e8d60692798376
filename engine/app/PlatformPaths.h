#pragma once
// Engine-internal: where the running program lives on this platform.
#include <string>

namespace engine::platform {

// The folder holding the executable, with no trailing separator; empty when
// the platform cannot tell.
std::string ExecutableFolder();

}  // namespace engine::platform
