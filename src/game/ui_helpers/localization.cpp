/*
 * Looks up texts by key in a table loaded for one language. The first look-up creates the single
 * instance, which maps the system language to a file code, loads that file or the English one,
 * decrypts it through SaveHelper and checks its shape before taking its texts. LocalizedText uses
 * the same look-up to fill a Text when it starts.
 */
#include "game/ui_helpers/localization.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/type_registry.h"
#include "engine/ui/text.h"
#include "game/ui_helpers/language_file.h"

namespace {

constexpr const char* kFolder = "LTLocalization/";

}  // namespace

// LanguageType may be absent and then stays empty, but LanguageData must be there. One entry that
// is not a string rejects the whole file, and the message gives its place, such as
// "/LanguageData/ending: expected a string".
LTLocalizationData ReadLanguageData(const nlohmann::json& data) {
    if (!data.is_object()) throw ProtectedTextError("expected an object with \"LanguageType\" and \"LanguageData\"");
    LTLocalizationData out;
    if (auto type = data.find("LanguageType"); type != data.end()) {
        if (!type->is_string()) throw ProtectedTextError("/LanguageType: expected a string");
        out.LanguageType = type->get<std::string>();
    }
    auto texts = data.find("LanguageData");
    if (texts == data.end() || !texts->is_object()) throw ProtectedTextError("/LanguageData: expected an object of texts");
    for (auto& [key, text] : texts->items()) {
        if (!text.is_string()) throw ProtectedTextError("/LanguageData/" + key + ": expected a string");
        out.LanguageData[key] = text.get<std::string>();
    }
    return out;
}

std::string LTLocalizationData::ToString() const {
    std::string s = "LanguageType:" + LanguageType;
    for (auto& [key, value] : LanguageData) s += "\nKey:[" + key + "]|Value:[" + value + "]";
    return s;
}

const char* LTLocalization::LanguageCode(engine::SystemLanguage language) {
    using engine::SystemLanguage;
    switch (language) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified: return LANGUAGE_CHINESE;
        case SystemLanguage::ChineseTraditional: return LANGUAGE_CHINESETRADITIONAL;
        case SystemLanguage::Japanese: return LANGUAGE_JAPANESE;
        case SystemLanguage::Korean: return LANGUAGE_KOREA;
        default: return LANGUAGE_ENGLISH;
    }
}

engine::SystemLanguage LTLocalization::Language() {
    return mInstance ? mInstance->language : engine::SystemLanguage::Chinese;
}

// Also drops a language chosen by ManualSetLanguage: the next look-up goes through Init and takes
// the system language again.
void LTLocalization::Reset() { mInstance.reset(); }

void LTLocalization::Init() { ManualSetLanguage(engine::Application::systemLanguage()); }

void LTLocalization::ManualSetLanguage(engine::SystemLanguage setLanguage) {
    if (!mInstance) mInstance = std::make_unique<LTLocalization>();
    mInstance->language = setLanguage;
    mInstance->Load();
}

void LTLocalization::Load() {
    std::string path = std::string(kFolder) + LanguageCode(language);
    auto asset = engine::Resources::Load(path);
    if (!asset) {
        // The path is changed along with the asset so that a later error names the file really
        // read. The language field keeps the requested value even when the English texts are used.
        path = std::string(kFolder) + LANGUAGE_ENGLISH;
        asset = engine::Resources::Load(path);
    }
    if (!asset) {
        engine::Debug::LogError("未检测到语言配置文件");
        return;
    }
    textData.clear();
    try {
        std::optional<nlohmann::json> data = SaveHelper::ReadData(asset->text(), false);
        // ReadData answers nothing only for a missing file, so with isFile false the optional
        // holds a value. The table is assigned after the whole file has passed its checks, so an
        // error leaves it empty and not half filled.
        textData = ReadLanguageData(*data).LanguageData;
    } catch (const ProtectedTextError& e) {
        engine::Debug::LogError("the language file \"" + path + "\" cannot be read: " + e.what());
    }
}

std::string LTLocalization::GetText(const std::string& key) {
    // Init leaves an instance behind even when loading fails, so a failed load is not tried again
    // on each look-up.
    if (!mInstance) Init();
    auto it = mInstance->textData.find(key);
    return it != mInstance->textData.end() ? it->second : "[NoDefine]" + key;
}

// The text is read once, here; a later change of language does not update a label that has already
// started.
void LocalizedText::Start() {
    if (auto* text = GetComponent<engine::Text>())
        text->set_text(LTLocalization::GetText(Key));
    else
        engine::Debug::LogError("LocalizedText on \"" + name() + "\" has no Text beside it");
}

void RegisterLocalizationTypes(engine::TypeRegistry& r) {
    r.Register<LocalizedText, engine::MonoBehaviour>("LocalizedText")
        .Field("Key", &LocalizedText::Key, "The key of the text in the language files");
}
