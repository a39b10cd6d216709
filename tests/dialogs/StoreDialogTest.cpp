// The coin store: rows from the configured packages (at most five), the figures of a row for every
// value the server can send, the animated offer row over the row of the open first-purchase offer,
// buying through the host after the short delay, and closing on a completed purchase only after a
// buy press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreFixture.h"
#include "data/DataCenter.h"
#include "dialogs/StoreDialog.h"
#include "dialogs/StoreFigures.h"
#include "engine/actions/ActionInstant.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/NotificationCenter.h"
#include "ui/KVButton.h"

namespace {

using dialogtest::button;
using dialogtest::label;
using dialogtest::picture;
using engine::Vec2;

// The dialog takes its packages from this singleton, so a test fills storeProducts before
// StoreDialog::create(). Tests that leave it alone, such as the one with no products, count on
// starting with an empty list.
DataCenter& data() {
    return *Singleton<DataCenter>::getInstance();
}

class StoreDialogTest : public dialogtest::StoreFixture {
  protected:
    // Creates the dialog, shows it and lets it settle. A failed create is reported with EXPECT,
    // because ASSERT cannot be used in a function that returns a value; callers therefore have to
    // check the result for null themselves.
    StoreDialog* openStore() {
        StoreDialog* store = StoreDialog::create();
        EXPECT_NE(store, nullptr);
        if (!store) return nullptr;
        store->show();
        settle();
        // Cleared last, so the sounds and host calls counted later come from what the test does
        // and not from opening the store.
        clearLogs();
        return store;
    }
    // Finds rows by the picture they show among the direct children of the background, in child
    // order. The row tests index the result, so they also rely on rows being added from the top
    // down.
    static std::vector<engine::Sprite*> rows(StoreDialog* store, const std::string& frame) {
        std::vector<engine::Sprite*> found;
        for (engine::Node* child : store->getBackground()->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && dialogtest::shows(sprite->getSpriteFrame(), frame)) found.push_back(sprite);
        }
        return found;
    }
    // Looks through the ordinary rows first and then the offer rows, and gives null when no row
    // holds a button with that tag. An offer row and its own button carry the same tag, which does
    // no harm here because the search is among a row's children.
    static KVButton* buyButton(StoreDialog* store, int tag) {
        for (engine::Sprite* row : rows(store, "cotent_bg.png")) {
            if (auto* b = dynamic_cast<KVButton*>(row->getChildByTag(tag))) return b;
        }
        for (engine::Sprite* row : rows(store, "fp_cell.png")) {
            if (auto* b = dynamic_cast<KVButton*>(row->getChildByTag(tag))) return b;
        }
        return nullptr;
    }
    // A closed dialog has left the scene, so its parent no longer matches. The pointer must still
    // be alive, which is why tests that close the store hold a RefPtr to it.
    bool onScreen(const Dialog* dialog) const { return dialog->getParent() == scene_; }
};

// --- figures ---------------------------------------------------------------------------------------

struct FigureCase {
    int coin;
    int bonus;
    const char* percent;
    const char* total;
};

// Plain value tests: the figures are computed from a PayInfo alone, so no scene or dialog fixture
// is needed.
class StoreFiguresTest : public ::testing::TestWithParam<FigureCase> {};

// The percent is bonus * 100 / coin with the fraction dropped: 1 * 100 / 3 gives 33, and -200 *
// 100 / 1000 gives -20. Zero coins must be caught before the division and give 0%.
TEST_P(StoreFiguresTest, PercentAndTotalAreDefinedForEveryPackage) {
    PayInfo package;
    package.coin = GetParam().coin;
    package.bonus = GetParam().bonus;
    EXPECT_EQ(store_figures::bonusPercent(package), GetParam().percent);
    EXPECT_EQ(store_figures::total(package), GetParam().total);
}

// The large values need arithmetic wider than 32 bits in both figures: 2147483647 * 100 does not
// fit an int, nor does the sum of two such amounts. The total also carries thousands separators.
INSTANTIATE_TEST_SUITE_P(
    Packages, StoreFiguresTest,
    ::testing::Values(FigureCase{100000, 50000, "50%", "150,000"},  // the usual package
                      FigureCase{3, 1, "33%", "4"},                 // truncated, not rounded
                      FigureCase{0, 500, "0%", "500"},              // no coins: no division
                      FigureCase{0, 0, "0%", "0"}, FigureCase{1000, -200, "-20%", "800"},  // a negative bonus
                      FigureCase{2147483647, 2147483647, "100%", "4,294,967,294"},         // no int overflow
                      FigureCase{1, 2147483647, "214748364700%", "2,147,483,648"}));

