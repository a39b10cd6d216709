#include "http/TlsServer.h"

#include <httplib.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include <chrono>

#include "http/FrontServer.h"

namespace slotsrv {

Result<std::unique_ptr<httplib::Server>> makeServer(const TlsFiles& tls, int workers, int64_t headTimeoutMs) {
    const size_t threads = size_t(workers > 0 ? workers : 1);
    if (!tls.enabled()) {
        return std::unique_ptr<httplib::Server>(
            new FrontServer(threads, std::chrono::milliseconds(headTimeoutMs > 0 ? headTimeoutMs : 1)));
    }
    if (tls.certificate.empty() || tls.key.empty())
        return makeError(ErrorCode::BadRequest, "tls_cert and tls_key must be given together");
    std::unique_ptr<httplib::SSLServer> server(
        new httplib::SSLServer(tls.certificate.c_str(), tls.key.c_str()));
    // Loading fails on a missing or unreadable file, bad PEM, or a key that is not the certificate's.
    if (!server->is_valid())
        return makeError(ErrorCode::BadRequest,
                         "cannot load the TLS certificate " + tls.certificate + " with the key " + tls.key);
    server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    SSL_CTX_set_min_proto_version(server->ssl_context(), TLS1_2_VERSION);
    // The library's default also sets SO_REUSEPORT, with which a second server would start on a
    // busy port and share its connections: the port stays this server's alone.
    server->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    return std::unique_ptr<httplib::Server>(std::move(server));
}

}  // namespace slotsrv
