// A development certificate authority made at run time (nothing secret is ever committed): a fresh
// P-256 key and a self-signed CA certificate, which signs server certificates for a host name or
// an IP address. Everything is written as PEM files for the server and the client's bundle.
#pragma once

#include <openssl/types.h>

#include <string>

namespace tlstest {

class DevCertificates {
  public:
    DevCertificates();
    ~DevCertificates();
    DevCertificates(const DevCertificates&) = delete;
    DevCertificates& operator=(const DevCertificates&) = delete;

    bool ok() const { return ok_; }
    // The CA certificate alone: the client's bundle.
    bool writeAuthority(const std::string& path) const;
    // A server certificate for `host` (an IP literal gets an IP name, anything else a DNS name),
    // signed by this authority, and its private key.
    bool issueServer(const std::string& host, const std::string& certPath, const std::string& keyPath) const;

  private:
    EVP_PKEY* key_ = nullptr;  // owned
    X509* cert_ = nullptr;     // owned
    bool ok_ = false;
};

}  // namespace tlstest
