/*
 * Carries a request from httplib to the Router and its reply back. handle() converts the request,
 * draws a fault, waits if the answer is to be late, then builds a substitute reply or dispatches,
 * and finally writes and logs the result. Other methods are turned away before routing. The calls
 * go in order: bind(), then serve(), which blocks its thread, with waitUntilServing() and stop()
 * called from another thread.
 */
#include "http/HttpService.h"

#include <httplib.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "api/Replies.h"
#include "http/FrontServer.h"
#include "http/QueryText.h"

namespace slotsrv {

namespace {

// Taken from the raw target so that parseQueryText() does the decoding; httplib's own parameters
// turn '+' into a space.
std::string rawQuery(const httplib::Request& req) {
    const size_t question = req.target.find('?');
    return question == std::string::npos ? std::string() : req.target.substr(question + 1);
}

ApiRequest toApiRequest(const httplib::Request& req) {
    ApiRequest request;
    request.method = req.method;
    request.path = req.path;
    // The query is parsed before the body and the first value of a name stays: "?id=1" with a form
    // body "id=2" gives id = 1.
    parseQueryText(rawQuery(req), request.params);
    const std::string type = req.get_header_value("Content-Type");
    // A POST without a Content-Type is read as a form too. Comparing only the start lets a suffix
    // such as "; charset=utf-8" through.
    if (req.method == "POST" && (type.empty() || type.rfind("application/x-www-form-urlencoded", 0) == 0)) {
        parseQueryText(req.body, request.params);
    }
    return request;
}

void writeReply(const Reply& reply, FaultKind fault, httplib::Response& res) {
    res.status = reply.status;
    if (fault == FaultKind::Malformed) {
        // The transfer itself is complete here: of a 100-byte body, 50 bytes are announced and
        // sent, so the client fails in parsing, not in reading.
        res.set_content(reply.body.substr(0, reply.body.size() / 2), reply.contentType.c_str());
    } else if (fault == FaultKind::Truncated) {
        // Announces the whole body, sends half, then gives up: the peer sees a cut transfer.
        const std::string body = reply.body;
        // The lambda keeps its own copy of the body, because httplib calls it after handle() has
        // returned and the Reply is gone.
        res.set_content_provider(body.size(), reply.contentType.c_str(),
                                 [body](size_t, size_t, httplib::DataSink& sink) {
                                     sink.write(body.data(), body.size() / 2);
                                     return false;
                                 });
    } else {
        res.set_content(reply.body, reply.contentType.c_str());
    }
}

}  // namespace

// front_ is taken from server_, as the parameter has been moved from by then; this relies on
// server_ being declared before front_.
HttpService::HttpService(const Router& router, Faults& faults, AccessLog& log,
                         std::unique_ptr<httplib::Server> server)
    : router_(router),
      faults_(faults),
      log_(log),
      server_(std::move(server)),
      front_(dynamic_cast<FrontServer*>(server_.get())) {
    server_->set_tcp_nodelay(true);
    server_->set_keep_alive_max_count(1000);
    // An idle kept-alive connection holds a worker and delays a graceful stop until it times out.
    server_->set_keep_alive_timeout(1);
    server_->set_payload_max_length(64 * 1024);
    server_->set_read_timeout(5, 0);
    server_->set_write_timeout(5, 0);
    server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        return refuseMethod(req, res) ? httplib::Server::HandlerResponse::Handled
                                      : httplib::Server::HandlerResponse::Unhandled;
    });
    // Every path, control bytes included ("." stops at a line break).
    const char* const anyPath = "[\\s\\S]*";
    server_->Get(anyPath, [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); });
    server_->Post(anyPath, [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); });
    // Catches what a handler throws; the client gets a fixed text, not the exception's message.
    server_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        const Reply reply = errorReply(makeError(ErrorCode::Internal, "internal error"));
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType.c_str());
    });
}

