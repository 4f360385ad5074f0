// Language files ("LTLocalization/EN" ...): Base64 of AES-128-ECB of UTF-8 JSON. An input whose
// first byte is even is taken as the file's text as it stands (the Base64 and cipher layers); one
// whose first byte is odd is taken as the JSON inside, sealed with the build's key first (the JSON
// and table layers). Whatever the text, reading fails only with ProtectedTextError; a table that
// reads holds every text of the file under its key, and sealed again it reads back equal.
#include <nlohmann/json.hpp>

#include "fuzz_check.h"
#include "game/framework/aes_ecb.h"
#include "game/framework/base64.h"
#include "game/ui_helpers/localization.h"
#include "game/ui_helpers/language_file.h"

namespace {

std::string Seal(const std::string& json) {
    return Zell::Base64::Encode(Zell::AesEcb::Encrypt(std::vector<uint8_t>(json.begin(), json.end()), SaveHelper::Key()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    if (size == 0) return 0;
    std::string body = fuzz::Text(data + 1, size - 1);
    std::string file = data[0] % 2 ? Seal(body) : body;

    LTLocalizationData table;
    nlohmann::json content;
    try {
        content = *SaveHelper::ReadData(file, false);
        table = ReadLanguageData(content);
    } catch (const ProtectedTextError&) {
        return 0;
    }
    for (const auto& [key, text] : content["LanguageData"].items())
        fuzz::Require(table.LanguageData.at(key) == text.get<std::string>(), "every text is filed under its key");

    nlohmann::json again = {{"LanguageType", table.LanguageType}, {"LanguageData", table.LanguageData}};
    LTLocalizationData reread = ReadLanguageData(*SaveHelper::ReadData(Seal(again.dump()), false));
    fuzz::Require(reread.LanguageType == table.LanguageType && reread.LanguageData == table.LanguageData,
                  "a table sealed again reads back equal");
    return 0;
}
