// The natives of com.tolvari.engine.EngineRenderer that start, watch and end a recorded or replayed
// session. The host opens the session before nativeInit, so the application starts inside it.
#include "engine/platform/SessionNatives.h"

#include <stdlib.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/Session.h"
#include "engine/platform/SessionPlayer.h"
#include "engine/platform/SessionRecorder.h"

namespace {

// A fresh directory for the replay's own settings and files, so a replay never changes the data of
// the run it came from.
std::string freshReplayDirectory() {
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/slots-replay-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

std::string openSession(const std::string& mode, const std::string& path, int checksumEvery, int width,
                        int height) {
    std::string error;
    if (mode == "record") {
        engine::TapeHeader header;
        header.width = width;
        header.height = height;
        header.checksumEvery = checksumEvery > 0 ? checksumEvery : header.checksumEvery;
        auto recorder = engine::SessionRecorder::open(path, header, error);
        if (!recorder) return error;
        engine::setSession(std::move(recorder));
        engine::log("session: recording to %s, a checksum every %d frames", path.c_str(),
                    header.checksumEvery);
        return std::string();
    }
    if (mode == "replay") {
        const std::string dir = freshReplayDirectory();
        if (dir.empty()) return "cannot make a directory for the replay";
        auto player = engine::SessionPlayer::open(path, dir, error);
        if (!player) return error;
        engine::setSession(std::move(player));
        engine::log("session: replaying %s (settings in %s)", path.c_str(), dir.c_str());
        return std::string();
    }
    return "unknown session mode " + mode;
}

}  // namespace

extern "C" {

// Null when the session is open; otherwise why not.
JNIEXPORT jstring JNICALL Java_com_tolvari_engine_EngineRenderer_nativeSessionOpen(JNIEnv*, jclass,
                                                                                   jstring mode, jstring path,
                                                                                   jint checksumEvery,
                                                                                   jint width, jint height) {
    const std::string error =
        openSession(engine::JniHelper::jstring2string(mode), engine::JniHelper::jstring2string(path),
                    checksumEvery, width, height);
    return error.empty() ? nullptr : engine::JniHelper::string2jstring(error);
}

// 0 running, 1 a replay that reached its end as recorded, 2 a replay that differed.
JNIEXPORT jint JNICALL Java_com_tolvari_engine_EngineRenderer_nativeSessionState(JNIEnv*, jclass) {
    return static_cast<jint>(engine::session().state());
}

JNIEXPORT jstring JNICALL Java_com_tolvari_engine_EngineRenderer_nativeSessionMessage(JNIEnv*, jclass) {
    return engine::JniHelper::string2jstring(engine::session().message());
}

JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeSessionEnd(JNIEnv*, jclass) {
    engine::session().finish();
}

}  // extern "C"
