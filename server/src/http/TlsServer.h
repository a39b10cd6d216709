// The listening server object: plain HTTP, or HTTPS when a certificate and its key are given.
#pragma once

#include <memory>
#include <string>

#include "util/Result.h"

namespace httplib {
class Server;
}

namespace slotsrv {

struct TlsFiles {
    std::string certificate;  // PEM chain, the server's own certificate first
    std::string key;          // PEM private key of that certificate
    bool enabled() const { return !certificate.empty() || !key.empty(); }
};

// Both files empty: plain HTTP. Otherwise both must load and match, or the start is refused
// (a server that silently fell back to plain HTTP would send tokens in clear).
Result<std::unique_ptr<httplib::Server>> makeServer(const TlsFiles& tls);

}  // namespace slotsrv
