// Purchase verification for both stores: the key over the exact signed texts, the product named
// in the purchase data credited once per order (replays refused, also when they race), the new
// balances with "sku", and store signatures once a store public key is configured.
#include <atomic>
#include <thread>
#include <vector>

#include "support/ProtocolFixture.h"
#include "support/StoreKey.h"

namespace slotsrv {
namespace {

using test::Answer;
using test::Player;

// Joins the JSON without escaping its arguments, so a test can pass JSON escapes such as "\\t" and
// leave it to the server's parser to turn them into a tab. The purchaseState is fixed at 0; a test
// that needs another state or a missing field writes its JSON by hand.
std::string googleData(const std::string& orderId, const std::string& productId) {
    return "{\"orderId\":\"" + orderId + "\",\"packageName\":\"com.tolvari.casinos\",\"productId\":\"" +
           productId + "\",\"purchaseTime\":1700000000000,\"purchaseState\":0}";
}

// Amazon names the same two facts differently: receiptId stands where Google has orderId, and sku
// where Google has productId. Arguments go in unescaped here too.
std::string amazonData(const std::string& receiptId, const std::string& sku) {
    return "{\"receiptId\":\"" + receiptId + "\",\"sku\":\"" + sku + "\"}";
}

// A refusal must match in HTTP status and in the JSON code, and must not carry newCredits, so that
// a refused purchase can't look like a credited one. The checks are EXPECT, so a test goes on
// after a mismatch and reports the later ones as well.
void expectError(const Answer& a, int http, int code) {
    EXPECT_EQ(a.status, http) << a.body;
    EXPECT_EQ(a.json["status"].asString(), "error");
    EXPECT_EQ(a.json["code"].asInt(), code) << a.body;
    EXPECT_FALSE(a.json.isMember("newCredits"));
}

// Adds no settings of its own. With no store public key configured here, the tests can pass any
// signature text, such as "s" or "x", and still get a purchase accepted.
class PurchaseProtocol : public test::ProtocolFixture {};

TEST_F(PurchaseProtocol, GooglePurchaseCreditsTheProductOnceAndAnswersTheBalances) {
    Player p = client_->guest("quorvelmariganBuyer");
    Answer a = client_->googlePurchase(p, googleData("GPA.1111-2222", "quorvel.coins.999"), "c2lnbmF0dXJl");
    ASSERT_EQ(a.status, 200) << a.body;
    EXPECT_EQ(a.json["status"].asString(), "ok");
    // A new guest holds 200000 credits, and quorvel.coins.999 adds 130000 + 26000, which makes
    // 356000.
    EXPECT_EQ(a.json["newCredits"].asInt64(), 200000 + 130000 + 26000);
    EXPECT_EQ(a.json["newGems"].asInt64(), 10 + 5);
    EXPECT_EQ(a.json["newTickets"].asInt64(), 0);
    EXPECT_EQ(a.json["sku"].asString(), "quorvel.coins.999") << "the client marks the offer bought by its id";
    // The balance is asked for again, apart from the purchase reply, so a reply with the right sum
    // but no stored credit would fail here.
    EXPECT_EQ(client_->credits(p), 356000);

    Answer replay =
        client_->googlePurchase(p, googleData("GPA.1111-2222", "quorvel.coins.999"), "c2lnbmF0dXJl");
    expectError(replay, 409, 1008);
    // The order id alone decides what a replay is: naming a dearer product under the used order
    // gets 1008, and so does another player sending it below.
    Answer otherProduct = client_->googlePurchase(p, googleData("GPA.1111-2222", "quorvel.coins.4999"), "x");
    expectError(otherProduct, 409, 1008);
    Player q = client_->guest("quorvelmariganBuyer2");
    expectError(client_->googlePurchase(q, googleData("GPA.1111-2222", "quorvel.coins.999"), "x"), 409, 1008);
    EXPECT_EQ(client_->credits(p), 356000) << "no double credit";
    EXPECT_EQ(client_->credits(q), 200000);

    // The next login lists the bought package by its cost, which is how the client keys it.
    const Json::Value pays = client_->guest("quorvelmariganBuyer").login["pays"];
    // Logging in with the same uid reaches the same player. The size must be 1 before pays[0] is
    // read, and it also shows that the refused replays left no entry of their own.
    ASSERT_EQ(pays.size(), 1u);
    EXPECT_EQ(pays[0]["sku"].asString(), "$9.99");
}

TEST_F(PurchaseProtocol, RefusesBadPurchaseDataAndWrongKeys) {
    Player p = client_->guest("quorvelmariganBad");
    // Well-formed data with an unknown product has its own code, 1010. The three calls after it
    // get 1003: text that is not JSON, data without an orderId, and an order whose purchaseState
    // is 1.
    expectError(client_->googlePurchase(p, googleData("GPA.1", "quorvel.coins.nothing"), "s"), 400, 1010);
    expectError(client_->googlePurchase(p, "not json", "s"), 400, 1003);
    expectError(client_->googlePurchase(p, "{\"productId\":\"quorvel.coins.199\"}", "s"), 400, 1003);
    expectError(
        client_->googlePurchase(
            p, "{\"orderId\":\"GPA.2\",\"productId\":\"quorvel.coins.199\",\"purchaseState\":1}", "s"),
        400, 1003);

    const std::string data = googleData("GPA.3", "quorvel.coins.199");
    // The key covers the raw JSON, while the URL carries it percent-encoded, so the server has to
    // decode the query before it works out the key. The leading comma, the field names and their
    // order are all part of the text.
    const std::string signedOver = ",playerId=" + p.id + ",data=" + data + ",signature=s";
    const std::string query = "/pay/verifyGooglePayReskin?playerId=" + p.id +
                              "&data=" + test::urlEncode(data) + "&signature=s&appId=quorvelmarigan&key=";
    expectError(client_->get(query + "00112233445566778899aabbccddeeff"), 403, 1001);
    // This key is correctly made, but over a text one character longer than the one sent.
    expectError(client_->get(query + client_->key(signedOver + "x")), 403, 1001);
    // The key belongs to the order for quorvel.coins.199, but the URL names quorvel.coins.4999.
    // Changing the product after signing has to break the match.
    const std::string tampered = "/pay/verifyGooglePayReskin?playerId=" + p.id +
                                 "&data=" + test::urlEncode(googleData("GPA.3", "quorvel.coins.4999")) +
                                 "&signature=s&appId=quorvelmarigan&key=" + client_->key(signedOver);
    expectError(client_->get(tampered), 403, 1001);
    EXPECT_EQ(client_->credits(p), 200000);
    // The refused deliveries did not use the order up.
    EXPECT_EQ(client_->get(query + client_->key(signedOver)).json["newCredits"].asInt64(), 220000);
}

TEST_F(PurchaseProtocol, AmazonPurchaseIsSignedInItsOwnOrder) {
    Player p = client_->guest("quorvelmariganAmazon");
    const std::string data = amazonData("amzn-receipt-1", "quorvel.first.099");
    Answer a = client_->amazonPurchase(p, data, "amzn-user-1");
    ASSERT_EQ(a.status, 200) << a.body;
    // The offer adds 60000 to the 200000 of a new guest. Sending the same receipt again below gets
    // 1008, as a Google order does.
    EXPECT_EQ(a.json["newCredits"].asInt64(), 260000);
    EXPECT_EQ(a.json["sku"].asString(), "quorvel.first.099");
    expectError(client_->amazonPurchase(p, data, "amzn-user-1"), 409, 1008);

    // Signed in the order of the URL instead of ",playerId,userId,data": refused.
    const std::string second = amazonData("amzn-receipt-2", "quorvel.coins.199");
    // The field values are the same as those sent and only their order differs, so the 403 below
    // can come from nothing but the order of the signed text.
    const std::string urlOrderKey = client_->key(",playerId=" + p.id + ",data=" + second + ",userId=u");
    expectError(
        client_->get("/pay/verifyAmazonPayReskin2?playerId=" + p.id + "&data=" + test::urlEncode(second) +
                     "&userId=u&key=" + urlOrderKey + "&appId=quorvelmarigan&sandbox=true"),
        403, 1001);
    // An empty user id is answered as bad input, 400 with 1003, and not as a wrong key. The
    // receipt is still unused at this point, so 1008 is not expected either.
    expectError(client_->amazonPurchase(p, second, ""), 400, 1003);
    EXPECT_EQ(client_->credits(p), 260000);
}

TEST_F(PurchaseProtocol, AnOrderDeliveredManyTimesAtOnceIsCreditedOnce) {
    Player p = client_->guest("quorvelmariganRace");
    const std::string data = googleData("GPA.race", "quorvel.coins.1999");
    // Both counters are raised from twelve threads at once, hence atomic.
    std::atomic<int> credited{0}, refused{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 12; ++i) {
        // The lambda captures by reference, which holds because all threads are joined before p,
        // data and the counters go out of scope. Each thread opens its own client instead of
        // sharing client_, so the requests can overlap.
        threads.emplace_back([&] {
            test::TestClient own(app_->port());
            Answer a = own.googlePurchase(p, data, "sig");
            if (a.json["status"].asString() == "ok") ++credited;
            if (a.json["code"].asInt() == 1008) ++refused;
        });
    }
    for (std::thread& t : threads) t.join();
    // 1 + 11 accounts for all twelve threads: one got "ok", the rest got 1008, and none failed in
    // another way. The balance then shows a single credit: 200000 + 280000 + 84000 = 564000.
    EXPECT_EQ(credited.load(), 1);
    EXPECT_EQ(refused.load(), 11);
    EXPECT_EQ(client_->credits(p), 200000 + 280000 + 84000);
}

TEST_F(PurchaseProtocol, AFirstPurchaseOfferIsCreditedOncePerPlayer) {
    Player p = client_->guest("quorvelmariganFirst");
    ASSERT_EQ(client_->googlePurchase(p, googleData("GPA.f1", "quorvel.first.099"), "s").status, 200);
    const int64_t after = client_->credits(p);
    // GPA.f2 is a new order, so this 1008 comes from the player already having the offer and not
    // from a replay. The Amazon receipt after it shows that the limit spans both stores.
    expectError(client_->googlePurchase(p, googleData("GPA.f2", "quorvel.first.099"), "s"), 409, 1008);
    expectError(client_->amazonPurchase(p, amazonData("amzn-f3", "quorvel.first.099"), "u"), 409, 1008);
    EXPECT_EQ(client_->credits(p), after);
    // Another offer, a coin package again and again, and another player's first purchase still work.
    EXPECT_EQ(client_->googlePurchase(p, googleData("GPA.f4", "quorvel.first.299"), "s").status, 200);
    // Coin packages are limited by order id only: c1 and c2 name the same product and both are
    // accepted.
    EXPECT_EQ(client_->googlePurchase(p, googleData("GPA.c1", "quorvel.coins.199"), "s").status, 200);
    EXPECT_EQ(client_->googlePurchase(p, googleData("GPA.c2", "quorvel.coins.199"), "s").status, 200);
    Player q = client_->guest("quorvelmariganFirst2");
    EXPECT_EQ(client_->googlePurchase(q, googleData("GPA.f5", "quorvel.first.099"), "s").status, 200);
}

TEST_F(PurchaseProtocol, OrderIdsAreComparedWithoutSurroundingBlanks) {
    Player p = client_->guest("quorvelmariganBlank");
    Answer first = client_->googlePurchase(p, googleData("GPA.77", "quorvel.coins.499"), "s");
    ASSERT_EQ(first.status, 200) << first.body;
    // The doubled backslashes reach the server as JSON escapes, so the id it parses ends or begins
    // with a real tab, carriage return or line feed. Trimmed, all four are GPA.77 and therefore
    // replays.
    for (const char* same : {"GPA.77 ", " GPA.77", "\\tGPA.77\\n", "GPA.77\\r\\n"}) {
        SCOPED_TRACE(same);
        expectError(client_->googlePurchase(p, googleData(same, "quorvel.coins.499"), "s"), 409, 1008);
    }
    // What is not a printable order id is refused rather than taken as a new one.
    for (const char* bad : {"GPA .77", "GPA.77\\u0000", "GPA.\\u00a077", "   "}) {
        SCOPED_TRACE(bad);
        // A blank inside the id, a NUL, a no-break space and an id of nothing but blanks get 400
        // with 1003, not 409. If such an id were stored as it came, each variant would count as a
        // fresh order and be credited again.
        expectError(client_->googlePurchase(p, googleData(bad, "quorvel.coins.499"), "s"), 400, 1003);
    }
    EXPECT_EQ(client_->googlePurchase(p, googleData("gpa.77", "quorvel.coins.499"), "s").status, 200)
        << "order ids keep their case";
    // Only GPA.77 and gpa.77 were credited, 66000 each: 200000 + 132000 = 332000.
    EXPECT_EQ(client_->credits(p), 200000 + 2 * (60000 + 6000));
}

// With amazon_trust_receipts off, a receipt that is properly keyed still gets 403. Its code is
// 1009, which tells it apart from the 1001 of a wrong key.
class AmazonUntrusted : public test::ProtocolFixture {
    void configure(Settings& s) override { ASSERT_TRUE(s.set("amazon_trust_receipts", "false").ok()); }
};

TEST_F(AmazonUntrusted, ReceiptsAreRefusedWhenTheyCannotBeChecked) {
    Player p = client_->guest("quorvelmariganNoAmazon");
    expectError(client_->amazonPurchase(p, amazonData("amzn-3", "quorvel.coins.199"), "u"), 403, 1009);
    EXPECT_EQ(client_->credits(p), 200000);
}

// The server gets the public half of the test's store key as a setting.
class SignedStore : public test::ProtocolFixture {
    void configure(Settings& s) override {
        // The shared key pair must exist before its public half is read for the setting. A failed
        // ASSERT leaves only this method.
        ASSERT_TRUE(test::StoreKey::shared().made());
        ASSERT_TRUE(s.set("store_public_key", test::StoreKey::shared().publicBase64()).ok());
    }
};

TEST_F(SignedStore, OnlyPurchasesSignedByTheStoreAreCredited) {
    const test::StoreKey& store = test::StoreKey::shared();
    // 392 Base64 characters hold 294 bytes: 294 / 3 * 4 = 392.
    EXPECT_EQ(store.publicBase64().size(), 392u) << "the size of the key the client hands to the host";
    Player p = client_->guest("quorvelmariganSigned");
    const std::string data = googleData("GPA.signed-1", "quorvel.coins.499");
    // Three ways to fail the signature check: text that is no signature of this data, a genuine
    // signature by the store key over data with one blank more, and an empty signature.
    expectError(client_->googlePurchase(p, data, "AAAA"), 403, 1009);
    expectError(client_->googlePurchase(p, data, store.sign(data + " ")), 403, 1009);
    expectError(client_->googlePurchase(p, data, ""), 403, 1009);
    // This is the order refused three times above, so a failed signature check must not use an
    // order up.
    Answer good = client_->googlePurchase(p, data, store.sign(data));
    ASSERT_EQ(good.status, 200) << good.body;
    EXPECT_EQ(good.json["newCredits"].asInt64(), 200000 + 66000);

    // The host may hand the Base64 signature over verbatim ('+', '/' and '=' unescaped).
    std::string data2, signature;
    // The signature starts out empty, so the loop runs at least once, and it goes on until a
    // signature contains '+'. Each round uses a new order id to get a different text to sign.
    for (int i = 0; signature.find('+') == std::string::npos; ++i) {
        data2 = googleData("GPA.signed-" + std::to_string(2 + i), "quorvel.coins.199");
        signature = store.sign(data2);
    }
    // The key is made over the signature with its '+' as it stands. A server that read '+' as a
    // blank, as form decoding does, would get another text and refuse both the key and the
    // signature.
    const std::string k = client_->key(",playerId=" + p.id + ",data=" + data2 + ",signature=" + signature);
    Answer verbatim =
        client_->get("/pay/verifyGooglePayReskin?playerId=" + p.id + "&data=" + test::urlEncode(data2) +
                     "&signature=" + signature + "&key=" + k + "&appId=quorvelmarigan");
    EXPECT_EQ(verbatim.status, 200) << verbatim.body;
}

}  // namespace
}  // namespace slotsrv
