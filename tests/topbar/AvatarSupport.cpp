/*
 * Shared fixture code for avatar tests: it runs an empty scene, adds views to it and serves
 * generated pictures from a local test server. Downloads advance only as the scene is stepped, so
 * tests wait through stepUntil or downloaded.
 */
#include "AvatarSupport.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "lobby/AvatarView.h"

void AvatarTest::SetUp() {
    KitTest::SetUp();
    runEmptyScene();
}

void AvatarTest::TearDown() {
    engine::HttpClient::destroyInstance();
    KitTest::TearDown();
}

AvatarView* AvatarTest::addView(const engine::Size& size) {
    AvatarView* view = AvatarView::create(size);
    EXPECT_NE(view, nullptr);
    if (view) scene()->addChild(view);
    return view;
}

bool AvatarTest::stepUntil(const std::function<bool()>& condition) {
    // Gives up after 15 seconds. The condition is tested first, so one that already holds returns
    // true without a step.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool AvatarTest::downloaded(const AvatarView* view) {
    // Also true at once for a view that never started a download.
    return stepUntil([view] { return !view->isDownloading(); });
}

size_t AvatarTest::requestsFor(const std::string& path) const {
    size_t count = 0;
    for (const nettest::Exchange& exchange : server_.received()) count += exchange.path == path ? 1 : 0;
    return count;
}

std::string AvatarTest::servePicture(const std::string& path, int width, int height) {
    // `path` must begin with '/': "/face" gives "served/face.png".
    const std::string file = uitest::writePng(writableDir(), "served" + path + ".png", width, height);
    const std::string bytes = readFile(file);
    // The handler keeps its own copy of the bytes, as it runs after this method has returned.
    server_.route(path, [bytes](const nettest::Exchange&) {
        return nettest::Reply{200, bytes, "image/png", false};
    });
    return bytes;
}

std::string AvatarTest::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
