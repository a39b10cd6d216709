// Avatar file names from hostile player ids: every download lands directly in the avatar directory,
// under a name of letters, digits, '_' and '-', and two different ids never share a file.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <set>
#include <string>
#include <vector>

#include "AvatarSupport.h"
#include "engine/services/FileUtils.h"
#include "lobby/AvatarFiles.h"
#include "lobby/AvatarView.h"

namespace {

// Several entries are chosen to collide under a careless encoding. '/' is 0x2f, so "a/b" could
// turn into "a_2fb" or "a-2fb"; cutting at a zero byte would turn "nul\0byte" into "nul";
// shortening would merge the two ids that differ only after 5000 characters; and folding case
// would merge "UPPER" and "upper". The explicit length 8 keeps the bytes after the zero.
const std::vector<std::string> kHostileIds = {
    "../../escape",
    "..",
    ".",
    "/etc/passwd",
    "a/b",
    "a_2fb",
    "a-2fb",
    "a\\b",
    "a b",
    std::string("nul\0byte", 8),
    "nul",
    "\xc3\xa9t\xc3\xa9",
    std::string(5000, 'x'),
    std::string(5000, 'x') + "y",
    std::string(4000, '/'),
    "UPPER",
    "upper",
};

// Every regular file under `dir`, as paths relative to it.
void listFiles(const std::string& dir, const std::string& prefix, std::vector<std::string>& out) {
    DIR* handle = opendir(dir.c_str());
    if (!handle) return;
    while (dirent* entry = readdir(handle)) {
        const std::string name = entry->d_name;
        // Following these two entries would make the recursion endless or lead it out of `dir`.
        if (name == "." || name == "..") continue;
        struct stat info {};
        // `dir` must end in '/', as the name is appended directly; the recursive call adds the
        // slash itself.
        if (stat((dir + name).c_str(), &info) != 0) continue;
        if (S_ISDIR(info.st_mode)) {
            listFiles(dir + name + "/", prefix + name + "/", out);
        } else {
            out.push_back(prefix + name);
        }
    }
    closedir(handle);
}

// Accepts at least one allowed character followed by ".avatar", 200 characters at most, so the
// very long ids pass only if fileName shortens them.
bool safeName(const std::string& name) {
    const std::string extension = ".avatar";
    if (name.size() <= extension.size() || name.size() > 200) return false;
    if (name.compare(name.size() - extension.size(), extension.size(), extension) != 0) return false;
    // Checks only the part before the extension, whose dot is not in the allowed set: for
    // "20871.avatar" that is indexes 0 to 4.
    for (size_t i = 0; i + extension.size() < name.size(); ++i) {
        const char c = name[i];
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '_' || c == '-';
        if (!allowed) return false;
    }
    return true;
}

TEST(AvatarFileNames, DifferentIdsNeverShareAFileAndEveryNameIsSafe) {
    std::set<std::string> names;
    for (const std::string& uid : kHostileIds) {
        const std::string name = AvatarFiles::fileName(uid);
        EXPECT_TRUE(safeName(name)) << name;
        // insert reports false in `second` when an earlier id already produced this name.
        EXPECT_TRUE(names.insert(name).second) << "shared file name " << name;
    }
}

TEST(AvatarFileNames, PlainIdsKeepTheirReadableName) {
    EXPECT_EQ(AvatarFiles::fileName("20871"), "20871.avatar");
    EXPECT_EQ(AvatarFiles::fileName("guest_42"), "guest_42.avatar");
}

TEST(AvatarAddresses, OnlyHttpAndHttpsAreFetchable) {
    struct Case {
        const char* url;
        bool fetchable;
    };
    const Case cases[] = {
        {"http://127.0.0.1/a.png", true},
        {"https://cdn.test/a", true},
        {"HTTPS://cdn.test/a", true},
        {"file:///etc/passwd", false},
        {"ftp://h/a", false},
        {"httpx://h/a", false},
        {"http:/h", false},
        {"", false},
        {"//h/a.png", false},
    };
    for (const Case& c : cases) EXPECT_EQ(AvatarFiles::isFetchableUrl(c.url), c.fetchable) << c.url;
}

TEST_F(AvatarTest, HostileIdsWriteOnlyInsideTheAvatarDirectory) {
    // The avatar directory one level below the test's folder, so an escape upwards would be seen.
    const std::string avatars = writableDir() + "avatars/";
    engine::FileUtils::getInstance()->setWritablePath(avatars);
    ASSERT_EQ(AvatarFiles::directory(), avatars);
    servePicture("/face", 8, 8);
    for (const std::string& uid : kHostileIds) {
        AvatarView* view = addView();
        // The hash of the id makes the address differ from one id to the next, while the picture
        // served stays the same.
        view->setAvatarUrl(uid,
                           server_.url("/face") + "?for=" + std::to_string(std::hash<std::string>()(uid)));
        ASSERT_TRUE(downloaded(view));
        EXPECT_EQ(view->getShownFile(), avatars + AvatarFiles::fileName(uid));
    }

    std::vector<std::string> files;
    listFiles(writableDir(), "", files);
    std::set<std::string> avatarFiles;
    for (const std::string& file : files) {
        // Skips the pictures servePicture wrote for the test server and the UserDefault file,
        // which are not avatar downloads.
        if (file.rfind("served/", 0) == 0 || file.find("UserDefault") != std::string::npos) continue;
        ASSERT_EQ(file.rfind("avatars/", 0), 0u) << "written outside the avatar directory: " << file;
        // 8 is the length of "avatars/". A file in a deeper folder would keep a '/' in `name` and
        // fail safeName.
        const std::string name = file.substr(8);
        EXPECT_TRUE(safeName(name)) << name;
        avatarFiles.insert(name);
    }
    EXPECT_EQ(avatarFiles.size(), kHostileIds.size());  // one file per id, none shared
}

TEST_F(AvatarTest, EmptyIdStoresNothing) {
    servePicture("/face", 8, 8);
    AvatarView* view = addView();
    view->setAvatarUrl("", server_.url("/face"));
    // This waits only until no download is running, so it says nothing about whether a file was
    // stored; the two checks below do.
    ASSERT_TRUE(downloaded(view));
    EXPECT_EQ(view->getShownFile(), "");
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(AvatarFiles::pathFor("")));
}

}  // namespace
