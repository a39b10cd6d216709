// The PlatformAPI operations with logic, against the recording test host.
#include <string>

#include "BuildSettings.h"
#include "HostSeamFixture.h"
#include "app/PickImageObserver.h"
#include "app/PlatformAPI.h"
#include "engine/services/FileUtils.h"

namespace {

TEST_F(HostSeamTest, BuyItemPassesProductAndPlayerJoinedAndMarksThePurchase) {
    // Product and player travel to the host as one string joined by two bars, so the host has to
    // split it again.
    PlatformAPI::buyItem("A", "B");
    EXPECT_EQ(takeCalls(), "buyItem(A||B)");
    EXPECT_TRUE(data().purchaseInProgress);
}

TEST_F(HostSeamTest, BuyItemKeepsAtMost499Characters) {
    PlatformAPI::buyItem(std::string(300, 'p'), std::string(300, 'q'));
    // The joined text would have 602 characters: 300 + 2 + 300. The cut falls at the end, so the
    // product and the bars survive and 197 characters of the player remain, 300 + 2 + 197 = 499.
    const std::string expected = std::string(300, 'p') + "||" + std::string(197, 'q');
    EXPECT_EQ(takeCalls(), "buyItem(" + expected + ")");
}

TEST_F(HostSeamTest, DeviceIdIsAskedOnceAndCarriesTheAppId) {
    answer("getUUID", "device-42");
    EXPECT_EQ(PlatformAPI::getUUID(), "quorvelmarigandevice-42");
    // The host's new answer must not show: the first one is cached with the app id in front, and
    // the single recorded call proves that the host was not asked again.
    answer("getUUID", "another");
    EXPECT_EQ(PlatformAPI::getUUID(), "quorvelmarigandevice-42");
    EXPECT_EQ(takeCalls(), "getUUID()");
}

TEST_F(HostSeamTest, AdvertisingIdIsAskedEveryTime) {
    answer("getADID", "ad-1");
    EXPECT_EQ(PlatformAPI::getADID(), "ad-1");
    answer("getADID", "ad-2");
    EXPECT_EQ(PlatformAPI::getADID(), "ad-2");
    // Both reads reach the host, one recorded line each, in contrast to the cached device id.
    EXPECT_EQ(takeCalls(), "getADID()\ngetADID()");
}

TEST_F(HostSeamTest, InterstitialsAreSkippedSilentlyForPayingPlayers) {
    data().hasPaid = true;
    PlatformAPI::showAppLovin();
    EXPECT_EQ(takeCalls(), "");
    EXPECT_TRUE(logs().empty());
    // takeCalls empties the recording, so the check after this switch sees only the call made
    // since.
    data().hasPaid = false;
    PlatformAPI::showAppLovin();
    EXPECT_EQ(takeCalls(), "showAppLovin()");
}

TEST_F(HostSeamTest, BonusReminderFollowsTheNotifySwitch) {
    data().setNotify(false);
    PlatformAPI::bonusNotify(3600);
    EXPECT_EQ(takeCalls(), "");
    // The same call is repeated with only the switch changed, so the switch alone decides whether
    // the host hears of it.
    data().setNotify(true);
    PlatformAPI::bonusNotify(3600);
    EXPECT_EQ(takeCalls(), "bonusNotify(3600)");
}

TEST_F(HostSeamTest, ShowUpdatePrefersTheServersUrl) {
    data().updateUrl = "https://store.test/slots";
    PlatformAPI::showUpdate();
    EXPECT_EQ(takeCalls(), "updateUrl(https://store.test/slots)");
    // With no address from the server the host's own update method is called, and it gets no
    // argument.
    data().updateUrl.clear();
    PlatformAPI::showUpdate();
    EXPECT_EQ(takeCalls(), "updateMe()");
}

TEST_F(HostSeamTest, PolicyOpensTheConfiguredAddress) {
    PlatformAPI::showPolicy();
    EXPECT_EQ(takeCalls(), std::string("openURL(") + settings::kPrivacyPolicyUrl + ")");
}

TEST_F(HostSeamTest, HostDirectoriesAreCachedAndNoneMeansTheWritablePath) {
    // The host's word NONE stands for having no folder. The fallback is cached just like a real
    // folder, so four reads lead to two host calls.
    answer("getAvatarPath", "NONE");
    answer("getExtPath", "/sdcard/ext");
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    EXPECT_EQ(PlatformAPI::getAvatarDir(), writable);
    EXPECT_EQ(PlatformAPI::getAvatarDir(), writable);
    EXPECT_EQ(PlatformAPI::getExtpath(), "/sdcard/ext");
    EXPECT_EQ(PlatformAPI::getExtpath(), "/sdcard/ext");
    EXPECT_EQ(takeCalls(), "getAvatarPath()\ngetExtPath()");
}

TEST_F(HostSeamTest, ThisPlatformsNoOpsReachNoHost) {
    PlatformAPI::playVibrateEffect("SlotBounce");
    PlatformAPI::stopVibrateEffect();
    PlatformAPI::initUMENG();
    PlatformAPI::initStore();
    PlatformAPI::adApplovin();
    PlatformAPI::showRateDlg(1);
    EXPECT_EQ(takeCalls(), "");
    EXPECT_TRUE(logs().empty());
    EXPECT_TRUE(PlatformAPI::canGetEmails());
    EXPECT_FALSE(PlatformAPI::isGetEmailNeedNotify());
    EXPECT_EQ(PlatformAPI::getUDIDFromKeychain("x"), "");
}

// Several host methods have other names than the C++ ones: initFyber, for instance, arrives as
// initSponsor. Numbers arrive as text, and addDNAEvent passes on its second argument only,
// dropping the event name.
TEST_F(HostSeamTest, ForwardersNameTheirHostMethods) {
    PlatformAPI::initFyber();
    PlatformAPI::showTapjoyOfferWall();
    PlatformAPI::uploadDNAEvents();
    PlatformAPI::removeFileAtPath("/tmp/a");
    PlatformAPI::buyIAP(3);
    PlatformAPI::addDNAEvent("ignored-name", "{}");
    EXPECT_EQ(takeCalls(),
              "initSponsor()\nshowTapjoy()\nuploadDNAEvent()\ndeleteFile(/tmp/a)\nbuyProduct(3)\n"
              "addDNAEvent({})");
}

TEST_F(HostSeamTest, TransactionRecordIsOneLineOfJsonForTheHost) {
    data().level = 12;
    PlatformAPI::createDNAEvent("Coins Pack", 5000, 4.99, false);
    // The same block is expected as both received and spent. The price of 4.99 becomes 499 whole
    // cents. The text is compared exactly, so the order of the keys and the absence of spaces are
    // part of what is checked.
    const std::string expectedBlock =
        R"({"items":[{"item":{"itemAmount":5000,"itemName":"COINS","itemType":"COINS"}}],)"
        R"("realCurrency":{"realCurrencyAmount":499,"realCurrencyType":"GRIND"},)"
        R"("virtualCurrencies":[{"virtualCurrency":{"virtualCurrencyAmount":5000,)"
        R"("virtualCurrencyName":"COINS","virtualCurrencyType":"GRIND"}}]})";
    const std::string expected =
        R"({"key":"transaction","productsReceived":)" + expectedBlock + R"(,"productsSpent":)" +
        expectedBlock + R"(,"transactionName":"Coins Pack","transactionType":"PURCHASE","userLevel":12})";
    EXPECT_EQ(takeCalls(), "addDNAEvent(" + expected + ")");
}

TEST_F(HostSeamTest, TransactionRecordOfGemsCountsWholeCents) {
    PlatformAPI::createDNAEvent("Gem Pack", 30, 0.29, true);
    const std::string call = takeCalls();
    EXPECT_NE(call.find(R"("virtualCurrencyName":"GEMS")"), std::string::npos) << call;
    EXPECT_NE(call.find(R"("itemName":"GEMS","itemType":"GEMS")"), std::string::npos) << call;
    // 0.29 * 100 is 28.999... in binary floating point; the record carries 29 cents.
    EXPECT_NE(call.find(R"("realCurrencyAmount":29,)"), std::string::npos) << call;
    // The last argument switches every currency field to gems, so no trace of coins may remain in
    // the record.
    EXPECT_EQ(call.find("COINS"), std::string::npos) << call;
}

// Appends each event to one string, so a single comparison checks how many came, their order and
// what they carried.
class RecordingObserver : public PickImageObserver {
  public:
    void failed(int status) override { events += "failed " + std::to_string(status) + ";"; }
    void picked(const std::string& path) override { events += "picked " + path + ";"; }
    std::string events;
};

TEST_F(HostSeamTest, ImagePickReachesTheObserverOnceThroughTheExport) {
    RecordingObserver observer;
    PlatformAPI::openGallary(&observer);
    EXPECT_EQ(takeCalls(), "showUploadAvatar()");
    driveUploadAvatar(1, "/pics/me.png");
    // The first answer used up the observer, so this one must go nowhere. Opening the gallery
    // again registers it anew, and the status of 0 then arrives as a failure where 1 meant a
    // picked image.
    driveUploadAvatar(1, "/pics/again.png");
    PlatformAPI::openGallary(&observer);
    driveUploadAvatar(0, "");
    EXPECT_EQ(observer.events, "picked /pics/me.png;failed 0;");
}

// An answer nobody asked for must be harmless, which also requires that no observer is still
// registered from an earlier test.
TEST_F(HostSeamTest, ImagePickWithoutAnObserverDoesNothing) {
    driveUploadAvatar(1, "/pics/me.png");
    EXPECT_EQ(takeCalls(), "");
}

}  // namespace
