// The ten exports of host class C, called from Java code by their real names.
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "HostSeamFixture.h"
#include "app/CMD5.h"
#include "app/KVPayData.h"
#include "app/LobbyServerUrl.h"
#include "engine/base/Values.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"

namespace {

// Remembers what each post of one notification carried.
class Listener : public engine::Ref {
  public:
    // The callback captures this, so the registration must not outlive the object; the destructor
    // ends it by removing every observer added under this.
    explicit Listener(const std::string& name) : name_(name) {
        engine::NotificationCenter::getInstance()->addObserver(this, name, [this](engine::Ref* object) {
            ++posts;
            object_ = object;
            if (object) object->retain();
        });
    }
    ~Listener() override {
        // Unregistering comes before the release, so no later post can reach a listener that has
        // already given up its object.
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        if (object_) object_->release();
    }
    // Gives null both when the last post carried nothing and when its object has another type, so
    // tests check the result before reading through it. lastWasNull tells the two apart, but it is
    // also true before the first post, which is why a test checks posts beside it.
    template <typename T>
    T* last() const {
        return dynamic_cast<T*>(object_);
    }
    int posts = 0;
    bool lastWasNull() const { return object_ == nullptr; }

  private:
    std::string name_;
    engine::Ref* object_ = nullptr;  // retained while held
};

// Computes the expected signature on the test's side: the MD5 hex digest of the API secret
// followed directly by the signed text. Callers begin that text with a comma, since the comma
// precedes each field, the first one included.
std::string secretKey(const std::string& signedText) {
    return CMD5::hexDigest(settings::kApiSecret + signedText);
}

TEST_F(HostSeamTest, KeyIsTheStorePublicKey) {
    const std::string key = driveString("key");
    EXPECT_EQ(key, settings::kStorePublicKey);
    // Equality with the setting still holds if the setting itself gets cut or replaced, so the
    // length is pinned separately.
    EXPECT_EQ(key.size(), 392u);
}

TEST_F(HostSeamTest, UidIsEmptyBeforeLoginThenThePlayersId) {
    EXPECT_EQ(driveString("uid"), "");
    data().playerId = "p-1001";
    // The second call sees the id set after the first one, so the export has to read the player
    // data on each call and not keep an earlier answer.
    EXPECT_EQ(driveString("uid"), "p-1001");
}

TEST_F(HostSeamTest, RatesAreDecimalText) {
    data().clickRate = 7;
    data().activeRate = -2;
    EXPECT_EQ(driveString("clickRate"), "7");
    EXPECT_EQ(driveString("activeRate"), "-2");
}

TEST_F(HostSeamTest, GooglePayUrlIsSignedOverPlayerDataAndSignature) {
    data().playerId = "77";
    const std::string url = driveString("googlePayUrl", "{\"orderId\":\"x 1\"}", "sig+/=");
    // The values go in exactly as given: the space, quotes, plus, slash and equals sign are
    // escaped neither here nor in the URL. The appId that follows the key in the URL is not part
    // of the signed text.
    const std::string key = secretKey(",playerId=77,data={\"orderId\":\"x 1\"},signature=sig+/=");
    EXPECT_EQ(url,
              lobbyServerBaseUrl() +
                  "pay/verifyGooglePayReskin?playerId=77&data={\"orderId\":\"x 1\"}&signature=sig+/=&key=" +
                  key + "&appId=quorvelmarigan");
}

TEST_F(HostSeamTest, AmazonPayUrlSignsUserBeforeDataAndEndsInSandbox) {
    // The player id is left empty as after a reset, so the guest id kept in UserDefault has to
    // take its place in both the URL and the signature.
    engine::UserDefault::getInstance()->setStringForKey("guestPlayerId", "g-5");
    const std::string url = driveString("amazonPayUrl", "receipt-1", "amzn-user");
    // The order differs on purpose from the URL: the signature has userId before data, the URL has
    // data before userId. Deriving one text from the other would give a wrong key.
    const std::string key = secretKey(",playerId=g-5,userId=amzn-user,data=receipt-1");
    EXPECT_EQ(url, lobbyServerBaseUrl() +
                       "pay/verifyAmazonPayReskin2?playerId=g-5&data=receipt-1&userId=amzn-user&key=" + key +
                       "&appId=quorvelmarigan&sandbox=true");
}

TEST_F(HostSeamTest, FacebookResultsBecomeNotifications) {
    Listener success("FACEBOOK_LOGIN_SUCCESS");
    Listener failure("FACEBOOK_LOGIN_FAILED");
    driveVoid("facebookSucceeded", "EAAB-token");
    ASSERT_EQ(success.posts, 1);
    ASSERT_NE(success.last<engine::String>(), nullptr);
    EXPECT_EQ(success.last<engine::String>()->getString(), "EAAB-token");
    driveVoid("facebookFailed");
    EXPECT_EQ(failure.posts, 1);
    EXPECT_TRUE(failure.lastWasNull());
    // The token is a login credential, so handling it must leave no copy in the log.
    EXPECT_FALSE(logContains("EAAB-token"));
}

TEST_F(HostSeamTest, VerifiedPurchaseUpdatesBalancesAndTellsTheGame) {
    Listener payment("PAYMENT");
    data().setCoin(1000);
    data().setGem(10);
    data().tickets = 2;
    // The offer links the sku in the answer to a price text; that text, "$0.99", is what lands in
    // paidSkus, not the sku "starter".
    data().firstPurchaseOffers.push_back({"starter", 0, 0, 5000, 0, "$0.99", false, 0.99f});
    driveVoid("paymentSucceeded",
              R"({"status":"ok","newCredits":6000,"newGems":15,"newTickets":7,"sku":"starter"})");
    EXPECT_EQ(data().getCoin(), 6000);
    EXPECT_EQ(data().getGem(), 15);
    EXPECT_EQ(data().tickets, 7);
    ASSERT_EQ(payment.posts, 1);
    KVPayData* gains = payment.last<KVPayData>();
    ASSERT_NE(gains, nullptr);
    // Gains are new balance minus old: 6000 - 1000 coins, 15 - 10 gems and 7 - 2 tickets. The
    // answer itself carries only the new balances.
    EXPECT_EQ(gains->coinsGained, 5000);
    EXPECT_EQ(gains->gemsGained, 5);
    EXPECT_EQ(gains->ticketsGained, 5);
    EXPECT_EQ(messageBoxes(), std::vector<std::string>{"Purchase|Purchase Success"});
    // Dropping the instance forces the next read to start from storage, so the flag must have been
    // saved and not merely set in memory.
    engine::UserDefault::destroyInstance();
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("is_pay_user"));
    EXPECT_EQ(data().paidSkus.count("$0.99"), 1u);
    EXPECT_TRUE(logContains("markFirstPayment starter"));
}