// --- rows ------------------------------------------------------------------------------------------

TEST_F(StoreDialogTest, SixProductsGiveFiveRowsAndTheSixthIsNotOffered) {
    // One package more than the store has rows for, so the cut-off itself is tested.
    data().storeProducts = packages(6);
    StoreDialog* store = openStore();
    ASSERT_NE(store, nullptr);
    const std::vector<engine::Sprite*> cells = rows(store, "cotent_bg.png");
    ASSERT_EQ(cells.size(), 5u);
    const float bh = store->getBackground()->getContentSize().height;
    for (int i = 0; i < 5; ++i) {
        // Rows are 66 apart, starting 160 below the top edge: row 0 is at bh - 160 and row 4 at bh
        // - 424.
        EXPECT_EQ(cells[static_cast<size_t>(i)]->getPosition().y, bh - 160 - 66 * i) << i;
        KVButton* buy = buyButton(store, StoreDialog::kNormalBuyTag + i);
        ASSERT_NE(buy, nullptr) << i;
        EXPECT_TRUE(buy->isEnabled()) << i;
    }
    // The missing sixth row is checked twice, by its button tag and by its price, so a row drawn
    // without a button would be noticed too.
    EXPECT_EQ(buyButton(store, StoreDialog::kNormalBuyTag + 5), nullptr);
    EXPECT_EQ(label(store, "$5.99"), nullptr);  // the sixth package's price
    EXPECT_TRUE(rows(store, "fp_cell.png").empty());
}

// Runs without packages, so it also shows that these pieces do not depend on there being rows.
TEST_F(StoreDialogTest, ThePanelHasItsTitleItemsBackgroundBonusCaptionAndClose) {
    StoreDialog* store = openStore();
    ASSERT_NE(store, nullptr);
    engine::Sprite* background = store->getBackground();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getParent(), store->getContainer());
    EXPECT_EQ(background->getPosition(), Vec2(480, 320));
    const engine::Size s = background->getContentSize();
    struct Piece {
        engine::Node* node;
        Vec2 at;
    };
    // The pieces are looked up from the whole dialog, so the parent is checked as well: the
    // positions mean what is expected only in the background's own coordinates.
    for (const Piece& p : {Piece{picture(store, "buy_coins_label.png"), Vec2(s.width / 2, s.height - 51)},
                           Piece{picture(store, "store_items_bg.png"), Vec2(s.width / 2, s.height / 2)},
                           Piece{picture(store, "free_label.png"), Vec2(269, s.height - 109)},
                           Piece{button(store, "close_btn.png"), Vec2(s.width / 2, 60)}}) {
        ASSERT_NE(p.node, nullptr);
        EXPECT_EQ(p.node->getParent(), background);
        EXPECT_EQ(p.node->getPosition(), p.at);
    }
    // The items background is squeezed in height alone; a uniform scale would fail on the second
    // check.
    EXPECT_FLOAT_EQ(picture(store, "store_items_bg.png")->getScaleY(), 0.7f);
    EXPECT_FLOAT_EQ(picture(store, "store_items_bg.png")->getScaleX(), 1.0f);
}

TEST_F(StoreDialogTest, NoProductsGiveNoRowsButTheCloseButtonStays) {
    StoreDialog* store = openStore();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(rows(store, "cotent_bg.png").empty());
    EXPECT_NE(button(store, "close_btn.png"), nullptr);
}

