// A missing or malformed start-up file stops the game with one clear message naming the file,
// and a non-zero exit: never a crash, never a blank window.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "harness/harness.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode;
    std::string stderrText;
};

Outcome runGame(const std::string& env) {
    std::string errFile = test::makeTempDir("stderr") + "/err.txt";
    std::string data = test::makeTempDir("data");
    std::string cmd = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy GAME_DATA_DIR=" + data +
                      " " + env + " timeout 60 " + GAME_BINARY +
                      " --headless --frames 30 >/dev/null 2>" + errFile;
    int status = std::system(cmd.c_str());
    std::ifstream in(errFile);
    std::stringstream ss;
    ss << in.rdbuf();
    fs::remove_all(fs::path(errFile).parent_path());
    fs::remove_all(data);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ss.str()};
}

// A copy of the assets whose one file is replaced.
std::string assetsWith(const std::string& relative, const std::string* content) {
    std::string dir = test::makeTempDir("assets");
    fs::copy(GAME_DEFAULT_ASSET_DIR, dir, fs::copy_options::recursive);
    if (content) {
        std::ofstream(dir + "/" + relative, std::ios::trunc) << *content;
    } else {
        fs::remove(dir + "/" + relative);
    }
    return dir;
}

TEST(BadStartupFiles, TheGameRunsWithItsOwnFiles) {
    Outcome o = runGame("");
    EXPECT_EQ(o.exitCode, 0) << o.stderrText;
}

TEST(BadStartupFiles, EachFaultStopsWithAMessageNamingTheFile) {
    const std::string broken = "{\"classes\": {\"MC_root\": ";
    const std::string badKey = R"({"serverRoot": "http://127.0.0.1/", "encryptKey": "short"})";
    struct Case {
        std::string name, env, expectFile, expectWhat;
        std::string assetDir;
        std::string mustNotShow = {};
    };
    std::vector<Case> cases;
    cases.push_back({"library not JSON", "", "root.json", "not valid JSON",
                     assetsWith("library/root.json", &broken)});
    cases.push_back({"library missing", "", "library", "missing", ""});
    {
        std::string dir = test::makeTempDir("assets");
        fs::copy(GAME_DEFAULT_ASSET_DIR, dir, fs::copy_options::recursive);
        fs::remove_all(dir + "/library");
        cases.back().assetDir = dir;
    }
    cases.push_back({"settings missing", "GAME_SETTINGS=/nonexistent/settings.json", "settings.json",
                     "cannot open", ""});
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
    extraLibrary("library number overflow", R"("MC_x": {"frames": 1e999})", "not valid JSON");
    extraLibrary("class inside itself", R"("MC_loop": {"items": [{"clip": "MC_loop"}]})",
                 "class MC_loop contains itself");
    extraLibrary("classes inside each other",
                 R"("MC_a": {"items": [{"clip": "MC_b"}]}, "MC_b": {"items": [{"clip": "MC_c"}]},
                    "MC_c": {"items": [{"clip": "MC_a"}]})",
                 "contains itself through");
    extraLibrary("class frames past an int", R"("MC_big": {"frames": 3e9})", "out of range");
    extraLibrary("item frame past an int",
                 R"("MC_f": {"frames": 2, "items": [{"frame": -1e10, "shape": []}]})",
                 "out of range");
    extraLibrary("item frames past an int",
                 R"("MC_f": {"frames": 2, "items": [{"frames": [1, 1e300], "shape": []}]})",
                 "out of range");
    {
        std::ifstream in(std::string(GAME_DEFAULT_ASSET_DIR) + "/settings.json");
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string settings = ss.str();
        auto replaced = [&](const std::string& from, const std::string& to) {
            std::string s = settings;
            s.replace(s.find(from), from.size(), to);
            return s;
        };
        const std::string overflow =
            replaced("\"developerDevices\": []", "\"developerDevices\": [1e999]");
        cases.push_back({"settings number overflow", "", "settings.json", "not valid JSON",
                         assetsWith("settings.json", &overflow)});
        // A fault inside the scramble key: the message says where, never the text there.
        const std::string badEscape = replaced("localPlayScrambleK9\"", "localPlayScrambleK9\\q\"");
        cases.push_back({"settings syntax error in the key", "", "settings.json",
                         "not valid JSON at line 19", assetsWith("settings.json", &badEscape),
                         "ScrambleK9"});
    }
    for (auto& c : cases) {
        std::string env = c.env;
        if (!c.assetDir.empty()) env += " GAME_ASSET_DIR=" + c.assetDir;
        Outcome o = runGame(env);
        EXPECT_EQ(o.exitCode, 2) << c.name << ": " << o.stderrText;
        EXPECT_NE(o.stderrText.find(c.expectFile), std::string::npos) << c.name << ": " << o.stderrText;
        EXPECT_NE(o.stderrText.find(c.expectWhat), std::string::npos) << c.name << ": " << o.stderrText;
        if (!c.mustNotShow.empty()) {
            EXPECT_EQ(o.stderrText.find(c.mustNotShow), std::string::npos)
                << c.name << ": " << o.stderrText;
        }
        EXPECT_EQ(std::count(o.stderrText.begin(), o.stderrText.end(), '\n'), 1)
            << c.name << ": one line: " << o.stderrText;
        if (!c.assetDir.empty()) fs::remove_all(c.assetDir);
    }
}

}  // namespace
