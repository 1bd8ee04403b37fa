// The game's network and device services through the real game booted headless: the request
// envelope and identity fields read back from the loopback server, failures, the scramble
// codec, come-back notifications, analytics, store links, opening addresses, the developer
// device test and the advert glue against each behaviour of the advert stand-in.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "harness/game_on_server.h"
#include "harness/harness.h"
#include "platform/ads.h"
#include "platform/http.h"
#include "platform/notify.h"
#include "platform/picture_codec.h"
#include "platform/url_open.h"
#include "server/GameServer.h"
#include "services/base64.h"

namespace {

using plat::Value;
using testsupport::GameServer;

// The codec tests expect this text behind every scrambled value, so it must be the key the game
// under test runs with.
constexpr const char* kKey = testsupport::kTestEncryptKey;
using test::GameOnServer;
using test::GameSetup;

std::vector<std::string> keys(const testsupport::Fields& fields) {
    std::vector<std::string> out;
    // Order and repeats are kept, which the envelope cases need: "?r=5" must show "r" twice.
    for (const auto& f : fields) out.push_back(f.first);
    return out;
}

// ---------------------------------------------------------------- the request envelope

TEST(RequestHelper, TheEnvelopeOnTheAddressFollowsItsSubstringRules) {
    GameOnServer game;
    game.server.on("api/echo.php", testsupport::text("ok"));
    struct Case {
        std::string query;                    // after "api/echo.php"
        std::vector<std::string> expectKeys;  // query keys in order, as the server saw them
    };
    // "r" is added every time, even next to one of the caller's own. The other three are added
    // only where the address does not already hold their name with "=", so "?isIOS=no&lang=fr"
    // gains just "r" and "isEnglish", behind the caller's keys.
    std::vector<Case> cases = {
        {"", {"r", "isIOS", "isEnglish", "lang"}},
        {"?a=1", {"a", "r", "isIOS", "isEnglish", "lang"}},
        {"?isEnglish=true", {"isEnglish", "r", "isIOS", "lang"}},
        {"?r=5", {"r", "r", "isIOS", "isEnglish", "lang"}},
        // Any key that ends in "lang" counts: the test is on the text "lang=".
        {"?xlang=1", {"xlang", "r", "isIOS", "isEnglish"}},
        {"?isIOS=no&lang=fr", {"isIOS", "lang", "r", "isEnglish"}},
    };
    int answered = 0;
    // All the requests are sent at once, and a callback counts the answers without telling which
    // request it belongs to.
    for (const auto& c : cases)
        game.g().loadTxt(game.server.url("api/echo.php") + c.query, Value::fn([&] { ++answered; }));
    ASSERT_TRUE(game.pumpUntil([&] { return answered == int(cases.size()); }));
    auto seen = game.server.requestsTo("api/echo.php");
    ASSERT_EQ(seen.size(), cases.size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        // Requests may arrive in any order: find this one by its keys.
        bool found = false;
        // Comparing the whole key list identifies the request, because no two cases expect the
        // same list.
        for (const auto& r : seen) found = found || keys(r.query) == c.expectKeys;
        EXPECT_TRUE(found);
    }
    testsupport::RecordedRequest plain;
    for (const auto& r : seen)
        if (keys(r.query) == cases[0].expectKeys) plain = r;
    EXPECT_EQ(plain.method, "GET");
    EXPECT_EQ(plain.queryValue("isIOS"), "false");
    EXPECT_EQ(plain.queryValue("isEnglish"), "false");  // the harness plays in Japanese
    EXPECT_EQ(plain.queryValue("lang"), "ja-JP");
    double r = std::stod(*plain.queryValue("r"));
    EXPECT_GE(r, 0);
    EXPECT_LT(r, 1);
}

TEST(RequestHelper, FormsAndIdentityFields) {
    GameOnServer game;
    game.server.on("api/form.php", testsupport::text("ok"));
    GameMain& g = game.g();
    // The "&" would split the form if the name were not encoded, and the Japanese text checks that
    // its bytes come through unchanged.
    g.saveLocal("userName", Value("ぽむ&名前"));
    g.saveLocal("coin", Value(7));
    // The stage number and the coins are set before the requests because both are written into the
    // "userInfo" field.
    g._stageNo = 3;
    int answered = 0;
    auto count = Value::fn([&] { ++answered; });

    // 1: identity fields and no form of its own.
    g.loadTxt(game.server.url("api/form.php?case=1"), count, plat::Null{}, plat::Null{}, true);
    // 2: the caller's "uid" loses to the identity field; its own "ver" stays.
    auto mine = plat::record({{"uid", Value("someone-else")},
                              {"ver", Value("9.9")},
                              {"score", Value(12.5)},
                              {"flag", Value(true)}});
    g.loadTxt(game.server.url("api/form.php?case=2"), count, plat::Null{}, Value(mine), true);
    // 3: an empty form is still a POST with the envelope's four fields.
    g.loadTxt(game.server.url("api/form.php?case=3"), count, plat::Null{}, Value(plat::record()));
    ASSERT_TRUE(game.pumpUntil([&] { return answered == 3; }));

    // The case number travels in the address, since the three requests may arrive in any order.
    // Without a match the empty record makes the checks that follow fail.
    auto byCase = [&](const std::string& n) {
        for (const auto& r : game.server.requestsTo("api/form.php"))
            if (r.queryValue("case") == n) return r;
        return testsupport::RecordedRequest{};
    };
    auto one = byCase("1");
    EXPECT_EQ(one.method, "POST");
    std::set<std::string> fields;
    for (const auto& f : one.form) fields.insert(f.first);
    EXPECT_EQ(fields, (std::set<std::string>{"uid", "dev_key", "devType", "devInfo", "userName",
                                             "userInfo", "lang", "isIOS", "isEnglish", "ver"}));
    // The set above hides repeats, so "lang" is counted on its own: it must be in the form once,
    // not once per group of fields.
    EXPECT_EQ(one.formCount("lang"), 1);
    EXPECT_EQ(one.formValue("uid"), g._uid);
    EXPECT_EQ(one.formValue("dev_key"), "null");  // a desktop has no device id
    EXPECT_EQ(one.formValue("devType"), "android");
    EXPECT_EQ(one.formValue("devInfo"), g._uid + "_ぽむ&名前_MODEL-none");
    EXPECT_EQ(one.formValue("userName"), "ぽむ&名前");
    // Put together from the stage number 3, the 7 coins, the missing device id as "null" and the
    // app version.
    EXPECT_EQ(one.formValue("userInfo"), "stageNo=3 /coin=7_real_null /ver=1.0.0");
    EXPECT_EQ(one.formValue("lang"), "ja-JP");
    EXPECT_EQ(one.formValue("ver"), "1.0.0");

    auto two = byCase("2");
    EXPECT_EQ(two.formValue("uid"), g._uid);
    EXPECT_EQ(two.formValue("ver"), "9.9");
    // Values travel as their text: the number 12.5 as "12.5" and the flag as "true".
    EXPECT_EQ(two.formValue("score"), "12.5");
    EXPECT_EQ(two.formValue("flag"), "true");
    EXPECT_EQ(mine->get("uid").toText(), g._uid) << "the caller's own record is filled in";

    auto three = byCase("3");
    EXPECT_EQ(three.method, "POST");
    std::set<std::string> envelope;
    for (const auto& f : three.form) envelope.insert(f.first);
    // Without the identity flag no "uid", name or device field may leave the game.
    EXPECT_EQ(envelope, (std::set<std::string>{"isIOS", "isEnglish", "lang", "ver"}));
}

// A form reaches the server in the order its fields were set, then the envelope's own.
TEST(RequestHelper, AFormReachesTheServerInBuildOrder) {
    GameOnServer game;
    game.server.on("api/order.php", testsupport::text("ok"));
    // The names are deliberately out of alphabetical order, so a form that sorted its fields would
    // fail here. "beta" is set later and has to come last of the caller's own.
    auto form = plat::record({{"zeta", Value(1)}, {"alpha", Value(2)}, {"mid", Value(3)}});
    form->set("beta", Value(4));
    int answered = 0;
    game.g().loadTxt(game.server.url("api/order.php"), Value::fn([&] { ++answered; }), plat::Null{},
                     Value(form));
    ASSERT_TRUE(game.pumpUntil([&] { return answered == 1; }));
    auto seen = game.server.requestsTo("api/order.php");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(keys(seen[0].form), (std::vector<std::string>{"zeta", "alpha", "mid", "beta", "isIOS",
                                                            "isEnglish", "lang", "ver"}));
}

TEST(RequestHelper, PhonesSendTheirKindAndTheAndroidDeviceId) {
    struct Case {
        std::string kind, language;
        std::string isIOS, isEnglish, devType, devKey;
    };
    // Only the Android row has a device id to send. The iOS row sends the text "null", as a
    // desktop does.
    std::vector<Case> cases = {
        {"android", "ja-JP", "false", "false", "android", "0123456789abcdef"},
        {"ios", "en-US", "true", "true", "ios", "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        GameSetup setup;
        // The kind and the language have to be in the setup before the game is made, because it
        // boots with them.
        setup.harness.platformKind = c.kind;
        setup.harness.language = c.language;
        GameOnServer game(setup);
        game.server.on("api/id.php", testsupport::text("ok"));
        bool answered = false;
        game.g().loadTxt(game.server.url("api/id.php"), Value::fn([&] { answered = true; }),
                         plat::Null{}, plat::Null{}, true);
        ASSERT_TRUE(game.pumpUntil([&] { return answered; }));
        auto r = game.server.last("api/id.php");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->queryValue("isIOS"), c.isIOS);
        EXPECT_EQ(r->queryValue("isEnglish"), c.isEnglish);
        EXPECT_EQ(r->formValue("devType"), c.devType);
        EXPECT_EQ(r->formValue("dev_key"), c.devKey);
        // The id stands between "_real_" and a space, as in "coin=7_real_null /ver=1.0.0"; with
        // the space in the search a longer id would not match.
        EXPECT_NE(r->formValue("userInfo")->find("_real_" + c.devKey + " "), std::string::npos);
    }
}

TEST(RequestHelper, FailuresReachOnlyTheFailureCallback) {
    GameOnServer game;
    game.server.on("api/broken.php", testsupport::htmlPage("<title>Error</title>", 500));
    // A second server is started just to get an address on which nothing listens once it has
    // stopped. The address is taken before the stop.
    GameServer gone;
    std::string refused = gone.url("api/x.php");
    gone.stop();

    struct Calls {
        int ok = 0, io = 0;
        std::string text;
    };
    // The callbacks hold references to these two, so they must live until the last pump below.
    Calls broken, dead;
    auto ok = [](Calls& c) { return Value::fn([&c] { ++c.ok; }); };
    auto io = [](Calls& c) {
        return Value::fn([&c](plat::Args a) {
            ++c.io;
            if (!a.empty()) c.text = a[0].toText();
        });
    };
    game.g().loadTxt(game.server.url("api/broken.php"), ok(broken), io(broken));
    game.g().loadTxt(refused, ok(dead), io(dead));
    // Without a failure callback a failure passes quietly.
    int unanswered = 0;
    game.g().loadTxt(refused, Value::fn([&] { ++unanswered; }));
    ASSERT_TRUE(game.pumpUntil([&] { return broken.io + dead.io == 2; }));
    // Nothing reports the end of the third request, so the test gives it twenty more rounds in
    // which a wrong call of its success callback would show.
    for (int i = 0; i < 20; ++i) {
        game.P().http().wait(2);
        game.h->frames(1);
    }
    EXPECT_EQ(broken.ok, 0);
    EXPECT_EQ(broken.io, 1);
    EXPECT_EQ(broken.text, "HTTP status 500");
    EXPECT_EQ(dead.ok, 0);
    EXPECT_EQ(dead.io, 1);
    // The text for a refused connection is not fixed here, only that there is one; an HTTP failure
    // has the exact text checked above.
    EXPECT_FALSE(dead.text.empty());
    EXPECT_EQ(unanswered, 0);
}

TEST(RequestHelper, TwoRequestsAnsweredOutOfOrder) {
    GameOnServer game;
    // Holds the first answer back until the second is in, so the order does not depend on the
    // speed of the machine.
    auto gate = std::make_shared<testsupport::Gate>();
    game.server.on("api/slow.php", testsupport::heldBack("slow", gate));
    game.server.on("api/fast.php", testsupport::text("fast"));
    std::vector<std::string> answers;
    auto record = Value::fn([&](plat::Args a) { answers.push_back(a[0].toText()); });
    game.g().loadTxt(game.server.url("api/slow.php"), record);
    game.g().loadTxt(game.server.url("api/fast.php"), record);
    ASSERT_TRUE(game.pumpUntil([&] { return answers.size() == 1; }));
    gate->open();
    ASSERT_TRUE(game.pumpUntil([&] { return answers.size() == 2; }));
    // The callbacks run in the order of the answers, not in that of the requests.
    EXPECT_EQ(answers, (std::vector<std::string>{"fast", "slow"}));
}

TEST(RequestHelper, LoadImgGivesAPictureOnceOrTheFailure) {
    GameOnServer game;
    // PNG loses nothing, so the colour, with its alpha in the top byte, must come back exactly.
    plat::BitmapData icon(4, 4, 0xFF00AA00);
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(plat::encodePictureAsPng(icon, png));
    game.server.on("icon.png",
                   testsupport::bytes(std::string(png.begin(), png.end()), "image/png"));
    std::vector<plat::DisplayRef> pictures;
    int failures = 0;
    game.g().loadImg(game.server.root() + "icon.png", Value::fn([&](plat::Args a) {
                         pictures.push_back(a[0].as<plat::DisplayObject>());
                     }),
                     Value::fn([&] { ++failures; }));
    // The server has no answer set for this picture. A wrong success would add an empty entry,
    // which the count of pictures below would show.
    game.g().loadImg(game.server.root() + "missing.png", Value::fn([&] { pictures.push_back({}); }),
                     Value::fn([&] { ++failures; }));
    ASSERT_TRUE(game.pumpUntil([&] { return pictures.size() + failures == 2; }));
    ASSERT_EQ(pictures.size(), 1u);
    auto bitmap = std::dynamic_pointer_cast<plat::Bitmap>(pictures[0]);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->bitmapData->width, 4);
    EXPECT_EQ(bitmap->bitmapData->at(1, 1), 0xFF00AA00u);
    EXPECT_EQ(failures, 1);
}

