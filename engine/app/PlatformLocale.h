#pragma once
// Engine-internal: the desktop's preferred locales, most preferred first, as
// "language" or "language_COUNTRY" (from SDL; empty when SDL has none).
#include <string>
#include <vector>

namespace engine::platform {

std::vector<std::string> PreferredLocales();

}  // namespace engine::platform
