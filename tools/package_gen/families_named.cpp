// The four named families: the Zephal adventurers, their beasts and their spirits, and the Dadi
// townsfolk. They are larger than the mascot families, so their part lists are longer.

#include "family.h"
#include "shared_parts.h"

namespace package_gen {
namespace {

using CS = plat::package_format::CardShape;

// Builds a Family from positional values. File and class name are both strings, and the frame
// count and seed both whole numbers, so the compiler does not notice a swap: in 1590, 30011 the
// first is the count. A braced card follows the field order of Card: shape, width, height, radius,
// fill, stroke, stroke width. The text size is no argument and stays at the default of 26.
Family named(std::string file, std::string cls, int frames, std::uint32_t seed, Card card,
             std::uint32_t text, std::vector<std::string> templates, Parts parts) {
    Family f;
    f.fileName = std::move(file);
    f.className = std::move(cls);
    f.frames = frames;
    // The seed starts the family's own number sequence, so drawing more frames for one family does
    // not shift the numbers another one gets. A new seed redraws the whole family.
    f.seed = seed;
    f.card = card;
    f.textColor = text;
    f.templates = std::move(templates);
    // Shared lists are added only under names the family has not used, so the beasts keep their
    // own "e" and "m" while the adventurers receive the shared ones. There is no shared "o": a
    // family whose templates contain "{o<}" has to bring that list itself, or composing it throws.
    f.parts = withShared(std::move(parts));
    return f;
}

}  // namespace

// Each slot in a template needs a list of that name, given here or shared. An entry's share of its
// list is its chance: the adventurers' "legs" has 7 shapes and 2 blanks, so the line is missing in
// about 2 of 9 fills. Repeated pairs, such as the two empty ones in the townsfolk's "a", raise a
// chance in the same way. The lists must offer enough combinations for the frame count. Adding,
// removing or reordering entries changes the generated texts even under the same seed.
std::vector<Family> namedFamilies() {
    std::vector<Family> fs;

    // Zephal adventurers: heroes with hair or helmets, a weapon in hand and a battle cry.
    fs.push_back(named(
        "MC_zephal", "MC_chara_zephal", 1590, 30011,
        {CS::RoundRect, 260, 220, 20, 0xE8F0FF, 0x4868B8, 4}, 0x142A5A,
        {"{say}\n{hair}\n{o<}{c<}{e<}{m}{e>}{c>}{o>}{hand}\n{body}\n{legs}",
         "{hair}\n{o<}{c<}{e<}{m}{e>}{c>}{o>}{hand}\n{body}\n{legs}\n{title}",
         "{say}\n{hair}\n{o<}{e<}{m}{e>}{o>}\n{shield}{body}{hand}\n{legs}"},
        {{"hair",
          {"ﾉﾉﾉ", "从", "彡彡", "ミ彡", "∧∧∧", "巛", "ｗｗｗ", "┏┻┓", "／￣＼", "ψ", "Ｗ", "ﾍ^ﾍ",
           "▲", "＊ﾉﾉ", "〃〃", "ﾊﾊﾊ"}},
         {"o",
          pairs(
              {{"（", "）"}, {"(", ")"}, {"［", "］"}, {"从", "从"}, {"｛", "｝"}, {"【", "】"}})},
         {"hand",
          {"†", "ﾉ†", "ﾉ⌒☆", "━☆", "⊃━◇", "ﾆ＝◇", "ﾉ―∈", "ﾉ♪", "ﾉ◎", "⊃ψ", "ﾉ▲", "☆彡", "ﾉ⊿", "⊃＝",
           "ﾉ＝＝", ""}},
         {"shield", {"［◇］", "【＋】", "(◎)", "［†］", "〔◆〕", "〈★〉"}},
         {"body",
          {"（ ◆ ）", "／|†|＼", "（ ＋ ）", "ﾉ|☆|ゝ", "［ ◇ ］", "（ ＝ ）", "／| ♪ |＼",
           "（ ★ ）", "｜ ◎ ｜", "（ 〒 ）"}},
         {"legs", opt({"ﾉﾉ ゝゝ", "ＬＬ", "」」", "∥", "┛┗", "〃〃", "〉〈"}, 2)},
         {"title",
          opt({"〜ゆうしゃ〜", "〜けんし〜", "〜まほうつかい〜", "〜ぬすっと〜", "〜きし〜",
               "〜かりうど〜", "〜そうりょ〜", "〜ぎんゆうしじん〜", "〜Hero〜", "〜Ranger〜"},
              2)},
         {"say",
          say({"いくぞ！", "Let's go!", "まかせろ", "ぼうけんだ", "たからばこ！", "レベルアップ",
               "つよくなる", "Charge!", "まものめ！", "なかまになる？", "ひっさつ！", "まだまだ！",
               "Victory!", "たびはつづく", "ゼファルへ", "いざ、しゅつじん"},
              6)}}));

    // Zephal beasts: dragons, griffins and other creatures of the same world.
    fs.push_back(named(
        "MC_zephal_chara2", "MC_chara2", 258, 30023,
        {CS::RoundRect, 260, 220, 44, 0xFFF0E0, 0xC86830, 4}, 0x5A2000,
        {"{horn}\n{wing<}{o<}{e<}{m}{e>}{o>}{wing>}\n{body}\n{tail}",
         "{say}\n{horn}\n{o<}{e<}{m}{e>}{o>}\n{wing<}{body}{wing>}"},
        {{"horn", {"∨　∨", "Ｙ　Ｙ", "ψ　ψ", "▲　▲", "∧　∧", "ﾍ　ﾍ", "♦　♦"}},
         {"wing",
          pairs({{"ヘ(", ")ヘ"}, {"≪", "≫"}, {"ﾍ", "ﾍ"}, {"〈", "〉"}, {"彡", "ミ"}, {"", ""}})},
         {"o", pairs({{"（", "）"}, {"(", ")"}, {"｛", "｝"}})},
         {"e", pairs({{"◎", "◎"},
                      {"●", "●"},
                      {"｀", "´"},
                      {"▼", "▼"},
                      {"ﾟ", "ﾟ"},
                      {"◉", "◉"},
                      {"・", "・"},
                      {"＞", "＜"}})},
         {"m", {"Д", "皿", "▽", "∀", "ω", "ｗ", "ロ", "◇"}},
         {"body", {"（　　　）", "（ ◆ ）", "（ ＃ ）", "／　　＼", "（ 炎 ）"}},
         {"tail", opt({"〜〜ζ", "〜ξ", "ﾐ彡", "〜∞", "〜＞"}, 1)},
         {"say", say({"ガオー！", "Roar!", "ほのおだ", "そらをとぶ", "なかまだよ", "グルル",
                      "Fly high!", "たまごからうまれた"},
                     3)}}));

    // Zephal spirits: elemental sprites of fire, water, wind and light.
    fs.push_back(named("MC_zephal_chara3", "MC_zephal_chara_3", 231, 30037,
                       {CS::Ellipse, 260, 220, 0, 0xF0FFF8, 0x40B888, 4}, 0x0A4A30,
                       {"{aura}\n" + kFace + "\n{base}", "{say}\n{aura}\n" + kFace + "\n{base}"},
                       {{"aura",
                         {"*･ﾟﾟ･*", "☆彡", "〜炎〜", "〜水〜", "〜風〜", "〜光〜", "ﾟ+.ﾟ", "◇◆◇",
                          "〜雷〜", "〜氷〜"}},
                        {"o", pairs({{"（", "）"}, {"(", ")"}, {"｛", "｝"}, {"〔", "〕"}})},
                        {"a", pairs({{"", ""}, {"ﾟ", "ﾟ"}, {"*", "*"}, {"〜", "〜"}, {"+", "+"}})},
                        {"base", opt({"〜〜〜", "ﾟ･*:.", "◇", "∴", "ゆらり", "☆"}, 1)},
                        {"say", say({"まもるよ", "Shine!", "ちからをかして", "せいれいだよ",
                                     "ゆらゆら", "ひかりあれ", "Blessing!", "こだま"},
                                    3)}}));

    // Dadi townsfolk: everyday people with a word for everyone; the room lists use them as avatars.
    fs.push_back(named(
        "DO_dadi", "MC_chara_mona", 831, 30041,
        {CS::RoundRect, 260, 220, 26, 0xFFF8EC, 0xB89868, 3}, 0x2A2018,
        {"{say}\n{top}\n{a<}{o<}{c<}{e<}{m}{e>}{c>}{o>}{a>}\n{body}",
         "{top}\n{a<}{o<}{c<}{e<}{m}{e>}{c>}{o>}{a>}\n{body}\n{say}",
         "{say}\n{a<}{o<}{c<}{e<}{m}{e>}{c>}{o>}{a>}\n{body}\n{legs}"},
        {{"top", {"∧＿∧", "∩＿∩", "ﾉﾉﾉ", "从", "／￣＼", "┏━┓", "∧∧", "〃", "ﾊ", "（￣）"}},
         {"o", pairs({{"（", "）"}, {"(", ")"}, {"（", ")"}})},
         {"a",
          pairs(
              {{"", ""}, {"", ""}, {"ヽ", "ノ"}, {"", "ﾉ"}, {"σ", ""}, {"⊂", "⊃"}, {"ｏ", "ｏ"}})},
         {"body",
          {"（　　　　）", "（ つ　と ）", "／　　　＼", "｜　　　｜", "（ ＿＿＿ ）",
           "ｏ（　　）ｏ", "（ ⊃ ⊂ ）", "／|　|＼"}},
         {"legs", opt({"∪∪", "ＪＬ", "〃〃", "ﾉﾉ ゝゝ"}, 1)},
         {"say",
          say({"おはよう",       "Hi there!",    "いいてんきだね", "おつかれさま", "ありがとう",
               "なるほど",       "それな",       "Good job!",      "まじで？",     "ごはんいこう",
               "ちょっとまって", "いってきます", "See you!",       "よろしくー",   "おめでとう",
               "がんばって",     "ふーん",       "Thanks!",        "しらんけど",   "またね"},
              0)}}));

    return fs;
}

// The order counts beyond loading: families are composed in this sequence against one set of used
// texts, so the earlier family keeps a text that two could produce. A family added at the end
// leaves the frames before it as they were, while one put in front can alter later ones.
std::vector<Family> allFamilies() {
    auto all = mascotFamilies();
    // The temporary vector lives until the loop ends, and the non-const reference allows its
    // families to be moved out instead of copied.
    for (auto& f : namedFamilies()) all.push_back(std::move(f));
    return all;
}

}  // namespace package_gen
