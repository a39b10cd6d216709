/*
 * Sets up the process once, on the first input, and then runs each input through one request's
 * decoder. Later calls to prepare() find its static already set, and every decode ends by draining
 * the autorelease pool so that objects do not pile up between inputs.
 */
#include "FuzzSupport.h"

#include <cstdlib>
#include <string>

#include "data/DataCenter.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

namespace fuzz {

void prepare() {
    static const bool ready = [] {
        engine::setLogSink([](const std::string&) {});
        // Shared memory when there is some: the login answer flushes the user defaults every time.
        std::string scratch = "/dev/shm/slots-fuzz-XXXXXX";
        // mkdtemp replaces the X characters in place, so scratch then holds the real folder name.
        if (!mkdtemp(scratch.data())) {
            scratch = "/tmp/slots-fuzz-XXXXXX";
            if (!mkdtemp(scratch.data())) std::abort();
        }
        engine::FileUtils::getInstance()->setWritablePath(scratch);
        DataCenter* data = Singleton<DataCenter>::getInstance();
        data->playerId = "fuzz-player";
        data->token = "fuzz-token";
        data->gameServerUrl = "http://127.0.0.1:9";
        return true;
    }();
    (void)ready;
}

void drain() {
    engine::AutoreleasePool::current().drain();
}

void decodeWith(BaseNetworkRequest* request, const uint8_t* data, size_t size) {
    if (!request) std::abort();
    // Holds the request through its own decode; the release and the drain then let go of it.
    request->retain();
    request->decode(std::string(reinterpret_cast<const char*>(data), size));
    request->release();
    engine::AutoreleasePool::current().drain();
}

}  // namespace fuzz
