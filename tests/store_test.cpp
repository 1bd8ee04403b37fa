// The persistent store: every kind through a real flush and a reopen in another process,
// atomic replacement under failures, and damaged files found and kept.

#include "platform/store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "harness/harness.h"
#include "platform/analytics.h"
#include "platform/atomic_file.h"
#include "platform/store_codec.h"

namespace {

namespace fs = std::filesystem;
using plat::list;
using plat::record;
using plat::Store;
using plat::Value;

// Gives tests the raw bytes on disk, so they can prove that a file was left untouched without
// going through the store's own decoder.
std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::vector<std::uint8_t> out;
    plat::readWholeFile(path, out);
    return out;
}

// Replaces whatever the file held before. Binary mode keeps the bytes exactly as given, which the
// damage tests rely on when they compare copies.
void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Runs `body` in a child process and waits for it, so that nothing it made in memory can
// reach what the parent reads afterwards.
void inAnotherProcess(const std::function<void()>& body) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // An exception must not leave this block in the child, or it would unwind into the test
        // runner's copy and the child could go on running tests. It becomes exit code 2, which the
        // parent reports as a failure.
        try {
            body();
        } catch (...) {
            _exit(2);
        }
        // Leaving through _exit skips the exit handlers and the stdio buffers copied from the
        // parent, so buffered test output is not printed twice.
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The exit code means something only after a normal exit, so death by a signal is ruled out
    // first. A failed ASSERT returns from this helper, not from the test that called it.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
}

// Gives every test its own empty folder and a store path inside it. The file itself is not
// created, so a test starts from a missing store unless it writes one.
class StoreFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/store_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        path = dir + "/air.test.store";
    }
    void TearDown() override {
        // With an error code passed in, a failed removal is ignored instead of throwing out of the
        // clean-up.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string dir, path;
};

// The child sets and flushes the values, and the parent opens the file afterwards. The child's
// memory is gone by then, so what the parent finds can only have come from disk.
TEST_F(StoreFile, EveryKindComesBackFromDiskInAnotherProcess) {
    inAnotherProcess([&] {
        Store s(path);
        auto& d = *s.data();
        d.set("half", 3.5);
        d.set("whole", 42);
        // This is 2^53 + 1, which a double cannot hold; the literal itself already rounds to
        // 9007199254740992. The reading side uses the same literal, so both sides round alike.
        d.set("big", 9007199254740993.0);
        // The smallest positive double. A format that went through a shorter float or limited
        // decimals would turn it into 0.
        d.set("tiny", 5e-324);
        d.set("negZero", -0.0);
        d.set("nan", NAN);
        d.set("inf", -INFINITY);
        d.set("null", nullptr);
        // An undefined value is stored under its key, so the key must still exist after reopening;
        // the reading side tells this apart from a key that was not set.
        d.set("undefined", Value());
        d.set("yes", true);
        d.set("no", false);
        d.set("text", "ぽむりん玉：１０個\r\n\t\"x\"");
        d.set("empty", "");
        d.set("emptyList", list());
        d.set("emptyMap", record());
        d.set("nested", list({record({{"a", list({1, list({2}), record({{"b", nullptr}})})}}), "z",
                              Value()}));
        auto png = std::make_shared<plat::Bytes>();
        // Covers each byte value once, including 0 and those that are not valid text, so a blob
        // treated as a string would show up.
        for (int i = 0; i < 256; ++i) png->push_back(static_cast<std::uint8_t>(i));
        d.set("https://icons.example/i.png?x=1&y=2", png);
        d.set("", "an empty key");
        // A gtest failure inside the child would not reach the parent's results, so a wrong status
        // is thrown and comes back as a non-zero exit code.
        if (s.flush() != "flushed") throw std::runtime_error("no status");
    });

    Store s(path);
    ASSERT_FALSE(s.damaged()) << s.damageReason();
    auto& d = *s.data();
    EXPECT_EQ(d.get("half").number(), 3.5);
    EXPECT_EQ(d.get("whole").number(), 42);
    EXPECT_EQ(d.get("big").number(), 9007199254740993.0);
    EXPECT_EQ(d.get("tiny").number(), 5e-324);
    // Negative zero compares equal to zero, so only the sign bit can tell that it survived.
    EXPECT_TRUE(std::signbit(d.get("negZero").number()));
    EXPECT_TRUE(d.get("nan").isNumber() && std::isnan(d.get("nan").number()));
    EXPECT_EQ(d.get("inf").number(), -INFINITY);
    EXPECT_TRUE(d.has("null") && d.get("null").isNull());
    EXPECT_TRUE(d.has("undefined") && d.get("undefined").isUndefined());
    EXPECT_FALSE(d.has("absent"));
    EXPECT_TRUE(d.get("yes").isBool() && d.get("yes").toBool());
    EXPECT_TRUE(d.get("no").isBool() && !d.get("no").toBool());
    EXPECT_EQ(d.get("text").text(), "ぽむりん玉：１０個\r\n\t\"x\"");
    EXPECT_TRUE(d.get("empty").isText() && d.get("empty").text().empty());
    ASSERT_TRUE(d.get("emptyList").list());
    EXPECT_EQ(d.get("emptyList").list()->size(), 0u);
    ASSERT_TRUE(d.get("emptyMap").object());
    // An empty map and an empty list look much alike, so the kind is checked as well as the
    // emptiness.
    EXPECT_FALSE(d.get("emptyMap").list());
    EXPECT_TRUE(d.get("emptyMap").object()->fields().empty());
    auto nested = d.get("nested").list();
    ASSERT_TRUE(nested);
    ASSERT_EQ(nested->size(), 3u);
    auto inner = nested->at(0).object()->get("a").list();
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->at(0).number(), 1);
    EXPECT_EQ(inner->at(1).list()->at(0).number(), 2);
    EXPECT_TRUE(inner->at(2).object()->has("b"));
    EXPECT_TRUE(inner->at(2).object()->get("b").isNull());
    EXPECT_EQ(nested->at(1).text(), "z");
    EXPECT_TRUE(nested->at(2).isUndefined());
    auto png = d.get("https://icons.example/i.png?x=1&y=2").bytes();
    ASSERT_TRUE(png);
    ASSERT_EQ(png->size(), 256u);
    for (int i = 0; i < 256; ++i) EXPECT_EQ((*png)[i], i);
    EXPECT_EQ(d.get("").text(), "an empty key");
    // One field for each of the 18 set calls in the child, which shows that no key was lost,
    // merged or added.
    EXPECT_EQ(d.fields().size(), 18u);
}

