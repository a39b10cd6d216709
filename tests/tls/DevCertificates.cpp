/*
 * The constructor makes an EC key and a self-signed CA certificate and sets ok_ when every step
 * worked; while ok_ is false, both writing methods return false. Each issueServer call makes
 * another key and certificate, names the CA as issuer, signs with the CA's key and writes two PEM
 * files. Both kinds of certificate start in newCertificate and get their extensions from
 * addExtension. Signing comes last because the signature covers everything set before it.
 */
#include "DevCertificates.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>

namespace tlstest {

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;
using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;

bool addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context is what lets values such as "hash" and "keyid:always" be computed: the first
    // from the key in `cert`, the second from the key identifier in `issuer`.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!ext) return false;
    const bool added = X509_add_ext(cert, ext, -1) == 1;
    // X509_add_ext stored a copy, so this one is freed whether or not adding worked.
    X509_EXTENSION_free(ext);
    return added;
}

// Valid from a minute ago for an hour, with `commonName` as its subject.
X509* newCertificate(EVP_PKEY* key, long serial, const std::string& commonName) {
    X509* cert = X509_new();
    if (!cert) return nullptr;
    // The version field counts from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    return cert;
}

bool isIpAddress(const std::string& host) {
    unsigned char buffer[16];
    return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

bool writeCertificate(X509* cert, const std::string& path) {
    File out(std::fopen(path.c_str(), "w"));
    return out && PEM_write_X509(out.get(), cert) == 1;
}

}  // namespace

DevCertificates::DevCertificates() {
    key_ = EVP_EC_gen("P-256");
    if (!key_) return;
    cert_ = newCertificate(key_, 1, "Slots development CA");
    if (!cert_) return;
    // Issuer equal to subject makes this a self-signed root.
    X509_set_issuer_name(cert_, X509_get_subject_name(cert_));
    // The subject key identifier must be in place before issueServer runs, since its
    // "keyid:always" reads it from this certificate.
    ok_ = addExtension(cert_, cert_, NID_basic_constraints, "critical,CA:TRUE") &&
          addExtension(cert_, cert_, NID_key_usage, "critical,keyCertSign,cRLSign") &&
          addExtension(cert_, cert_, NID_subject_key_identifier, "hash") &&
          X509_sign(cert_, key_, EVP_sha256()) > 0;
}

DevCertificates::~DevCertificates() {
    // Either pointer is still null if the constructor returned early; both free functions accept
    // null.
    X509_free(cert_);
    EVP_PKEY_free(key_);
}

bool DevCertificates::writeAuthority(const std::string& path) const {
    return ok_ && writeCertificate(cert_, path);
}

bool DevCertificates::issueServer(const std::string& host, const std::string& certPath,
                                  const std::string& keyPath) const {
    if (!ok_) return false;
    Key key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    if (!key) return false;
    // Shared by all authorities in the process. The CA itself has serial 1, so the first server
    // certificate gets 2.
    static long serial = 1;
    Cert cert(newCertificate(key.get(), ++serial, host), X509_free);
    if (!cert) return false;
    X509_set_issuer_name(cert.get(), X509_get_subject_name(cert_));
    const std::string name = (isIpAddress(host) ? "IP:" : "DNS:") + host;
    const bool made = addExtension(cert.get(), cert_, NID_subject_alt_name, name) &&
                      addExtension(cert.get(), cert_, NID_basic_constraints, "critical,CA:FALSE") &&
                      addExtension(cert.get(), cert_, NID_ext_key_usage, "serverAuth") &&
                      addExtension(cert.get(), cert_, NID_authority_key_identifier, "keyid:always") &&
                      X509_sign(cert.get(), key_, EVP_sha256()) > 0;
    if (!made || !writeCertificate(cert.get(), certPath)) return false;
    // The key is readable by its owner alone, as a real deployment's must be.
    const int fd = open(keyPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    File out(fd >= 0 ? fdopen(fd, "w") : nullptr);
    return out && PEM_write_PrivateKey(out.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
}

}  // namespace tlstest
