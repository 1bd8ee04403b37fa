// The player's own ranking page: the stored history of new highs, highest first, as one local
// page for the web view.

#include <algorithm>

#include "online/login_ranking.h"

namespace {

double stageKey(const plat::Value& row) {
    const double n = row.get("stage").toNumber();
    return std::isnan(n) ? -INFINITY : n;
}

}  // namespace

std::string GameMain::getMyRankHtml() {
    plat::ListRef rows = loadLocal("myScoreArray").list();
    std::string body;
    if (rows) {
        std::stable_sort(rows->items.begin(), rows->items.end(),
                         [](const Value& a, const Value& b) { return stageKey(a) > stageKey(b); });
        if (rows->items.size() > kMyRankRows) rows->items.resize(kMyRankRows);
        body.reserve(rows->items.size() * 160);
        int rank = 0;
        // A restore or a server push can write the rows: their texts go in escaped.
        for (const Value& row : rows->items)
            body += "<tr><td align='center'>" + std::to_string(++rank) +
                    "</td><td align='center'>" + escapeHtml(row.get("date").toText()) +
                    "</td><td align='center'><font color='#FFFF00'>" +
                    escapeHtml(row.get("stage").toText()) + "</font></td></tr>\n";
    }
    return "<!DOCTYPE html>\n<html lang='ja'><head><meta charset='UTF-8'>"
           "<meta name='viewport' content='width=320; minimum-scale=1.0; maximum-scale=2.0;'>"
           "<title>My Ranking</title><style>"
           "body{background:#037b00;color:#FFFFFF;font-weight:bold;font-family:helvetica;"
           "line-height:22px;letter-spacing:1px;}a{color:#FFFF00;}"
           "td{background:#037b00;color:#FFFFFF;}th{background:#FFFFFF;color:#000000;}"
           "</style></head><body>"
           "<table width='100%' border='1' bordercolor='#FFFFFF' cellpadding='7'>"
           "<tr><th align='center' width='40'>Rank</th><th align='center'>Date</th>"
           "<th>Stage</th></tr>\n" +
           body + "</table><br><br></body></html>";
}
