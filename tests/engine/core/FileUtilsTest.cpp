// File lookup through search paths, whole-file reads and the writable path.
#include <gtest/gtest.h>

#include "engine/services/FileUtils.h"
#include "engine/testing/EngineTest.h"

using engine::FileUtils;

namespace {

// Exercises file lookup and whole-file reads against real files in the fixture's writable
// directory. Tests create files with put(), point the search paths at their folders and then ask
// for relative names. Search paths and the writable path are state of the one FileUtils instance,
// and the last test checks the values with which a test begins.
class FileUtilsTest : public engine::testing::EngineTest {
  protected:
    FileUtils& files() { return *FileUtils::getInstance(); }
    // Makes the folders first, because writeStringToFile does not create missing ones. For a bare
    // name such as "blob.bin" the last slash is the one ending writableDir(), so the path must
    // keep that slash.
    std::string put(const std::string& relative, const std::string& contents) {
        const std::string path = writableDir() + relative;
        FileUtils::createDirectories(path.substr(0, path.rfind('/')));
        EXPECT_TRUE(files().writeStringToFile(contents, path));
        return path;
    }
};

TEST_F(FileUtilsTest, TheFirstSearchPathHoldingTheFileWins) {
    put("a/ui/frame.png", "from a");
    put("b/ui/frame.png", "from b");
    put("b/only-b.txt", "b");
    files().setSearchPaths({writableDir() + "a", writableDir() + "b/"});
    EXPECT_EQ(files().getSearchPaths()[0], writableDir() + "a/") << "a trailing slash is added";
    EXPECT_EQ(files().fullPathForFilename("ui/frame.png"), writableDir() + "a/ui/frame.png");
    EXPECT_EQ(files().getStringFromFile("ui/frame.png"), "from a");
    EXPECT_EQ(files().fullPathForFilename("only-b.txt"), writableDir() + "b/only-b.txt");
    // The same name was answered from "a" a moment ago, so a remembered result must not outlive a
    // change of the search paths.
    files().addSearchPath(writableDir() + "b", true);
    EXPECT_EQ(files().getStringFromFile("ui/frame.png"), "from b") << "a new front path takes over";
}

TEST_F(FileUtilsTest, AbsoluteAndMissingNamesComeBackAsGiven) {
    files().setSearchPaths({writableDir()});
    EXPECT_EQ(files().fullPathForFilename("/etc/hostname"), "/etc/hostname");
    EXPECT_EQ(files().fullPathForFilename("nowhere/missing.png"), "nowhere/missing.png");
    EXPECT_FALSE(files().isFileExist("nowhere/missing.png"));
    // A missing file reads as empty, just like an empty one; only isFileExist tells them apart.
    EXPECT_EQ(files().getStringFromFile("nowhere/missing.png"), "");
    EXPECT_TRUE(files().getDataFromFile("nowhere/missing.png").empty());
}

TEST_F(FileUtilsTest, ADirectoryIsNotAFile) {
    FileUtils::createDirectories(writableDir() + "dir/sub");
    files().setSearchPaths({writableDir()});
    EXPECT_FALSE(files().isFileExist("dir/sub"));
}

TEST_F(FileUtilsTest, BinaryDataReadsBackByteForByte) {
    // The explicit length of 8 keeps the zero bytes; without it the string would end at the first
    // one and be empty.
    const std::string bytes("\x00\x01\xff\x7f\r\n\x00z", 8);
    const std::string path = put("blob.bin", bytes);
    EXPECT_TRUE(files().isFileExist(path));
    const std::vector<uint8_t> data = files().getDataFromFile(path);
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
    EXPECT_EQ(files().getStringFromFile(path), bytes);
}

TEST_F(FileUtilsTest, AFileAddedAfterAMissIsFound) {
    files().setSearchPaths({writableDir()});
    // This miss is part of the test: a failed lookup must not be remembered once the file exists.
    EXPECT_FALSE(files().isFileExist("late.txt"));
    put("late.txt", "here");
    EXPECT_TRUE(files().isFileExist("late.txt"));
}

TEST_F(FileUtilsTest, TheWritablePathEndsWithASlashAndWritesFailCleanly) {
    files().setWritablePath("/tmp/somewhere");
    EXPECT_EQ(files().getWritablePath(), "/tmp/somewhere/");
    // The missing folders are not created on the way; the write just reports false.
    EXPECT_FALSE(files().writeStringToFile("x", writableDir() + "no/such/dir/file.txt"));
}

TEST_F(FileUtilsTest, EachTestStartsWithItsOwnEmptyWritableDirectory) {
    EXPECT_EQ(files().getWritablePath(), writableDir());
    EXPECT_FALSE(files().isFileExist(writableDir() + "UserDefault.xml"));
    EXPECT_EQ(files().getSearchPaths(), std::vector<std::string>{resDir()});
}

}  // namespace