TEST_F(StoreFile, ListsAreTheStoredOnesAndChangesInPlaceReachTheDisk) {
    {
        Store s(path);
        s.data()->set("myScoreArray", list({3, 1, 2}));
        auto scores = s.data()->get("myScoreArray").list();
        // Sorts the stored list through the shared pointer and does not set the key again, so 3,
        // 1, 2 can reach the disk as 1, 2, 3 only if the store hands out its own list.
        std::sort(scores->items.begin(), scores->items.end(),
                  [](const Value& a, const Value& b) { return a.number() < b.number(); });
        s.flush();
    }
    Store s(path);
    auto scores = s.data()->get("myScoreArray").list();
    ASSERT_TRUE(scores);
    EXPECT_EQ(scores->at(0).number(), 1);
    EXPECT_EQ(scores->at(2).number(), 3);
    EXPECT_EQ(s.data()->get("myScoreArray").list(), scores);  // the same list every time
}

// Each round writes a good file with stageNo 7, makes a flush of stageNo 8 fail, and reopens the
// store to find 7 again. The three faults differ in what they leave behind, and the last good file
// must survive them all.
TEST_F(StoreFile, AFailedOrKilledFlushLeavesTheLastGoodState) {
    struct Case {
        const char* name;
        plat::WriteFault fault;
    };
    for (const Case& c : {Case{"disk full", plat::WriteFault::DiskFull},
                          Case{"rename fails", plat::WriteFault::RenameFails},
                          Case{"killed mid-write", plat::WriteFault::KilledMidWrite}}) {
        SCOPED_TRACE(c.name);
        // Drops the file of the previous round, which ended with stageNo 9, so each fault starts
        // from a new store.
        fs::remove(path);
        {
            Store s(path);
            s.data()->set("stageNo", 7);
            s.flush();
        }
        auto good = fileBytes(path);
        {
            Store s(path);
            s.data()->set("stageNo", 8);
            s.data()->set("gem", 100);
            s.injectFault(c.fault);
            EXPECT_THROW(s.flush(), plat::StoreWriteError);
            EXPECT_EQ(fileBytes(path), good);
            // A flush that fails but keeps running removes its temporary file. One killed in the
            // middle cannot, so there the leftover must exist.
            EXPECT_EQ(fs::exists(path + ".tmp"), c.fault == plat::WriteFault::KilledMidWrite);
            EXPECT_EQ(s.data()->get("stageNo").number(), 8);  // memory keeps the new state
        }
        {
            Store s(path);
            EXPECT_FALSE(s.damaged());
            // Opening the store reads the last complete file and ignores the leftover: stageNo is
            // the old 7, and gem, set only before the failed flush, is absent.
            EXPECT_EQ(s.data()->get("stageNo").number(), 7);
            EXPECT_FALSE(s.data()->has("gem"));
            EXPECT_FALSE(fs::exists(path + ".tmp"));
            // The next flush that can write does.
            s.data()->set("stageNo", 9);
            EXPECT_EQ(s.flush(), "flushed");
        }
        EXPECT_EQ(Store(path).data()->get("stageNo").number(), 9);
    }
}

