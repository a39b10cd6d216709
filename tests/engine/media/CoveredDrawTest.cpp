// What a node painting opaquely over the whole screen hides is not drawn at all, and pictures
// without a translucent pixel are copied, not blended.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MediaFixtures.h"
#include "engine/core/Layer.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

namespace engine::testing {
namespace {

// Counts draws and the blend of each, for a 960 x 640 screen.
struct ScreenCounter : NullRenderer {
    void drawTriangles(const Texture2D* texture, const Vertex2D* v, size_t n, const int* idx, size_t count,
                       BlendMode blend) override {
        // The base class keeps the count in drawCalls, so leaving out this call would make every
        // test see no draws.
        NullRenderer::drawTriangles(texture, v, n, idx, count, blend);
        blends.push_back(blend);
    }
    // The rectangle a cover has to fill. The tests visit nodes without a real screen, so the size
    // has to come from here.
    Rect getScreenArea() const override { return Rect(0, 0, 960, 640); }
    std::vector<BlendMode> blends;
};

// Most tests count draws with a ScreenCounter and need no running scene; one renders for real and
// compares pixels.
class CoveredDrawTest : public MediaTest {
  public:
    void SetUp() override {
        MediaTest::SetUp();
        // Both pictures have the screen's size and the same colour. Only the alpha differs, 0xFF
        // against 0x80, so a different result can only come from the translucency.
        ASSERT_TRUE(writeSolidPng(fixture("opaque.png"), 960, 640, 0xFF336699u));
        ASSERT_TRUE(writeSolidPng(fixture("glass.png"), 960, 640, 0x80336699u));
    }
    // Starts with a new counter and the identity transform, so node positions are screen positions
    // and no count carries over from an earlier visit.
    size_t drawsOf(Node* root) {
        ScreenCounter counter;
        root->visit(counter, AffineTransform::identity());
        return counter.drawCalls;
    }
    Sprite* picture(const std::string& file) {
        Sprite* s = Sprite::create(fixture(file));
        // Centred on the screen, so a 960 x 640 picture spans exactly 0..960 x 0..640 with nothing
        // to spare.
        s->setPosition(480, 320);
        return s;
    }
};

TEST_F(CoveredDrawTest, WhatAFullScreenOpaqueNodeHidesIsNotDrawn) {
    struct Case {
        const char* name;
        // A function rather than a finished node, so the cover is made within its own round, with
        // the fixture passed in for picture().
        std::function<Node*(CoveredDrawTest&)> cover;
        bool hides;
    };
    const Case cases[] = {
        {"opaque layer", [](CoveredDrawTest&) { return LayerColor::create(Color4B(1, 2, 3, 255)); }, true},
        {"opaque picture", [](CoveredDrawTest& t) { return t.picture("opaque.png"); }, true},
        {"picture bigger than the screen",
         [](CoveredDrawTest& t) {
             Sprite* s = t.picture("opaque.png");
             // Now 1440 x 960, reaching from -240 to 1200 across and from -160 to 800 upwards.
             // Going past the screen must not stop it from counting as a cover.
             s->setScale(1.5f);
             return s;
         },
         true},
        {"picture turned half a turn",
         [](CoveredDrawTest& t) {
             Sprite* s = t.picture("opaque.png");
             // Half a turn maps the rectangle onto itself with its sides still parallel to the
             // screen, so a rotation alone must not rule a cover out.
             s->setRotation(180);
             return s;
         },
         true},
        {"translucent layer", [](CoveredDrawTest&) { return LayerColor::create(Color4B(1, 2, 3, 254)); },
         false},
        {"translucent picture", [](CoveredDrawTest& t) { return t.picture("glass.png"); }, false},
        {"faded picture",
         [](CoveredDrawTest& t) {
             Sprite* s = t.picture("opaque.png");
             // The file has no translucent pixel, but the node's opacity below 255 lets what lies
             // beneath show through.
             s->setOpacity(200);
             return s;
         },
         false},
        {"added picture",
         [](CoveredDrawTest& t) {
             Sprite* s = t.picture("opaque.png");
             // Additive blending adds to the colours beneath, so they remain part of the result
             // even under opaque pixels.
             s->setBlendFunc(kBlendAdditive);
             return s;
         },
         false},
        {"picture turned a little",
         [](CoveredDrawTest& t) {
             Sprite* s = t.picture("opaque.png");
             // Three degrees are enough to leave the corners of the screen bare, since the picture
             // has no margin.
             s->setRotation(3);
             return s;
         },
         false},
        {"picture short of an edge",
         [](CoveredDrawTest& t) {
             Sprite* s = t.picture("opaque.png");
             // Now spans 1..961, which leaves a strip one unit wide at the left edge where the
             // nodes beneath are seen.
             s->setPositionX(481);
             return s;
         },
         false},
        {"hidden layer",
         [](CoveredDrawTest&) {
             LayerColor* l = LayerColor::create(Color4B(1, 2, 3, 255));
             // Opaque and as large as the screen, but not drawn, so it must not hide anything
             // either.
             l->setVisible(false);
             return l;
         },
         false},
    };
    for (const Case& c : cases) {
        Scene* scene = Scene::create();
        LayerColor* under = LayerColor::create(Color4B(9, 9, 9, 255));  // drawn by the scene's child
        // A child of the lowest layer, so the count also shows whether a hidden node's whole
        // subtree is left out.
        under->addChild(LayerColor::create(Color4B(8, 8, 8, 128), 10, 10));
        scene->addChild(under);
        scene->addChild(picture("glass.png"));
        Node* cover = c.cover(*this);
        scene->addChild(cover);
        scene->addChild(LayerColor::create(Color4B(7, 7, 7, 128), 20, 20));  // above: always drawn
        // Beneath: the layer, its child and the glass; then the cover when shown, and the top layer.
        const size_t expected = (c.hides ? 0 : 3) + (cover->isVisible() ? 1 : 0) + 1;
        // An opaque cover gives 0 + 1 + 1 = 2 draws, a translucent one 3 + 1 + 1 = 5, and the
        // invisible layer 3 + 0 + 1 = 4.
        EXPECT_EQ(drawsOf(scene), expected) << c.name;
    }
}

TEST_F(CoveredDrawTest, ACoverAmongTheChildrenHidesTheParentsOwnPictureUnlessItIsBeneath) {
    LayerColor* parent = LayerColor::create(Color4B(9, 9, 9, 255));
    // With z above zero the child is drawn after its parent's own fill and so lies on top of it.
    parent->addChild(LayerColor::create(Color4B(1, 2, 3, 255)), 1);
    EXPECT_EQ(drawsOf(parent), 1u) << "the parent's own fill lies under its child";

    // Translucent this time, so the parent's fill does not hide the opaque child below it. The
    // order is child, parent, upper child: three draws.
    LayerColor* other = LayerColor::create(Color4B(9, 9, 9, 128));
    other->addChild(LayerColor::create(Color4B(1, 2, 3, 255)), -1);
    other->addChild(LayerColor::create(Color4B(4, 5, 6, 128), 10, 10), 1);
    EXPECT_EQ(drawsOf(other), 3u) << "drawn over a child with z below zero, the parent shows";
}

TEST_F(CoveredDrawTest, APictureDeepInsideALaterChildHidesItsEarlierSiblings) {
    // Like a page holding a machine whose layer holds a full-screen background.
    auto nested = [this](Node* outer) {
        // Plain layers paint nothing themselves, so the picture at the bottom of the nest is the
        // only draw a page adds.
        Node* machine = Layer::create();
        Node* machineLayer = Layer::create();
        machineLayer->addChild(picture("opaque.png"));
        machine->addChild(machineLayer);
        outer->addChild(machine);
        return outer;
    };
    struct Case {
        const char* name;
        Node* page;
        size_t draws;  // the lobby's background and the page's pictures
    };
    // As large as the screen, so its clip cuts nothing off. Even so, a cover inside a clipping
    // node does not hide what lies outside that node, and the glass is drawn as well.
    ScrollView* view = ScrollView::create(Size(960, 640));
    const Case cases[] = {
        {"plain page", nested(Layer::create()), 1},
        {"clipping page", nested(view), 2},
    };
    for (const Case& c : cases) {
        Scene* scene = Scene::create();
        scene->addChild(picture("glass.png"));
        scene->addChild(c.page);
        EXPECT_EQ(drawsOf(scene), c.draws) << c.name;
    }
}

TEST_F(CoveredDrawTest, TheCoveredFrameLooksAsIfEverythingWereDrawn) {
    Scene* scene = Scene::create();
    // Red appears in neither expected colour, so it would give itself away if the cover were left
    // out or drawn too early.
    scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    scene->addChild(picture("opaque.png"));
    scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 100, 100));
    runScene(scene);
    render();
    // The first point lies on the picture alone, the second inside the white 100 x 100 layer that
    // was added after the cover and has to stay on top.
    EXPECT_EQ(designPixel(480, 320), 0xFF336699u);
    EXPECT_EQ(designPixel(50, 50), 0xFFFFFFFFu);
}

