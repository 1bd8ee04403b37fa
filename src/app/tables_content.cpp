// The wording of the data tables: skill labels, rare characters, party names and the words of
// default player names. Counts and forms are fixed by the game's rules (see tests/tables_test).

#include "app/GameMain.h"

namespace {

// Supplies the fixed wording and row tables of the game from constant arrays held here. A Japanese
// and an English text sit together in one entry, so a single index picks the same character in
// both languages. rareCharaRows turns a range of numbers into records, skillNameRows does so for a
// fixed set of labels, and joinLists chains such lists into one. partyCharaName composes a name
// from two short arrays instead of reading a full list. No state changes here: lists and word
// vectors are built afresh on each call, while the gacha table is built once and shared.
struct Names {
    const char* ja;
    // In the party looks this text ends with a space, because partyCharaName joins look and kind
    // with nothing between them. Without it "Tiny " and "Pomrin" would run together; the Japanese
    // parts are written without a gap and need none.
    const char* en;
};

// The eighteen rare characters, in number order.
constexpr Names kRareNames[18] = {{"ゴールドぽむりん", "Gold Pomrin"},
                                  {"シルバーぽむりん", "Silver Pomrin"},
                                  {"ルビーねこ", "Ruby Cat"},
                                  {"サファイアうさぎ", "Sapphire Bunny"},
                                  {"エメラルドがえる", "Emerald Frog"},
                                  {"トパーズひよこ", "Topaz Chick"},
                                  {"にじいろドラゴン", "Rainbow Dragon"},
                                  {"ほしくずペンギン", "Stardust Penguin"},
                                  {"おうごんロボ", "Golden Robo"},
                                  {"あかつきのきし", "Dawn Knight"},
                                  {"よいやみのまじょ", "Dusk Witch"},
                                  {"こおりのせいれい", "Ice Spirit"},
                                  {"ほのおのせいれい", "Flame Spirit"},
                                  {"かぜのせいれい", "Wind Spirit"},
                                  {"ひかりのせいれい", "Light Spirit"},
                                  {"つきよのうさぎ", "Moonlit Bunny"},
                                  {"でんせつのゆうしゃ", "Legend Hero"},
                                  {"ぽむりんキング", "Pomrin King"}};

// Party names are made from a look and a kind: ten looks of each of eight kinds.
constexpr Names kPartyLooks[10] = {{"ちび", "Tiny "},        {"もふもふ", "Fluffy "},
                                   {"げんき", "Lively "},    {"ねぼすけ", "Sleepy "},
                                   {"きらきら", "Sparkly "}, {"くいしんぼ", "Hungry "},
                                   {"のんびり", "Mellow "},  {"はりきり", "Eager "},
                                   {"ふしぎ", "Mystic "},    {"ゆうかん", "Brave "}};
// The position here is the tens part of a party row and the position in kPartyLooks the units
// part. Reordering either array therefore renames many characters at once: swapping the first two
// kinds would exchange the kinds of rows 0 to 9 and 10 to 19.
constexpr Names kPartyKinds[8] = {
    {"ぽむりん", "Pomrin"}, {"にゃんこ", "Kitty"}, {"わんこ", "Puppy"}, {"うさぎ", "Bunny"},
    {"ひよこ", "Chick"},    {"ロボ", "Robo"},      {"おばけ", "Ghost"}, {"ドラゴン", "Dragon"}};

}  // namespace

// The records carry no number of their own, so a label is known only by its place in the list. A
// new label in the middle would shift all those after it.
plat::ListRef GameMain::skillNameRows() {
    static const char* const labels[14] = {
        "ぽむりんボム", "攻撃力アップ",     "ホーミング弾", "経験値ラッシュ", "速度アップ",
        "自動タップ",   "体当たり",         "地雷設置",     "反射攻撃",       "スリーセブン",
        "百鬼夜行",     "四分の一ダメージ", "報酬増加",     "時間延長"};
    auto rows = plat::list();
    // A new record is made for each label on every call, so a caller may add to its list without
    // touching the one another caller got.
    for (const char* label : labels) rows->push(plat::record({{"name", label}}));
    return rows;
}