TEST_F(HostSeamTest, GainsAreTruncatedTo32Bits) {
    Listener payment("PAYMENT");
    data().setCoin(0);
    driveVoid("paymentSucceeded", R"({"newCredits":5000000000,"newGems":10,"newTickets":0})");
    EXPECT_EQ(data().getCoin(), 5000000000LL);
    ASSERT_NE(payment.last<KVPayData>(), nullptr);
    // The balance keeps all 64 bits while the gain wraps: 5000000000 - 4294967296 leaves
    // 705032704. The gem gain of 0 follows from a freshly reset player holding 10 gems.
    EXPECT_EQ(payment.last<KVPayData>()->coinsGained, static_cast<int32_t>(5000000000LL - 4294967296LL));
    EXPECT_EQ(payment.last<KVPayData>()->gemsGained, 0);
    EXPECT_EQ(data().paidSkus.size(), 0u);
}

TEST_F(HostSeamTest, AMalformedPurchaseAnswerChangesNothing) {
    // One case for each way an answer can be unusable: no JSON, a root that is not an object, a
    // missing field, text, null or a fraction in place of a whole number, a number beyond 64 bits,
    // and an object cut off before its closing brace.
    const char* answers[] = {
        "",
        "not json",
        "[6000, 15, 7]",
        "\"6000\"",
        "{}",
        R"({"newCredits":6000,"newGems":15})",
        R"({"newCredits":"6000","newGems":15,"newTickets":7})",
        R"({"newCredits":6000.5,"newGems":15,"newTickets":7})",
        R"({"newCredits":1e30,"newGems":15,"newTickets":7})",
        R"({"newCredits":null,"newGems":15,"newTickets":7,"sku":"starter"})",
        R"({"newCredits":6000,"newGems":15,"newTickets":7)",
    };
    Listener payment("PAYMENT");
    data().firstPurchaseOffers.push_back({"starter", 0, 0, 5000, 0, "$0.99", false, 0.99f});
    for (const char* json : answers) {
        // Balances and logs are set afresh for each answer, so a change or message left by one
        // case cannot hide the result of the next.
        data().setCoin(1000);
        data().setGem(10);
        data().tickets = 2;
        clearLogs();
        driveVoid("paymentSucceeded", json);
        EXPECT_EQ(data().getCoin(), 1000) << json;
        EXPECT_EQ(data().getGem(), 10) << json;
        EXPECT_EQ(data().tickets, 2) << json;
        EXPECT_TRUE(logContains("googlePayFinish: the purchase answer")) << json;
        EXPECT_FALSE(logContains("markFirstPayment")) << json;
    }
    EXPECT_EQ(payment.posts, 0);
    EXPECT_TRUE(messageBoxes().empty());
    EXPECT_TRUE(data().paidSkus.empty());
    // hasKey is asked because reading the flag would give false both for a missing key and for one
    // stored as false.
    EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("is_pay_user"));
}

}  // namespace
