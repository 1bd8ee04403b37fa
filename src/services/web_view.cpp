// The game's web view, on the platform's HTTP client.

#include "app/GameMain.h"
#include "platform/platform.h"
#include "platform/webview.h"

std::shared_ptr<plat::WebView> GameMain::newWebView() {
    auto view = std::make_shared<plat::WebView>(P.http(), P.loop(), P.options().fontPath);
    plat::Device& device = P.device();
    view->onOtherLink = [&device](const std::string& url) { device.openUrl(url); };
    return view;
}
