/*
 * Turns the system's locale list into one engine language name. PreferredLanguage walks SDL's list
 * in order of preference and passes each entry to LanguageForLocale, whose "Unknown" means "try
 * the next one" here. Nothing is kept between calls except the constant name table.
 */
#include "engine/sdl/locale.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <map>

namespace engine::sdl {

std::string LanguageForLocale(const std::string& language, const std::string& country) {
    std::string lang = language;
    // The table's keys are lower case, so "DE" becomes "de" first; the unsigned char parameter
    // keeps tolower defined for bytes above 127.
    std::transform(lang.begin(), lang.end(), lang.begin(), [](unsigned char c) { return std::tolower(c); });
    // Chinese is settled before the table, being the one language whose country matters: "zh" with
    // "hk" gives ChineseTraditional, with "" or "SG" ChineseSimplified.
    if (lang == "zh") {
        std::string c = country;
        std::transform(c.begin(), c.end(), c.begin(), [](unsigned char ch) { return std::toupper(ch); });
        return c == "TW" || c == "HK" || c == "MO" ? "ChineseTraditional" : "ChineseSimplified";
    }
    static const std::map<std::string, std::string> names = {
        {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
        {"ca", "Catalan"},   {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},      {"en", "English"},
        {"et", "Estonian"},  {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
        {"el", "Greek"},     {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
        {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},
        {"lv", "Latvian"},   {"lt", "Lithuanian"}, {"nb", "Norwegian"},  {"nn", "Norwegian"},  {"no", "Norwegian"},
        {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},    {"sr", "SerboCroatian"},
        {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sh", "SerboCroatian"}, {"sk", "Slovak"},
        {"sl", "Slovenian"}, {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},
        {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
    };
    auto it = names.find(lang);
    return it != names.end() ? it->second : "Unknown";
}

std::string PreferredLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string found;
    // SDL ends the array with an entry whose language is null. A list of "ga", "de" skips the
    // first as unknown and stops at German.
    for (SDL_Locale* l = locales; l && l->language && found.empty(); ++l) {
        std::string name = LanguageForLocale(l->language, l->country ? l->country : "");
        if (name != "Unknown") found = name;
    }
    SDL_free(locales);
    // Also reached when locales were listed but the table knew none of them.
    return found.empty() ? "English" : found;
}

}  // namespace engine::sdl
