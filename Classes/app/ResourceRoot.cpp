/*
 * Works out the resource root afresh on each call and registers the asset directory ahead of the
 * root itself.
 */
#include "app/ResourceRoot.h"

#include <cstdlib>

#include "BuildSettings.h"
#include "engine/services/FileUtils.h"

std::string resourceRoot() {
    const char* fromEnvironment = settings::kReadEnvironment ? std::getenv("SLOTS_RESOURCE_ROOT") : nullptr;
    // A variable that is set but empty counts as unset, so the build setting applies.
    std::string root = fromEnvironment && *fromEnvironment ? fromEnvironment : settings::kResourceRoot;
    if (!root.empty() && root.back() != '/') root += '/';  // empty: relative to the working directory
    return root;
}

void addResourceSearchPaths() {
    const std::string root = resourceRoot();
    engine::FileUtils::getInstance()->addSearchPath(root + "res/");
    engine::FileUtils::getInstance()->addSearchPath(root);
}