TEST_F(StoreFile, AFolderThatCannotBeWrittenIsAnErrorTheCallerSees) {
    // A plain file stands where the folder should be. This blocks the write even for a user with
    // full rights, whom permission bits would not stop.
    std::string blocked = dir + "/not-a-folder";
    writeBytes(blocked, {1, 2, 3});
    Store s(blocked + "/air.test.store");
    s.data()->set("k", 1);
    try {
        s.flush();
        // Reached only if flush returned normally. An error of another type would pass the handler
        // below and fail the test by itself.
        FAIL() << "the flush reported success";
    } catch (const plat::StoreWriteError& e) {
        // The message has to name the file, so that the caller can tell which store could not be
        // written.
        EXPECT_NE(std::string(e.what()).find("air.test.store"), std::string::npos) << e.what();
    }
    EXPECT_EQ(fileBytes(blocked), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(StoreFile, ADamagedFileIsFoundKeptAsideAndToldOnce) {
    // Used only to produce valid bytes through encode. It is not flushed, so nothing exists at the
    // path when the first case is written.
    Store original(path);
    original.data()->set("stageNo", 120);
    original.data()->set("userName", "ぽむ");
    const auto good = original.encode();
    const auto otherFormat = [] {
        // A well-formed CBOR map that is not a store file of ours: {"stageNo": 1}.
        return std::vector<std::uint8_t>{0xA1, 0x67, 's', 't', 'a', 'g', 'e', 'N', 'o', 0x01};
    }();
    auto flipped = good;
    flipped[flipped.size() - 3] ^= 0x01;  // inside the entries: only the checksum notices

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"empty file", {}},
        {"cut in half", {good.begin(), good.begin() + static_cast<long>(good.size() / 2)}},
        {"last byte missing", {good.begin(), good.end() - 1}},
        {"one bit flipped", flipped},
        {"plain text", {'h', 'e', 'l', 'l', 'o'}},
        {"another CBOR map", otherFormat},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The paths are gathered before anything is removed, because deleting entries while
        // iterating a folder may disturb the iteration. Without the clean-up, an older ".damaged"
        // copy would push the next one to another name.
        std::vector<fs::path> old;
        for (const auto& e : fs::directory_iterator(dir)) old.push_back(e.path());
        for (const auto& p : old) fs::remove(p);
        writeBytes(path, c.bytes);
        Store s(path);
        EXPECT_TRUE(s.damaged());
        EXPECT_FALSE(s.damageReason().empty());
        EXPECT_TRUE(s.data()->fields().empty());
        EXPECT_EQ(s.damagedCopy(), path + ".damaged");
        // The copy must match byte for byte, also for the empty file, so that nothing of the
        // player's data is lost even when it cannot be read.
        EXPECT_EQ(fileBytes(s.damagedCopy()), c.bytes);
        EXPECT_EQ(fileBytes(path), c.bytes);  // nothing is written over it before a flush
        // Taking the notice uses it up: the first call answers true and the second false, so the
        // player is told a single time per opened store.
        EXPECT_TRUE(s.takeDamageNotice());
        EXPECT_FALSE(s.takeDamageNotice());
    }
    // Opening the damaged file again keeps the first copy and makes a second.
    Store again(path);
    // The path still holds the bytes of the last case and ".damaged" is taken, so the new copy
    // gets the next free name.
    EXPECT_EQ(again.damagedCopy(), path + ".damaged-2");
    EXPECT_TRUE(fs::exists(path + ".damaged"));
}

// A first start has no file, which must not count as damage, or each new player would be shown the
// damage message.
TEST_F(StoreFile, AMissingFileIsAFreshStoreNotADamagedOne) {
    Store s(path);
    EXPECT_FALSE(s.damaged());
    EXPECT_FALSE(s.takeDamageNotice());
    EXPECT_TRUE(s.data()->fields().empty());
}

TEST_F(StoreFile, AListThatHoldsItselfIsWrittenWithoutLoopingForever) {
    Store s(path);
    auto loop = list({1});
    loop->push(loop);
    s.data()->set("loop", loop);
    s.flush();
    loop->items.clear();  // break the cycle so the test does not leak it
    auto back = Store(path).data()->get("loop").list();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->at(0).number(), 1);
    // The outer list is written normally, and the place where it meets itself again becomes null,
    // so the file holds [1, null].
    EXPECT_TRUE(back->at(1).isNull());
}

