// Store changes the server sends (with the time, and with the repair and transfer answers), and
// the checks every server answer goes through.

#include <cmath>
#include <string_view>

#include "app/GameMain.h"
#include "online/online_text.h"
#include "platform/platform.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool isListOrMap(const plat::Value& v) {
    return v.object() != nullptr && !v.isFunction();
}

// The push's value as the store keeps it: "false" is false, a number is a number ("" is 0),
// anything else stays text ("true" too).
plat::Value pushedValue(const std::string& text) {
    if (text == "false") return plat::Value(false);
    const double n = plat::Value(text).toNumber();
    if (std::isfinite(n)) return plat::Value(n);
    return plat::Value(text);
}

}  // namespace

bool GameMain::isServerError(const std::string& text) const {
    for (std::string_view mark :
         {"<h1>Internal Server Error", "<h1>Service Temporarily Unavailable", "<b>Fatal error</b>"})
        if (text.find(mark) != std::string::npos) return true;
    return false;
}

std::string GameMain::remBOM(const std::string& text) const {
    if (text.starts_with(kBom)) return text.substr(kBom.size());
    return text;
}

void GameMain::reboot() {
    // The game starts again in place, in the same window: this game is taken down once the
    // frame is over and a new one boots over the store on disk. Nothing is saved here.
    P.loop().requestRestart();
}

std::string GameMain::saveHotenStr(const std::string& text0) {
    const std::string text = remBOM(text0);
    if (isServerError(text)) return "";
    std::string message;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (online::isBlank(line)) continue;
        const std::size_t eq = line.find('=');
        const std::string key = online::withoutLineBreaks(line.substr(0, eq));
        const std::string value =
            eq == std::string::npos ? "" : online::withoutLineBreaks(line.substr(eq + 1));

        if (key.find("hoten_info") != std::string::npos) {
            if (key == "hoten_info" || (key == "hoten_info_en" && _isE) ||
                (key == "hoten_info_jp" && !_isE))
                message += value;
            continue;
        }
        // Each line is checked on its own: a bad one is skipped and the rest still apply, and
        // no line replaces a stored list or map.
        if (key.starts_with("add:")) {
            const std::string target = key.substr(4);
            const double n = plat::Value(value).toNumber();
            const plat::Value stored = loadLocal(target);
            const bool ontoNumber = !stored.isSet() || stored.isNumber();
            if (target.empty() || !std::isfinite(n) || !ontoNumber ||
                (stored.isNumber() && !std::isfinite(stored.number())))
                continue;
            addLocal(target, n);
            continue;
        }
        if (key.empty()) continue;
        const std::size_t dot = key.find('.');
        if (dot != std::string::npos) {
            const plat::Value map = loadLocal(key.substr(0, dot));
            if (!map.object() || map.list()) continue;
            if (isListOrMap(map.object()->get(key.substr(dot + 1)))) continue;
        } else if (isListOrMap(loadLocal(key))) {
            continue;
        }
        saveLocal2(key, pushedValue(value));
    }
    if (message.empty())
        message = _isE ? "Update data from server!!" : "サーバーからデータを\n受け取りました！";
    return message;
}
