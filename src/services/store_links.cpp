// Opening addresses outside the game: store pages, the rating page, links from the server.

#include "app/GameMain.h"
#include "platform/platform.h"

void GameMain::GetURL(const std::string& url, const std::string& /*window*/) {
    P.device().openUrl(url);
}

std::string GameMain::googleStoreUrl() const {
    if (_isAmazon) return _STORE_AMAZON_URL + "gp/mas/dl/android?p=" + getPackageName();
    return _STORE_ANDROID_URL + "store/apps/" + "details?id=" + getPackageName();
}

std::string GameMain::iosStoreUrl() const {
    // The "&mt=8" follows the id directly, as the store's old links have it.
    return _STORE_IOS_URL + "/jp/app/" + _STORE_IOS_SLUG + "/id" + _APPLE_ID + "&mt=8";
}

void GameMain::getURL_Google_Store() {
    GetURL(googleStoreUrl());
}

void GameMain::getURL_iOS_Store() {
    GetURL(iosStoreUrl());
}

void GameMain::getURLRate() {
    if (_isAndroid)
        getURL_Google_Store();
    else if (_isIOS)
        getURL_iOS_Store();
    else
        GetURL(_TWEET_PAGE_ORG);
}