// A store file around `inner` as the entries, with their right checksum.
std::vector<std::uint8_t> storeFileAround(const std::vector<std::uint8_t>& inner) {
    // Builds the file by hand instead of through the encoder, so the entries may be malformed
    // while the wrapper around them is right. 0xA4 opens a CBOR map of four pairs.
    std::vector<std::uint8_t> out = {0xA4};
    auto text = [&](std::string_view t) {
        // The length sits in the head byte itself, which CBOR allows up to 23 bytes. The longest
        // text here has 17, giving 0x71.
        out.push_back(static_cast<std::uint8_t>(0x60 + t.size()));
        out.insert(out.end(), t.begin(), t.end());
    };
    auto be = [&](std::uint64_t n, int width) {
        // Writes the highest byte first, as CBOR wants it. For 0x01020304 and width 4 the shifts
        // are 24, 16, 8 and 0, giving 01 02 03 04.
        for (int i = width - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
    };
    text("format");
    text("zephal-idle store");
    text("version");
    out.push_back(0x01);
    text("crc32");
    out.push_back(0x1A);
    // The checksum is computed over the given entries, broken or not, so the decoder gets past
    // that check and has to cope with the entries themselves.
    be(plat::crc32(inner), 4);
    text("entries");
    // Announces a byte string whose length follows in eight bytes. The entries are thus one opaque
    // block in the outer map.
    out.push_back(0x5B);
    be(inner.size(), 8);
    out.insert(out.end(), inner.begin(), inner.end());
    return out;
}

// {"k": <prefix repeated `times`, then `last`>}
std::vector<std::uint8_t> entriesNesting(std::uint8_t prefix, std::size_t times,
                                         std::uint8_t last) {
    std::vector<std::uint8_t> inner = {0xA1, 0x61, 'k'};
    // For prefix 0x81, three times, and last 0x80, this appends 81 81 81 80: three lists of one
    // item around an empty list.
    inner.insert(inner.end(), times, prefix);
    inner.push_back(last);
    return inner;
}

// Damaged files, each found as damage by the decoder alone, so the game starts fresh: none
// may throw, overflow the stack or allocate what its lengths claim.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> damagedStoreFiles() {
    // The folder does not exist and does not need to, because the store is only encoded in memory
    // and is not flushed.
    Store sample("/nonexistent/sample.store");
    sample.data()->set("stageNo", 120);
    sample.data()->set("charas", list({1, 2, plat::record({{"lv", 3}})}));
    const auto good = sample.encode();
    // Some cases break the outer map and others sit inside a valid wrapper. 0xBB and 0x7B carry an
    // eight-byte count, so a few bytes can claim a huge size; 0x81, 0x9F and 0xC6 each open one
    // more level per byte, so 100,000 bytes mean 100,000 levels.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases = {
        {"a map of 2^63 pairs", {0xBB, 0x80, 0, 0, 0, 0, 0, 0, 0}},
        {"200,000 nested lists", std::vector<std::uint8_t>(200000, 0x81)},
        {"100,000 nested lists under a good checksum",
         storeFileAround(entriesNesting(0x81, 100000, 0x80))},
        {"100,000 nested open-ended lists under a good checksum",
         storeFileAround(entriesNesting(0x9F, 100000, 0xFF))},
        {"100,000 tags under a good checksum", storeFileAround(entriesNesting(0xC6, 100000, 0x40))},
        {"entries claiming 2^63 pairs under a good checksum",
         storeFileAround({0xBB, 0x80, 0, 0, 0, 0, 0, 0, 0})},
        {"entries claiming a 2^62-byte text under a good checksum",
         storeFileAround({0xA1, 0x61, 'k', 0x7B, 0x40, 0, 0, 0, 0, 0, 0, 0})},
        {"entries followed by more under a good checksum",
         storeFileAround({0xA1, 0x61, 'k', 0x01, 0x01})},
    };
    // The cuts run from the first byte alone to a file that lacks just its last byte, so both a
    // missing body and a barely short one are covered.
    for (std::size_t cut : {std::size_t{1}, std::size_t{9}, good.size() / 2, good.size() - 1})
        cases.push_back({"cut to " + std::to_string(cut) + " bytes",
                         {good.begin(), good.begin() + static_cast<long>(cut)}});
    return cases;
}