TEST_F(StoreDialogTest, ARowShowsCoinsPercentTotalAndPriceWhereTheyBelong) {
    data().storeProducts = packages(1);
    StoreDialog* store = openStore();
    ASSERT_NE(store, nullptr);
    // at() throws when there is no row, so a missing row fails the test instead of reading past
    // the end of the vector.
    engine::Sprite* row = rows(store, "cotent_bg.png").at(0);
    const float h = row->getContentSize().height;
    struct Expected {
        const char* text;
        float size;
        Vec2 at;
        engine::Color3B color;
    };
    const engine::Color3B white{255, 255, 255};
    // The texts follow from the package: 100,000 coins with a bonus of 50,000 give 50% and a total
    // of 150,000. Labels are found by their text, so a wrong figure shows up as a null label.
    for (const Expected& e : {Expected{"100,000", 38, Vec2(93, h / 2), white},
                              Expected{"50%", 38, Vec2(240, h / 2), engine::Color3B{63, 31, 4}},
                              Expected{"150,000", 36, Vec2(360, h / 2 - 2), white},
                              Expected{"$0.99", 38, Vec2(560, h / 2 - 2), engine::Color3B{209, 214, 255}}}) {
        engine::LabelTTF* text = label(row, e.text);
        ASSERT_NE(text, nullptr) << e.text;
        EXPECT_EQ(text->getFontName(), "fonts/Bebas Neue.ttf") << e.text;
        EXPECT_EQ(text->getFontSize(), e.size) << e.text;
        EXPECT_EQ(text->getPosition(), e.at) << e.text;
        EXPECT_EQ(text->getColor(), e.color) << e.text;
    }
    // Anchored at its left middle, so x = 360 is where the total begins and a longer number grows
    // to the right.
    EXPECT_EQ(label(row, "150,000")->getAnchorPoint(), Vec2(0, 0.5f));
    KVButton* buy = buyButton(store, StoreDialog::kNormalBuyTag);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->getPosition(), Vec2(710, h / 2));
    EXPECT_FLOAT_EQ(buy->getScale(), 0.8f);
}