// ---------------------------------------------------------------- parsers

TEST(LineParsers, EqualsLinesTabLinesAndTheVersionField) {
    GameOnServer game;
    GameMain& g = game.g();
    // The empty line gives no key. "name" has no "=", so it becomes a key with an undefined value,
    // which has() can tell from a missing one. Spaces and a carriage return are kept as they are.
    auto map = g.getLineEqMap("key=1\nkey2=a=b\n\nname\n   \nkey=2\nwin=x\r\npad=QUI=\n");
    EXPECT_EQ(map->get("key").toText(), "2");  // a later line wins
    // All after the first "=" is the value: Base64 padding survives.
    EXPECT_EQ(map->get("key2").toText(), "a=b");
    EXPECT_EQ(map->get("pad").toText(), "QUI=");
    EXPECT_TRUE(map->has("name"));
    EXPECT_TRUE(map->get("name").isUndefined());
    EXPECT_TRUE(map->has("   "));  // a line of spaces is not empty
    EXPECT_EQ(map->get("win").toText(), "x\r");

    // Six lines and four rows: the empty line and the line of spaces go. "a", "b" and a closing
    // tab give three cells with the last one empty, and two tabs alone give three empty cells.
    auto rows = g.getLineTabArray("a\tb\t\n  \n\t\t\nc\r\n\nlast\tone\n");
    ASSERT_EQ(rows->size(), 4u);
    auto row = [&](std::size_t i) {
        std::vector<std::string> cells;
        for (const Value& v : rows->at(i).list()->items) cells.push_back(v.toText());
        return cells;
    };
    EXPECT_EQ(row(0), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(row(1), (std::vector<std::string>{"", "", ""}));  // a line of tabs stays
    EXPECT_EQ(row(2), (std::vector<std::string>{"c\r"}));
    EXPECT_EQ(row(3), (std::vector<std::string>{"last", "one"}));

    // The field is joined with "?" or, where the address already has a query, with "&". An
    // "app_ver" that is already there stays, even with another value.
    EXPECT_EQ(g.getAppVerUrl("https://s/p.php"), "https://s/p.php?app_ver=1.0.0");
    EXPECT_EQ(g.getAppVerUrl("https://s/p.php?a=1"), "https://s/p.php?a=1&app_ver=1.0.0");
    EXPECT_EQ(g.getAppVerUrl("https://s/p.php?app_ver=0.1"), "https://s/p.php?app_ver=0.1");
}

// ---------------------------------------------------------------- scramble codec

TEST(ScrambleCodec, RoundTripsLengthsPrefixAndDamagedInput) {
    GameOnServer game;
    GameMain& g = game.g();
    for (std::string t : {"", "0", "1790000000", "ぽむりん 123", "a=b&c", "with\nline"}) {
        std::string s = g.Encrypt(Value(t));
        EXPECT_EQ(g.Decrypt(s), t);
        // The size is checked for plain digits and for the empty text. Prefix and key take 26
        // bytes, and Base64 writes 4 characters for every 3 bytes begun: "1790000000" makes 36
        // bytes and so 48 characters.
        if (t.find_first_not_of("0123456789") == std::string::npos) {
            EXPECT_EQ(s.size(), 4 * ((26 + t.size() + 2) / 3)) << t;
        }
    }
    EXPECT_EQ(g.Decrypt(g.Encrypt(Value(0))), "0");
    // The number 0 travels as the text "0", so both forms must have the same length.
    EXPECT_EQ(g.Encrypt(Value(0)).size(), g.Encrypt(Value("0")).size());
    std::string empty = g.Encrypt(Value(""));
    // 26 bytes are eight groups of three and two bytes more: nine groups of four characters, the
    // last with a single "=". That is why position 34, next to the end, must not be one.
    EXPECT_EQ(empty.size(), 36u);
    EXPECT_EQ(empty.back(), '=');
    EXPECT_NE(empty[34], '=');
    // The key comes out wherever it stands.
    EXPECT_EQ(g.Decrypt(g.Encrypt(Value(std::string("x") + kKey + "y" + kKey))), "xy");

    // The prefix: 7 characters of the 61, never "0"; two scrambles of one value differ.
    std::set<char> seen;
    for (int i = 0; i < 400; ++i) {
        // Decoded from Base64 alone, because Decrypt would take off the very prefix and key that
        // are looked at here.
        std::string plain = services::base64Decode(g.Encrypt(Value("v")));
        ASSERT_EQ(plain.substr(7), std::string("v") + kKey);
        for (char c : plain.substr(0, 7)) seen.insert(c);
    }
    EXPECT_EQ(seen.count('0'), 0u);
    for (char c : seen) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
    // 400 rounds give 2800 characters. Drawn evenly from 61, they would leave out even one only
    // very rarely, so 55 leaves ample room for chance.
    EXPECT_GT(seen.size(), 55u);
    // Chance could make the two equal only if all 7 prefix characters agreed, which for an even
    // draw is 1 in 61 to the 7th power.
    EXPECT_NE(g.Encrypt(Value("same")), g.Encrypt(Value("same")));

    // Text that is not a scramble still reads as some text.
    EXPECT_EQ(g.Decrypt(services::base64Encode("abc")), "");
    EXPECT_EQ(g.Decrypt(""), "");
    // The results of these two calls are left open; they must merely return. The first is not
    // Base64, the second has bytes after the prefix that are not UTF-8.
    g.Decrypt("!!!\n@@");
    g.Decrypt(services::base64Encode("1234567\xFF\xFE"));
}

// ---------------------------------------------------------------- come-back notifications

class Notices : public ::testing::Test {
  protected:
    std::vector<plat::ScheduledNotice> scheduleFile() {
        // Read from the disk on every call, so the tests see what was really written. The file
        // belongs to this game's own data folder.
        return plat::ScheduleFileNotifications::readScheduleFile(
            game.P().dataPath("notifications.json"));
    }
    // GoogleTest makes a new fixture for every test, so each one boots its own game and starts
    // with its own store.
    GameOnServer game;
};

// Seconds after leaving, in the order of the notice ids: 10 minutes, 1, 3, 8 and 12 hours, then 1,
// 2, 3, 5, 7, 14, 20, 30, 60 and 100 days.
const std::vector<double> kNoticeSeconds = {600,     3600,    10800,   28800,   43200,
                                            86400,   172800,  259200,  432000,  604800,
                                            1209600, 1728000, 2592000, 5184000, 8640000};

TEST_F(Notices, LeavingSchedulesFifteenAndComingBackCancelsThem) {
    GameMain& g = game.g();
    g.saveLocal("isNotice", Value(true));
    // Not rounded, because the times below are compared to a millisecond.
    const double now = game.P().clock().epochMs() / 1000.0;
    g.initLocalNotification();
    auto notices = scheduleFile();
    ASSERT_EQ(notices.size(), 15u);
    for (std::size_t i = 0; i < notices.size(); ++i) {
        // The ids run from 1 to 15, one above the index.
        EXPECT_EQ(notices[i].id, int(i + 1));
        EXPECT_NEAR(notices[i].fireAtEpochSec, now + kNoticeSeconds[i], 0.001);
        EXPECT_EQ(notices[i].title, g._TITLE);
        EXPECT_EQ(notices[i].body, notices[i].message);
    }
    // Every fourth tells the collection, all alike; from the ninth on the bonus is capped.
    EXPECT_EQ(notices[3].body, notices[7].body);
    EXPECT_EQ(notices[7].body, notices[11].body);
    // A search backwards from position 0 can only match there, so the result 0 means that the text
    // starts with these words.
    EXPECT_EQ(notices[3].body.rfind("現在のぽむりん図鑑", 0), 0u);
    EXPECT_NE(notices[3].body.find("％ ("), std::string::npos);
    EXPECT_NE(notices[3].body.find("/10038)"), std::string::npos);
    // Index 11 is missing because the twelfth notice tells the collection; the others from the
    // ninth on have the same capped bonus and so the same text.
    for (int i : {9, 10, 12, 13, 14}) EXPECT_EQ(notices[i].body, notices[8].body);
    EXPECT_EQ(notices[0].body.rfind("ぽむりんが", 0), 0u);
    EXPECT_NE(notices[0].body.find("EXP稼ぎました！"), std::string::npos);
    // Without the doubling item no "x2" may appear; the next test has the item and looks for it.
    EXPECT_EQ(notices[0].body.find("x2"), std::string::npos);

    g.removeAllLocalNotification();
    EXPECT_TRUE(scheduleFile().empty());
}

TEST_F(Notices, TheDoublingItemMarksEveryExperienceMessage) {
    GameMain& g = game.g();
    g.saveLocal("isNotice", Value(true));
    // Stored before the notices are made, because their texts are built in initLocalNotification.
    g.saveLocal("item_resume", Value(1));
    g.initLocalNotification();
    auto notices = scheduleFile();
    ASSERT_EQ(notices.size(), 15u);
    for (std::size_t i = 0; i < notices.size(); ++i) {
        // The 4th, 8th and 12th tell the collection and carry no experience, so the item does not
        // change them.
        if ((i + 1) % 4 == 0) continue;
        EXPECT_NE(notices[i].body.find("x2EXP稼ぎました！"), std::string::npos) << notices[i].body;
    }
}

TEST_F(Notices, SwitchedOffOrWithoutPermissionNothingIsScheduled) {
    GameMain& g = game.g();
    g.saveLocal("isNotice", Value(true));
    g.initLocalNotification();
    ASSERT_EQ(scheduleFile().size(), 15u);

    // Switched off: leaving still cancels, and schedules nothing.
    g.saveLocal("isNotice", Value(false));
    g.initLocalNotification();
    EXPECT_TRUE(scheduleFile().empty());
    // The list is filled even though nothing is scheduled, so its size does not tell whether
    // notices are on.
    EXPECT_EQ(g._loginBonusArray->size(), 15u) << "the list is rebuilt all the same";

    // Without permission neither scheduling nor cancelling happens.
    g.saveLocal("isNotice", Value(true));
    g.initLocalNotification();
    auto& service = static_cast<plat::ScheduleFileNotifications&>(game.P().notifications());
    // Sets the answer the next request will get; the permission changes with requestPermission, so
    // both calls are needed.
    service.setPermissionAnswer(false);
    service.requestPermission();
    g.removeAllLocalNotification();
    // The fifteen notices were scheduled while there was permission. That they are still in the
    // file shows that the cancelling did not run.
    EXPECT_EQ(scheduleFile().size(), 15u);
    g.saveLocal("isNotice", Value(true));
    g.initLocalNotification();
    EXPECT_EQ(scheduleFile().size(), 15u);
}

TEST(NoticeTexts, EnglishMessagesAndTheDevelopersShortFirstDelay) {
    GameSetup setup;
    setup.harness.language = "en-US";
    setup.harness.platformKind = "android";
    setup.developerDevices = {"0123456789abcdef"};  // the stand-in's Android id
    GameOnServer game(setup);
    auto list = game.g().updateLoginBonusArray();
    ASSERT_EQ(list->size(), 15u);
    // A developer's device gets its first notice after 120 s, where the table above has 600.
    EXPECT_EQ(list->at(0)["time"].toNumber(), 120);
    std::string exp = list->at(1)["notice_msg"].toText();
    EXPECT_EQ(exp.rfind("Your auto tap earned ", 0), 0u);
    EXPECT_EQ(exp.substr(exp.size() - 4), "Exp!");
    std::string collection = list->at(3)["notice_msg"].toText();
    // The fourth entry, index 3, is the first that tells the collection, in English as in
    // Japanese.
    EXPECT_EQ(collection.rfind("Now your collection is ", 0), 0u);
    EXPECT_NE(collection.find(" percent ("), std::string::npos);
}

// ---------------------------------------------------------------- analytics and links

std::vector<nlohmann::json> eventLog(GameOnServer& game) {
    std::vector<nlohmann::json> out;
    std::ifstream in(game.P().dataPath("events.log"));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(Analytics, ScreenViewsAndEventsGoToTheEventLog) {
    GameOnServer game;
    GameMain& g = game.g();
    // The boot may have logged events of its own, so the new ones are found by counting on from
    // here.
    std::size_t before = eventLog(game).size();
    g.analiticsPage("Kyouka");
    g.analiticsEvent("rate_on", Value(g.getAnalitcsUID()));
    g.analiticsEvent("Boot", Value(4), Value("who"), 12);
    auto log = eventLog(game);
    ASSERT_EQ(log.size(), before + 3);
    const auto& page = log[before];
    EXPECT_EQ(page["type"], "screen");
    EXPECT_EQ(page["name"], "Kyouka");
    EXPECT_EQ(page["tracker"], g._ANALYTICS_ID);
    const auto& rate = log[before + 1];
    EXPECT_EQ(rate["category"], "rate_on");
    // The same text as the "devInfo" form field: uid, user name and model, joined by underscores.
    EXPECT_EQ(rate["action"], g._uid + "_" + g.loadLocal("userName").toText() + "_MODEL-none");
    // A label that was not given is left out of the entry altogether, while a missing value is
    // logged as 0.
    EXPECT_FALSE(rate.contains("label"));
    EXPECT_EQ(rate["value"], 0);
    const auto& boot = log[before + 2];
    EXPECT_EQ(boot["action"], "4");  // numbers travel as their text
    EXPECT_EQ(boot["label"], "who");
    EXPECT_EQ(boot["value"], 12);

    // Values past the 64-bit range are held at its ends, not cast.
    const std::int64_t top = std::numeric_limits<std::int64_t>::max();
    const std::int64_t bottom = std::numeric_limits<std::int64_t>::min();
    // 9223372036854775808.0 is 2 to the 63rd, one more than the largest 64-bit integer, and
    // casting it would be undefined in C++. It must already count as past the end. Within the
    // range the fraction is cut towards zero: -12.7 gives -12.
    const std::pair<double, std::int64_t> values[] = {
        {1e300, top}, {-1e300, bottom}, {9223372036854775808.0, top}, {-12.7, -12}};
    for (auto [value, logged] : values) g.analiticsEvent("Big", Value(1), Value(), value);
    log = eventLog(game);
    ASSERT_EQ(log.size(), before + 3 + std::size(values));
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(log[before + 3 + i]["value"].get<std::int64_t>(), values[i].second) << i;
}

TEST(OpeningAddresses, OnlyWebPagesAndMailAreOpened) {
    GameOnServer game;
    auto& opened = game.P().device().openedUrls;
    struct Case {
        std::string url;
        bool opens;
    };
    std::vector<Case> cases = {
        {"https://example.com/news?id=1", true},
        {"http://example.com", true},
        {"HTTPS://example.com/", true},
        {"mailto:help@example.com?subject=a%20b", true},
        {"javascript:alert(1)", false},
        {"JavaScript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"data:text/html,<b>x</b>", false},
        {"intent://scan/#Intent;end", false},
        {" https://example.com", false},
        {"https://example.com/\nrm -rf", false},
        {"https://", false},
        {"http:/example.com", false},
        {"//example.com", false},
        {"", false},
    };
    for (const auto& c : cases) {
        opened.clear();
        game.g().GetURL(c.url);
        // Checked twice, through the game and through the rule itself, so a GetURL that went round
        // isOpenableUrl would be noticed.
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
        EXPECT_EQ(plat::isOpenableUrl(c.url), c.opens) << c.url;
    }
}

TEST(OpeningAddresses, StoreAndRatingPagesPerPlatform) {
    {
        GameOnServer desktop;
        desktop.g().getURLRate();
        ASSERT_EQ(desktop.P().device().openedUrls.size(), 1u);
        // A desktop has no store, so rating opens a page on the game's own server.
        EXPECT_EQ(desktop.P().device().openedUrls[0],
                  desktop.server.domain() + "api/tweet.php?app=1&isEnglish=false");
    }
    GameSetup android;
    android.harness.platformKind = "android";
    GameOnServer phone(android);
    phone.g().getURLRate();
    ASSERT_EQ(phone.P().device().openedUrls.size(), 1u);
    const Settings& s = phone.g().settings;
    EXPECT_EQ(phone.P().device().openedUrls[0],
              s.storeAndroidUrl + "store/apps/details?id=air.quillmox.zephal.vez2.idle");
    // Asked for directly on the Android game: the address is made from the settings and does not
    // need an iOS device.
    EXPECT_EQ(phone.g().iosStoreUrl(),
              s.storeIosUrl + "/jp/app/" + s.storeIosSlug + "/id" + s.appleId + "&mt=8");
}

TEST(DeveloperPhones, MatchTheDeveloperListOnlyOnAPhone) {
    const std::string hex16 = "a1b2c3d4e5f60718";
    const std::string hex8 = "9f8e7d6c";
    const std::string serial = "AB12CD34EF_IMSI440101234567890";  // 30 characters
    const std::string hex21 = "0011223344556677_IMSI";
    {
        GameSetup desktopSetup;
        desktopSetup.developerDevices = {hex16};
        GameOnServer desktop(desktopSetup);
        // Written into the field, so that the id is on the list and only the kind of device can
        // turn the answer to false.
        desktop.g()._realID = hex16;
        EXPECT_FALSE(desktop.g().isMyPhone()) << "never on a desktop";
    }
    GameSetup setup;
    setup.harness.platformKind = "android";
    // The empty entry must match nothing. Taken as a beginning it would fit every id and make each
    // phone a developer's.
    setup.developerDevices = {hex16, hex8, serial, hex21, ""};
    GameOnServer phone(setup);
    struct Case {
        std::string id;
        bool developer;
    };
    // How much of an id counts depends on the entry. The 8-character entry matches an id that goes
    // on with zeros, and the 21-character one an id with one character more, but the 30-character
    // one must be equal. An id shorter than its entry does not match.
    std::vector<Case> cases = {
        {hex16, true},
        {hex16 + "ffff", true},  // longer ids match on their first 16
        {hex8 + "00000000", true},
        {serial, true},
        {serial + "1", false},  // the long form must match whole
        {hex21 + "x", true},
        {"a1b2c3d4e5f6071", false},  // one short
        {"0000000000000000", false},
        {"", false},
    };
    for (const auto& c : cases) {
        phone.g()._realID = c.id;
        EXPECT_EQ(phone.g().isMyPhone(), c.developer) << c.id;
    }
}

// ---------------------------------------------------------------- adverts

class Adverts {
  public:
    explicit Adverts(const std::string& mode) {
        GameSetup setup;
        setup.ads = mode;
        game = std::make_unique<GameOnServer>(setup);
        // The advert timings are seconds long; fewer, longer frames cover them sooner.
        game->P().loop().setFrameRate(10);
    }
    GameMain& g() { return game->g(); }
    plat::HouseAds& ads() { return static_cast<plat::HouseAds&>(game->P().ads()); }
    // Null when there is no banner, so the tests also use it to ask whether one exists.
    std::shared_ptr<plat::BannerAd> banner() {
        return std::dynamic_pointer_cast<plat::BannerAd>(g().adView);
    }
    std::shared_ptr<plat::RewardedVideoAd> video() {
        return std::dynamic_pointer_cast<plat::RewardedVideoAd>(g().rewardedVideoAd);
    }
    void advance(double ms) { game->h->advance(ms); }
    void request() {
        // The callbacks count into this object, so it must stay in place while a video is pending.
        g().showRewardVideoAdMob(Value::fn([this] { ++rewards; }), Value::fn([this] { ++fails; }));
    }
    void closeVideo() {
        auto close = ads().videoCloseButton();
        ASSERT_TRUE(close);
        auto b = close->getBounds(nullptr);
        // Taps the middle of the button: with its corner at 10, 20 and a size of 100 by 40 that is
        // 60, 40.
        game->h->tap(b.x + b.w / 2, b.y + b.h / 2);
    }
    bool loaderShowing() { return g().root2 && g().root2->get("_MC_Loader").isObject(); }

    std::unique_ptr<GameOnServer> game;
    // How often each callback ran. Counts and not flags, because a video must not pay twice.
    int rewards = 0, fails = 0;
};

TEST(AdvertGlue, AVideoThatIsReadyPlaysAtOnceAndPaysOnce) {
    Adverts a("");
    ASSERT_TRUE(a.banner());
    EXPECT_TRUE(a.banner()->visible());
    // The first load starts by itself soon after the boot; the extra 100 ms let it finish.
    a.advance(plat::HouseAds::kLoadMs + 100);
    ASSERT_TRUE(a.video() && a.video()->loaded());
    EXPECT_FALSE(a.g()._isVideoLoading);

    a.game->h->frames(1);
    a.game->h->screenshot("advert-banner");
    a.request();
    ASSERT_TRUE(a.ads().videoOverlay());
    EXPECT_TRUE(a.banner()->visible()) << "a video that was ready leaves the banner";
    a.game->h->frames(1);
    a.game->h->screenshot("advert-video");
    a.advance(600);
    EXPECT_FALSE(a.loaderShowing()) << "the loader ends 500 ms after the show";
    // The last child is drawn on top, so nothing may cover the video.
    EXPECT_EQ(a.game->h->stage().getChildAt(a.game->h->stage().numChildren() - 1),
              a.ads().videoOverlay());

    a.advance(plat::HouseAds::kVideoSeconds * 1000 + 100);
    // The reward comes when the video has run to its end, while its overlay still waits to be
    // closed.
    EXPECT_EQ(a.rewards, 1);
    EXPECT_EQ(a.fails, 0);
    // Both callbacks are dropped after the payment, so closing this video or loading the next
    // cannot pay again.
    EXPECT_TRUE(a.g()._callBack_video_OK.isNullish());
    EXPECT_TRUE(a.g()._callBack_video_NG.isNullish());

    a.closeVideo();
    a.advance(100);
    EXPECT_FALSE(a.ads().videoOverlay());
    EXPECT_TRUE(a.g()._isVideoLoading) << "the next video starts loading when one closes";
    a.advance(plat::HouseAds::kLoadMs + 100);
    EXPECT_TRUE(a.video()->loaded());
    EXPECT_EQ(a.rewards, 1);
}

TEST(AdvertGlue, AVideoAskedForWhileLoadingShowsWhenLoadedAndHidesTheBanner) {
    Adverts a("");
    a.advance(20);  // the service reports ready and the first load starts
    ASSERT_TRUE(a.g()._isVideoLoading);
    // Two requests during one load: one load, one show.
    a.request();
    a.request();
    // The wish to show is only remembered while the load runs. It is cleared when the video
    // starts, so the second request does not bring a second show.
    EXPECT_TRUE(a.g()._isShowRewardVideo);
    EXPECT_FALSE(a.ads().videoOverlay());
    a.advance(plat::HouseAds::kLoadMs + 50);
    ASSERT_TRUE(a.ads().videoOverlay());
    EXPECT_FALSE(a.g()._isShowRewardVideo);
    // Unlike a video that was ready, one that had to be waited for hides the banner until it
    // closes.
    EXPECT_FALSE(a.banner()->visible());
    a.advance(350);
    EXPECT_FALSE(a.loaderShowing()) << "the loader ends 300 ms after the video starts";
    a.advance(plat::HouseAds::kVideoSeconds * 1000 + 100);
    EXPECT_EQ(a.rewards, 1);
    a.closeVideo();
    a.advance(100);
    EXPECT_TRUE(a.banner()->visible()) << "the banner comes back when the video closes";
}

TEST(AdvertGlue, AVideoClosedEarlyPaysNothing) {
    Adverts a("");
    a.advance(plat::HouseAds::kLoadMs + 100);
    a.request();
    a.advance(1500);
    a.closeVideo();
    // Runs for the full length of the video after the close, so a reward from a timer left running
    // would show.
    a.advance(plat::HouseAds::kVideoSeconds * 1000);
    EXPECT_EQ(a.rewards, 0);
    // Closing early is not a failure of the service, so the failure callback stays silent too.
    EXPECT_EQ(a.fails, 0);
}

TEST(AdvertGlue, EachFailureOfTheServiceEndsInTheFailureHandling) {
    {
        SCOPED_TRACE("the load fails");
        Adverts a("fail-load");
        a.advance(plat::HouseAds::kFailMs + 100);  // the first load, at boot, failed quietly
        EXPECT_FALSE(a.g()._isVideoLoading);
        // After a failed load nothing is ready and nothing is loading, so a request has to start a
        // new load itself.
        a.request();
        EXPECT_TRUE(a.g()._isVideoLoading);
        a.advance(plat::HouseAds::kFailMs + 100);
        EXPECT_EQ(a.fails, 1);
        EXPECT_EQ(a.rewards, 0);
        EXPECT_TRUE(a.g()._callBack_video_NG.isNullish());
        EXPECT_FALSE(a.ads().videoOverlay());
    }
    {
        SCOPED_TRACE("the show fails");
        Adverts a("fail-show");
        // In this mode the load succeeds, and the error comes only when the video is to be shown.
        a.advance(plat::HouseAds::kLoadMs + 100);
        a.request();
        a.advance(100);
        EXPECT_EQ(a.fails, 1);
        EXPECT_EQ(a.rewards, 0);
        EXPECT_FALSE(a.ads().videoOverlay());
    }
    {
        SCOPED_TRACE("the network never answers");
        Adverts a("silent");
        a.request();
        EXPECT_TRUE(a.loaderShowing());
        a.advance(5100);  // the loader's wait off a phone
        EXPECT_FALSE(a.loaderShowing());
        EXPECT_EQ(a.rewards, 0);
        EXPECT_TRUE(a.g()._callBack_video_NG.isNullish()) << "the failure handling ran";
    }
    {
        SCOPED_TRACE("no advertising on this device");
        Adverts a("none");
        EXPECT_FALSE(a.banner());
        EXPECT_FALSE(a.video());
        a.g().showFooterBanner();
        a.g().hideBanner();
        EXPECT_FALSE(a.banner());
        a.request();
        a.advance(5100);
        EXPECT_FALSE(a.loaderShowing());
        // Without an advert service neither callback runs, so a caller hears nothing; the loader
        // alone ends after its wait.
        EXPECT_EQ(a.rewards + a.fails, 0);
    }
}

TEST(AdvertGlue, AnErrorWithoutAFailureCallbackOnlyEndsTheLoadAndHideMakesTheBanner) {
    Adverts a("fail-load");
    a.advance(20);
    ASSERT_TRUE(a.g()._isVideoLoading);
    a.advance(plat::HouseAds::kFailMs + 100);
    EXPECT_FALSE(a.g()._isVideoLoading);
    // The load that failed was the one from the boot, which nobody had asked for, so there is no
    // callback to run.
    EXPECT_EQ(a.fails, 0);

    // With the banner gone, hideBanner has to make a new one, and that one must start out hidden.
    a.g().adView = nullptr;
    a.g().hideBanner();
    ASSERT_TRUE(a.banner());
    EXPECT_FALSE(a.banner()->visible());
    a.g().showLargeBanner(true, true, 3, true);  // shows nothing, changes nothing
    EXPECT_FALSE(a.banner()->visible());
}

}  // namespace
