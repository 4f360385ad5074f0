// The game's texts in the device language: a table from key to text, read from one protected
// language file per language ("LTLocalization/CN", "CN_HK", "EN", "JP", "KR"; see save_helper.h).
// Every text a player sees goes through it; translating a text shown from code is one call:
//
//     toast->set_text(LTLocalization::GetText("ending"));
//
// and a text placed in a scene carries a LocalizedText with its key. The table is loaded on the
// first look-up from the system language and kept for the life of the process.
//
// Failures never stop the game: no file for the language and no English file logs
// "未检测到语言配置文件"; a file that does not decode logs an error naming the file. In both cases
// the table stays empty and every look-up answers "[NoDefine]" + key.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/application.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Text;
class TypeRegistry;
}  // namespace engine

// The content of one language file.
struct LTLocalizationData {
    std::string LanguageType;
    std::map<std::string, std::string> LanguageData;
    // "LanguageType:" type, then "\nKey:[k]|Value:[v]" per entry.
    std::string ToString() const;
};

// The table of a language file's JSON; throws ProtectedTextError for JSON of the wrong shape.
LTLocalizationData ReadLanguageData(const nlohmann::json& data);

class LTLocalization {
public:
    static constexpr const char* LANGUAGE_CHINESE = "CN";
    static constexpr const char* LANGUAGE_CHINESETRADITIONAL = "CN_HK";
    static constexpr const char* LANGUAGE_ENGLISH = "EN";
    static constexpr const char* LANGUAGE_JAPANESE = "JP";
    static constexpr const char* LANGUAGE_KOREA = "KR";

    // The text of the key in the current language; loads the table on first use.
    static std::string GetText(const std::string& key);
    // Loads the table for the device's system language.
    static void Init();
    // Loads the table for another system language (the game itself does not call it).
    static void ManualSetLanguage(engine::SystemLanguage setLanguage);
    // The language code (file name) of a system language; "EN" for any without a table.
    static const char* LanguageCode(engine::SystemLanguage language);
    // The system language the table was loaded for (Chinese before any load).
    static engine::SystemLanguage Language();
    // Forgets the table, so that the next look-up loads again (a new game in the same process:
    // tests).
    static void Reset();

private:
    void Load();

    static inline std::unique_ptr<LTLocalization> mInstance;
    engine::SystemLanguage language = engine::SystemLanguage::Chinese;
    std::map<std::string, std::string> textData;
};

// Sets the Text on its own object to the text of `Key` when it starts.
class LocalizedText : public engine::MonoBehaviour {
public:
    std::string Key;

protected:
    void Start() override;
};

void RegisterLocalizationTypes(engine::TypeRegistry& registry);