// Integers past the 64-bit range (CBOR's negatives reach -2^64) read as the nearest number,
// also inside lists, next to texts that hold the same bytes and in a text in pieces.
TEST_F(StoreFile, IntegersPastSixtyFourBitsReadAsTheNearestNumber) {
    // 0x3B is a negative integer whose value is -1 - n for the eight-byte n behind it: n = 2^64 -
    // 1 gives -2^64, and n = 2^63 gives -2^63 - 1. The text under "t" holds the same nine bytes as
    // "a", and "p" is an open-ended text with the single piece "ok".
    std::vector<std::uint8_t> inner = {
        0xA4,  // {"a": -2^64, "b": [-2^63 - 1, 5], "t": .., "p": ..}
        0x61, 'a',  0x3B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x61, 'b',  0x82, 0x3B,
        0x80, 0,    0,    0,    0,    0,    0,    0,    0x05, 0x61, 't',  0x69, 0x3B, 0xFF, 0xFF,
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x61, 'p',  0x7F, 0x62, 'o',  'k',  0xFF};
    std::string error;
    auto back = plat::decodeStoreFile(storeFileAround(inner), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->get("a").number(), -18446744073709551616.0);
    // A double cannot hold -2^63 - 1, so the literal rounds to -2^63, and the decoder must arrive
    // at that same nearest number.
    EXPECT_EQ(back->get("b").list()->at(0).number(), -9223372036854775809.0);
    EXPECT_EQ(back->get("b").list()->at(1).number(), 5);
    // These bytes must come back untouched: a decoder that searched the raw data for large
    // integers would alter them inside the text.
    EXPECT_EQ(back->get("t").text(), std::string("\x3B\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 9));
    EXPECT_EQ(back->get("p").text(), "ok");
}

// Runs the decoder directly inside the test process, with no Store around it. Damage must be
// answered with a null result and a reason, so a throw or a stack overflow here would be visible
// at once.
TEST_F(StoreFile, NoDamagedFileStopsTheDecoder) {
    for (const auto& [name, bytes] : damagedStoreFiles()) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_EQ(plat::decodeStoreFile(bytes, error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(StoreFile, EntriesNestAsDeepAsTheLimitAndNoDeeper) {
    // Builds the given number of lists, one inside the other, with a text in the innermost. The
    // loop starts at 1 because the top list already counts: 3 levels give [[["bottom"]]].
    auto nested = [](int levels) {
        auto top = list({});
        auto inner = top;
        for (int i = 1; i < levels; ++i) {
            auto next = list({});
            inner->push(next);
            inner = next;
        }
        inner->push("bottom");
        return top;
    };
    {
        Store s(path);
        s.data()->set("deep", nested(63));  // with the entries map: 64 levels
        s.flush();
    }
    Store back(path);
    ASSERT_FALSE(back.damaged()) << back.damageReason();
    Value v = back.data()->get("deep");
    // Takes 62 steps, from the outermost of the 63 lists to the innermost, where the text must
    // still be.
    for (int i = 1; i < 63; ++i) v = v.list()->at(0);
    EXPECT_EQ(v.list()->at(0).text(), "bottom");

    const auto before = fileBytes(path);
    // One list more makes 65 levels with the entries map. The limit is enforced when writing, so a
    // store that could not be read back does not replace the good file.
    back.data()->set("deep", nested(64));
    EXPECT_THROW(back.flush(), plat::StoreWriteError);
    EXPECT_EQ(fileBytes(path), before);
}

TEST(StoreCodec, ChecksumIsTheStandardOne) {
    // The nine digits are the usual check input for CRC-32. Matching their known result shows that
    // the checksum agrees with other implementations, not merely with itself.
    const std::string s = "123456789";
    EXPECT_EQ(plat::crc32({reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}),
              0xCBF43926u);
}

// ---- the game's store API

test::HarnessOptions quickStart(const std::string& language = "ja-JP",
                                const std::string& dataDir = "") {
    // Leaves the boot unfinished, because the store calls work on the bare game object and the
    // tests need no screens.
    test::HarnessOptions o;
    o.boot = false;
    o.language = language;
    o.dataDir = dataDir;
    return o;
}

// The file name must equal the game's package name plus ".store", as checked further down; the
// tests open this path directly to see what is really on disk.
std::string storeFileOf(test::Harness& h) {
    return h.dataDir() + "/air.quillmox.zephal.vez2.idle.store";
}

class LocalStore : public ::testing::Test {
  protected:
    // Members are initialised in the order they are declared, so the harness has to stand before
    // the reference that is taken from it.
    test::Harness h{quickStart()};
    GameMain& g = h.game();
    std::vector<std::string> dialogs;
    void SetUp() override {
        // Replaces the dialog hook with a recorder, so the tests can count the messages and read
        // their text with no screens built.
        g._storeDialog = [this](const std::string& html) { dialogs.push_back(html); };
    }
};

// Shows how the stored value is turned into a number before adding: absent, false and empty text
// count as 0, true as 1, and the text "5" as 5, so adding 1 gives 6. Text that is no number gives
// NaN, which is stored too.
TEST_F(LocalStore, AddLocalCountsFromWhatIsStored) {
    struct Case {
        const char* name;
        Value stored;  // undefined: the key is absent
        double n;
        double expected;
    };
    const Case cases[] = {
        {"absent", Value(), 1, 1}, {"zero", 0, 1, 1},
        {"false", false, 2, 2},    {"empty text", "", 1, 1},
        {"text 5", "5", 1, 6},     {"number", 7.5, -2, 5.5},
        {"true", true, 1, 2},      {"junk text", "abc", 1, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g._so_data->erase("k");
        // An undefined entry in the table means that the key stays erased. Saving it could create
        // a key that holds undefined, which is a different case.
        if (!c.stored.isUndefined()) g.saveLocal("k", c.stored);
        double got = g.addLocal("k", c.n);
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(got));
            EXPECT_TRUE(std::isnan(g.loadLocal("k").number()));
        } else {
            EXPECT_EQ(got, c.expected);
            EXPECT_EQ(g.loadLocal("k").number(), c.expected);
        }
    }
    // A stored NaN is not set, so the next add starts again from n.
    EXPECT_EQ(g.addLocal("k"), 1);
}

// The result is the index of the new item: 0 for a new or empty list, 3 when three items were
// there. A value that is not a list gives -1.
TEST_F(LocalStore, PushLocalAppendsToTheStoredList) {
    EXPECT_EQ(g.pushLocal("fresh", "a"), 0);
    EXPECT_EQ(g.loadLocal("fresh").list()->size(), 1u);
    g.saveLocal("empty", plat::list());
    EXPECT_EQ(g.pushLocal("empty", 1), 0);
    g.saveLocal("three", plat::list({1, 2, 3}));
    auto three = g.loadLocal("three").list();
    EXPECT_EQ(g.pushLocal("three", 4), 3);
    EXPECT_EQ(three->size(), 4u);  // the list held by the caller is the stored one
    g.saveLocal("number", 5);
    EXPECT_EQ(g.pushLocal("number", 6), -1);  // no list there: left alone
    EXPECT_EQ(g.loadLocal("number").number(), 5);
}

TEST_F(LocalStore, LoadNumLocalTruncatesAndWraps) {
    struct Case {
        const char* name;
        Value stored;
        std::int32_t expected;
    };
    // Fractions are cut toward zero and large values wrap at 32 bits: 4294967301 is 2^32 + 5 and
    // gives 5, while 2^31 turns into the lowest int. That one is written as -2147483647 - 1
    // because 2147483648 does not fit an int.
    const Case cases[] = {
        {"absent", Value(), 0},
        {"junk text", "x", 0},
        {"3.9", 3.9, 3},
        {"-3.9", -3.9, -3},
        {"true", true, 1},
        {"null", nullptr, 0},
        {"map", plat::record(), 0},
        {"text 42", " 42 ", 42},
        {"NaN", NAN, 0},
        {"2^32 + 5", 4294967301.0, 5},
        {"2^31", 2147483648.0, -2147483647 - 1},
        {"infinity", INFINITY, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g._so_data->erase("k");
        if (!c.stored.isUndefined()) g.saveLocal("k", c.stored);
        EXPECT_EQ(g.loadNumLocal("k"), c.expected);
    }
}

TEST_F(LocalStore, NullIsStoredAndDiffersFromAbsent) {
    g.saveLocal("k", nullptr);
    EXPECT_TRUE(g.isExistLocal("k"));
    EXPECT_TRUE(g.loadLocal("k").isNull());
    EXPECT_FALSE(g.isExistLocal("never"));
    EXPECT_TRUE(g.loadLocal("never").isUndefined());
}

TEST_F(LocalStore, DottedKeysSetMapEntries) {
    g.saveLocal("friendRequestMap", plat::record());
    // Only the first dot separates map and entry. The rest, "240101-1200-0001.x", is a single
    // entry name even though it holds a dot itself.
    g.saveLocal2("friendRequestMap.240101-1200-0001.x", 3);
    auto map = g.loadLocal("friendRequestMap").object();
    EXPECT_EQ(map->get("240101-1200-0001.x").number(), 3);
    g.saveLocal2("plain", "whole key");
    EXPECT_EQ(g.loadLocal("plain").text(), "whole key");
    g.saveLocalMap("friendRequestMap", "b", true);
    // Read through the pointer fetched before the call, so this also shows that saveLocalMap
    // changes the stored map in place and does not replace it.
    EXPECT_TRUE(map->get("b").toBool());
    // What a server push may name: a missing map is made, a value of another kind is kept.
    g.saveLocal2("newMap.entry", 1);
    EXPECT_EQ(g.loadLocal("newMap").object()->get("entry").number(), 1);
    g.saveLocal("stageNo", 12);
    // The value is a number, not a map, so the dotted write is dropped and 12 stays. The list in
    // the next lines is kept in the same way.
    g.saveLocal2("stageNo.entry", 1);
    g.saveLocal("myScoreArray", plat::list({1}));
    g.saveLocalMap("myScoreArray", "0", 9);
    EXPECT_EQ(g.loadLocal("stageNo").number(), 12);
    EXPECT_EQ(g.loadLocal("myScoreArray").list()->at(0).number(), 1);
}

TEST_F(LocalStore, ChangeLocalFlipsShowsAndSounds) {
    // A bare clip with two frames stands in for a real button: frame 1 shows the setting as on,
    // frame 2 as off.
    auto cls = std::make_shared<plat::ClipClass>();
    cls->name = "TestToggle";
    cls->totalFrames = 2;
    auto toggle = std::make_shared<plat::MovieClip>(cls, &h.platform().library());
    g._isSE = true;
    // Missing events count as well as Play events, so the test sees which sound was asked for
    // whether or not it could be loaded.
    auto playedSince = [&](std::size_t from) {
        std::vector<std::string> names;
        auto log = h.platform().sound().log();
        for (std::size_t i = from; i < log.size(); ++i)
            if (log[i].kind == plat::SoundEvent::Kind::Play ||
                log[i].kind == plat::SoundEvent::Kind::Missing)
                names.push_back(log[i].name);
        return names;
    };
    std::size_t mark = h.platform().sound().log().size();
    // The key is absent at this point and counts as off, so the first flip stores true.
    g.changeLocal("isNotice", toggle);
    EXPECT_TRUE(g.loadLocal("isNotice").isBool() && g.loadLocal("isNotice").toBool());
    EXPECT_EQ(toggle->currentFrame(), 1);
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"SE_select"}));
    mark = h.platform().sound().log().size();
    g.changeLocal("isNotice", toggle);
    EXPECT_FALSE(g.loadLocal("isNotice").toBool());
    // Switching off stores false and does not remove the key, so a chosen "off" stays different
    // from "not chosen yet".
    EXPECT_TRUE(g.isExistLocal("isNotice"));
    EXPECT_EQ(toggle->currentFrame(), 2);
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"SE_cancel"}));
    mark = h.platform().sound().log().size();
    // The clip may be null, and false as the last argument makes the flip silent.
    g.changeLocal("isSE", nullptr, false);
    EXPECT_TRUE(playedSince(mark).empty());
}

