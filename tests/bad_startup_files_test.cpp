// A missing or malformed start-up file stops the game with one clear message naming the file,
// and a non-zero exit: never a crash, never a blank window.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>
#include <utility>

#include "harness/harness.h"

namespace {

namespace fs = std::filesystem;

// A normal exit gives its own code here; -1 stands for a command that did not exit normally, so it
// matches neither the 0 nor the 2 the tests expect.
struct Outcome {
    int exitCode;
    std::string stderrText;
};

// Runs the game as a child process through the shell and waits for it. `env` is a space-separated
// list of NAME=value pairs placed unquoted in the command, so a value must hold no spaces. Passing
// `args` replaces the default arguments, frame limit included.
Outcome runGame(const std::string& env, const std::string& args = "--headless --frames 30") {
    std::string errFile = test::makeTempDir("stderr") + "/err.txt";
    std::string data = test::makeTempDir("data");
    // The dummy SDL drivers let the game run without a display or sound device, and the new data
    // directory keeps one run's saved data out of the next. Standard output is dropped, so
    // messages count only if they go to stderr.
    std::string cmd = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy GAME_DATA_DIR=" + data +
                      " " + env + " timeout 60 " + GAME_BINARY + " " + args + " >/dev/null 2>" +
                      errFile;
    int status = std::system(cmd.c_str());
    std::ifstream in(errFile);
    std::stringstream ss;
    ss << in.rdbuf();
    fs::remove_all(fs::path(errFile).parent_path());
    fs::remove_all(data);
    // A game that hangs is ended by `timeout`, which then exits with 124, so the run fails its
    // exit code check instead of blocking the suite.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ss.str()};
}

// A copy of the assets whose one file is replaced.
std::string assetsWith(const std::string& relative, const std::string* content) {
    // The caller owns the returned directory and must remove it. A null `content` deletes the
    // file, which differs from an empty string: that would leave the file in place with nothing in
    // it.
    std::string dir = test::makeTempDir("assets");
    fs::copy(GAME_DEFAULT_ASSET_DIR, dir, fs::copy_options::recursive);
    if (content) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the game starts. A name the assets don't have is created, which is how the extra library
        // file below gets in.
        std::ofstream(dir + "/" + relative, std::ios::trunc) << *content;
    } else {
        fs::remove(dir + "/" + relative);
    }
    return dir;
}

// The control for the tests below: with the unchanged assets the same command exits with 0, so an
// exit code of 2 there comes from the fault put in.
TEST(BadStartupFiles, TheGameRunsWithItsOwnFiles) {
    Outcome o = runGame("");
    EXPECT_EQ(o.exitCode, 0) << o.stderrText;
}