// The list given to setOffers holds the offers already bought. With 3 and 4 gone, offer 2 is open;
// with none gone, as in the next test, it is offer 4. Both fit the rule that the highest offer not
// yet bought is the open one.
TEST_F(StoreDialogTest, TheOpenOfferCoversRowTwoAndDisablesItsBuyButton) {
    data().storeProducts = packages(5);
    setOffers({3, 4});
    // Shown by hand instead of through openStore(), which would also settle, because the opacities
    // have to be read just as the fade begins.
    StoreDialog* store = StoreDialog::create();
    ASSERT_NE(store, nullptr);
    store->show();
    step(1);
    const std::vector<engine::Sprite*> offers = rows(store, "fp_cell.png");
    ASSERT_EQ(offers.size(), 1u);
    engine::Sprite* offer = offers[0];
    const float bh = store->getBackground()->getContentSize().height;
    EXPECT_EQ(offer->getTag(), StoreDialog::kOfferTag + 2);
    EXPECT_EQ(offer->getPosition().y, bh - 160 - 66 * 2);
    for (int i = 0; i < 5; ++i) {
        // The ordinary row stays in place under the offer. Its button must be disabled, or a tap
        // there could reach both buttons and buy the wrong product.
        EXPECT_EQ(buyButton(store, StoreDialog::kNormalBuyTag + i)->isEnabled(), i != 2) << i;
    }
    const float ch = offer->getContentSize().height;
    KVButton* offerBuy = buyButton(store, StoreDialog::kOfferTag + 2);
    ASSERT_NE(offerBuy, nullptr);
    EXPECT_EQ(offerBuy->getPosition(), Vec2(725, ch / 2));
    EXPECT_TRUE(offerBuy->isEnabled());
    engine::Sprite* coin = picture(offer, "store_coin.png");
    engine::Sprite* amount = picture(offer, "store_fp_count_2.png");
    engine::Sprite* badge = picture(offer, "fp_x3_anim_0.png");
    engine::Sprite* shine = picture(offerBuy, "fp_btn_light_anim_0.png");
    ASSERT_TRUE(coin && amount && badge && shine);
    EXPECT_EQ(coin->getPosition(), Vec2(420, ch / 2));
    EXPECT_EQ(amount->getPosition(), Vec2(530, ch / 2 - 4));
    EXPECT_EQ(badge->getPosition(), Vec2(210, ch / 2));
    // Each node is checked by itself, so a fade applied to the row sprite alone, leaving its
    // children fully visible, would fail. After one step the opacity must still be under 20 of
    // 255.
    const std::vector<engine::Node*> fading = {offer, coin, amount, offerBuy, shine, badge};
    for (engine::Node* node : fading) EXPECT_LT(node->getOpacity(), 20);
    // A full fade on top of the step already taken, so the end is surely reached and the opacity
    // is exactly 255.
    advance(StoreDialog::kOfferFadeSeconds);
    for (engine::Node* node : fading) EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(StoreDialogTest, TheBadgeAndTheShineLoopThroughTheirFrames) {
    data().storeProducts = packages(5);
    setOffers({});
    StoreDialog* store = StoreDialog::create();
    ASSERT_NE(store, nullptr);
    store->show();
    // Looked up before time moves on, while both animations still show frame 0. The sprites are
    // then kept by pointer, since their frame names change.
    engine::Sprite* offer = rows(store, "fp_cell.png").at(0);
    EXPECT_EQ(offer->getTag(), StoreDialog::kOfferTag + 4);
    engine::Sprite* badge = picture(offer, "fp_x3_anim_0.png");
    engine::Sprite* shine = picture(buyButton(store, StoreDialog::kOfferTag + 4), "fp_btn_light_anim_0.png");
    ASSERT_TRUE(badge && shine);
    // Badge: 15 frames of 0.1 s (0..13, then 0) and a 1.0 s rest, 2.5 s a pass.
    // Shine: 1.3 s rest, 10 frames of 0.1 s, 0.2 s rest, 2.5 s a pass.
    struct When {
        float at;
        const char* badge;
        const char* shine;
    };
    float now = 0;
    // The times fall in the middle of a frame, so small timing errors do not matter. At 1.65 s the
    // badge has finished its 1.5 s of frames and rests on 0, while the shine is 0.35 s past its
    // first rest and so on frame 3. At 3.05 s the second pass is 0.55 s old: the badge is on 5,
    // and the shine is resting again, still on 9.
    for (const When& w :
         {When{0.55f, "fp_x3_anim_5.png", "fp_btn_light_anim_0.png"},
          When{1.35f, "fp_x3_anim_13.png", "fp_btn_light_anim_0.png"},
          When{1.65f, "fp_x3_anim_0.png", "fp_btn_light_anim_3.png"},
          When{2.25f, "fp_x3_anim_0.png", "fp_btn_light_anim_9.png"},
          When{2.5f + 0.55f, "fp_x3_anim_5.png", "fp_btn_light_anim_9.png"},  // the last frame rests
          When{2.5f + 1.65f, "fp_x3_anim_0.png", "fp_btn_light_anim_3.png"}}) {
        // The table holds times since the start, while advance() takes a difference.
        advance(w.at - now);
        now = w.at;
        EXPECT_TRUE(dialogtest::shows(badge->getSpriteFrame(), w.badge)) << w.at;
        EXPECT_TRUE(dialogtest::shows(shine->getSpriteFrame(), w.shine)) << w.at;
    }
}

// With no open offer nothing covers a row, so no ordinary button may be left disabled.
TEST_F(StoreDialogTest, AllOffersBoughtGiveNoOfferRow) {
    data().storeProducts = packages(5);
    setOffers({0, 1, 2, 3, 4});
    StoreDialog* store = openStore();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(rows(store, "fp_cell.png").empty());
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(buyButton(store, StoreDialog::kNormalBuyTag + i)->isEnabled());
}

// --- buying ----------------------------------------------------------------------------------------

struct BuyCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    int tag;
    const char* product;
};

// Adds the parameter through WithParamInterface because the fixture is already a gtest Test;
// TestWithParam would bring in a second Test base.
class StoreBuyTest : public StoreDialogTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(StoreBuyTest, ABuyPressHandsTheProductToTheHostAfterATenthOfASecond) {
    data().storeProducts = packages(5);
    // Offer 2 is open in all three cases, so ordinary rows are pressed while an offer is on
    // screen, and the offer case buys first_2 instead of the coins_2 it covers.
    setOffers({3, 4});
    StoreDialog* store = openStore();
    ASSERT_NE(store, nullptr);
    int buys = 0;
    store->setBuyCallBack(counting(buys));
    advance(StoreDialog::kOfferFadeSeconds);
    tapNode(buyButton(store, GetParam().tag));
    EXPECT_EQ(effectsPlayed("sound/click"), 1u);
    // The callback runs with the press itself, whereas the host is called later.
    EXPECT_EQ(buys, 1);
    EXPECT_EQ(hostCalls("buyItem"), 0u);
    // The two steps lie on either side of the 0.1 s delay: nothing at 0.05 s, exactly one call by
    // 0.12 s.
    advance(0.05f);
    EXPECT_EQ(hostCalls("buyItem"), 0u);
    advance(0.07f);
    EXPECT_EQ(hostCalls("buyItem"), 1u);
    EXPECT_TRUE(logContains(std::string("payId = ") + GetParam().product));
    EXPECT_TRUE(data().purchaseInProgress);
    EXPECT_TRUE(onScreen(store));  // no purchase report yet

