// The files the game keeps beside its store: the notification schedule and the event log are
// replaced or added to so that a failed write leaves the old file whole, and a damaged schedule
// never stops the game. The store's own messages say what really went wrong.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "platform/analytics.h"
#include "platform/notify.h"
#include "platform/store.h"

namespace {

namespace fs = std::filesystem;

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(SideFiles, ADamagedScheduleIsSetAsideWithOneLineAndWrittenAnew) {
    struct Case {
        const char* name;
        const char* content;  // null: a folder of that name
    };
    const Case cases[] = {
        {"not JSON", "{\"notifications\": [{\"id\": 1,"},
        {"a text for a time", R"({"notifications":[{"id":"x","fireAt":"soon"}]})"},
        {"a list of numbers", R"({"notifications":[1, 2]})"},
        {"no list", R"({"notifications": {"id": 1}})"},
        {"a folder", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = test::makeTempDir("side-files");
        const std::string file = dir + "/notifications.json";
        if (c.content)
            std::ofstream(file, std::ios::binary) << c.content;
        else
            fs::create_directory(file);
        testing::internal::CaptureStderr();
        {
            test::HarnessOptions o;
            o.dataDir = dir;
            test::Harness h(o);
            EXPECT_TRUE(h.game().isBooted());
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("notification schedule " + file + " is damaged"), std::string::npos)
            << err;
        EXPECT_EQ(lines(err), 1) << err;
        if (c.content)
            EXPECT_EQ(fileText(file + ".damaged"), c.content);
        else
            EXPECT_TRUE(fs::is_directory(file + ".damaged"));
        // The boot cleared the schedule, which wrote the file anew.
        auto doc = nlohmann::json::parse(fileText(file), nullptr, false);
        EXPECT_TRUE(!doc.is_discarded() && doc["notifications"].is_array()) << fileText(file);
        fs::remove_all(dir);
    }
}

TEST(SideFiles, AFullDiskLeavesTheOldScheduleAndLogWhole) {
    test::HarnessOptions o;
    o.boot = false;
    test::Harness h(o);
    auto& notes = dynamic_cast<plat::ScheduleFileNotifications&>(h.platform().notifications());
    notes.schedule({1, 1000.5, "title", "body", "message"});
    const std::string schedule = fileText(notes.schedulePath());
    ASSERT_NE(schedule.find("\"title\""), std::string::npos);

    auto& events = dynamic_cast<plat::EventLogAnalytics&>(h.platform().analytics());
    events.event("cat", "before", std::nullopt, 1);
    const std::string log = fileText(events.logPath());
    ASSERT_EQ(lines(log), 1);

    testing::internal::CaptureStderr();
    notes.injectFault(plat::WriteFault::DiskFull);
    notes.schedule({2, 2000, "second", "body", "message"});
    notes.cancelAll();
    events.injectFault(plat::WriteFault::DiskFull);
    events.event("cat", "lost", std::string("label"), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(fileText(notes.schedulePath()), schedule);
    EXPECT_FALSE(fs::exists(notes.schedulePath() + ".tmp"));
    EXPECT_EQ(fileText(events.logPath()), log);
    EXPECT_EQ(lines(err), 3) << err;
    EXPECT_NE(err.find("No space left"), std::string::npos) << err;

    // Once there is room again the next change lands.
    notes.injectFault(plat::WriteFault::None);
    notes.schedule({3, 3000, "third", "body", "message"});
    EXPECT_EQ(plat::ScheduleFileNotifications::readScheduleFile(notes.schedulePath()).size(), 1u);
    events.injectFault(plat::WriteFault::None);
    events.event("cat", "after", std::nullopt, 3);
    EXPECT_EQ(lines(fileText(events.logPath())), 2);
}

// A flush that fails tells the player why: a full disk asks for room, a data folder the game
// cannot write in is named; a store that could not be read and whose copy could not be made
// does not claim a copy.
TEST(SideFiles, TheStoreSaysWhyItCannotSave) {
    for (const char* language : {"ja-JP", "en-US"}) {
        SCOPED_TRACE(language);
        test::HarnessOptions o;
        o.boot = false;
        o.language = language;
        test::Harness h(o);
        GameMain& g = h.game();
        std::vector<std::string> dialogs;
        g._storeDialog = [&](const std::string& html) { dialogs.push_back(html); };
        const bool en = language[0] == 'e';

        g._so->injectFault(plat::WriteFault::DiskFull);
        EXPECT_TRUE(g.flushLocal().isUndefined());
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0], g.lowStorageMessage());

        // A data folder that is a file.
        const std::string notAFolder = h.dataDir() + "/plain-file";
        std::ofstream(notAFolder) << "x";
        g._so = plat::Store::open(notAFolder + "/save.store");
        EXPECT_TRUE(g.flushLocal().isUndefined());
        ASSERT_EQ(dialogs.size(), 2u);
        EXPECT_NE(dialogs[1].find(notAFolder), std::string::npos) << dialogs[1];
        EXPECT_NE(dialogs[1].find(en ? "cannot save" : "セーブできません"), std::string::npos);
        EXPECT_EQ(dialogs[1].find(en ? "Low capacity" : "容量"), std::string::npos);

        // A store path taken by a folder: unreadable, no copy made, and never written.
        const std::string taken = h.dataDir() + "/taken.store";
        fs::create_directories(taken + "/inside");
        g._so = plat::Store::open(taken);
        g.noticeDamagedLocalStore();
        ASSERT_EQ(dialogs.size(), 3u);
        EXPECT_EQ(dialogs[2], g.damagedStoreMessage(false));
        EXPECT_EQ(dialogs[2].find(en ? "is kept" : "残してあります"), std::string::npos);
        EXPECT_TRUE(g.flushLocal().isUndefined());
        ASSERT_EQ(dialogs.size(), 4u);
        EXPECT_NE(dialogs[3].find(h.dataDir()), std::string::npos) << dialogs[3];
        EXPECT_TRUE(fs::is_directory(taken + "/inside"));
    }
}

}  // namespace