TEST_F(CoveredDrawTest, OpaqueFramesOfATranslucentAtlasAreCopied) {
    // Left half opaque, right half translucent.
    ASSERT_TRUE(
        writePng(fixture("atlas.png"), 8, 4, [](int x, int) { return x < 4 ? 0xFF00FF00u : 0x8000FF00u; }));
    Texture2D* texture = Texture2D::createWithFile(fixture("atlas.png"));
    ASSERT_NE(texture, nullptr);
    // The texture as a whole has alpha, so a frame that reports none must have had its own pixels
    // looked at.
    ASSERT_TRUE(texture->hasAlpha());
    const struct {
        Rect rect;
        bool rotated;
        bool hasAlpha;
    } cases[] = {{Rect(0, 0, 4, 4), false, false},
                 {Rect(4, 0, 4, 4), false, true},
                 {Rect(2, 0, 4, 4), false, true},
                 {Rect(0, 0, 2, 4), true, false},  // stored turned: 4 wide, 2 high
                 {Rect(0, 0, 4, 5), true, true}};  // stored 5 wide: reaches the translucent half
    // Columns 0..3 are opaque and 4..7 translucent. The rectangle starting at 2 covers columns
    // 2..5 and so has alpha. The last one, stored turned, covers columns 0..4; read without the
    // turn it would stop at column 3 and wrongly count as opaque.
    for (const auto& c : cases) {
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, c.rect, c.rotated, Vec2(), c.rect.size);
        EXPECT_EQ(frame->hasAlpha(), c.hasAlpha) << c.rect.origin.x << "," << c.rect.size.width;
        ScreenCounter counter;
        Sprite::createWithSpriteFrame(frame)->visit(counter, AffineTransform::identity());
        ASSERT_EQ(counter.blends.size(), 1u);
        // Compares two truths, so it fails in both directions: when an opaque frame is blended and
        // when a translucent one is copied.
        EXPECT_EQ(counter.blends[0] == BlendMode::Opaque, !c.hasAlpha) << c.rect.origin.x;
    }
}

}  // namespace
}  // namespace engine::testing
