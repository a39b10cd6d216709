/*
 * Drives an action by hand through start, one step and stop, holding its own reference in case the
 * reel drops its one midway.
 */
#include "slots/ReelCallback.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/RefPtr.h"

void runReelCallback(engine::CallFuncO* callback, engine::Node* reel) {
    if (!callback) return;
    engine::RefPtr<engine::CallFuncO> keep(callback);
    keep->startWithTarget(reel);
    keep->step(0);
    keep->stop();
}
