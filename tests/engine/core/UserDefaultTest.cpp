// The persisted key/value store: typed values across a restart, defaults, unreadable files, and a
// process killed at every stage of a flush.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "engine/testing/EngineTest.h"

using engine::FileUtils;
using engine::UserDefault;

namespace {

// No test keeps the store object itself. Each access goes through store(), so a restart takes
// effect at the very next call.
class UserDefaultTest : public engine::testing::EngineTest {
  protected:
    // Looked up on every call, since a reference held across restart() would refer to the
    // destroyed instance.
    UserDefault& store() { return *UserDefault::getInstance(); }
    void restart() { UserDefault::destroyInstance(); }
    std::string fileContents() { return FileUtils::getInstance()->getStringFromFile(store().getFilePath()); }
    // ASSERT_TRUE returns from the function it stands in, so this helper has to be void, and a
    // failure here ends the helper but not the calling test.
    void writeFile(const std::string& contents) {
        // The two parts are joined without a separator, so writableDir() has to end in a slash.
        // The store itself is not touched, which lets a test put a file in place before the first
        // load.
        ASSERT_TRUE(
            FileUtils::getInstance()->writeStringToFile(contents, writableDir() + UserDefault::kFileName));
    }
};

TEST_F(UserDefaultTest, MissingKeysGiveTheDefaults) {
    EXPECT_FALSE(store().getBoolForKey("music"));
    EXPECT_TRUE(store().getBoolForKey("music", true));
    EXPECT_EQ(store().getIntegerForKey("level", 3), 3);
    EXPECT_EQ(store().getInt64ForKey("coins", -1), -1);
    EXPECT_DOUBLE_EQ(store().getDoubleForKey("volume", 0.5), 0.5);
    EXPECT_EQ(store().getStringForKey("uid", "guest"), "guest");
    EXPECT_FALSE(store().hasKey("uid"));
}

TEST_F(UserDefaultTest, EveryTypeSurvivesAFlushAndARestart) {
    store().setBoolForKey("is_facebook_user", true);
    // The smallest 32-bit int, written as a subtraction because 2147483648 is not an int literal
    // that could be negated.
    store().setIntegerForKey("level", -2147483647 - 1);
    // This is 2^53 + 1, the first whole number a double cannot hold. Stored by way of a double it
    // would come back as 9007199254740992.
    store().setInt64ForKey("coins", 9007199254740993LL);
    store().setDoubleForKey("ratio", 0.1);
    store().setFloatForKey("volume", 0.3f);
    // Key and text both carry characters that XML reserves, plus quotes, a line break and UTF-8
    // bytes, so escaping has to work in both places.
    store().setStringForKey("name with spaces & <marks>",
                            "a \"quoted\" <b>text</b>\nline two, \xc3\xa9t\xc3\xa9");
    ASSERT_TRUE(store().flush());
    restart();
    EXPECT_TRUE(store().getBoolForKey("is_facebook_user"));
    EXPECT_EQ(store().getIntegerForKey("level"), -2147483647 - 1);
    EXPECT_EQ(store().getInt64ForKey("coins"), 9007199254740993LL);
    EXPECT_EQ(store().getDoubleForKey("ratio"), 0.1) << "exactly";
    EXPECT_EQ(store().getFloatForKey("volume"), 0.3f);
    EXPECT_EQ(store().getStringForKey("name with spaces & <marks>"),
              "a \"quoted\" <b>text</b>\nline two, \xc3\xa9t\xc3\xa9");
}

TEST_F(UserDefaultTest, UnflushedChangesAreLostOnARestart) {
    store().setIntegerForKey("level", 5);
    ASSERT_TRUE(store().flush());
    // Changes memory only. The restart must drop the 6 without writing it, or the last line would
    // read 6 instead of the flushed 5.
    store().setIntegerForKey("level", 6);
    restart();
    EXPECT_EQ(store().getIntegerForKey("level"), 5);
}

TEST_F(UserDefaultTest, AValueOfAnotherKindReadsAsTheDefault) {
    store().setStringForKey("level", "twelve");
    // Above the int limit of 2147483647. Cutting it to 32 bits would give 705032704, not the
    // default of 7.
    store().setInt64ForKey("big", 5000000000LL);
    store().setStringForKey("flag", "1");
    EXPECT_EQ(store().getIntegerForKey("level", 7), 7);
    EXPECT_EQ(store().getIntegerForKey("big", 7), 7) << "does not fit an int";
    // Asked with both defaults, because a single call could not tell a parsed "1" from a default
    // that happens to be true.
    EXPECT_TRUE(store().getBoolForKey("flag", true));
    EXPECT_FALSE(store().getBoolForKey("flag", false));
    EXPECT_DOUBLE_EQ(store().getDoubleForKey("level", 1.5), 1.5);
}

TEST_F(UserDefaultTest, RemovedKeysStayRemovedAfterARestart) {
    store().setStringForKey("token", "x");
    store().setStringForKey("uid", "42");
    ASSERT_TRUE(store().flush());
    // The token is already on disk by now, so the second flush has to write a file without it
    // rather than merely leave the key out of memory.
    store().removeKey("token");
    ASSERT_TRUE(store().flush());
    restart();
    EXPECT_FALSE(store().hasKey("token"));
    EXPECT_EQ(store().getStringForKey("uid"), "42");
}

TEST_F(UserDefaultTest, AnUnreadableFileIsReadAsEmptyWithOneWarning) {
    store().setStringForKey("uid", "42");
    store().setIntegerForKey("level", 9);
    ASSERT_TRUE(store().flush());
    const std::string good = fileContents();
    restart();
    // Besides garbage and an empty file there is well-formed XML with another root element, so
    // parsing without an error is not enough to accept a file.
    std::vector<std::string> broken = {"garbage \x01\x02", "", "<other/>", "<userDefaultRoot><entry key="};
    // Cuts a valid file after a quarter, after half and three characters before its end. With 120
    // characters the pieces are 30, 60 and 117 long.
    for (size_t cut : {good.size() / 4, good.size() / 2, good.size() - 3})
        broken.push_back(good.substr(0, cut));
    for (const std::string& contents : broken) {
        writeFile(contents);
        // Cleared for each file, so that the count of one below belongs to this load alone.
        clearLogs();
        EXPECT_FALSE(store().hasKey("uid")) << "file: " << contents;
        EXPECT_EQ(countLogsContaining("UserDefault:"), 1u) << "file: " << contents;
        // Drops the instance that has read this file, so the next round loads the next one.
        restart();
    }
}

TEST_F(UserDefaultTest, AFlushReplacesAnUnreadableFile) {
    writeFile("not xml at all");
    store().setStringForKey("uid", "42");
    ASSERT_TRUE(store().flush());
    restart();
    clearLogs();
    EXPECT_EQ(store().getStringForKey("uid"), "42");
    EXPECT_FALSE(logContains("UserDefault:"));
}

TEST_F(UserDefaultTest, AFailedFlushKeepsTheValuesPendingAndTheOldFile) {
    store().setIntegerForKey("level", 1);
    ASSERT_TRUE(store().flush());
    // Holds the directory path, to be put back after the failure, and not the contents of a file.
    const std::string good = writableDir();
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("", writableDir() + "blocker"));
    FileUtils::getInstance()->setWritablePath(writableDir() + "blocker/sub");  // under a plain file
    store().setIntegerForKey("level", 2);
    EXPECT_FALSE(store().flush());
    EXPECT_TRUE(logContains("UserDefault: cannot write"));
    FileUtils::getInstance()->setWritablePath(good);
    // Nothing is set between the two flushes. Reading 2 after the restart therefore proves that
    // the failed flush did not mark the values as written.
    ASSERT_TRUE(store().flush()) << "still dirty, so the next flush writes";
    restart();
    EXPECT_EQ(store().getIntegerForKey("level"), 2);
}

