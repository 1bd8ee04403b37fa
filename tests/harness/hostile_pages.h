/*
 * Builds a list of named HTML pages, each with the verdict expected of the view, so that callers
 * can loop over it. Ordinary and borderline pages stand beside excessive ones, which checks that
 * the limits hold without turning away normal content. nestedPage makes the deep pages and loops
 * make the long ones; each call builds the strings afresh, so callers share nothing.
 */
#pragma once
// Pages a server could send to stop the web view: each must be drawn quickly or refused, never
// crash or freeze the game. The web view tests and the page benchmark share them.

#include <string>
#include <vector>

namespace test {

// `open` repeated `depth` times around a word, then `close` as often.
inline std::string nestedPage(const std::string& open, const std::string& close, int depth) {
    // An empty `close` leaves all the tags open: "<b>" with depth 2 gives "<b><b>deep" inside the
    // body.
    std::string html = "<html><body>";
    // Room for the whole page at once: 10,000 tables at 15 + 18 characters a level come to
    // 330,000.
    html.reserve(html.size() + (open.size() + close.size()) * static_cast<std::size_t>(depth) + 40);
    for (int i = 0; i < depth; ++i) html += open;
    html += "deep";
    for (int i = 0; i < depth; ++i) html += close;
    return html + "</body></html>";
}

struct HostilePage {
    std::string name;
    std::string html;
    bool refused;  // whether the view turns it away (else it is drawn)
};

inline std::vector<HostilePage> hostilePages() {
    std::string news = "<html><head><title>News</title></head><body>";
    for (int i = 0; i < 40; ++i)
        news += "<h3>お知らせ " + std::to_string(i) +
                "</h3><p>イベントを開催します。<a href='event.html'>詳しくはこちら</a></p>"
                "<table><tr><td>期間</td><td>12/1-12/8</td></tr></table>";
    news += "</body></html>";

    // By HTML's rules a new <p> ends the open one, so these are 900 siblings and not 900 levels.
    std::string paragraphs = "<html><body>";
    for (int i = 0; i < 900; ++i) paragraphs += "<p>never closed " + std::to_string(i);
    paragraphs += "</body></html>";

    // 300 tables in all, yet never more than 5 inside one another: depth is what counts against a
    // page here, not the number of tables.
    std::string sideBySide = "<html><body>";
    for (int i = 0; i < 60; ++i) {
        for (int k = 0; k < 5; ++k) sideBySide += "<table><tr><td>";
        sideBySide += "cell " + std::to_string(i);
        for (int k = 0; k < 5; ++k) sideBySide += "</td></tr></table>";
    }
    sideBySide += "</body></html>";

    // Grows past 1,048,576 bytes with no nesting at all, so size alone must get it refused.
    std::string huge = "<html><body><p>";
    while (huge.size() < (1u << 20)) huge += "lots and lots of text ";
    huge += "</p></body></html>";

    // The verdicts mark out the limits: tables 5 deep are drawn and 6 deep refused. The 5,000
    // empty elements pass "<i></i>" as the opening text, so they lie side by side and test the
    // count. The styled divs become tables through CSS alone, so tag names don't tell the depth.
    // HTML ignores the slash in "<div/>", which therefore nests like "<div>".
    return {
        {"an ordinary news page", news, false},
        {"900 paragraphs never closed", paragraphs, false},
        {"5,000 empty elements", nestedPage("<i></i>", "", 5000), true},
        {"60 tables nested 5 deep side by side", sideBySide, false},
        {"inline blocks nested 5 deep",
         nestedPage("<div style='display:inline-block'>", "</div>", 5), false},
        {"tables nested 6 deep", nestedPage("<table><tr><td>", "</td></tr></table>", 6), true},
        {"tables nested 20 deep", nestedPage("<table><tr><td>", "</td></tr></table>", 20), true},
        {"inline blocks nested 30 deep",
         nestedPage("<div style='display:inline-block'>", "</div>", 30), true},
        {"floats nested 30 deep", nestedPage("<div style='float:left'>", "</div>", 30), true},
        {"styled tables nested 30 deep",
         "<style>div{display:table}</style>" + nestedPage("<div>", "</div>", 30), true},
        {"10,000 nested divs", nestedPage("<div>", "</div>", 10000), true},
        {"10,000 nested tables", nestedPage("<table><tr><td>", "</td></tr></table>", 10000), true},
        {"10,000 nested bold never closed", nestedPage("<b>", "", 10000), true},
        {"10,000 divs written as if they closed", nestedPage("<div/>", "", 10000), true},
        {"a page of 1 MB", huge, true},
        {"a 1x1 picture repeated over 20,000 px",
         "<html><body style='margin:0'><div style='height:20000px;"
         "background-image:url(dot.png)'>x</div></body></html>",
         false},
        {"a 1x1 picture stretched to 20,000 px tiles",
         "<html><body style='margin:0'><div style='height:60000px;"
         "background-image:url(dot.png);background-size:20000px 20000px'>x</div></body></html>",
         false},
        {"addresses in another script",
         "<html><head><link rel='stylesheet' href='スタイル:1'></head>"
         "<body style=\"background-image:url('背景:1')\">"
         "<a href='お知らせ:1' style='font-size:40px'>LINKLINKLINK</a><img src='画像:1'>"
         "</body></html>",
         false},
    };
}

}  // namespace test
