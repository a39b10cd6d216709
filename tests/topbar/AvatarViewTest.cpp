// AvatarView against a picture server started in the test: one download per address, the stored file
// reused without a request, every view of the same player refreshed, failed downloads storing nothing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "AvatarSupport.h"
#include "engine/base/Values.h"
#include "engine/net/HttpClient.h"
#include "engine/services/FileUtils.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"
#include "lobby/AvatarFiles.h"
#include "lobby/AvatarView.h"

namespace {

// Looks the instance up on every call, so the helper still works after a test has destroyed the
// instance and a new one has taken its place.
engine::UserDefault& store() {
    return *engine::UserDefault::getInstance();
}

bool exists(const std::string& path) {
    return engine::FileUtils::getInstance()->isFileExist(path);
}

TEST_F(AvatarTest, NewViewShowsTheDefaultPictureAtItsSize) {
    // The size is deliberately not square. Each axis is scaled by itself, 64 / 128 = 0.5 across
    // and 32 / 128 = 0.25 up, so the picture is stretched to the view instead of fitted inside it.
    AvatarView* view = addView(engine::Size(64, 32));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getShownFile(), "");
    // The generated default picture is 128 x 128.
    EXPECT_FLOAT_EQ(view->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(view->getScaleY(), 0.25f);
}

TEST_F(AvatarTest, FirstViewDownloadsOnceAndStoresTheFileUnderTheAddress) {
    const std::string bytes = servePicture("/a/7", 40, 40);
    AvatarView* view = addView();
    view->setAvatarUrl("7", server_.url("/a/7"));
    EXPECT_EQ(view->getShownFile(), "");  // the default until the download is in
    EXPECT_TRUE(view->isDownloading());

    ASSERT_TRUE(downloaded(view));
    // The file is named after the player, while the store maps the full address to that file's
    // path. Both halves must be present for a later view to skip the request.
    const std::string path = AvatarFiles::pathFor("7");
    EXPECT_EQ(view->getShownFile(), path);
    EXPECT_EQ(readFile(path), bytes);  // byte for byte
    EXPECT_EQ(store().getStringForKey(server_.url("/a/7")), path);
    // The scale is worked out again for the new picture: 64 / 40 = 1.6, where the 128-pixel
    // default had 0.5.
    EXPECT_FLOAT_EQ(view->getScaleX(), 64.0f / 40);
    EXPECT_FLOAT_EQ(view->getScaleY(), 64.0f / 40);
    // Ten more frames give an unwanted second request the time to reach the server before the
    // count is read.
    step(10);
    EXPECT_EQ(requestsFor("/a/7"), 1u);
}

TEST_F(AvatarTest, SecondViewOfADownloadedAddressUsesTheFileWithoutARequest) {
    servePicture("/a/7", 40, 40);
    AvatarView* first = addView();
    first->setAvatarUrl("7", server_.url("/a/7"));
    // The file and its store entry must be in place before the second view asks, otherwise this
    // would test two downloads running side by side.
    ASSERT_TRUE(downloaded(first));

    AvatarView* second = addView(engine::Size(20, 20));
    second->setAvatarUrl("7", server_.url("/a/7"));
    EXPECT_FALSE(second->isDownloading());
    EXPECT_EQ(second->getShownFile(), AvatarFiles::pathFor("7"));
    // 20 / 40 = 0.5, so the stored picture is scaled to this view's own size.
    EXPECT_FLOAT_EQ(second->getScaleX(), 0.5f);
    // The pending count catches a request that is queued but has not reached the server, which the
    // server's own count would miss.
    EXPECT_EQ(engine::HttpClient::getInstance()->getPendingCount(), 0u);
    EXPECT_EQ(requestsFor("/a/7"), 1u);
}

TEST_F(AvatarTest, RepeatedAddressWhileDownloadingAsksOnce) {
    servePicture("/a/7", 40, 40);
    AvatarView* view = addView();
    for (int refresh = 0; refresh < 3; ++refresh) view->setAvatarUrl("7", server_.url("/a/7"));
    // Read before any frame is stepped, so the three calls themselves must have led to one
    // request, not to three that were merged later.
    EXPECT_EQ(engine::HttpClient::getInstance()->getPendingCount(), 1u);
    ASSERT_TRUE(downloaded(view));
    EXPECT_EQ(view->getShownFile(), AvatarFiles::pathFor("7"));
    EXPECT_EQ(requestsFor("/a/7"), 1u);
}

TEST_F(AvatarTest, StoredAddressWithQuerySignsSurvivesARestart) {
    servePicture("/a/7", 40, 40);
    // The address serves as a key in the stored file, so it carries an ampersand, both kinds of
    // quotes and percent escapes. They must come back exactly as written, with %3C not turned into
    // a plain character, or the lookup after the restart finds nothing.
    const std::string url = server_.url("/a/7") + "?size=big&v=%3Cx%3E&q=\"'";
    // An unrelated entry, to show that storing the awkward address does not cost the file its
    // other values.
    store().setStringForKey("guestPlayerId", "20871");
    AvatarView* first = addView();
    first->setAvatarUrl("7", url);
    ASSERT_TRUE(downloaded(first));

    engine::UserDefault::destroyInstance();  // the next run reads the file again
    AvatarView* second = addView();
    second->setAvatarUrl("7", url);
    EXPECT_FALSE(second->isDownloading());
    EXPECT_EQ(second->getShownFile(), AvatarFiles::pathFor("7"));
    EXPECT_EQ(store().getStringForKey("guestPlayerId"), "20871");
    EXPECT_EQ(requestsFor("/a/7"), 1u);
}

TEST_F(AvatarTest, StoredFileThatDisappearedIsDownloadedAgain) {
    servePicture("/a/7", 40, 40);
    AvatarView* first = addView();
    first->setAvatarUrl("7", server_.url("/a/7"));
    ASSERT_TRUE(downloaded(first));
    // Only the picture goes. The store still maps the address to its path, so the view has to
    // check the file as well as the entry.
    ASSERT_EQ(std::remove(AvatarFiles::pathFor("7").c_str()), 0);

    AvatarView* second = addView();
    second->setAvatarUrl("7", server_.url("/a/7"));
    EXPECT_TRUE(second->isDownloading());
    ASSERT_TRUE(downloaded(second));
    EXPECT_EQ(requestsFor("/a/7"), 2u);
    EXPECT_TRUE(exists(AvatarFiles::pathFor("7")));
}

TEST_F(AvatarTest, EveryViewOfThePlayerRefreshesWhenOneDownloadEnds) {
    servePicture("/a/7", 40, 40);
    AvatarView* row = addView();
    AvatarView* sameRow = addView(engine::Size(32, 32));
    AvatarView* otherPlayer = addView();
    // An empty address gives a view its player without a download of its own, so a picture can
    // reach it only through the update notification.
    sameRow->setAvatarUrl("7", "");
    otherPlayer->setAvatarUrl("8", "");
    row->setAvatarUrl("7", server_.url("/a/7"));
    ASSERT_TRUE(downloaded(row));

    EXPECT_EQ(sameRow->getShownFile(), AvatarFiles::pathFor("7"));
    EXPECT_FLOAT_EQ(sameRow->getScaleX(), 32.0f / 40);  // its own size, not the downloader's
    EXPECT_EQ(otherPlayer->getShownFile(), "");
    // Logged by the view of player 8, which receives the same notification and turns it down
    // because the player differs.
    EXPECT_TRUE(logContains("onAvatarUpdate NOT UID"));
    EXPECT_TRUE(logContains("INIT " + AvatarFiles::pathFor("7")));
    EXPECT_EQ(requestsFor("/a/7"), 1u);
}

TEST_F(AvatarTest, UpdateWithoutAnObjectOrForAnotherPlayerChangesNothing) {
    AvatarView* view = addView();
    view->setAvatarUrl("7", "");
    engine::NotificationCenter::getInstance()->postNotification(AvatarView::kUpdateNotification);
    EXPECT_TRUE(logContains("onAvatarUpdate UID IS NULL"));
    // "77" begins with "7", so a comparison by prefix would wrongly accept this update.
    engine::NotificationCenter::getInstance()->postNotification(AvatarView::kUpdateNotification,
                                                                engine::String::create("77"));
    EXPECT_TRUE(logContains("onAvatarUpdate NOT UID"));
    EXPECT_EQ(view->getShownFile(), "");
}

TEST_F(AvatarTest, ViewThatLeftTheSceneNoLongerListens) {
    servePicture("/a/7", 40, 40);
    AvatarView* gone = addView();
    gone->setAvatarUrl("7", "");
    // Taken before the removal, which gives up the scene's hold on the view. Without it the view
    // could be gone by the time its shown file is read.
    gone->retain();
    gone->removeFromParent();
    AvatarView* row = addView();
    row->setAvatarUrl("7", server_.url("/a/7"));
    ASSERT_TRUE(downloaded(row));
    EXPECT_EQ(gone->getShownFile(), "");
    gone->release();
}

// --- failed downloads ------------------------------------------------------------------------------

struct FailedDownload {
    // Becomes part of the test's name, so it must be unique in the suite and use only characters
    // that GoogleTest accepts there.
    const char* name;
    int status;
    std::string body;
};

// GoogleTest finds this by argument type and prints the name in its messages in place of the raw
// bytes of the struct.
void PrintTo(const FailedDownload& failure, std::ostream* out) {
    *out << failure.name;
}

class AvatarFailureTest : public AvatarTest, public ::testing::WithParamInterface<FailedDownload> {};

TEST_P(AvatarFailureTest, LeavesTheDefaultPictureAndStoresNothing) {
    const FailedDownload& failure = GetParam();
    // The failure is captured by value, so the handler owns its data whenever the server runs it.
    // Every reply claims to be image/png, so the content type cannot be what tells a bad picture
    // from a good one.
    server_.route("/a/9", [failure](const nettest::Exchange&) {
        return nettest::Reply{failure.status, failure.body, "image/png", false};
    });
    const std::string url = server_.url("/a/9");
    AvatarView* view = addView();
    view->setAvatarUrl("9", url);
    // True means that the download is over, not that it succeeded; the checks below are about what
    // it left behind.
    ASSERT_TRUE(downloaded(view));

    EXPECT_EQ(view->getShownFile(), "");
    EXPECT_FLOAT_EQ(view->getScaleX(), 0.5f);
    EXPECT_FALSE(exists(AvatarFiles::pathFor("9")));
    // Neither the final file nor a partial one beside it may remain.
    EXPECT_FALSE(exists(AvatarFiles::pathFor("9") + ".part"));
    // With no entry for the address, the next call has nothing to reuse and must ask the server
    // again, which the second half of the test relies on.
    EXPECT_FALSE(store().hasKey(url));
    // A later view of the same address tries again.
    view->setAvatarUrl("9", url);
    EXPECT_TRUE(view->isDownloading());
    ASSERT_TRUE(downloaded(view));
    EXPECT_EQ(requestsFor("/a/9"), 2u);
}

// The explicit length keeps the zero bytes inside the text. Without it the string would end at the
// first of them, after 8 characters instead of 16.
const std::string kPngSignature("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

// Two cases fail by status and three answer 200 with a body that is no readable picture, so the
// status alone cannot decide whether a file is stored.
INSTANTIATE_TEST_SUITE_P(
    Bodies, AvatarFailureTest,
    ::testing::Values(FailedDownload{"NotFound", 404, "no such avatar"},
                      FailedDownload{"ServerError", 500, ""},
                      FailedDownload{"HtmlPage", 200, "<html><body>sign in first</body></html>"},
                      FailedDownload{"EmptyBody", 200, ""},
                      FailedDownload{"TruncatedPng", 200, kPngSignature}),
    [](const ::testing::TestParamInfo<FailedDownload>& param) { return std::string(param.param.name); });

TEST_F(AvatarTest, FailedPictureKeepsThePlayersEarlierFile) {
    const std::string good = servePicture("/a/old", 40, 40);
    server_.answer("/a/new", "not a picture");
    AvatarView* view = addView();
    view->setAvatarUrl("7", server_.url("/a/old"));
    ASSERT_TRUE(downloaded(view));
    view->setAvatarUrl("7", server_.url("/a/new"));
    ASSERT_TRUE(downloaded(view));
    // Both addresses belong to player 7 and so share one file path. The bad body must be rejected
    // before it replaces what is there.
    EXPECT_EQ(readFile(AvatarFiles::pathFor("7")), good);
    EXPECT_FALSE(store().hasKey(server_.url("/a/new")));
}

TEST_F(AvatarTest, UnreachableServerStoresNothing) {
    // Nothing answers on this port, so the request ends without a status or a body, unlike the
    // failures above.
    const std::string url = "http://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/a/9";
    AvatarView* view = addView();
    view->setAvatarUrl("9", url);
    ASSERT_TRUE(downloaded(view));
    EXPECT_EQ(view->getShownFile(), "");
    EXPECT_FALSE(exists(AvatarFiles::pathFor("9")));
    EXPECT_FALSE(store().hasKey(url));
}

TEST_F(AvatarTest, OnlyHttpAddressesAreFetched) {
    // The list has other schemes and one plain path with no scheme at all. Each gets a new view,
    // so no state carries over from the address before it.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/a.png", "gopher://x", "/local/file.png",
                            "javascript:alert(1)"}) {
        AvatarView* view = addView();
        view->setAvatarUrl("7", url);
        EXPECT_FALSE(view->isDownloading()) << url;
        EXPECT_EQ(view->getShownFile(), "") << url;
    }
    EXPECT_EQ(engine::HttpClient::getInstance()->getPendingCount(), 0u);
    EXPECT_TRUE(server_.received().empty());
}

TEST_F(AvatarTest, LaterAddressOfTheViewWinsOverAnEarlierDownload) {
    servePicture("/a/7", 40, 40);
    servePicture("/a/8", 30, 30);
    AvatarView* view = addView();
    view->setAvatarUrl("7", server_.url("/a/7"));
    view->setAvatarUrl("8", server_.url("/a/8"));
    // Waits for the client and not for the view, because both answers must be in before the result
    // means anything. The check after it holds whichever of the two arrives last.
    ASSERT_TRUE(stepUntil([&] { return engine::HttpClient::getInstance()->getPendingCount() == 0; }));
    EXPECT_EQ(view->getShownFile(), AvatarFiles::pathFor("8"));
    // The earlier answer is still kept for its own player.
    EXPECT_TRUE(exists(AvatarFiles::pathFor("7")));
}

}  // namespace
