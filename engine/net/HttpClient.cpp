/*
 * Sends requests from the main thread and hands their responses back there. send() gives each
 * request an id and either queues a transfer for the worker or leaves the answer to the session.
 * The worker puts its results in a finished list, and deliverFinished(), run each frame while
 * requests are in flight, collects both kinds and calls the callbacks. The queue, the finished
 * list and the transport are shared under the mutex, while the maps keyed by id belong to the main
 * thread.
 */
#include "engine/net/HttpClient.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/Session.h"

namespace engine {
namespace {

const char* const kDeliverKey = "HttpClient.deliver";
HttpClient* gInstance = nullptr;  // owns one reference; released by destroyInstance

}  // namespace

// The worker holds a plain pointer to this struct, so shutdown() must have joined it before the
// struct is destroyed.
struct HttpClient::State {
    // Main thread only.
    std::map<uint64_t, RefPtr<HttpRequest>> inFlight;
    std::map<uint64_t, uint64_t> sessionTickets;  // request id -> the session's ticket
    std::map<uint64_t, uint64_t> fedBySession;    // the same, for requests a replay answers
    // Ids only rise, so the maps above iterate in the order of sending.
    uint64_t nextId = 1;
    long timeoutMillis = 30000;
    std::string caBundle;

    // Shared with the worker, under `mutex`.
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<uint64_t, HttpTransfer>> queue;
    std::vector<std::pair<uint64_t, HttpResult>> finished;
    // Shared ownership lets a running transfer keep its backend while setTransport() installs
    // another.
    std::shared_ptr<HttpTransport> transport;
    // Atomic because a transport reads it during a transfer, when the worker does not hold the
    // mutex.
    std::atomic<bool> stop{false};
    std::thread worker;

    // Runs one job at a time and gives up the lock during the transfer, so the main thread can go
    // on queueing and collecting. After a stop, jobs still in the queue are not run.
    void work() {
        for (;;) {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return stop.load() || !queue.empty(); });
            if (stop.load()) return;
            auto job = std::move(queue.front());
            queue.pop_front();
            std::shared_ptr<HttpTransport> backend = transport;
            lock.unlock();
            HttpResult result = backend->perform(job.second, stop);
            lock.lock();
            finished.emplace_back(job.first, std::move(result));
        }
    }

    // May be called again, as destroyInstance() and then the destructor do: the second call finds
    // no thread to join.
    void shutdown() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Set under the mutex, so it cannot fall between the worker's check of the condition
            // and its going to sleep, which would lose the wake-up.
            stop = true;
        }
        wake.notify_all();
        // Joined without the mutex, since the worker needs it to store its last result and leave
        // the loop.
        if (worker.joinable()) worker.join();
    }
};

HttpClient* HttpClient::getInstance() {
    if (!gInstance) gInstance = new HttpClient();
    return gInstance;
}

void HttpClient::destroyInstance() {
    // The global is cleared first, so a getInstance() call made during the teardown gets a new
    // client and not this one.
    HttpClient* client = std::exchange(gInstance, nullptr);
    if (!client) return;
    client->state_->shutdown();
    // Abandoned requests may still sit in the autorelease pool: drop their receivers now.
    for (auto& entry : client->state_->inFlight) entry.second->clearResponseCallback();
    client->state_->inFlight.clear();
    client->state_->sessionTickets.clear();
    client->state_->fedBySession.clear();
    // The release below may not be the last one, as deliverFinished() can hold a reference, so the
    // timer is removed here and not left to the destructor.
    Director::getInstance()->getScheduler()->unschedule(client, kDeliverKey);
    client->release();
}

HttpClient::HttpClient() : state_(std::make_unique<State>()) {
    state_->transport = makeCurlTransport();
}

HttpClient::~HttpClient() {
    state_->shutdown();
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    // Reached when a caller still holds a client that destroyInstance() has stopped; its worker
    // would not take the job.
    if (state_->stop.load()) {
        log("HttpClient: send after shutdown ignored: %s", request->getUrl().c_str());
        return;
    }
    const uint64_t id = state_->nextId++;
    state_->inFlight.emplace(id, RefPtr<HttpRequest>(request));
    Session& session = engine::session();
    const uint64_t ticket = session.openExchange("GET " + request->getUrl());
    if (session.feedsTransport()) {
        state_->fedBySession.emplace(id, ticket);
    } else {
        state_->sessionTickets.emplace(id, ticket);
        queueTransfer(id, request->getUrl());
    }
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // One timer serves all requests; its interval of 0 means a check every frame.
    if (!scheduler->isScheduled(this, kDeliverKey)) {
        scheduler->schedule(
            this, kDeliverKey, [this](float) { deliverFinished(); }, 0);
    }
}

