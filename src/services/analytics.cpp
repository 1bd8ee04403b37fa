// Screen views and events for the analytics service.

#include "platform/analytics.h"

#include <cmath>
#include <limits>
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
    // Whole numbers; not finite reads as 0 and beyond the 64-bit range as its nearest end.
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    std::int64_t whole = 0;
    if (value >= kLimit)
        whole = std::numeric_limits<std::int64_t>::max();
    else if (value <= -kLimit)
        whole = std::numeric_limits<std::int64_t>::min();
    else if (std::isfinite(value))
        whole = static_cast<std::int64_t>(std::trunc(value));
    P.analytics().event(category, action.toText(), labelText, whole);
}