TEST(BadStartupFiles, EachFaultStopsWithAMessageNamingTheFile) {
    // `broken` stops after a colon and fails in the parser; `badKey` is well-formed JSON, so it
    // gets as far as the checks on what the settings contain.
    const std::string broken = "{\"classes\": {\"MC_root\": ";
    const std::string badKey = R"({"serverRoot": "http://127.0.0.1/", "encryptKey": "short"})";
    // An empty `assetDir` runs the game without GAME_ASSET_DIR; otherwise the loop below passes
    // the directory on and deletes it after the run.
    struct Case {
        std::string name, env, expectFile, expectWhat;
        std::string assetDir;
        std::string mustNotShow = {};
    };
    std::vector<Case> cases;
    cases.push_back({"library not JSON", "", "root.json", "not valid JSON",
                     assetsWith("library/root.json", &broken)});
    cases.push_back({"library file missing", "", "dialogs.json", "missing",
                     assetsWith("library/dialogs.json", nullptr)});
    cases.push_back({"library file list missing", "", "files.txt", "missing",
                     assetsWith("library/files.txt", nullptr)});
    // `assetsWith` can't make this case, because `fs::remove` refuses a directory that isn't
    // empty. The block below fills in `assetDir` through `cases.back()`, so it must directly
    // follow this push.
    cases.push_back({"library missing", "", "library", "missing", ""});
    {
        std::string dir = test::makeTempDir("assets");
        fs::copy(GAME_DEFAULT_ASSET_DIR, dir, fs::copy_options::recursive);
        fs::remove_all(dir + "/library");
        cases.back().assetDir = dir;
    }
    cases.push_back({"settings missing", "GAME_SETTINGS=/nonexistent/settings.json",
                     "settings.json", "cannot open", ""});
    cases.push_back({"settings malformed", "", "settings.json", "is missing",
                     assetsWith("settings.json", &badKey)});
    cases.push_back({"font missing", "GAME_FONT=/nonexistent/font.ttf", "font.ttf", "font", ""});

    // Numbers past a double, classes inside themselves, frame numbers past an int.
    auto extraLibrary = [&](const std::string& name, const std::string& classes,
                            const std::string& what) {
        const std::string file = "{\"classes\": {" + classes + "}}";
        cases.push_back(
            {name, "", "zz_extra.json", what, assetsWith("library/zz_extra.json", &file)});
    };
    // 1e999 follows the JSON grammar but is beyond the largest double, about 1.8e308.
    extraLibrary("library number overflow", R"("MC_x": {"frames": 1e999})", "not valid JSON");
    extraLibrary("class inside itself", R"("MC_loop": {"items": [{"clip": "MC_loop"}]})",
                 "class MC_loop contains itself");
    // The loop runs MC_a, MC_b, MC_c and back to MC_a. The expected text names no class, so the
    // report may start from whichever one is met first.
    extraLibrary("classes inside each other",
                 R"("MC_a": {"items": [{"clip": "MC_b"}]}, "MC_b": {"items": [{"clip": "MC_c"}]},
                    "MC_c": {"items": [{"clip": "MC_a"}]})",
                 "contains itself through");
    // 3e9 fits a double but not an int, whose largest value is 2147483647, so it parses and has to
    // be caught by a range check. The next two cases try the negative side and the second entry of
    // a list.
    extraLibrary("class frames past an int", R"("MC_big": {"frames": 3e9})", "out of range");
    extraLibrary("item frame past an int",
                 R"("MC_f": {"frames": 2, "items": [{"frame": -1e10, "shape": []}]})",
                 "out of range");
    extraLibrary("item frames past an int",
                 R"("MC_f": {"frames": 2, "items": [{"frames": [1, 1e300], "shape": []}]})",
                 "out of range");
    {
        // Each settings case changes one spot in the shipped file, so the rest stays as the game
        // accepts it and only that fault can be reported.
        std::ifstream in(std::string(GAME_DEFAULT_ASSET_DIR) + "/settings.json");
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string settings = ss.str();
        auto replaced = [&](const std::string& from, const std::string& to) {
            std::string s = settings;
            // If `from` is no longer in the shipped settings, `find` gives npos and `replace`
            // throws, so the test fails rather than running with unchanged settings.
            s.replace(s.find(from), from.size(), to);
            return s;
        };
        const std::string overflow =
            replaced("\"developerDevices\": []", "\"developerDevices\": [1e999]");
        cases.push_back({"settings number overflow", "", "settings.json", "not valid JSON",
                         assetsWith("settings.json", &overflow)});
        // The share page is opened with the share text: a web page only.
        const std::string localPage =
            replaced("\"developerDevices\": []",
                     "\"developerDevices\": [], \"sharePage\": \"file:///etc/passwd\"");
        cases.push_back({"share page not a web page", "", "settings.json",
                         "\"sharePage\" must be an http(s) address",
                         assetsWith("settings.json", &localPage)});
        // A fault inside the scramble key: the message says where, never the text there.
        const std::string badEscape = replaced("localPlayScrambleK9\"", "localPlayScrambleK9\\q\"");
        // The expected line number follows the layout of the shipped settings.json: adding or
        // removing a line above the key changes it. The last value is a piece of the text just
        // before the bad escape.
        cases.push_back({"settings syntax error in the key", "", "settings.json",
                         "not valid JSON at line 19", assetsWith("settings.json", &badEscape),
                         "ScrambleK9"});
    }
    for (auto& c : cases) {
        std::string env = c.env;
        if (!c.assetDir.empty()) env += " GAME_ASSET_DIR=" + c.assetDir;
        Outcome o = runGame(env);
        EXPECT_EQ(o.exitCode, 2) << c.name << ": " << o.stderrText;
        EXPECT_NE(o.stderrText.find(c.expectFile), std::string::npos)
            << c.name << ": " << o.stderrText;
        EXPECT_NE(o.stderrText.find(c.expectWhat), std::string::npos)
            << c.name << ": " << o.stderrText;
        // Searching for an empty string finds it at 0, so without this test each case that sets no
        // forbidden text would fail.
        if (!c.mustNotShow.empty()) {
            EXPECT_EQ(o.stderrText.find(c.mustNotShow), std::string::npos)
                << c.name << ": " << o.stderrText;
        }
        // Exactly one newline means the message ends its line and nothing else, such as a second
        // report, goes to stderr.
        EXPECT_EQ(std::count(o.stderrText.begin(), o.stderrText.end(), '\n'), 1)
            << c.name << ": one line: " << o.stderrText;
        if (!c.assetDir.empty()) fs::remove_all(c.assetDir);
    }
}

