#pragma once
// Reading a number out of a world icon's update parameters.
#include <any>
#include <optional>

namespace WorldIconParameter {

// The value as a float when it holds a float, double or int; empty otherwise.
inline std::optional<float> AsFloat(const std::any& value) {
    if (const auto* f = std::any_cast<float>(&value)) return *f;
    if (const auto* d = std::any_cast<double>(&value)) return static_cast<float>(*d);
    if (const auto* i = std::any_cast<int>(&value)) return static_cast<float>(*i);
    return std::nullopt;
}

}  // namespace WorldIconParameter
