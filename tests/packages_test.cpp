// The character packages: their files, the loader, the global frame numbering and the pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/GameMain.h"
#include "harness/harness.h"
#include "package_writer.h"
#include "platform/library.h"
#include "platform/packages/character_package.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// The check is a non-fatal one because a fatal assertion cannot stand in a function that returns a
// value. On a failed read the test is marked failed and the caller goes on with whatever bytes
// came back.
plat::Bytes readAsset(plat::Platform& p, const std::string& file) {
    plat::Bytes bytes;
    std::string error;
    EXPECT_TRUE(plat::readFileBytes(p.assetPath("packages/" + file), bytes, error)) << error;
    return bytes;
}

// Whether the renderer draws pictures yet (the headless stand-in gives empty pixels).
bool rendererCaptures(plat::Platform& p) {
    // A small filled square is captured as a probe. No result, or one of zero width, counts as
    // unable to draw, and the tests that measure pixels then skip themselves instead of failing.
    plat::Shape probe;
    probe.beginFill(0xFF0000);
    probe.drawRect(0, 0, 4, 4);
    auto px = p.renderer().capture(probe);
    return px && px->width > 0;
}

// The message of the LoadError that `fn` throws, or "" when it throws none.
template <class F>
std::string loadErrorOf(F&& fn) {
    // Only LoadError is caught; an exception of another type passes through and fails the test on
    // its own. Callers compare or search the returned text, so the empty string for "nothing
    // thrown" fails them too.
    try {
        fn();
    } catch (const plat::LoadError& e) {
        return e.what();
    }
    return "";
}

// One booted game serves the whole suite, built before its first test and deleted after its last.
// Whatever a test changes on it stays for the next one, so a test that edits the linkage map or
// adds to the stage has to undo that itself.
class Packages : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { h = new test::Harness(); }
    static void TearDownTestSuite() { delete h, h = nullptr; }
    GameMain& game() { return h->game(); }
    static test::Harness* h;
};
test::Harness* Packages::h = nullptr;

TEST(PackageFiles, EqualAFreshGenerationAndAStableDigest) {
    auto files = package_gen::generateAll();
    ASSERT_EQ(files.size(), 34u);
    for (const auto& f : files) {
        // A file that cannot be opened yields no bytes, so a missing package shows up below as one
        // that differs.
        std::ifstream in(std::string(GAME_DEFAULT_ASSET_DIR) + "/packages/" + f.fileName,
                         std::ios::binary);
        plat::Bytes committed{std::istreambuf_iterator<char>(in), {}};
        // Comparing inside EXPECT_TRUE keeps a mismatch down to the file name; EXPECT_EQ would
        // print the contents of both packages.
        EXPECT_TRUE(committed == f.bytes) << f.fileName << " differs: regenerate the packages";
    }
    // Two runs give the same bytes, and the digest is the one the committed files have.
    EXPECT_EQ(package_gen::digestOf(files), package_gen::digestOf(package_gen::generateAll()));
    // The loop above passes whenever generator and files change together. This fixed digest does
    // not, so a deliberate change of the packages has to update this number as well.
    EXPECT_EQ(package_gen::digestOf(files), 0xae74870b3cdf88f2ull);
}

// Ranges include both ends. The first starts at 1, the last ends at 10038, and each minimum is the
// previous maximum plus one, so together the checks leave no global frame without a package and
// none with two.
TEST_F(Packages, StartUpRegistersEveryClassAndLaysOutTheRanges) {
    ASSERT_TRUE(game().isBooted());
    ASSERT_EQ(game()._mergeFrameArray.size(), 34u);
    EXPECT_EQ(game()._mergeFrameArray.front().minFrame, 1);
    EXPECT_EQ(game()._mergeFrameArray.front().maxFrame, 280);
    EXPECT_EQ(game()._mergeFrameArray[29].maxFrame, 7128);
    EXPECT_EQ(game()._mergeFrameArray.back().maxFrame, 10038);
    for (std::size_t i = 1; i < 34; ++i)
        EXPECT_EQ(game()._mergeFrameArray[i].minFrame, game()._mergeFrameArray[i - 1].maxFrame + 1);
    for (const auto& pkg : GameMain::charaPackages()) {
        ASSERT_TRUE(game()._linkageMap.count(pkg.className)) << pkg.className;
        // A class has to be known in two places, the game's linkage map and the platform library,
        // and the loader test further down removes an entry from the first only.
        EXPECT_TRUE(h->platform().library().hasClass(pkg.className)) << pkg.className;
    }
}