// Settings from the environment and the command line are checked as the files are: a value
// that is not understood ends with one line naming it and what it takes.
TEST(BadStartupSettings, AValueThatIsNotUnderstoodStopsWithOneLineNamingIt) {
    struct Case {
        std::string env, args, expectName, expectTakes;
    };
    const std::string run = "--headless --frames 5";
    // The screen sizes fail in different ways: no numbers, no height, exponents in place of plain
    // digits, and a width of 0.
    const Case cases[] = {
        {"GAME_SCREEN=banana", run, "GAME_SCREEN: \"banana\"", "WIDTHxHEIGHT"},
        {"GAME_SCREEN=1080x", run, "GAME_SCREEN: \"1080x\"", "WIDTHxHEIGHT"},
        {"GAME_SCREEN=1e3x2e3", run, "GAME_SCREEN: \"1e3x2e3\"", "WIDTHxHEIGHT"},
        {"GAME_SCREEN=0x960", run, "GAME_SCREEN: \"0x960\"", "WIDTHxHEIGHT"},
        {"GAME_ADS=bogus", run, "GAME_ADS: \"bogus\"", "fail-load"},
        {"GAME_PLATFORM=windows", run, "GAME_PLATFORM: \"windows\"", "android, ios"},
        {"GAME_NOTIFY=maybe", run, "GAME_NOTIFY: \"maybe\"", "granted or denied"},
        {"GAME_SHARE=later", run, "GAME_SHARE: \"later\"", "normal, cancel or fail"},
        {"", "--headless --frames -1", "--frames: \"-1\"", "whole number"},
        {"", "--headless --frames 1e3", "--frames: \"1e3\"", "whole number"},
        {"", "--headless --frames many", "--frames: \"many\"", "whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.env + " " + c.args);
        Outcome o = runGame(c.env, c.args);
        EXPECT_EQ(o.exitCode, 2) << o.stderrText;
        EXPECT_NE(o.stderrText.find(c.expectName), std::string::npos) << o.stderrText;
        EXPECT_NE(o.stderrText.find(c.expectTakes), std::string::npos) << o.stderrText;
        EXPECT_EQ(std::count(o.stderrText.begin(), o.stderrText.end(), '\n'), 1) << o.stderrText;
    }
    // The counterpart with accepted values, all set in one run: it shows that the variables
    // themselves don't stop the game.
    Outcome fine = runGame(
        "GAME_SCREEN=1080x1920 GAME_ADS=none GAME_PLATFORM=ios GAME_NOTIFY=denied "
        "GAME_SHARE=cancel",
        run);
    EXPECT_EQ(fine.exitCode, 0) << fine.stderrText;
}

// The width and height a PNG file gives in its header; 0, 0 when it is no PNG.
std::pair<int, int> pngSize(const std::string& path) {
    // A PNG starts with an 8-byte signature, then the IHDR chunk's length and name, 4 bytes each,
    // so the width is at byte 16 and the height at 20. A missing file or one under 24 bytes fails
    // the read and gives 0, 0.
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    auto be = [&](int at) {
        // PNG numbers have their highest byte first: 0, 0, 4, 36 gives 4 x 256 + 36 = 1060. The
        // bytes are unsigned so that values from 128 up don't turn negative.
        return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
    };
    return {be(16), be(20)};
}

// A screenshot without a frame count is taken once start-up has ended, of the whole screen: on
// a desktop the stage and the banner strip below it.
TEST(BadStartupSettings, AScreenshotWithoutAFrameCountWaitsForTheFirstScreen) {
    std::string dir = test::makeTempDir("shot");
    // The picture is 640 wide in both runs; for a 1080x1920 screen the height is 640 x 1920 / 1080
    // = 1137.8, rounded to 1138.
    for (const auto& [env, w, h] :
         {std::tuple<std::string, int, int>{"", 640, 1060}, {"GAME_SCREEN=1080x1920", 640, 1138}}) {
        SCOPED_TRACE(env);
        std::string shot = dir + "/first.png";
        // Both runs write to the same path, so a picture left by the first could otherwise pass
        // for the second's.
        fs::remove(shot);
        Outcome o = runGame(env, "--headless --screenshot " + shot);
        EXPECT_EQ(o.exitCode, 0) << o.stderrText;
        EXPECT_EQ(pngSize(shot), std::make_pair(w, h));
    }
    fs::remove_all(dir);
}

}  // namespace
