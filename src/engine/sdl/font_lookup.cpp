/*
 * Maps a language to its font file and finds that file by trying the resource roots in order, the
 * first hit winning.
 */
#include "engine/sdl/font_lookup.h"

#include <SDL.h>

#include "engine/resource_file.h"

namespace engine::sdl {

std::string FaceFileFor(const std::string& language) {
    if (language == "Japanese") return "Fonts/NotoSansCJK-JP.otf";
    if (language == "Korean") return "Fonts/NotoSansCJK-KR.otf";
    if (language == "ChineseTraditional") return "Fonts/NotoSansCJK-HK.otf";
    if (language == "Chinese" || language == "ChineseSimplified") return "Fonts/NotoSansCJK-SC.otf";
    return "Fonts/NotoSansCJK-Latin.otf";
}

std::vector<std::string> DefaultFontRoots() {
    std::vector<std::string> roots;
    // SDL hands over a string that must be freed with SDL_free; when it has no base path it gives
    // null, and only the build's folder is searched.
    if (char* base = SDL_GetBasePath()) {
        roots.push_back(std::string(base) + "../share/games/lockedrooms/Resources");
        SDL_free(base);
    }
    roots.push_back(LR_BUILD_RESOURCES);
    return roots;
}

FontFace FindFace(const std::string& language, const std::vector<std::string>& roots) {
    const std::vector<std::string> searched = roots.empty() ? DefaultFontRoots() : roots;
    const std::string face = FaceFileFor(language);
    std::string looked;
    for (const std::string& root : searched) {
        // An empty root leaves the path relative: "" gives Fonts/NotoSansCJK-JP.otf, while "res"
        // gives res/Fonts/NotoSansCJK-JP.otf.
        const std::string file = root.empty() ? face : root + "/" + face;
        if (ResourceFileExists(file)) return FontFace{file, 0};
        looked += (looked.empty() ? "" : ", ") + (root.empty() ? std::string("the package's assets") : root);
    }
    throw FontNotFound("the game's face " + face + " is missing (looked in " + looked +
                       "): the build makes it; build the target lr_fonts");
}

}  // namespace engine::sdl
