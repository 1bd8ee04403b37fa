// The player's id and default name, made once on a first boot.

#include <cmath>

#include "app/GameMain.h"
#include "platform/platform.h"
#include "services/local_time.h"

// The id is the device's local time in three groups joined by _HAIHUN: date, hour and minute, then
// seconds with the cut milliseconds. 7 March 2024, 09:05:02.123 gives 240307, 0905 and 0212.
// Nothing random goes in, so the id depends on the clock and the UTC offset alone.
std::string GameMain::generateUserID() {
    const double now = P.clock().epochMs();
    const auto t = services::localTimeOf(now, P.clock().utcOffsetMinutes());
    // fmod keeps the sign of its first operand, so 1000 is added and the remainder taken again to
    // stay within 0 to 999 even for a clock before 1970: -1 becomes 999, and 123 goes through 1123
    // back to 123.
    const double millis = std::fmod(std::fmod(std::floor(now), 1000) + 1000, 1000);
    // The milliseconds without leading zeros, cut to two characters: 5 -> 05, 70 -> 70,
    // 123 -> 12.
    const std::string nn = plat::numberToText(millis).substr(0, 2);
    auto two = [this](double n) { return addZero(n, 2); };
    return two(t.year % 100) + two(t.month) + two(t.day) + _HAIHUN + two(t.hour) + two(t.minute) +
           _HAIHUN + two(t.second) + two(plat::textToNumber(nn));
}

// English names come from one list. Otherwise a draw below 0.8 picks the built-in words and the
// rest pick _KEYWORDS_jp. The draw is made before the language is looked at, so both languages use
// up one random number here.
std::string GameMain::getRandomUserName(bool withDigits) {
    const double r = P.random().next();
    const std::vector<std::string>& words =
        _isE ? _KEYWORDS_en : (r < 0.8 ? defaultNameWordsJp() : _KEYWORDS_jp);
    std::vector<plat::Value> items(words.begin(), words.end());
    std::string name = RadArray(plat::list(std::move(items))).toText();
    // For a draw from 0 up to but not including 1 this gives 1 to 99, never 0: 0 becomes 01 and
    // 0.5 becomes 50.
    if (withDigits) name += addZero(std::floor(1 + 99 * P.random().next()), 2);
    return name;
}

// Built on the first call and kept for the rest of the run, so the reference handed out stays
// valid.
const std::vector<std::string>& GameMain::defaultNameWordsJp() {
    static const std::vector<std::string> words = {
        "もちもち",   "だんご",     "たまご",       "おにぎり",   "こむぎ",     "あずき",
        "きなこ",     "みたらし",   "わらび",       "ぷりん",     "まろん",     "くるみ",
        "ぴーなつ",   "ごまだれ",   "ちくわ",       "なると",     "こんぶ",     "わかめ",
        "ひじき",     "しらす",     "いくら",       "たらこ",     "めんたい",   "ししゃも",
        "さんま",     "かつお",     "まぐろ",       "ほたて",     "えびてん",   "かにかま",
        "おもち",     "ぽてと",     "とまと",       "きゅうり",   "なすび",     "かぼちゃ",
        "にんじん",   "だいこん",   "ごぼう",       "れんこん",   "しいたけ",   "えのき",
        "まいたけ",   "しめじ",     "ぴーまん",     "ぱせり",     "みかん",     "りんご",
        "いちご",     "ぶどう",     "もも",         "なし",       "かき",       "すいか",
        "めろん",     "ばなな",     "れもん",       "ゆず",       "すだち",     "うめぼし",
        "らっきょ",   "ぎょうざ",   "しゅうまい",   "はるまき",   "らーめん",   "うどん",
        "そば",       "そうめん",   "たこやき",     "やきそば",   "おでん",     "ちゃーはん",
        "かれーぱん", "めろんぱん", "あんぱん",     "しょくぱん", "どーなつ",   "わっふる",
        "くれーぷ",   "まかろん",   "ましゅまろ",   "ぐみ",       "あめだま",   "らむね",
        "さいだー",   "こーら",     "ほうじ茶",     "むぎ茶",     "りょくちゃ", "ここあ",
        "かふぇおれ", "ひよこ",     "こねこ",       "こいぬ",     "うさぎ",     "ぱんだ",
        "こあら",     "らっこ",     "ぺんぎん",     "あざらし",   "はむすたー", "りす",
        "たぬき",     "きつね",     "ふくろう",     "すずめ",     "つばめ",     "めだか",
        "かえる",     "かたつむり", "てんとうむし", "みのむし",
    };
    return words;
}
