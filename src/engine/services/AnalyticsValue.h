#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A typed event parameter: text, 64-bit integer or double.
using AnalyticsValue = std::variant<std::string, std::int64_t, double>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};

// Parameters in the order they were given.
using AnalyticsParameters = std::vector<AnalyticsParameter>;

// `{"name":value,...}` in order; text quoted, doubles always with a fraction.
std::string AnalyticsParametersJson(const AnalyticsParameters& parameters);

}  // namespace engine
