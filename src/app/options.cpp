/*
 * Turns the command line into AppOptions in one pass from left to right. Each option that needs a
 * value takes the following argument and checks it on the spot; conflicts between options are
 * checked after the loop, so their order does not matter. Errors leave as std::invalid_argument
 * with a message for the user, and an empty result means that the help was printed and nothing
 * should run.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <stdexcept>
#include <type_traits>

namespace app {
namespace {

template <class T>
T Number(const std::string& flag, const std::string& text) {
    T value{};
    // Parsing must use up the whole text: "12abc" stops early and is refused, as are an empty text
    // and a number too large for T.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    bool finite = true;
    // Floating-point parsing accepts "inf" and "nan", and a NaN would also pass the test for
    // negative values.
    if constexpr (std::is_floating_point_v<T>) finite = std::isfinite(value);
    if (ec != std::errc() || ptr != text.data() + text.size() || !finite || value < 0)
        throw std::invalid_argument(flag + " needs a non-negative number, not \"" + text + "\"");
    return value;
}

}  // namespace

std::string Usage() {
    return "usage: lockedrooms [--headless] [--frames N | --seconds S] [--scene NAME] [--data-dir DIR]\n"
           "                   [--lang LANGUAGE] [--window WxH] [--screenshot FILE.png] [--walkthrough FILE]\n"
           "                   [--assets DIR] [--channel NAME] [--safe-area L,T,R,B] [--ads fill|fail]\n";
}

std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the loop on to the next argument, so each branch may call it only once. The value
        // is taken as it stands, even if it looks like an option.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            std::cout << Usage();
            return std::nullopt;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            o.frames = Number<long>(a, value());
        } else if (a == "--seconds") {
            o.seconds = Number<double>(a, value());
        } else if (a == "--scene") {
            o.scene = value();
        } else if (a == "--data-dir") {
            o.dataDir = value();
        } else if (a == "--lang") {
            o.language = value();
        } else if (a == "--window") {
            const std::string& v = value();
            // Split at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves
            // "720x2", which Number refuses.
            auto x = v.find('x');
            if (x == std::string::npos) throw std::invalid_argument("--window is WIDTHxHEIGHT, not \"" + v + "\"");
            o.windowWidth = Number<int>(a, v.substr(0, x));
            o.windowHeight = Number<int>(a, v.substr(x + 1));
            // Number lets zero through, so it is ruled out here.
            if (o.windowWidth == 0 || o.windowHeight == 0) throw std::invalid_argument("--window needs a size above 0");
            o.windowSizeGiven = true;
        } else if (a == "--screenshot") {
            o.screenshot = value();
        } else if (a == "--walkthrough") {
            o.walkthrough = value();
        } else if (a == "--assets") {
            // Repeated options add further roots in the order given; for the other options that
            // take a value, the last one wins.
            o.assetRoots.push_back(value());
        } else if (a == "--channel") {
            o.channel = value();
        } else if (a == "--ads") {
            const std::string& mode = value();
            if (mode != "fill" && mode != "fail") throw std::invalid_argument("--ads needs fill or fail, not \"" + mode + "\"");
            o.adsFill = mode == "fill";
        } else if (a == "--safe-area") {
            const std::string& v = value();
            std::array<int, 4> insets{};
            size_t start = 0;
            for (size_t k = 0; k < 4; ++k) {
                // The first three numbers end at a comma and the fourth at the end of the text.
                // "0,60,0,40" is cut at 1, 4, 6 and 9. A missing comma, or one more after the
                // third, is refused; an empty part fails in Number.
                size_t comma = k < 3 ? v.find(',', start) : v.size();
                if (comma == std::string::npos || (k == 3 && v.find(',', start) != std::string::npos))
                    throw std::invalid_argument("--safe-area is LEFT,TOP,RIGHT,BOTTOM in pixels, not \"" + v + "\"");
                insets[k] = Number<int>(a, v.substr(start, comma - start));
                start = comma + 1;
            }
            o.safeAreaInsets = insets;
        } else {
            throw std::invalid_argument("unknown option \"" + a + "\"\n" + Usage());
        }
    }
    if (o.frames && o.seconds) throw std::invalid_argument("give --frames or --seconds, not both");
    return o;
}

}  // namespace app
