// The first-purchase offer: no dialog without an open offer, the random choice among open entries,
// the pictures of the chosen offer, buying by tapping the whole advertisement, and closing on a
// completed purchase from the end of its entry on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreFixture.h"
#include "data/DataCenter.h"
#include "dialogs/FirstPaymentDialog.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/NotificationCenter.h"
#include "ui/KVButton.h"

namespace {

using dialogtest::button;
using dialogtest::picture;
using engine::Vec2;

class FirstPaymentDialogTest : public dialogtest::StoreFixture {
  protected:
    // True while the dialog is a direct child of the test scene, which includes its exit
    // animation; settle first when checking that it has closed.
    bool onScreen(const Dialog* dialog) const { return dialog->getParent() == scene_; }
};

// Both cases must give null and not an empty dialog, so callers have to check the result of
// create().
TEST_F(FirstPaymentDialogTest, AllOffersBoughtOrNoneConfiguredGiveNoDialog) {
    setOffers({0, 1, 2, 3, 4});
    EXPECT_EQ(FirstPaymentDialog::create(), nullptr);
    Singleton<DataCenter>::getInstance()->firstPurchaseOffers.clear();
    EXPECT_EQ(FirstPaymentDialog::create(), nullptr);
}

TEST_F(FirstPaymentDialogTest, ShowsTheOpenOfferWithItsPicturesOnTheAdvertisement) {
    setOffers({3, 4});
    FirstPaymentDialog* offer = FirstPaymentDialog::create();
    ASSERT_NE(offer, nullptr);
    // The number at the end of the product id also picks the pictures: "first_2" goes with
    // fp_coin_2.png and fp_price_2.png.
    EXPECT_EQ(offer->getProductId(), "first_2");
    KVButton* advert = button(offer, "firstpayment_bg.png");
    ASSERT_NE(advert, nullptr);
    EXPECT_EQ(advert->getParent(), offer->getContainer());
    EXPECT_EQ(advert->getPosition(), Vec2(480, 320));
    const float aw = advert->getContentSize().width;
    engine::Sprite* coins = picture(advert, "fp_coin_2.png");
    engine::Sprite* price = picture(advert, "fp_price_2.png");
    ASSERT_TRUE(coins && price);
    // Both pictures are children of the advertisement and placed in its own space, hence the
    // measured width. The coins sit 35 units right of the middle and the price exactly on it.
    EXPECT_EQ(coins->getPosition(), Vec2(aw / 2 + 35, 365));
    EXPECT_EQ(price->getPosition(), Vec2(aw / 2, 240));
    KVButton* close = button(offer, "exit_btn.png");
    ASSERT_NE(close, nullptr);
    // The close button hangs on the panel and not on the advertisement, which is itself a button
    // that buys.
    EXPECT_EQ(close->getParent(), offer->getContainer());
    EXPECT_EQ(close->getPosition(), Vec2(940, 590));
}

// An empty string in the list is an entry that cannot be chosen. The result is an index into the
// full list, empty entries included, or -1 when there is nothing to choose.
struct ChoiceCase {
    std::vector<std::string> list;
    uint32_t random;
    int chosen;
};

class RandomPayInfoTest : public FirstPaymentDialogTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(RandomPayInfoTest, ChoosesAmongTheOpenEntriesByTheRandomNumber) {
    setOffers({3, 4});  // any open offer, so the dialog can be made
    FirstPaymentDialog* offer = FirstPaymentDialog::create();
    ASSERT_NE(offer, nullptr);
    // Queued after create(), which makes a choice of its own and would otherwise use up the number
    // meant for this call.
    randomValues({GetParam().random});
    EXPECT_EQ(offer->randomPayInfo(GetParam().list), GetParam().chosen);
    // With -1 there is no entry to compare the product id with, and the cast would turn it into a
    // huge index.
    if (GetParam().chosen >= 0) {
        EXPECT_EQ(offer->getProductId(), GetParam().list[static_cast<size_t>(GetParam().chosen)]);
    }
}

// The results fit the random number modulo the count of open entries. With "b" and "d" open, 0
// gives the first (index 1), and 3 % 2 = 1 gives the second (index 3). 0xffffffff is odd and also
// gives index 3, which guards against treating the number as signed. A single open entry is chosen
// for any number, and an empty list is accepted.
INSTANTIATE_TEST_SUITE_P(Lists, RandomPayInfoTest,
                         ::testing::Values(ChoiceCase{{"", "", "a", "", ""}, 7, 2},
                                           ChoiceCase{{"", "b", "", "d", ""}, 0, 1},
                                           ChoiceCase{{"", "b", "", "d", ""}, 3, 3},
                                           ChoiceCase{{"", "b", "", "d", ""}, 0xffffffffu, 3},
                                           ChoiceCase{{"", "", "", "", ""}, 5, -1}, ChoiceCase{{}, 5, -1}));

TEST_F(FirstPaymentDialogTest, TappingTheAdvertisementBuysTheOfferAfterATenthOfASecond) {
    setOffers({1, 2, 3, 4});
    FirstPaymentDialog* offer = FirstPaymentDialog::create();
    ASSERT_NE(offer, nullptr);
    offer->show();
    settle();
    clearLogs();
    // Well away from the centre, to show that the whole picture is the button.
    tap(Vec2(300, 150));  // anywhere on the picture
    EXPECT_EQ(effectsPlayed("sound/click"), 1u);
    // The click sounds at once but the purchase waits for about 0.1 s, so no host call may exist
    // yet; 0.12 s later there is exactly one.
    EXPECT_EQ(hostCalls("buyItem"), 0u);
    advance(0.12f);
    EXPECT_EQ(hostCalls("buyItem"), 1u);
    EXPECT_TRUE(logContains("payId = first_0"));
    // Asking to buy does not close the offer. That happens when the payment is announced.
    EXPECT_TRUE(onScreen(offer));
}

TEST_F(FirstPaymentDialogTest, APaymentClosesItOnlyOnceItHasAppeared) {
    setOffers({3, 4});
    FirstPaymentDialog* offer = FirstPaymentDialog::create();
    ASSERT_NE(offer, nullptr);
    // Keeps the offer alive after it has closed, since its parent and its observer entry are
    // checked then.
    engine::RefPtr<Dialog> held(offer);
    offer->show();
    // Two frames into the entry the dialog does not react to payments yet. The same notification
    // closes it once it has appeared.
    step(2);
    engine::NotificationCenter::getInstance()->postNotification("PAYMENT");
    settle();
    EXPECT_TRUE(onScreen(offer));
    engine::NotificationCenter::getInstance()->postNotification("PAYMENT");
    settle();
    EXPECT_FALSE(onScreen(offer));
    // The observer must be gone with the dialog, or a later payment would be delivered to an
    // object that may no longer exist.
    EXPECT_FALSE(engine::NotificationCenter::getInstance()->hasObserver(offer, "PAYMENT"));
}

TEST_F(FirstPaymentDialogTest, TheCloseButtonClicksAndCloses) {
    setOffers({});
    FirstPaymentDialog* offer = FirstPaymentDialog::create();
    ASSERT_NE(offer, nullptr);
    engine::RefPtr<Dialog> held(offer);
    offer->show();
    settle();
    tapNode(button(offer, "exit_btn.png"));
    settle();
    EXPECT_FALSE(onScreen(offer));
    EXPECT_EQ(effectsPlayed("sound/click"), 1u);
    // Confirms that the tap was taken by the close button and did not also reach the advertisement
    // under it.
    EXPECT_EQ(hostCalls("buyItem"), 0u);
}

}  // namespace
