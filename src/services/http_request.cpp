// The request helper: the envelope every request carries, the player's identity fields when
// asked, and the hand-over of the answer or the failure to the caller's callbacks.

#include "app/GameMain.h"
#include "platform/http.h"
#include "platform/platform.h"

namespace {

const char* boolText(bool b) {
    return b ? "true" : "false";
}

// Sets a field of the caller's form unless it has one.
void addIfMissing(plat::Object& form, const std::string& key, const std::string& value) {
    // Tests presence, not content: a field the caller set to an empty text stays empty.
    if (!form.has(key)) form.set(key, plat::Value(value));
}

// The form record as the fields to send; numbers and booleans as their text.
plat::FormFields formFields(const plat::Object& form) {
    plat::FormFields fields;
    for (const auto& [key, value] : form.fields()) fields.emplace_back(key, value.toText());
    return fields;
}

}  // namespace

// Parameters already named in the URL are kept, so a caller can override isIOS, isEnglish and
// lang; r is added every time.
std::string GameMain::addRequestEnvelope(std::string url) {
    const std::string lang = P.device().languageCode();
    // r goes in first, so only it has to choose between "?" and "&"; the later ones can take "&".
    // Its random value also makes repeated URLs differ, which keeps a cache keyed by URL from
    // answering.
    url += url.find('?') == std::string::npos ? "?r=" : "&r=";
    url += plat::Http::percentEncode(plat::numberToText(P.random().next()));
    if (url.find("isIOS=") == std::string::npos) url += std::string("&isIOS=") + boolText(_isIOS);
    if (url.find("isEnglish=") == std::string::npos)
        url += std::string("&isEnglish=") + boolText(_isE);
    if (url.find("lang=") == std::string::npos) url += "&lang=" + plat::Http::percentEncode(lang);
    return url;
}

// Sends a POST when postObj holds an object or isSetComPost is true, otherwise a GET. The envelope
// goes into the URL in both cases.
void GameMain::loadTxt(std::string url, Value callBack, Value callBackIO, Value postObj,
                       bool isSetComPost) {
    url = addRequestEnvelope(std::move(url));
    const std::string lang = P.device().languageCode();

    ObjectRef form = postObj.object();
    if (isSetComPost) {
        if (!form) form = plat::record();
        // The identity fields win over the caller's own fields of the same names.
        Value realId = getDevRealID();
        form->set("uid", Value(_uid));
        form->set("dev_key", Value(realId.toText()));
        form->set("devType", Value(_isIOS ? "ios" : "android"));
        form->set("devInfo", Value(getAnalitcsUID()));
        form->set("userName", Value(loadLocal("userName").toText()));
        form->set("userInfo", Value("stageNo=" + plat::numberToText(_stageNo) +
                                    " /coin=" + loadLocal("coin").toText() + "_real_" +
                                    realId.toText() + " /ver=" + getAppVersion()));
        form->set("lang", Value(lang));
    }

    // The callbacks are captured by value because an answer can arrive after loadTxt has returned.
    auto onText = [callBack](std::string body) { callBack(Value(std::move(body))); };
    auto onFailure = [callBackIO](const plat::HttpFailure& failure) {
        // callBackIO is optional; without it a failure is dropped silently.
        if (callBackIO.isFunction()) callBackIO(Value(failure.message));
    };
    if (form) {
        addIfMissing(*form, "isIOS", boolText(_isIOS));
        addIfMissing(*form, "isEnglish", boolText(_isE));
        addIfMissing(*form, "lang", lang);
        addIfMissing(*form, "ver", getAppVersion());
        P.http().post(url, formFields(*form), onText, onFailure);
    } else {
        P.http().get(url, onText, onFailure);
    }
}

plat::ObjectRef GameMain::loadImg(const std::string& url, Value callBack, Value callBackIO) {
    // Shared, because copies of the callback must all see the same flag.
    auto delivered = std::make_shared<bool>(false);
    plat::Http& http = P.http();
    plat::Http::RequestId id = http.getPicture(
        url,
        [callBack, delivered](plat::BitmapDataRef picture) {
            // The flag is set before callBack runs, so a delivery made from inside it is ignored
            // too.
            if (*delivered) return;
            *delivered = true;
            callBack(Value(std::make_shared<plat::Bitmap>(std::move(picture))));
        },
        [callBackIO](const plat::HttpFailure& failure) {
            if (callBackIO.isFunction()) callBackIO(Value(failure.message));
        });
    plat::ObjectRef handle = plat::record({{"url", Value(url)}});
    // http refers to an object of the platform, not to a local, so the handle can cancel after
    // loadImg has returned; the id ties it to this one picture.
    handle->set("close", Value::fn([&http, id] { http.cancel(id); }));
    return handle;
}

std::string GameMain::getAppVerUrl(const std::string& url) {
    // A URL that already has app_ver is returned unchanged, so a second pass adds nothing.
    if (url.find("app_ver=") != std::string::npos) return url;
    return url + (url.find('?') == std::string::npos ? "?app_ver=" : "&app_ver=") +
           plat::Http::percentEncode(getAppVersion());
}
