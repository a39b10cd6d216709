// The listening server object: the plain HTTP front, or HTTPS when a certificate and its key are
// given. Either has `workers` request threads.
#pragma once

#include <cstdint>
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

// Both files empty: the plain front (FrontServer, a client has `headTimeoutMs` for a request head).
// Otherwise both must load and match, or the start is refused (a server that silently fell back to
// plain HTTP would send tokens in clear). The TLS server reads through the library's own
// connection handling: the head deadline is the plain front's alone.
Result<std::unique_ptr<httplib::Server>> makeServer(const TlsFiles& tls, int workers, int64_t headTimeoutMs);

}  // namespace slotsrv
