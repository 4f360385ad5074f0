// The user's preferred language, as an engine language name.
#pragma once

#include <string>

namespace engine::sdl {

// Maps an ISO 639 language and ISO 3166 country ("zh", "TW") to the engine's name
// ("ChineseTraditional"): Chinese of Taiwan, Hong Kong and Macau is Traditional, other Chinese
// Simplified; a language the engine has no name for is "Unknown".
std::string LanguageForLocale(const std::string& language, const std::string& country);

// The first of the user's preferred locales (SDL_GetPreferredLocales) the engine knows; English
// when the system names none.
std::string PreferredLanguage();

}  // namespace engine::sdl
