/*
 * Turns the loaded settings into the program's run options. FromSettings stops at the first
 * problem and leaves its message in error without printing it, so the caller has to look at error
 * before it uses the other fields. Every numeric flag goes through Read, which applies the same
 * checks to whole and fractional numbers.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/platform/Settings.h"

namespace {

// A missing key is a success and leaves out as it was, so defaults survive. The whole text must
// parse: "12x" and an empty value fail, and out is written only after every check.
template <class Number>
bool Read(const char* key, Number& out, std::string& error) {
    std::optional<std::string> text = engine::Settings::Find(key);
    if (!text) return true;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text->c_str(), &end);
    // NaN and infinities are never a length; an integer must also fit its field before the cast.
    bool fits = std::isfinite(value) && value >= 0;
    if constexpr (std::is_integral_v<Number>) {
        // An int has 31 value digits, so the bound is 2^31: 2147483647 passes, 2147483648 and 2.5
        // do not, and 1e3 reads as 1000.
        fits = fits && value < std::ldexp(1.0, std::numeric_limits<Number>::digits) && value == std::floor(value);
    }
    if (end == text->c_str() || *end != '\0' || errno != 0 || !fits) {
        error = "--" + std::string(key) + " needs a non-negative " + (std::is_integral_v<Number> ? "whole " : "") +
                "number, not \"" + *text + "\"";
        return false;
    }
    out = static_cast<Number>(value);
    return true;
}

}  // namespace

CommandLine CommandLine::FromSettings() {
    using engine::Settings;
    CommandLine c;
    c.help = Settings::GetBool("help", false);
    c.scene = Settings::Get("scene", "Main");
    if (!Settings::Positional().empty()) {
        c.error = "unexpected argument \"" + Settings::Positional().front() + "\"";
        return c;
    }
    int seed = 0;
    if (!Read("frames", c.run.frames, c.error) || !Read("seconds", c.run.seconds, c.error) ||
        !Read("frame-time", c.run.frameTime, c.error) || !Read("seed", seed, c.error)) {
        return c;
    }
    // After Read a missing seed and a seed of 0 look the same, so the key decides whether the
    // optional is filled.
    if (Settings::Has("seed")) c.seed = seed;
    // Read lets 0 through, which is fine for the other flags but not for a frame's length.
    if (c.run.frameTime <= 0.0) c.error = "--frame-time must be above 0";
    return c;
}

const char* CommandLine::Usage() {
    return "Usage: stunt-race [options]\n"
           "  --headless          run without a window\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds\n"
           "  --frame-time S      length of one headless frame (default 1/60 s)\n"
           "  --seed N            seed the random numbers (headless: replay the run)\n"
           "  --data-dir DIR      keep saves and files in DIR\n"
           "  --autoplay          a scripted finger drives the player\n"
           "  --screenshot FILE   save a picture of the last frame\n"
           "  --help              show this text\n"
           "Any other --key value (or --key=value) is a setting.\n";
}
