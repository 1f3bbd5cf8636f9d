/*
 * Turns the argument list into an Options value or one error message for the user. Flags with a
 * value are looked up in a map of handlers, while plain switches are matched directly in the loop.
 * All of them fill the same Options object, and the first error ends the parse. Rules that join
 * two flags are checked after the loop, so the order of flags does not matter. Whether the scene
 * exists and holds the level is left to CheckStart.
 */
#include "Options.h"

#include <charconv>
#include <functional>
#include <map>

namespace loopvard {

namespace {

// Accepts text only when all of it is one number that fits T. from_chars must succeed and stop
// exactly at the end, so "12x", " 12" and "+12" fail, and so does a value too large for T.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, out);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

}  // namespace

// Points to a string literal, so it stays valid for the whole run and is not to be freed.
const char* Usage() {
    return "usage: loopvard [--headless] [--frames N] [--data-dir DIR] [--seed S] [--scene NAME]\n"
           "                [--difficulty D] [--level L] [--input FILE] [--dump-state FILE]\n"
           "                [--window WxH] [--screenshot FILE] [--no-videos] [--authoring]\n";
}

// A repeated flag overwrites its earlier value. --help does not end the parse, so a bad argument
// after it still gives an error.
ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    Options o;
    using Handler = std::function<std::string(const std::string&)>;
    // Handlers return an empty string on success and the message otherwise. They hold o by
    // reference, which works because the map lives no longer than o.
    const std::map<std::string, Handler> withValue = {
        {"--frames",
         [&](const std::string& v) -> std::string {
             std::int64_t n = 0;
             if (!ParseNumber(v, n) || n < 1) {
                 return "--frames needs a whole number of frames above 0, got '" + v + "'";
             }
             o.frames = n;
             return "";
         }},
        {"--data-dir",
         [&](const std::string& v) -> std::string {
             o.dataDir = v;
             return "";
         }},
        {"--seed",
         [&](const std::string& v) -> std::string {
             // The unsigned 32-bit type sets the range by itself: 4294967296 overflows and "-1" is
             // not read as unsigned, so both fail in ParseNumber.
             std::uint32_t s = 0;
             if (!ParseNumber(v, s)) {
                 return "--seed needs a whole number from 0 to 4294967295, got '" + v + "'";
             }
             o.seed = s;
             return "";
         }},
        {"--scene",
         [&](const std::string& v) -> std::string {
             o.scene = v;
             return "";
         }},
        {"--difficulty",
         [&](const std::string& v) -> std::string {
             int d = 0;
             if (!ParseNumber(v, d) || d < 1 || d > 3) {
                 return "--difficulty needs 1, 2 or 3, got '" + v + "'";
             }
             o.difficulty = d;
             return "";
         }},
        {"--level",
         [&](const std::string& v) -> std::string {
             int l = 0;
             if (!ParseNumber(v, l) || l < 1) {
                 return "--level needs a whole level number above 0, got '" + v + "'";
             }
             o.level = l;
             return "";
         }},
        {"--input",
         [&](const std::string& v) -> std::string {
             o.inputFile = v;
             return "";
         }},
        {"--dump-state",
         [&](const std::string& v) -> std::string {
             o.dumpStateFile = v;
             return "";
         }},
        {"--window",
         [&](const std::string& v) -> std::string {
             // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves
             // "960x2", which ParseNumber rejects. The npos test must come first, before x is used
             // as a position.
             const auto x = v.find('x');
             int w = 0;
             int h = 0;
             if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                 !ParseNumber(v.substr(x + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384) {
                 return "--window needs a size WxH in pixels such as 540x960, got '" + v + "'";
             }
             o.windowWidth = w;
             o.windowHeight = h;
             return "";
         }},
        {"--screenshot",
         [&](const std::string& v) -> std::string {
             o.screenshotFile = v;
             return "";
         }},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            o.headless = true;
            continue;
        }
        if (arg == "--no-videos") {
            o.noVideos = true;
            continue;
        }
        if (arg == "--authoring") {
            o.authoring = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        auto handler = withValue.find(arg);
        if (handler == withValue.end()) {
            return {std::nullopt, "unknown argument '" + arg + "'"};
        }
        // The next argument is taken as the value whatever it looks like, so "--data-dir
        // --headless" names a folder. An empty one counts as missing.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            return {std::nullopt, arg + " needs a value"};
        }
        // The increment uses up the value, so the loop does not read it as a flag.
        std::string error = handler->second(args[++i]);
        if (!error.empty()) {
            return {std::nullopt, error};
        }
    }
    if (!o.screenshotFile.empty() && !o.frames) {
        return {std::nullopt, "--screenshot needs --frames N: the picture is of the last frame"};
    }
    if (!o.screenshotFile.empty() && o.headless) {
        return {std::nullopt, "--screenshot needs the window; it cannot be used with --headless"};
    }
    return {o, ""};
}

}  // namespace loopvard
