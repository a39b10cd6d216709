/*
 * Checks how SpriteFrameCache and TextureCache load, share and drop pictures, using atlases and
 * PNGs that the tests write to disk themselves. Loading goes from a plist name to its frames, and
 * from the frames to one shared texture that TextureCache finds by path. The caches are reached
 * through getInstance(), so the order of loading, looking up, removing and looking up again
 * matters within a test. Where unused entries must go, the autorelease pool is drained first,
 * because references it still holds would make them count as used.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "MediaFixtures.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine::testing {
namespace {

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

class TextureAtlasTest : public MediaTest {
  protected:
    // Two frames: "a.png" untrimmed, "b.png" trimmed inside a 40 x 40 source and stored turned.
    void writeSymbols(const std::string& plist, const std::string& textureName, const std::string& png) {
        // `textureName` is what the plist says and `png` is the file really written, so a test can
        // make the two disagree. ASSERT_TRUE needs a function returning void and leaves only this
        // helper when it fails; the calling test runs on.
        ASSERT_TRUE(
            writeAtlas(writableDir(), plist, textureName, png, 64, 64,
                       {{"a.png", Rect(0, 0, 20, 10), false, Vec2(), Size(), [](int, int) { return kRed; }},
                        {"b.png", Rect(30, 0, 16, 24), true, Vec2(2, -3), Size(40, 40),
                         [](int, int) { return kBlue; }}}));
    }
};

TEST_F(TextureAtlasTest, FindsFramesByNameWithTheirGeometry) {
    writeSymbols("symbols.plist", "symbols.png", "symbols.png");
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("symbols.plist"));
    SpriteFrame* a = cache->getSpriteFrameByName("a.png");
    SpriteFrame* b = cache->getSpriteFrameByName("b.png");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getRect(), Rect(0, 0, 20, 10));
    EXPECT_FALSE(a->isRotated());
    // "a.png" was written with an empty source size, so its original size falls back to its own 20
    // x 10 rectangle.
    EXPECT_EQ(a->getOriginalSize(), Size(20, 10));
    EXPECT_TRUE(b->isRotated());
    EXPECT_EQ(b->getOffset(), Vec2(2, -3));
    // The centred position used below comes from (40 - 16) / 2 = 12 and (40 - 24) / 2 = 8; with
    // the offset (2, -3) the trimmed rectangle starts at (14, 5).
    EXPECT_EQ(b->getOriginalSize(), Size(40, 40));
    // Centred in 40 x 40, then moved by the offset.
    EXPECT_EQ(b->getTrimmedRect(), Rect(12 + 2, 8 - 3, 16, 24));
    EXPECT_EQ(a->getTexture(), b->getTexture());
    EXPECT_EQ(cache->getSpriteFrameByName("c.png"), nullptr);
    EXPECT_TRUE(cache->isPlistLoaded("symbols.plist"));
}

TEST_F(TextureAtlasTest, MissingCompressedTextureLoadsThePngOfTheSameName) {
    writeSymbols("ui.plist", "ui.pvr.ccz", "ui.png");
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui.plist"));
    SpriteFrame* a = SpriteFrameCache::getInstance()->getSpriteFrameByName("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getTexture()->getPath(), fixture("ui.png"));
    // Asking by the missing name gives the very same object, so the fallback does not load a
    // second copy of the PNG.
    EXPECT_EQ(TextureCache::getInstance()->addImage("ui.pvr.ccz"), a->getTexture());
    EXPECT_EQ(TextureCache::resolveImagePath("ui.pvr.ccz"), fixture("ui.png"));
}

TEST_F(TextureAtlasTest, AnExplicitTextureNameWins) {
    // No "nowhere.png" is written, so the load can succeed only if the second argument replaces
    // the name in the plist.
    writeSymbols("named.plist", "nowhere.png", "real.png");
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("named.plist", "real.png"));
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("a.png")->getTexture()->getPath(),
              fixture("real.png"));
}

TEST_F(TextureAtlasTest, AnAtlasWithoutItsPictureFailsAndAddsNothing) {
    // The PNG on disk has another base name than "gone", so the fallback to a PNG of the same name
    // finds nothing either.
    writeSymbols("lost.plist", "gone.pvr.ccz", "other.png");
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("lost.plist"));
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("a.png"), nullptr);
    EXPECT_FALSE(SpriteFrameCache::getInstance()->isPlistLoaded("lost.plist"));
    EXPECT_TRUE(logContains("gone.pvr.ccz"));
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("absent.plist"));
}

TEST_F(TextureAtlasTest, RemovingAPlistRemovesOnlyItsFrames) {
    writeSymbols("one.plist", "one.png", "one.png");
    // The second atlas uses a frame name the first does not have, so its survival shows that
    // removal goes by plist.
    ASSERT_TRUE(
        writeAtlas(writableDir(), "two.plist", "two.png", "two.png", 8, 8,
                   {{"z.png", Rect(0, 0, 8, 8), false, Vec2(), Size(), [](int, int) { return kRed; }}}));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("one.plist"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("two.plist"));
    cache->removeSpriteFramesFromFile("one.plist");
    EXPECT_EQ(cache->getSpriteFrameByName("a.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("b.png"), nullptr);
    EXPECT_NE(cache->getSpriteFrameByName("z.png"), nullptr);
    EXPECT_FALSE(cache->isPlistLoaded("one.plist"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("one.plist")) << "a removed plist can be loaded again";
    EXPECT_NE(cache->getSpriteFrameByName("a.png"), nullptr);
}

TEST_F(TextureAtlasTest, UnusedFramesGoAndTheirPlistCountsAsNotLoaded) {
    writeSymbols("once.plist", "once.png", "once.png");
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("once.plist"));
    // Drops references still waiting in the pool, so that the frames are held by nothing but the
    // cache when it looks for unused ones.
    AutoreleasePool::current().drain();
    cache->removeUnusedSpriteFrames();
    EXPECT_EQ(cache->getSpriteFrameByName("a.png"), nullptr);
    // If the plist still counted as loaded once its frames were gone, a later load could be
    // skipped and "a.png" would stay missing.
    EXPECT_FALSE(cache->isPlistLoaded("once.plist"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("once.plist"));
    EXPECT_NE(cache->getSpriteFrameByName("a.png"), nullptr);
}

TEST_F(TextureAtlasTest, TheTextureKeyIsKept) {
    // Four different words, so a slot that is swapped, cut short or dropped shows up below.
    SpriteFrameCache::getInstance()->setTextureKey(0x1234u, 0xdeadbeefu, 0u, 0xffffffffu);
    const auto& key = SpriteFrameCache::getInstance()->getTextureKey();
    EXPECT_EQ(key[0], 0x1234u);
    EXPECT_EQ(key[1], 0xdeadbeefu);
    EXPECT_EQ(key[2], 0u);
    EXPECT_EQ(key[3], 0xffffffffu);
}

TEST_F(TextureAtlasTest, CacheLoadsOncePerPathAndDropsUnusedTextures) {
    ASSERT_TRUE(writeSolidPng(fixture("solid.png"), 4, 4, kRed));
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* first = cache->addImage("solid.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache->addImage(fixture("solid.png")), first) << "the same file by full path";
    EXPECT_EQ(cache->textureForKey("solid.png"), first);
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);
    AutoreleasePool::current().drain();
    // With the pool drained, this is the one reference outside the cache, and it alone must keep
    // the texture through the next cleanup.
    first->retain();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->textureForKey("solid.png"), first) << "still held elsewhere";
    first->release();
    cache->removeUnusedTextures();
    // `first` may point to a destroyed texture from here on, so the lookup is compared with null
    // and not with it.
    EXPECT_EQ(cache->textureForKey("solid.png"), nullptr);
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureAtlasTest, RemoveTextureAndReloadFromFile) {
    ASSERT_TRUE(writeSolidPng(fixture("swap.png"), 2, 2, kRed));
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* texture = cache->addImage("swap.png");
    ASSERT_NE(texture, nullptr);
    // Fetches the surface again on each call, since a reload may replace it, and reads the
    // top-left pixel as one 32-bit ARGB value.
    auto firstPixel = [](const Texture2D* t) {
        return static_cast<const uint32_t*>(t->getSurface()->pixels)[0];
    };
    EXPECT_EQ(firstPixel(texture), kRed);
    ASSERT_TRUE(writeSolidPng(fixture("swap.png"), 2, 2, kBlue));
    cache->reloadAllTextures();
    EXPECT_EQ(firstPixel(texture), kBlue) << "reloaded in place, so holders see the new pixels";
    cache->removeTexture(texture);
    EXPECT_EQ(cache->textureForKey("swap.png"), nullptr);
}

TEST_F(TextureAtlasTest, OpaquePicturesAreRecognised) {
    ASSERT_TRUE(writeSolidPng(fixture("opaque.png"), 3, 3, kRed));
    // Only the middle column has alpha 0x80: three translucent pixels out of nine are enough for
    // hasAlpha().
    ASSERT_TRUE(writePng(fixture("holes.png"), 3, 3, [](int x, int) { return x == 1 ? 0x80FF0000u : kRed; }));
    EXPECT_FALSE(TextureCache::getInstance()->addImage("opaque.png")->hasAlpha());
    EXPECT_TRUE(TextureCache::getInstance()->addImage("holes.png")->hasAlpha());
}

}  // namespace
}  // namespace engine::testing
