#pragma once
// Filling the "{0}" of a key or address pattern ("SaveCat_{0}", "Assets/.../{0}.asset").
#include <string>
#include <string_view>

namespace BasePlatform::Util {

// The pattern with every "{0}" replaced by arg.
std::string FormatArg0(std::string_view pattern, std::string_view arg);
// The pattern with every "{0}" replaced by the decimal number.
std::string FormatArg0(std::string_view pattern, int number);

}  // namespace BasePlatform::Util
