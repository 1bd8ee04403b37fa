// The hall of fame: how many days each player name has won the daily event, read from the
// server's ranking text each time the app comes back, and shown on every room card.

#include <string_view>

#include "online/friend_search.h"
#include "platform/platform.h"

namespace friends {

plat::ObjectRef dailyCounts(const std::string& text) {
    static constexpr std::string_view dailyMarker = "$dailyRank1Array = array(";
    static constexpr std::string_view weeklyMarker = "$weeklyRank1Array = array(";
    plat::ObjectRef counts = plat::record();
    const std::size_t from = text.find(dailyMarker);
    if (from == std::string::npos) return counts;
    std::size_t to = text.find(weeklyMarker, from);
    if (to == std::string::npos) to = text.size();
    const std::string_view block(text.data() + from, to - from);

    std::size_t start = 0;
    while (start < block.size()) {
        std::size_t end = block.find('\n', start);
        if (end == std::string_view::npos) end = block.size();
        std::string_view line = block.substr(start, end - start);
        start = end + 1;
        // A line ending in CR LF is the same entry as one ending in LF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > kLongestLine || line.find("event'=>'") == std::string_view::npos)
            continue;
        const std::size_t at = line.find("'=>'") + 4;
        if (line.size() < at + 2) continue;
        const std::string name(line.substr(at, line.size() - at - 2));
        if (name.empty()) continue;
        plat::Value& slot = counts->fields()[name];
        slot = plat::Value(slot.isNumber() ? slot.number() + 1 : 1.0);
    }
    return counts;
}

}  // namespace friends

void GameMain::loadDendou(plat::Value callBack, plat::Value roomCount0) {
    GameMain* self = this;
    // The address keeps the path's own leading "/" after the base address's last one.
    loadTxt(_DOMAIN + "/api/ranking/rankerInfoTxt.php",
            plat::Value::fn([self, callBack, roomCount0](plat::Args a) {
                const std::string text = a.empty() ? "" : a[0].toText();
                // An error page is a failed fetch: the last counts stay.
                if (self->isServerError(text)) return;
                self->_dailyRankMap = friends::dailyCounts(text);
                callBack(plat::Value(self->_dailyRankMap), roomCount0);
            }));
}