// Both ends of the range are included, and firstNo above lastNo gives an empty list. The numbers
// must stay within 1 to 18, since no - 1 indexes kRareNames without a check. Number 12, for
// example, gives key "r12", the name "Ice Spirit", frame 93, baseRate 1 and rare2 8.
plat::ListRef GameMain::rareCharaRows(int firstNo, int lastNo) {
    // Indexed by pos, as is kRare2, so both arrays need nine entries in the same order. The fields
    // "key" and "baseRate" are also the ones getTotalWeponPow reads from the rows of its lists.
    static constexpr double kBaseRate[9] = {0.5, 0.5, 1, 1, 2, 2, 10, 10, 10};
    static constexpr int kRare2[9] = {7, 7, 8, 8, 9, 9, 10, 10, 10};
    auto rows = plat::list();
    for (int no = firstNo; no <= lastNo; ++no) {
        // Frames do not simply follow the numbers: 1 to 9 give 81 to 89, 10 to 16 give 91 to 97,
        // and the last two are crossed, with 17 on 99 and 18 on 98. Frame 90 is left out, so one
        // offset for all numbers would show wrong pictures.
        int frame = no <= 9 ? 80 + no : no <= 16 ? 81 + no : no == 17 ? 99 : 98;
        // The rates repeat after nine characters: numbers 1 and 10 both give 0 and share the rate
        // 0.5, while 9 and 18 both give 8 and share the rate 10.
        int pos = (no - 1) % 9;
        rows->push(plat::record({{"no", no},
                                 {"key", "r" + std::to_string(no)},
                                 {"name", kRareNames[no - 1].ja},
                                 {"en", kRareNames[no - 1].en},
                                 {"frame", frame},
                                 {"nowAtk", 1},
                                 {"baseRate", kBaseRate[pos]},
                                 {"rare2", kRare2[pos]}}));
    }
    return rows;
}

// Rows come out in the order of the arguments and, within each list, in that list's own order.
// Duplicates are kept, the source lists stay as they were, and no arguments give an empty list.
// Each list is dereferenced unchecked, so none may be null.
plat::ListRef GameMain::joinLists(std::initializer_list<plat::ListRef> lists) {
    auto joined = plat::list();
    for (const auto& l : lists)
        for (const auto& row : l->items) joined->push(row);
    return joined;
}

// The name of party character `row` (0 to 78) in Japanese or English.
std::string GameMain::partyCharaName(int row, bool english) {
    // The units of the row choose the look and the tens the kind: row 23 gives look 3 and kind 2,
    // "Sleepy Puppy", and row 78 gives "Mystic Dragon". The row is not checked; 80 or more would
    // index past the end of kPartyKinds.
    const Names& look = kPartyLooks[row % 10];
    const Names& kind = kPartyKinds[row / 10];
    return english ? std::string(look.en) + kind.en : std::string(look.ja) + kind.ja;
}

// Returned by value, so a caller may shuffle or trim its copy freely. Each call builds all the
// strings again, which makes it worth keeping the result when picking several words. No entry
// contains a space; compounds are written as one word, as in "TapMaster".
std::vector<std::string> GameMain::keywordsEn() {
    return {"Pomrin",     "Tapper",     "Blaster",    "Comet",        "Nebula",     "Pixel",
            "Sprout",     "Muffin",     "Rocket",     "Thunder",      "Bubble",     "Marble",
            "Pancake",    "Meteor",     "Waffle",     "Galaxy",       "Cookie",     "Dragon",
            "Phoenix",    "Biscuit",    "Pudding",    "Sparkle",      "Whisker",    "Noodle",
            "Pebble",     "Cinnamon",   "Maple",      "Clover",       "Pepper",     "Ginger",
            "Shadow",     "Breeze",     "Blizzard",   "Tornado",      "Volcano",    "Glacier",
            "Harbor",     "Lantern",    "Compass",    "Anchor",       "Captain",    "Pirate",
            "Wizard",     "Knight",     "Ranger",     "Samurai",      "Ninja",      "Hunter",
            "Voyager",    "Pilot",      "Cosmo",      "Orbit",        "Quasar",     "Pulsar",
            "Aurora",     "Eclipse",    "Zenith",     "Horizon",      "Summit",     "Canyon",
            "Meadow",     "Willow",     "Cedar",      "Birch",        "Acorn",      "Chestnut",
            "Hazel",      "Juniper",    "Lotus",      "Tulip",        "Daisy",      "Poppy",
            "Jasmine",    "Mango",      "Papaya",     "Kiwi",         "Lemon",      "Cherry",
            "Plum",       "Berry",      "Melon",      "Peach",        "Apricot",    "Coconut",
            "Caramel",    "Toffee",     "Truffle",    "Sorbet",       "Gelato",     "Macaron",
            "Fox",        "Otter",      "Badger",     "Falcon",       "Raven",      "Sparrow",
            "Panda",      "Koala",      "Penguin",    "Dolphin",      "Walrus",     "Hamster",
            "Hedgehog",   "Squirrel",   "Raccoon",    "Lynx",         "TapMaster",  "StarCatcher",
            "MoonWalker", "SunChaser",  "CloudRider", "StormBringer", "BraveHeart", "LuckyStar",
            "HappyPaw",   "SilverWing", "GoldenTail", "IronFist",     "SwiftArrow", "NightOwl",
            "FireFly",    "SnowFlake",  "RainDrop",   "WildCard",     "TopSpin",    "HighScore",
            "ComboKing",  "MegaTapper"};
}