    // A second press (after a cancelled purchase) buys again and runs the callback again.
    tapNode(buyButton(store, GetParam().tag));
    advance(0.2f);
    EXPECT_EQ(hostCalls("buyItem"), 2u);
    EXPECT_EQ(buys, 2);
}

INSTANTIATE_TEST_SUITE_P(Buttons, StoreBuyTest,
                         ::testing::Values(BuyCase{"first_row", StoreDialog::kNormalBuyTag, "coins_0"},
                                           BuyCase{"last_row", StoreDialog::kNormalBuyTag + 4, "coins_4"},
                                           BuyCase{"offer_row", StoreDialog::kOfferTag + 2, "first_2"}),
                         [](const ::testing::TestParamInfo<BuyCase>& p) { return p.param.name; });

TEST_F(StoreDialogTest, APaymentBeforeAnyBuyPressLeavesTheStoreOpenAfterOneItCloses) {
    data().storeProducts = packages(2);
    StoreDialog* store = openStore();
    ASSERT_NE(store, nullptr);
    // Keeps the dialog alive after it leaves the scene, so the checks at the end do not touch a
    // freed object.
    engine::RefPtr<Dialog> held(store);
    // A report that arrives before any buy press, for example from an earlier purchase, must not
    // close the store.
    engine::NotificationCenter::getInstance()->postNotification("PAYMENT");
    settle();
    EXPECT_TRUE(onScreen(store));

    // The press starts the short delay, and the report posted straight after it comes before the
    // delayed purchase has run, so it is ignored. settle() then lasts long enough for the purchase
    // to go out, as the payId log shows.
    tapNode(buyButton(store, StoreDialog::kNormalBuyTag + 1));
    engine::NotificationCenter::getInstance()->postNotification("PAYMENT");  // not yet observed
    settle();
    EXPECT_TRUE(onScreen(store));
    EXPECT_TRUE(logContains("payId = coins_1"));
    engine::NotificationCenter::getInstance()->postNotification("PAYMENT");
    // A second report while the store is closing must do no harm.
    engine::NotificationCenter::getInstance()->postNotification("PAYMENT");
    settle();
    EXPECT_FALSE(onScreen(store));
    // The observer has to be gone once the store is closed, or a later payment would still be
    // delivered to it.
    EXPECT_FALSE(engine::NotificationCenter::getInstance()->hasObserver(store, "PAYMENT"));
}

TEST_F(StoreDialogTest, CloseClicksDismissesAndRunsTheCloseCallbackOnce) {
    data().storeProducts = packages(1);
    StoreDialog* store = openStore();
    ASSERT_NE(store, nullptr);
    engine::RefPtr<Dialog> held(store);
    int closes = 0;
    store->setCloseCallBack(counting(closes));
    KVButton* close = button(store, "close_btn.png");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getPosition(), Vec2(store->getBackground()->getContentSize().width / 2, 60));
    tapNode(close);
    // The callback must run once in spite of this second tap. Whether the tap also makes a click
    // sound is left open, hence the "at least one" check below.
    tapNode(close);  // during the exit animation
    settle();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(onScreen(store));
    EXPECT_GE(effectsPlayed("sound/click"), 1u);
    EXPECT_EQ(hostCalls("buyItem"), 0u);
}

TEST_F(StoreDialogTest, TappingBesideTheButtonsNeitherBuysNorCloses) {
    data().storeProducts = packages(3);
    StoreDialog* store = openStore();
    ASSERT_NE(store, nullptr);
    tap(Vec2(10, 10));
    tap(Vec2(480, 600));
    // settle() outlasts the buy delay, so a purchase started by a stray tap would have reached the
    // host before the count is read.
    settle();
    EXPECT_TRUE(onScreen(store));
    EXPECT_EQ(hostCalls("buyItem"), 0u);
}

}  // namespace
