// Screen views and events for the analytics service.

#include "platform/analytics.h"

#include <cmath>
#include <optional>

#include "app/GameMain.h"
#include "platform/platform.h"

void GameMain::initAnalytics() {
    P.analytics().start(_ANALYTICS_ID);
}

void GameMain::analiticsPage(const std::string& name) {
    if (!_isHonban || !P.analytics().supported()) return;
    P.analytics().pageView(name);
}

void GameMain::analiticsEvent(const std::string& category, const Value& action, const Value& label,
                              double value) {
    if (!_isHonban || !P.analytics().supported()) return;
    std::optional<std::string> labelText;
    if (!label.isNullish()) labelText = label.toText();
    const double whole = std::isfinite(value) ? std::trunc(value) : 0;
    P.analytics().event(category, action.toText(), labelText, static_cast<std::int64_t>(whole));
}