TEST_F(LocalStore, WritesReachTheDiskOnlyThroughFlushLocal) {
    const std::string file = storeFileOf(h);
    // This flush creates the file and gives a baseline, so the comparison below is between two
    // real states of the disk.
    g.flushLocal();
    const auto before = fileBytes(file);
    // Even with true as the last argument these calls change memory only. The bytes on disk stay
    // the same until flushLocal runs.
    g.saveLocal("stageNo", 55, true);
    g.addLocal("gem", 3, true);
    g.pushLocal("myScoreArray", 1, true);
    EXPECT_EQ(fileBytes(file), before);
    EXPECT_TRUE(g.flushLocal().strictEquals(Value("flushed")));
    EXPECT_NE(fileBytes(file), before);
    // A separate Store reads the file here, because asking the game would only show its memory.
    EXPECT_EQ(Store(file).data()->get("stageNo").number(), 55);
}

TEST_F(LocalStore, AFailedFlushShowsTheLowStorageDialogAndKeepsEverything) {
    const std::string file = storeFileOf(h);
    g.saveLocal("stageNo", 10);
    g.flushLocal();
    const auto good = fileBytes(file);
    g.saveLocal("stageNo", 11);
    g._so->injectFault(plat::WriteFault::DiskFull);
    // A failed flush gives undefined in place of the text "flushed" and does not throw, so a
    // caller that ignores the result still keeps running.
    EXPECT_TRUE(g.flushLocal().isUndefined());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0],
              "端末の容量が不足しています！\nお手数ですが不要なアプリや写真を\n"
              "削除したり、移動したりした後、\n再起動してください。");
    EXPECT_EQ(fileBytes(file), good);
    EXPECT_EQ(g.loadLocal("stageNo").number(), 11);
    // With the fault gone, the next flush writes the 11 that stayed in memory. The dialog count
    // must not grow, since success shows nothing.
    g._so->injectFault(plat::WriteFault::None);
    EXPECT_TRUE(g.flushLocal().isText());
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(Store(file).data()->get("stageNo").number(), 11);
}

