/*
 * Turns a JSON file into a checked Settings value, or throws plat::LoadError at the first fault
 * found. Settings::load reads the whole file, parses it, copies the required texts through one
 * checking helper, then tests the values that other code builds on. No partly filled Settings
 * reaches the caller.
 */
#include "app/Settings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/library.h"
#include "platform/value.h"

namespace {

using json = nlohmann::json;

// Tells a missing key from one of the wrong type, null included. An empty text passes here; values
// with stricter rules are checked later in load.
std::string text(const json& doc, const char* key, const std::string& file) {
    auto it = doc.find(key);
    if (it == doc.end())
        throw plat::LoadError(file, std::string("the setting \"") + key + "\" is missing");
    if (!it->is_string())
        throw plat::LoadError(file, std::string("the setting \"") + key + "\" must be a text");
    return it->get<std::string>();
}

}  // namespace

std::string Settings::defaultPath(const std::string& assetDir) {
    // A variable that is set but empty counts as not set.
    if (const char* p = std::getenv("GAME_SETTINGS"); p && *p) return p;
    return assetDir + "/settings.json";
}

Settings Settings::load(const std::string& path) {
    // Binary mode keeps the bytes unchanged, so the parser's byte position can be looked up in the
    // same body.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw plat::LoadError(path, "cannot open the settings file");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string body = ss.str();
    json doc;
    try {
        doc = json::parse(body);
    } catch (const json::parse_error& e) {
        // Only where: the parser's own message quotes the text around the fault, and the
        // scramble key may stand there.
        throw plat::LoadError(path, "not valid JSON at " + plat::textPlace(body, e.byte));
    } catch (const json::exception&) {
        // Reached by parse failures that are not syntax errors, such as 1e999. parse_error derives
        // from json::exception, so its handler has to stand first.
        throw plat::LoadError(path, "not valid JSON: a number is too large");
    }
    if (!doc.is_object()) throw plat::LoadError(path, "expected an object of settings");
    Settings s;
    s.serverRoot = text(doc, "serverRoot", path);
    s.appleId = text(doc, "appleId", path);
    s.tweetPage = text(doc, "tweetPage", path);
    s.uneiUrl = text(doc, "uneiUrl", path);
    s.mail = text(doc, "mail", path);
    s.storeAndroidUrl = text(doc, "storeAndroidUrl", path);
    s.storeAmazonUrl = text(doc, "storeAmazonUrl", path);
    s.storeIosUrl = text(doc, "storeIosUrl", path);
    s.storeIosSlug = text(doc, "storeIosSlug", path);
    s.titleEn = text(doc, "titleEn", path);
    s.titleJp = text(doc, "titleJp", path);
    s.analyticsIdAndroid = text(doc, "analyticsIdAndroid", path);
    s.analyticsIdOther = text(doc, "analyticsIdOther", path);
    s.admobIosFooter = text(doc, "admobIosFooter", path);
    s.admobAndroidFooter = text(doc, "admobAndroidFooter", path);
    s.admobRewardIos = text(doc, "admobRewardIos", path);
    s.admobRewardOther = text(doc, "admobRewardOther", path);
    s.encryptKey = text(doc, "encryptKey", path);
    // The list itself is required, but it may be empty.
    auto devices = doc.find("developerDevices");
    if (devices == doc.end() || !devices->is_array())
        throw plat::LoadError(path, "the setting \"developerDevices\" must be a list of texts");
    for (auto& d : *devices) {
        if (!d.is_string())
            throw plat::LoadError(path, "the setting \"developerDevices\" must be a list of texts");
        s.developerDevices.push_back(d.get<std::string>());
    }
    auto absolute = s.serverRoot.rfind("http://", 0) == 0 || s.serverRoot.rfind("https://", 0) == 0;
    // The order matters: back() on an empty text is undefined, and an empty root already fails the
    // absolute test. The closing "/" is needed because paths are appended directly, as in
    // serverRoot + "share".
    if (!absolute || s.serverRoot.back() != '/')
        throw plat::LoadError(path, "\"serverRoot\" must be an http(s) address ending in \"/\"");
    // Only a missing key selects the default; an empty text or null is refused.
    if (auto page = doc.find("sharePage"); page != doc.end()) {
        s.sharePage = text(doc, "sharePage", path);
        if (s.sharePage.rfind("http://", 0) != 0 && s.sharePage.rfind("https://", 0) != 0)
            throw plat::LoadError(path, "\"sharePage\" must be an http(s) address");
    } else {
        s.sharePage = s.serverRoot + "share";
    }
    // The length is counted in UTF-16 units, not bytes, so a character outside the basic plane
    // counts as two.
    if (plat::utf16Length(s.encryptKey) != 19)
        throw plat::LoadError(path, "\"encryptKey\" must be 19 characters long");
    return s;
}