void HttpClient::queueTransfer(uint64_t id, const std::string& url) {
    // The time-out and bundle path are copied into the job, so later changes to the settings
    // affect later requests only.
    HttpTransfer transfer{url, state_->timeoutMillis, state_->caBundle};
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->queue.emplace_back(id, std::move(transfer));
        // The thread starts with the first queued transfer. It waits for the mutex held here, so
        // it sees the new job as soon as this block ends.
        if (!state_->worker.joinable())
            state_->worker = std::thread([state = state_.get()] { state->work(); });
    }
    state_->wake.notify_one();
}

// Requests the session has no outcome for yet stay in the map and are asked about again next
// frame.
void HttpClient::takeFromSession(std::vector<std::pair<uint64_t, HttpResult>>& done) {
    for (auto entry = state_->fedBySession.begin(); entry != state_->fedBySession.end();) {
        std::optional<HttpExchange> outcome = session().takeExchange(entry->second);
        if (!outcome) {
            ++entry;
            continue;
        }
        HttpResult result;
        result.transferred = outcome->transferred;
        result.status = outcome->status;
        result.body.assign(outcome->body.begin(), outcome->body.end());
        result.error = outcome->error;
        done.emplace_back(entry->first, std::move(result));
        entry = state_->fedBySession.erase(entry);
    }
}

void HttpClient::reportToSession(uint64_t id, const HttpResult& result) {
    auto ticket = state_->sessionTickets.find(id);
    if (ticket == state_->sessionTickets.end()) return;
    HttpExchange outcome;
    outcome.transferred = result.transferred;
    outcome.status = result.status;
    outcome.body.assign(result.body.begin(), result.body.end());
    outcome.code = result.transferred ? 0 : -1;
    outcome.error = result.error;
    session().exchangeDelivered(ticket->second, outcome);
    state_->sessionTickets.erase(ticket);
}

void HttpClient::deliverFinished() {
    RefPtr<HttpClient> keepAlive(this);  // a callback may destroy the shared instance
    std::vector<std::pair<uint64_t, HttpResult>> done;
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        // Swapping keeps the lock short and lets callbacks run without it; a callback that calls
        // send() would otherwise lock the same mutex twice.
        done.swap(state_->finished);
    }
    // The session hears of the worker's results before any callback runs, since a callback may
    // destroy the client and clear the tickets.
    for (const auto& [id, result] : done) reportToSession(id, result);
    takeFromSession(done);
    for (auto& [id, result] : done) {
        auto found = state_->inFlight.find(id);
        // If an earlier callback destroyed the client, the map is empty and the remaining results
        // are dropped here.
        if (found == state_->inFlight.end()) continue;
        // The local reference keeps the request alive through its callback, while the erased entry
        // no longer counts as pending.
        RefPtr<HttpRequest> request = std::move(found->second);
        state_->inFlight.erase(found);
        auto* response = new HttpResponse(request.get(), std::move(result));
        const HttpRequest::Callback callback = request->getCallback();
        if (callback) callback(this, response);
        request->clearResponseCallback();
        // Gives up the reference from new, so a callback that wants the response for longer must
        // retain it.
        response->release();
    }
    // A callback may have sent another request, so the timer goes only when nothing is in flight.
    if (state_->inFlight.empty()) Director::getInstance()->getScheduler()->unschedule(this, kDeliverKey);
}

void HttpClient::setTimeout(float seconds) {
    // Rounds to the nearest millisecond, so 2.5 seconds gives 2500. Zero or less gives 0, which
    // libcurl takes as no time limit.
    state_->timeoutMillis = seconds > 0 ? static_cast<long>(seconds * 1000.0f + 0.5f) : 0;
}

float HttpClient::getTimeout() const {
    return static_cast<float>(state_->timeoutMillis) / 1000.0f;
}

void HttpClient::setCABundle(const std::string& path) {
    state_->caBundle = path;
}

const std::string& HttpClient::getCABundle() const {
    return state_->caBundle;
}

// A null transport is ignored. Jobs still in the queue use the new backend, as the worker picks it
// up when it starts each one.
void HttpClient::setTransport(std::unique_ptr<HttpTransport> transport) {
    if (!transport) return;
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->transport = std::move(transport);
}

size_t HttpClient::getPendingCount() const {
    return state_->inFlight.size();
}

}  // namespace engine
