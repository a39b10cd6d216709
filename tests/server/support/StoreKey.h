// An RSA key pair made for a test, in the store's form: the public half as the store hands it out
// (Base64 X.509), and signatures as the store writes them (PKCS#1 v1.5 over SHA-1, in Base64).
#pragma once

#include <openssl/evp.h>

#include <memory>
#include <string>

namespace slotsrv::test {

std::string base64Encode(const std::string& bytes);

class StoreKey {
  public:
    StoreKey();  // a fresh 2048-bit key
    // One key for the whole test program, since making a key takes a while.
    static const StoreKey& shared();

    bool made() const { return key_ != nullptr; }
    std::string publicBase64() const;
    std::string sign(const std::string& data) const;

  private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_;
};

}  // namespace slotsrv::test
