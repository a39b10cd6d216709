// The avatar tests' fixture: a running scene, a picture server on 127.0.0.1, and frame stepping until
// downloads are delivered.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "TestServer.h"
#include "UiTestSupport.h"
#include "engine/base/Geometry.h"

class AvatarView;

class AvatarTest : public uitest::KitTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A new view of that size in the running scene.
    AvatarView* addView(const engine::Size& size = engine::Size(64, 64));
    // Steps frames until the condition holds (true) or a generous bound passes (false).
    bool stepUntil(const std::function<bool()>& condition);
    bool downloaded(const AvatarView* view);
    // How many requests the server has seen for `path`.
    size_t requestsFor(const std::string& path) const;
    // Serves a readable PNG of width x height at `path`; returns its bytes.
    std::string servePicture(const std::string& path, int width, int height);
    static std::string readFile(const std::string& path);

    nettest::TestServer server_;
};