TEST_F(Packages, GlobalFramesNameTheirClassAndFrame) {
    struct Case {
        double global;
        const char* className;
        int frame;
    };
    // The local frame is the global one minus the range's minimum, plus one: 7128 is frame 272 of
    // MC_pomrin29, whose range therefore starts at 6857. One past the end wraps to the first frame
    // and 0 gives the last. The two huge values do not fit a 64-bit integer, and both must land on
    // the first frame, the negative one too.
    const Case cases[] = {{1, "MC_pomrin0", 1},         {280, "MC_pomrin0", 280},
                          {281, "MC_pomrin1", 1},       {7128, "MC_pomrin29", 272},
                          {7129, "MC_chara_zephal", 1}, {10038, "MC_chara_mona", 831},
                          {10039, "MC_pomrin0", 1},     {0, "MC_chara_mona", 831},
                          {1e300, "MC_pomrin0", 1},     {-1e19, "MC_pomrin0", 1}};
    for (const auto& c : cases) {
        auto clip = game().getCharaFrameToData2(c.global, false);
        ASSERT_TRUE(clip) << c.global;
        EXPECT_EQ(clip->className(), c.className) << c.global;
        EXPECT_EQ(clip->currentFrame(), c.frame) << c.global;
    }
}

TEST_F(Packages, EveryFrameShowsItsOwnTextArtOnItsCard) {
    // The set spans all packages, so an art repeated in another package is caught as well. Its
    // final size equals the last global frame number, which ties the count of distinct arts to the
    // count of frames.
    std::set<std::string> arts;
    for (const auto& pkg : GameMain::charaPackages()) {
        auto cls = game()._linkageMap.at(pkg.className);
        ASSERT_EQ(cls->totalFrames, pkg.frames);
        for (const auto& item : cls->items)
            if (item.kind == plat::ClipItem::Kind::StaticText) {
                EXPECT_TRUE(arts.insert(item.text).second) << "repeated art:\n" << item.text;
            }
    }
    EXPECT_EQ(arts.size(), 10038u);
    // A frame's children: the background card first, then the art.
    auto clip = game().new_MC_chara("MC_pomrin5", 17, true, false);
    ASSERT_EQ(clip->numChildren(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<plat::Shape>(clip->getChildAt(0)));
    auto art = std::dynamic_pointer_cast<plat::StaticText>(clip->getChildAt(1));
    ASSERT_TRUE(art);
    EXPECT_NE(art->text().find('\n'), std::string::npos) << "text art has several lines";
}

TEST_F(Packages, TextArtTakesTheRarityColour) {
    // Relies on the child order fixed by the test above: the card is child 0 and the art child 1.
    auto artOf = [](const plat::ClipRef& clip) {
        return std::dynamic_pointer_cast<plat::StaticText>(clip->getChildAt(1));
    };
    auto own = game().new_MC_chara("MC_pomrin3", 2, true, false);
    EXPECT_EQ(artOf(own)->tintAmount, 0) << "no colour keeps the art's own colour";
    // Rarities 3 and 4 share one colour here, while the card's table in the next test tells them
    // apart.
    const std::pair<double, std::uint32_t> cases[] = {
        {0, 0x000000}, {1, 0x000000}, {2, 0xFF0000}, {3, 0xFF00FF}, {4, 0xFF00FF}};
    for (auto [rarity, color] : cases) {
        auto clip = game().new_MC_chara("MC_pomrin3", 2, true, false, rarity);
        // The amount is checked beside the colour because black is 0x000000: the colour alone
        // could not tell an art tinted black from one without a tint.
        EXPECT_EQ(artOf(clip)->tintAmount, 1) << rarity;
        EXPECT_EQ(artOf(clip)->tintColor, color) << rarity;
    }
    // The index and global-frame forms colour black when given no colour.
    for (auto clip :
         {game().getCharaFrameToData(12, false), game().getCharaFrameToData2(12, false)}) {
        EXPECT_EQ(artOf(clip)->tintAmount, 1);
        EXPECT_EQ(artOf(clip)->tintColor, 0x000000u);
    }
}

TEST_F(Packages, BackgroundTakesTheRarityColour) {
    // The colours are held as signed 64-bit numbers so that -1 can mark "no colour set" without
    // clashing with a real one.
    const std::pair<double, std::int64_t> cases[] = {
        {0, 0xFFFFFF}, {1, 0xFFFFFF}, {2, 0xFFFF00}, {3, 0xFF8800}, {4, -1}};
    for (auto [rarity, color] : cases) {
        // A new clip per rarity keeps the last row honest: on a reused one, a tint left from
        // rarity 3 could be mistaken for something rarity 4 did.
        auto clip = game().new_MC_chara("MC_chara2", 9, true, false);
        game().setCharaColor(clip, rarity);
        auto bg = clip->getChildAt(0);
        // The Bg field must be the card object itself, not a copy, as the tint is then read from
        // the child.
        EXPECT_EQ(clip->get("Bg").as<plat::DisplayObject>(), bg);
        if (color < 0) {
            EXPECT_EQ(bg->tintAmount, 0) << "rarity " << rarity << " leaves the colour";
        } else {
            EXPECT_EQ(bg->tintAmount, 1);
            EXPECT_EQ(bg->tintColor, static_cast<std::uint32_t>(color)) << rarity;
        }
    }
}

TEST_F(Packages, SetCharaFrameClearsThenColoursUnlessEmpty) {
    auto pic = game().new_MC_chara("MC_chara_mona", 3);
    // Set by hand so that the clearing has something to take away.
    pic->tintAmount = 1;
    game().setCharaFrame(pic, plat::Null{}, 3, 0);
    EXPECT_EQ(pic->tintAmount, 0);
    EXPECT_FALSE(pic->get("Bg").isSet()) << "frame 0 and no record stop after clearing";
    // The third argument is the rarity and the fourth the frame. Rarity 2 gives 0xFFFF00, the same
    // yellow the card gets when drawn as a shape.
    game().setCharaFrame(pic, plat::Null{}, 2, 3);
    auto bmp = pic->get("bmp").as<plat::DisplayObject>();
    EXPECT_EQ(pic->get("Bg").as<plat::DisplayObject>(), bmp)
        << "a picture's background is its bitmap";
    // The picture is multiplied by the rarity colour: the white card turns yellow while the
    // dark art stays readable (a solid tint would paint the character out).
    EXPECT_EQ(bmp->colorMultiply, 0xFFFF00u);
    EXPECT_EQ(bmp->tintAmount, 0);
    // Frame 0 again stops after the clearing, so the rarity 3 passed along leaves no colour. White
    // is the factor that changes nothing.
    game().setCharaFrame(pic, plat::Null{}, 3, 0);
    EXPECT_EQ(bmp->colorMultiply, 0xFFFFFFu) << "clearing takes the colour off the picture too";
}

TEST_F(Packages, CountsTheArtInUtf16Units) {
    // Counting is asked for by the last flag, and Undefined fills the rarity's place before it.
    // Without the flag txtCount is 0, as the plain call below shows.
    auto clip = game().new_MC_chara("MC_pomrin0", 1, true, false, plat::Undefined{}, true);
    auto art = std::dynamic_pointer_cast<plat::StaticText>(clip->getChildAt(1));
    EXPECT_EQ(clip->get("txtCount").toNumber(), plat::utf16Length(art->text()));
    // Guards the comparison above, which would also hold if both the field and the art were empty.
    EXPECT_GT(clip->get("txtCount").toNumber(), 5);
    EXPECT_EQ(game().new_MC_chara("MC_pomrin0", 1, true, false)->get("txtCount").toNumber(), 0);
    // Global frame 1 is frame 1 of MC_pomrin0, so the bitmap form must report the same count
    // although it holds no text child to measure.
    auto pic = game().getCharaFrameToData2(1, true, 0, true);
    EXPECT_EQ(pic->get("txtCount").toNumber(), plat::utf16Length(art->text()));
}

TEST_F(Packages, BitmapPicturesAreCentredOrCornered) {
    if (!rendererCaptures(h->platform())) GTEST_SKIP() << "the renderer cannot capture yet";
    auto centred = game().new_MC_chara("MC_pomrin9", 4);
    auto cornered = game().new_MC_chara("MC_pomrin9", 4, false);
    for (auto pic : {centred, cornered}) {
        ASSERT_EQ(pic->numChildren(), 1u);
        EXPECT_EQ(pic->totalFrames(), 1);
        // The holder has a single frame of its own, so the frame the picture was taken from
        // survives only in tFrame.
        EXPECT_EQ(pic->get("tFrame").toNumber(), 4);
        EXPECT_TRUE(pic->get("dispose").isFunction());
    }
    auto bmp = std::dynamic_pointer_cast<plat::Bitmap>(centred->getChildAt(0));
    ASSERT_TRUE(bmp && bmp->bitmapData);
    EXPECT_GT(bmp->bitmapData->width, 100) << "the picture holds the card";
    // Dividing by 2.0 keeps the half pixel of an odd size: a width of 201 belongs at -100.5.
    EXPECT_DOUBLE_EQ(bmp->x, -bmp->bitmapData->width / 2.0);
    EXPECT_DOUBLE_EQ(bmp->y, -bmp->bitmapData->height / 2.0);
    auto corner = cornered->getChildAt(0);
    EXPECT_EQ(corner->x, 0);
    EXPECT_EQ(corner->y, 0);
    // dispose frees the pixels and takes the bitmap off.
    centred->get("dispose")();
    EXPECT_EQ(centred->numChildren(), 0u);
    EXPECT_TRUE(bmp->bitmapData->disposed);
}

TEST_F(Packages, PicturesAreMadeAtTheScaleTheyAreShownAt) {
    if (!rendererCaptures(h->platform())) GTEST_SKIP() << "the renderer cannot capture yet";
    auto full = game().new_MC_chara("MC_chara_mona", 3);
    auto small =
        game().new_MC_chara("MC_chara_mona", 3, true, true, plat::Undefined{}, false, 0.45);
    auto fullBmp = full->get("bmp").as<plat::Bitmap>();
    auto smallBmp = small->get("bmp").as<plat::Bitmap>();
    ASSERT_TRUE(fullBmp && fullBmp->bitmapData && smallBmp && smallBmp->bitmapData);
    // A list's avatar keeps a fifth of the pixels...
    EXPECT_NEAR(smallBmp->bitmapData->width, fullBmp->bitmapData->width * 0.45, 1.5);
    EXPECT_NEAR(smallBmp->bitmapData->height, fullBmp->bitmapData->height * 0.45, 1.5);
    // ...while the holder measures as the card does, centred the same, and shown at 0.45 the
    // picture is drawn 1:1.
    const plat::Rect a = full->getBounds(full.get()), b = small->getBounds(small.get());
    EXPECT_NEAR(b.w, a.w, 3);
    EXPECT_NEAR(b.h, a.h, 3);
    EXPECT_NEAR(b.x + b.w / 2, 0, 1e-9);
    EXPECT_NEAR(b.y + b.h / 2, 0, 1e-9);
    small->scaleX = small->scaleY = 0.45;
    EXPECT_NEAR(small->getBounds(nullptr).w, smallBmp->bitmapData->width, 1e-9);
}

TEST_F(Packages, RandomPicturesComeFromTheWholeCatalogue) {
    auto pic = game().getRandomChara();
    ASSERT_TRUE(pic);
    EXPECT_TRUE(pic->get("bmp").isSet());
    // An unknown class name gives an empty reference, not an exception, so callers have to test
    // the result.
    EXPECT_FALSE(game().new_MC_chara("MC_no_such_class"));
}

TEST_F(Packages, CompletionRunsOnceWhicheverPackageArrivesLast) {
    std::vector<std::pair<std::string, plat::BytesRef>> files;
    for (const auto& pkg : GameMain::charaPackages())
        files.push_back({pkg.fileName, std::make_shared<plat::Bytes>(
                                           readAsset(h->platform(), pkg.fileName + ".zpk"))});
    // A fixed seed gives the same five orders on each run of a build, so a failure can be
    // repeated.
    std::mt19937 rng(7);
    for (int round = 0; round < 5; ++round) {
        std::shuffle(files.begin(), files.end(), rng);
        int calls = 0;
        // All 34 calls of a round share this record, which carries the count from one package to
        // the next. It must be new for each round, as a used one would start from the previous
        // total.
        auto counter = plat::record({{"index", 0}});
        auto done = plat::Value::fn([&calls] { ++calls; });
        for (std::size_t i = 0; i < files.size(); ++i) {
            // Tested before each load, because an early completion would still leave a total of
            // one at the end.
            EXPECT_EQ(calls, 0) << "before package " << i + 1;
            game().loadSwfBin(files[i].second, done, 34, counter, files[i].first);
        }
        EXPECT_EQ(calls, 1) << "last was " << files.back().first;
    }
}

TEST_F(Packages, AMissingEmptyOrDamagedPackageStopsStartUpNamingTheFile) {
    const std::string dir = test::makeTempDir("packages");
    const std::string missing = dir + "/MC_pomrin4.zpk";
    const std::string empty = dir + "/empty.zpk";
    const std::string damaged = dir + "/damaged.zpk";
    // Opening the stream is enough to create the file; nothing is written, so its length is zero.
    std::ofstream(empty, std::ios::binary).flush();
    auto bytes = readAsset(h->platform(), "MC_pomrin4.zpk");
    // Changing bits of one byte in the middle keeps the length and the opening bytes as they were,
    // so the refusal has to come from the checksum.
    bytes[bytes.size() / 2] ^= 0x5A;
    std::ofstream(damaged, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    const std::pair<std::string, std::string> cases[] = {
        {missing, "cannot be read"}, {empty, "is empty"}, {damaged, "checksum"}};
    for (const auto& [file, what] : cases) {
        int calls = 0;
        game().loadLocalSwf({file}, plat::Value::fn([&calls] { ++calls; }));
        // loadLocalSwf is called outside the catch; the error is expected from the next frame,
        // where the loading is carried on. The lambda needs no capture because h is static.
        std::string message = loadErrorOf([] { h->frames(1); });
        // Searching backwards from position 0 can only match at the very start, so this tests that
        // the message begins with the file's path.
        EXPECT_EQ(message.rfind(file + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(what), std::string::npos) << message;
        EXPECT_EQ(calls, 0);
    }
    // A package set that lacks a character class is refused when the last one is in.
    auto saved = game()._linkageMap;
    // The class is taken out of the map and the completion step called directly. The saved map
    // goes back before the message is compared, since later tests use the same game.
    game()._linkageMap.erase("MC_chara2");
    std::string message = loadErrorOf([] { h->game().onComp_AllLocalSwf(); });
    game()._linkageMap = saved;
    // File and class names differ here: the message has to name the file that should have brought
    // the missing class.
    EXPECT_EQ(message, "MC_zephal_chara2.zpk: does not define the character class MC_chara2");
    fs::remove_all(dir);
}

TEST(PackageReader, RefusesBytesThatAreNotAPackage) {
    EXPECT_NE(loadErrorOf([] { plat::openCharacterPackage({}, "a.zpk"); }).find("is empty"),
              std::string::npos);
    const plat::Bytes junk = {'Z', 'C', 'P', 'K', 1, 0, 1, 0, 9, 9, 9, 9};
    // Any of the reader's refusals will do for these twelve bytes, so the test asks only that the
    // message names the file.
    EXPECT_NE(loadErrorOf([&] { plat::openCharacterPackage(junk, "b.zpk"); }).find("b.zpk: "),
              std::string::npos);
}

// A page of each family, for people to look at (test artifacts).
TEST_F(Packages, ScreenshotsAPageOfEachFamily) {
    if (!rendererCaptures(h->platform())) GTEST_SKIP() << "the renderer cannot capture yet";
    auto page = std::make_shared<plat::DisplayContainer>();
    h->stage().addChild(page);
    for (const auto& pkg : GameMain::charaPackages()) {
        page->removeChildren();
        auto back = std::make_shared<plat::Shape>();
        back->beginFill(0xFFF6E8);
        back->drawRect(0, 0, 640, 960);
        page->addChild(back);
        // Each row: plain, rare and super-rare (the card and the art coloured), and a bitmap.
        for (int k = 0; k < 12; ++k) {
            // Integer steps spread twelve samples over the package without passing its end: 280
            // frames give steps of 23, so frames 1, 24 and so on up to 254.
            int frame = 1 + k * (pkg.frames / 12);
            plat::ClipRef pic;
            // Remainders 1 and 2 become rarities 2 and 3 and are drawn as clips, with art and card
            // coloured by separate calls. The other two take the default bitmap form.
            if (k % 4 == 1 || k % 4 == 2) {
                int rarity = k % 4 + 1;
                pic = game().new_MC_chara(pkg.className, frame, true, false, rarity);
                game().setCharaColor(pic, rarity);
            } else {
                pic = game().new_MC_chara(pkg.className, frame);
            }
            pic->scaleX = pic->scaleY = 0.78;
            // Three columns at x 108, 320 and 532 and four rows at y 130 to 718 fit the 640 by 960
            // background.
            pic->x = 108 + (k % 3) * 212;
            pic->y = 130 + (k / 3) * 196;
            page->addChild(pic);
        }
        h->frames(1);
        auto path = h->screenshot("characters_" + pkg.className);
        EXPECT_TRUE(fs::exists(path)) << path;
    }
    // The stage outlives this test, so the page must come off or it would cover later pictures.
    page->removeFromParent();
}

}  // namespace
