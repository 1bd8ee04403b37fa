// What a share says, and what it pays: the share text with its hashtags, the hourly gate of
// the rewarded share, the share-reward offer after a boss time-out and its credit.

#include <cmath>

#include "online/share.h"
#include "platform/platform.h"

namespace {

using plat::Value;

// The franchise's tag in each language.
constexpr const char* kFranchiseTagEn = "zephal";
constexpr const char* kFranchiseTagJp = "是風流";

// One genre tag of the language is picked for each share (in English one of them stands twice).
constexpr const char* kGenreTagsEn[] = {
    "idlegame", "clicker",  "tapgame",   "indiegame", "mobilegame", "gamedev",   "casualgame",
    "asciiart", "textart",  "kawaii",    "cute",      "monsters",   "collector", "incremental",
    "gaming",   "freegame", "rpg",       "boss",      "levelup",    "gacha",     "luckybag",
    "japan",    "otaku",    "retrogame", "fun",       "playtime",   "idlegame"};
constexpr const char* kGenreTagsJp[] = {
    "放置ゲーム", "タップゲーム", "放置系",         "暇つぶし",
    "ゲーム",     "無料ゲーム",   "アスキーアート", "AA",
    "顔文字",     "かわいい",     "コレクション",   "図鑑",
    "ガチャ",     "福袋",         "スマホゲーム",   "インディーゲーム"};
// Adding or removing a tag means changing its count here as well; the 27 includes both entries of
// "idlegame".
static_assert(std::size(kGenreTagsEn) == 27 && std::size(kGenreTagsJp) == 16);

// The points the offer promises: the enemy's reward times this.
constexpr double kShareRewardRate = 7;
// The offer needs at least this stage.
constexpr int kShareRewardStage = 20;

// A null or missing value becomes empty text, so a share without a stored name or stage just has a
// gap there.
std::string storedText(const Value& v) {
    return v.isNullish() ? std::string() : v.toText();
}

}  // namespace

// An invitation text waiting on root2 takes precedence and is returned as it is, without the page
// or hashtags. It is read before it is cleared, and clearing the flag makes the next share an
// ordinary one.
std::string GameMain::getTweetMsg() {
    if (root2 && root2->get("_isInviteTweet").isSet()) {
        const std::string once = storedText(root2->get("_inviteTweetMsg"));
        root2->set("_isInviteTweet", false);
        root2->set("_inviteTweetMsg", plat::Null{});
        return once;
    }
    const std::string name = storedText(loadLocal(_userName));
    const std::string stage = storedText(loadLocal(_stageNo_key));
    const std::string per = getZukanPer();
    std::string msg =
        _isE ? name + " played \"" + _TITLE + "\" until stage " + stage + "! (collection " + per +
                   " percent!"
             : _TITLE + "で、" + name + "は、現在ステージ" + stage + "、図鑑" + per + "％！";
    // getHashTag starts with its own space, so none is added between the page and the tags.
    return msg + " " + _TWEET_PAGE + getHashTag();
}

std::string GameMain::getHashTag() {
    auto tags = std::make_shared<plat::List>();
    if (_isE)
        for (const char* tag : kGenreTagsEn) tags->push(Value(tag));
    else
        for (const char* tag : kGenreTagsJp) tags->push(Value(tag));
    // The list is built afresh for each call, so shuffling it leaves the constant tables in order.
    // The first entry is then the pick, giving for example " #zephal #rpg".
    Shuffle(tags);
    return std::string(" #") + (_isE ? kFranchiseTagEn : kFranchiseTagJp) + " #" +
           tags->at(0).toText();
}

// Tests for equal hour texts, not for elapsed time: a new hour text opens the gate however recent
// the last share was. An empty argument means the current hour, and with no text stored the answer
// is yes.
bool GameMain::isHourShareOK(const std::string& hour) {
    const Value last = loadLocal("tweetHour");
    return !(last.isText() && last.text() == (hour.empty() ? getHourStr() : hour));
}

void GameMain::showShareConfirmHour(Value callBack) {
    auto* self = this;
    showShareConfirm(true, true, Value::fn([self, callBack](plat::Args a) {
                         // The argument is closeSharePanel's verdict, true when _tweetCompCount
                         // has risen since the opening. From 3 to 4 counts; a cancelled share that
                         // falls back to 3 does not, and then neither the callback runs nor the
                         // hour is used up.
                         if (a.empty() || !a[0].isSet()) return;
                         callBack();
                         self->saveLocal("tweetHour", self->getHourStr());
                     }));
}

void GameMain::showTweetBonusDialog() {
    if (loadNumLocal(_stageNo_key) < kShareRewardStage || !loadLocal("isBossRetire").isSet() ||
        !isHourShareOK())
        return;
    // Rounded up, so an enemy worth 10.5 gives 73.5 and thus 74 points. The amount is stored at
    // the offer, and checkShareReward pays that stored figure, whatever the enemy is worth by
    // then.
    const double reward = std::ceil(getNowEnemyGold() * kShareRewardRate);
    saveLocal("notYetRewardCoin", reward);
    const std::string points = addComma(reward, !_isE);
    auto* self = this;
    showDialog2(
        _isE ? "If you share a screenshot now,\n you will get\n<font color='#FFFF00'>" + points +
                   "</font>points!"
             : "今ツイートすると\n<font color='#FFFF00'>" + points + "</font>Expプレゼント！",
        Value::fn([self] {
            auto* game = self;
            self->showShareConfirmHour(Value::fn([game] { game->checkShareReward(); }));
        }));
}

void GameMain::checkShareReward() {
    const double points = loadLocal("notYetRewardCoin").toNumber();
    // Needs both the share mark and an amount. NaN has a test of its own because it compares as
    // unequal to 0 and would otherwise pass.
    if (!loadLocal("isExistShareReward").isSet() || !(points != 0) || std::isnan(points)) return;
    addLocal(_coin_key, points);
    animeTxtY("<font size='42' color='#FFFF00'><font size='26' color='#FFFFFF'>" +
                  std::string(_isE ? "Share reward\n" : "ツイート報酬\n") + "</font>+" +
                  plat::numberToText(points) + _COIN + "GET!</font>",
              320, 530, 0xFF0000, 4, -400, false, 2);
    updateCoinTxt();
    SndSE("SE_coin2");
    SndSE("SE_cheer");
    // Both records are reset after the credit, so a second call pays nothing and this share's mark
    // cannot count for a later offer.
    saveLocal("isExistShareReward", false);
    saveLocal("notYetRewardCoin", 0);
}
