// TLS peer verification stays on: a server whose certificate no trusted authority signed is refused
// before any request reaches it.
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "NetworkTest.h"
#include "engine/base/RefPtr.h"
#include "network/KVHTTPRequest.h"

namespace nettest {
namespace {

// A fresh key and a certificate for 127.0.0.1 signed by that key alone.
struct SelfSigned {
    // Leaves signedOk false when a key or certificate cannot be made, so the test stops at its
    // first assertion.
    SelfSigned() {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        if (!key || !cert) return;
        // The version field counts from zero, so 2 means X.509 version 3.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from a minute ago until an hour ahead, so the dates give no reason for refusal and
        // only the missing trust remains.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer equals subject, and the signature below uses the certificate's own key, which is
        // what makes it self-signed.
        X509_set_issuer_name(cert, name);
        signedOk = X509_sign(cert, key, EVP_sha256()) > 0;
    }
    ~SelfSigned() {
        // The certificate holds its own reference to the key, so both must be freed; both calls
        // accept null.
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    SelfSigned(const SelfSigned&) = delete;
    SelfSigned& operator=(const SelfSigned&) = delete;

    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    bool signedOk = false;
};

class TlsPeerCheckTest : public NetworkTest {};

TEST_F(TlsPeerCheckTest, SelfSignedServerIsRefused) {
    SelfSigned identity;
    ASSERT_TRUE(identity.signedOk);
    // Atomic because the handler increments it on a server thread while the test reads it on its
    // own.
    std::atomic<int> served{0};
    {
        httplib::SSLServer tls(identity.cert, identity.key);
        ASSERT_TRUE(tls.is_valid());
        tls.set_tcp_nodelay(true);
        tls.Get("/", [&served](const httplib::Request&, httplib::Response& res) {
            ++served;
            res.set_content("{}", "application/json");
        });
        const int port = tls.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        std::thread listener([&tls] { tls.listen_after_bind(); });
        while (!tls.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

        RecordingDelegate delegate;
        engine::RefPtr<KVHTTPRequest> request = KVHTTPRequest::createWithUrl(
            &delegate, "https://127.0.0.1:" + std::to_string(port) + "/", KVHTTPRequest::kMethodGet);
        request->start();
        const bool told = pumpUntil([&delegate] { return delegate.done(); });
        // Stopped and joined before the next assertion: a failing ASSERT returns at once, and
        // destroying a thread that is still joinable ends the process.
        tls.stop();
        listener.join();

        ASSERT_TRUE(told);
        EXPECT_EQ(delegate.count("failed"), 1u);
        // The exact code matters: a refused connection or a timeout would also report a failure,
        // without showing that the certificate was checked.
        EXPECT_EQ(request->getCurlCode(), CURLE_PEER_FAILED_VERIFICATION) << request->getCurlMessage();
        EXPECT_FALSE(request->getCurlMessage().empty());
    }
    // Read after the server is destroyed, so no handler can still be running and raise the count
    // later.
    EXPECT_EQ(served.load(), 0);
}

}  // namespace
}  // namespace nettest