// Runs a flush of the new values in a child process that is killed at `stage`.
int flushAndDieAt(UserDefault::FlushStage stage) {
    // The child gets a copy of the parent's memory, so the hook and the new values set there never
    // reach the parent's store.
    const pid_t child = fork();
    if (child == 0) {
        // SIGKILL cannot be caught, so no destructor or buffered write runs after the chosen
        // stage, much as in a real crash.
        UserDefault::setFlushHook([stage](UserDefault::FlushStage reached) {
            if (reached == stage) ::kill(::getpid(), SIGKILL);
        });
        UserDefault* store = UserDefault::getInstance();
        store->setStringForKey("uid", "new-uid");
        store->setIntegerForKey("level", 2);
        // The fillers make the new file far longer than the old one, and the last of them,
        // filler199, tells the caller whether the new version is there in full.
        for (int i = 0; i < 200; ++i) store->setIntegerForKey("filler" + std::to_string(i), i);
        // If the hook never sees its stage, the child goes on to _exit, which skips the parent's
        // inherited exit handlers, and the caller's check for SIGKILL fails.
        store->flush();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST_F(UserDefaultTest, AProcessKilledDuringAFlushLeavesTheOldOrTheNewFileNeverABrokenOne) {
    struct Case {
        UserDefault::FlushStage stage;
        const char* name;
        // True only for the stage after the rename, the one step that puts the new values under
        // the real file name.
        bool expectNew;
    };
    const Case cases[] = {
        {UserDefault::FlushStage::TempOpened, "temporary file opened", false},
        {UserDefault::FlushStage::TempHalfWritten, "half written", false},
        {UserDefault::FlushStage::TempWritten, "written, not synced", false},
        {UserDefault::FlushStage::TempSynced, "synced, not renamed", false},
        {UserDefault::FlushStage::Renamed, "renamed", true},
    };
    for (const Case& c : cases) {
        store().setStringForKey("uid", "old-uid");
        store().setIntegerForKey("level", 1);
        ASSERT_TRUE(store().flush());
        // Destroyed before the fork, so the child starts from the file on disk and the parent's
        // next store() loads whatever the child left behind.
        restart();
        const int status = flushAndDieAt(c.stage);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << c.name;
        clearLogs();
        EXPECT_EQ(store().getStringForKey("uid"), c.expectNew ? "new-uid" : "old-uid") << c.name;
        EXPECT_EQ(store().getIntegerForKey("level"), c.expectNew ? 2 : 1) << c.name;
        EXPECT_EQ(store().hasKey("filler199"), c.expectNew) << c.name << ": all of one version";
        EXPECT_FALSE(logContains("unreadable")) << c.name;
        restart();
        // Removed after the restart, so that neither memory nor disk carries fillers into a later
        // round, where hasKey would find them.
        std::remove((writableDir() + UserDefault::kFileName).c_str());
    }
}

}  // namespace