HttpService::~HttpService() {
    // stop() does not wait for serve() to return, so the thread running serve() must have finished
    // before the service is destroyed.
    stop();
}

Result<int> HttpService::bind(const std::string& host, int port) {
    // Cleared so that an old error from an unrelated call is not reported as the reason.
    errno = 0;
    // Both ways of binding end in the same form: the port, or -1 on failure.
    const int bound =
        port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
    if (bound > 0) {
        if (front_) front_->widenBacklog();
        return bound;
    }
    // Copied at once, since later calls may change errno. It is 0 when binding failed without a
    // system error, which gives the general text.
    const int reason = errno;
    std::string why = reason ? std::strerror(reason) : "the address is not available";
    if (reason == EADDRINUSE) why += " (is another server running on it?)";
    return makeError(ErrorCode::Internal,
                     "cannot listen on " + host + ":" + std::to_string(port) + ": " + why);
}

void HttpService::serve() {
    server_->listen_after_bind();
}

bool HttpService::waitUntilServing() const {
    // Gives up after 5000 waits of at least 1 ms, so about five seconds or more; the result is
    // then false if the server never came up.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return server_->is_running();
}

void HttpService::stop() {
    // Never reset: once stopped, later calls of delay() return at once.
    stopping_ = true;
    wake_.notify_all();
    server_->stop();
}

void HttpService::delay(int64_t milliseconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Waiting releases the mutex, so several late answers wait side by side. The condition is
    // checked first and after each wake-up, so only a stop or the full time ends the wait.
    wake_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stopping_.load(); });
}

// HEAD would run a GET handler (a spin, with its stake) and answer nothing: only the methods the
// protocol uses reach the handlers.
bool HttpService::refuseMethod(const httplib::Request& req, httplib::Response& res) {
    if (req.method == "GET" || req.method == "POST") return false;
    const Reply reply = errorReply(makeError(ErrorCode::BadRequest, "method not allowed"));
    res.status = 405;
    res.set_header("Allow", "GET, POST");
    res.set_content(reply.body, reply.contentType.c_str());
    // No handler ran, so the start time is now and the logged duration is close to zero.
    log(req, res.status, reply.body.size(), std::chrono::steady_clock::now(), nullptr);
    return true;
}

void HttpService::log(const httplib::Request& req, int status, size_t bytes,
                      std::chrono::steady_clock::time_point started, const char* fault) {
    AccessEntry entry;
    entry.remote = req.remote_addr;
    entry.method = req.method;
    entry.path = req.path;
    entry.query = rawQuery(req);
    entry.status = status;
    entry.bytes = bytes;
    entry.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    entry.fault = fault;
    log_.write(entry);
}

void HttpService::handle(const httplib::Request& req, httplib::Response& res) {
    const auto started = std::chrono::steady_clock::now();
    ApiRequest request = toApiRequest(req);
    // Drawn on the collapsed path, the form the Router matches: "//ping" is treated like "/ping".
    const FaultPlan fault = faults_.draw(collapseSlashes(request.path));
    // The wait comes before dispatch, so a late request also takes effect late.
    if (fault.late) delay(faults_.lateMilliseconds());
    Reply reply;
    if (fault.kind == FaultKind::Error500) {
        reply = errorReply(makeError(ErrorCode::Internal, "injected fault"));
    } else if (fault.kind == FaultKind::Maintenance) {
        reply = maintenanceReply(faults_.maintenanceSeconds());
    } else {
        reply = router_.dispatch(request);
    }
    writeReply(reply, fault.kind, res);
    // The kind outranks lateness: a late 500 is logged as "500".
    const char* marked = fault.kind != FaultKind::None ? faultName(fault.kind)
                         : fault.late                  ? "late"
                                                       : nullptr;
    // The size is that of the full reply body: a 200-byte body cut to 100 is logged as 200.
    log(req, reply.status, reply.body.size(), started, marked);
}

}  // namespace slotsrv
