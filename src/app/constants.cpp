#include "app/GameMain.h"
#include "platform/platform.h"

std::string GameMain::platformVersionText() const {
    return P.device().versionText();
}

std::string GameMain::platformMakerAndOs() const {
    return P.device().manufacturer() + P.device().osName();
}

bool GameMain::checkIsEnglish() {
    plat::Value lang = _so_data ? _so_data->get("lang") : plat::Value();
    // A stored choice counts as it stands; of the device language only its first two letters.
    std::string code = lang.isSet() ? lang.toText() : P.device().languageCode().substr(0, 2);
    return code != "ja";
}