// The language comes from the device code given at construction, so this needs a harness of its
// own and cannot use the Japanese fixture.
TEST(LocalStoreLanguages, LowStorageMessageInEnglish) {
    test::Harness h(quickStart("en-US"));
    std::vector<std::string> dialogs;
    h.game()._storeDialog = [&](const std::string& html) { dialogs.push_back(html); };
    h.game()._so->injectFault(plat::WriteFault::DiskFull);
    h.game().flushLocal();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0],
              "Low capacity\nFor example, please remove unnecessary app's,\n"
              "move photo's another place.\nand plz reboot");
}

TEST(LocalStoreReopen, AGameBootedOverADamagedStoreKeepsItAndSaysSoOnce) {
    const std::string dir = test::makeTempDir("damaged-store");
    const std::string file = dir + "/air.quillmox.zephal.vez2.idle.store";
    // The map head promises four pairs and the first key promises six letters, but the data ends
    // after three.
    std::vector<std::uint8_t> junk = {0xA4, 0x66, 'f', 'o', 'r'};  // a flush cut short
    writeBytes(file, junk);
    {
        // The inner scope ends this game before the file is replaced, so the second game further
        // down starts from the file alone.
        test::Harness h(quickStart("ja-JP", dir));
        std::vector<std::string> dialogs;
        h.game()._storeDialog = [&](const std::string& html) { dialogs.push_back(html); };
        // Called twice on purpose: the first call shows the dialog and uses up the notice, the
        // second must stay silent.
        h.game().noticeDamagedLocalStore();
        h.game().noticeDamagedLocalStore();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_NE(dialogs[0].find("セーブデータを読み込めませんでした"), std::string::npos);
        EXPECT_EQ(fileBytes(file + ".damaged"), junk);
    }
    // A sound store from an earlier run opens without a word.
    {
        Store s(file);
        s.data()->set("stageNo", 4);
        s.data()->set("lang", "ja");
        std::error_code ec;
        // The open store keeps its values in memory, so removing the file under it loses nothing
        // that was just set; the flush writes a complete new file.
        fs::remove(file, ec);
        s.flush();
    }
    test::Harness h(quickStart("ja-JP", dir));
    std::vector<std::string> dialogs;
    h.game()._storeDialog = [&](const std::string& html) { dialogs.push_back(html); };
    h.game().noticeDamagedLocalStore();
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(h.game().loadLocal("stageNo").number(), 4);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// The game itself, booted over each damaged file: it starts fresh and keeps the file.
TEST(LocalStoreReopen, EveryDamagedFileBootsAFreshGameAndIsKept) {
    // Starts the real program once per file. As a separate process, a crash shows up in its status
    // and does not end the test run.
    for (const auto& [name, bytes] : damagedStoreFiles()) {
        SCOPED_TRACE(name);
        const std::string dir = test::makeTempDir("damaged-boot");
        const std::string file = dir + "/air.quillmox.zephal.vez2.idle.store";
        writeBytes(file, bytes);
        // The first copy name is already taken, so the game has to pick ".damaged-2" and leave
        // these three bytes alone.
        writeBytes(file + ".damaged", {'o', 'l', 'd'});  // kept from an earlier start
        // The dummy drivers avoid the need for a display or sound device. If the game hangs,
        // timeout ends it after 60 seconds with a non-zero status, so the exit check fails and the
        // run does not stall.
        const std::string cmd =
            "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy GAME_DATA_DIR=" + dir +
            " timeout 60 " + GAME_BINARY + " --headless --frames 5 >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << "the game was killed by a signal";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(fileBytes(file + ".damaged"), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
        EXPECT_EQ(fileBytes(file + ".damaged-2"), bytes);
        std::string error;
        // The fresh game must have written a readable store of its own in place of the damaged one
        // within its five frames.
        EXPECT_NE(plat::decodeStoreFile(fileBytes(file), error), nullptr)
            << "the fresh game's store: " << error;
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
}

// The data folder holds the player's id, name and device key.
TEST(DataFolder, ANewOneIsThePlayersAloneAndSoAreItsFiles) {
    const std::string top = test::makeTempDir("data-folder");
    // Neither "games" nor "zephal" exists yet, so the game has to create the folders itself, and
    // the mode checked below is the one it chose.
    const std::string dir = top + "/games/zephal";
    const std::string store = dir + "/air.quillmox.zephal.vez2.idle.store";
    const std::string victim = top + "/victim";
    writeBytes(victim, {'k', 'e', 'e', 'p'});
    // lstat looks at a link itself and not at its target. The mask keeps the permission bits, at
    // most 07777, so the 0xFFFF returned on failure cannot equal a real mode.
    auto mode = [](const std::string& path) {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0xFFFFu;
    };
    {
        test::Harness h(quickStart("ja-JP", dir));
        EXPECT_EQ(mode(dir), 0700u);
        // Links where the game writes: the temporary store file and the event log.
        fs::create_symlink(victim, store + ".tmp");
        // With links in place, a write that followed them would land in the victim file, whose
        // four bytes are compared after the flush and the page view.
        fs::create_symlink(victim, dir + "/events.log");
        h.game().saveLocal("stageNo", 3);
        h.game().flushLocal();
        h.platform().analytics().pageView("Kyouka");
        EXPECT_EQ(mode(store), 0600u);
        // symlink_status does not follow the link, so this proves that the link itself is gone and
        // not just that its target is missing.
        EXPECT_FALSE(fs::exists(fs::symlink_status(store + ".tmp")));
        EXPECT_EQ(fileBytes(victim), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}));
        // With the link out of the way, the next page view creates a real log file, and only then
        // can its mode be checked.
        fs::remove(dir + "/events.log");
        h.platform().analytics().pageView("Kyouka");
        EXPECT_EQ(mode(dir + "/events.log"), 0600u);
    }
    // Read after the game has closed, to show that the flush stored its data although a link stood
    // at the temporary name.
    EXPECT_EQ(Store(store).data()->get("stageNo").number(), 3);
    std::error_code ec;
    fs::remove_all(top, ec);
}

TEST(LocalStoreIdentity, NameVersionAndStubs) {
    test::Harness h(quickStart());
    EXPECT_EQ(h.game().getPackageName(), "air.quillmox.zephal.vez2.idle");
    EXPECT_EQ(h.game().getAppVersion(), "1.0.0");
    EXPECT_EQ(h.game().getFriendsPow(), 1);
}

}  // namespace