// This list is independent of the English one: the same index does not give a translation, as the
// second entries, "タップ" and "Tapper", already show. The same word may stand in two scripts, such
// as "さくら" and "桜", and these count as different strings.
std::vector<std::string> GameMain::keywordsJp() {
    return {"ぽむりん",
            "タップ",
            "すいせい",
            "ながれぼし",
            "ほしぞら",
            "おつきさま",
            "たいよう",
            "にじいろ",
            "そよかぜ",
            "こがらし",
            "はるかぜ",
            "なつぞら",
            "あきばれ",
            "ふゆげしき",
            "さくら",
            "ひまわり",
            "もみじ",
            "ゆきだるま",
            "おにぎり",
            "たまごやき",
            "みたらし",
            "だんご",
            "どらやき",
            "たいやき",
            "おもち",
            "せんべい",
            "まんじゅう",
            "ようかん",
            "プリン",
            "ドーナツ",
            "クッキー",
            "マカロン",
            "ワッフル",
            "パンケーキ",
            "ショコラ",
            "キャラメル",
            "いちご",
            "みかん",
            "りんご",
            "ぶどう",
            "もも",
            "メロン",
            "ねこ",
            "いぬ",
            "うさぎ",
            "くま",
            "きつね",
            "たぬき",
            "ぱんだ",
            "ぺんぎん",
            "ひよこ",
            "かえる",
            "りす",
            "はむすたー",
            "ゆうしゃ",
            "まほうつかい",
            "きし",
            "にんじゃ",
            "さむらい",
            "かいぞく",
            "たんけんか",
            "ぼうけんしゃ",
            "けんじゃ",
            "せんし",
            "かりうど",
            "ぎんゆうしじん",
            "しゅりけん",
            "つるぎ",
            "たて",
            "まほうのつえ",
            "ほうき",
            "ランプ",
            "コンパス",
            "ちず",
            "たからばこ",
            "かぎ",
            "ほうせき",
            "おうかん",
            "星",
            "月",
            "空",
            "海",
            "山",
            "川",
            "森",
            "花",
            "風",
            "雪",
            "雷",
            "炎",
            "光",
            "夢",
            "虹",
            "雲",
            "桜",
            "猫",
            "流星群",
            "銀河鉄道",
            "春一番",
            "夏祭り",
            "秋桜",
            "冬将軍",
            "月見団子",
            "花より団子",
            "一番星",
            "宵の明星",
            "朝焼け",
            "夕焼け小焼け",
            "タップ名人",
            "連打の達人",
            "ぽむりん隊長",
            "図鑑マスター",
            "スキル使い",
            "ボスキラー",
            "コンボ王",
            "ハイスコア",
            "ラッキー",
            "ミラクル",
            "スーパースター",
            "ファイター",
            "ドリーマー",
            "チャレンジャー",
            "ルーキー",
            "ベテラン",
            "エース",
            "チャンピオン",
            "のんびりや",
            "はやおき",
            "ねぼすけ",
            "くいしんぼう",
            "がんばりや",
            "あわてんぼう",
            "ひとりたび",
            "まいごのこねこ",
            "ちいさなきょじん",
            "ほしをみるひと",
            "ゆめみるぽむりん",
            "あしたのゆうしゃ",
            "てるてるぼうず",
            "かざぐるま",
            "しゃぼんだま",
            "おりがみ",
            "けんだま",
            "こいのぼり"};
}

// Returns a reference to the one shared table, so callers neither copy nor change it, and the
// reference stays good until the program's static objects are destroyed.
const std::vector<GameMain::GachaKyaraRow>& GameMain::gachaKyaraTable() {
    // Filled on the first call and kept from then on. The included text lands inside this brace
    // list, so it may hold only row initialisers separated by commas, not statements or
    // declarations.
    static const std::vector<GachaKyaraRow> rows = {
#include "app/gacha_kyara_table.inc"
    };
    return rows;
}
