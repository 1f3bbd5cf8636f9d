/*
 * Builds the JSON text of event parameters, with the type held in each value choosing how it is
 * formatted.
 */
#include "engine/services/AnalyticsValue.h"

#include "engine/core/Json.h"

namespace engine {

namespace {

struct ValueJson {
    std::string operator()(const std::string& text) const { return JsonQuote(text); }
    // Integers have their own overload, so large ones keep every digit instead of passing through
    // double.
    std::string operator()(std::int64_t number) const { return std::to_string(number); }
    std::string operator()(double number) const { return JsonDouble(number); }
};

}  // namespace

std::string AnalyticsParametersJson(const AnalyticsParameters& parameters) {
    std::string out = "{";
    for (const auto& parameter : parameters) {
        // Size 1 means only the brace is there, so the first pair gets no comma.
        if (out.size() > 1) {
            out += ',';
        }
        out += JsonQuote(parameter.name);
        out += ':';
        out += std::visit(ValueJson{}, parameter.value);
    }
    out += '}';
    return out;
}

}  // namespace engine
