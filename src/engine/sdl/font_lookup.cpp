#include "engine/sdl/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace engine::sdl {
namespace {

struct FcPatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, FcPatternDeleter>;

}  // namespace

std::string CjkFamilyFor(const std::string& language) {
    if (language == "Korean") return "Noto Sans CJK KR";
    if (language == "ChineseTraditional") return "Noto Sans CJK HK";
    if (language == "Chinese" || language == "ChineseSimplified") return "Noto Sans CJK SC";
    return "Noto Sans CJK JP";
}

std::optional<FontFace> MatchFontFamily(const std::string& family, bool bold) {
    if (!FcInit()) throw FontNotFound("fontconfig cannot start, so no font can be found");
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));

    // fontconfig always answers its best substitute: accept it only when it is the family asked.
    FcChar8* matchedFamily = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &matchedFamily) != FcResultMatch ||
        family != reinterpret_cast<const char*>(matchedFamily) ||
        FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    return FontFace{reinterpret_cast<const char*>(file), index};
}

FontFace FindCjkFont(const std::string& language) {
    const std::string family = CjkFamilyFor(language);
    if (auto face = MatchFontFamily(family, false)) return *face;
    throw FontNotFound("no font \"" + family + "\" is installed: the text needs the Noto Sans CJK fonts " +
                       "(Debian package fonts-noto-cjk: sudo apt-get install fonts-noto-cjk)");
}

}  // namespace engine::sdl
