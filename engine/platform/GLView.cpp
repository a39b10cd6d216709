/*
 * Owns the single shared view and, through it, the software renderer. Creating a view only
 * installs it; frames reach its renderer once attachToDirector has passed on the size and the
 * renderer. Replacing or destroying the view withdraws that renderer from the director.
 */
#include "engine/platform/GLView.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/SoftwareRenderer.h"

namespace engine {
namespace {

GLView* gShared = nullptr;  // owned; deleted by destroyShared or when replaced

}  // namespace

bool GLView::hasShared() {
    return gShared != nullptr;
}

GLView* GLView::getShared() {
    return gShared;
}

GLView* GLView::createShared(int pixelWidth, int pixelHeight) {
    // A surface reported as 0 by 0 becomes 1 by 1, so sizes are never zero or negative.
    const int width = std::max(1, pixelWidth);
    const int height = std::max(1, pixelHeight);
    std::unique_ptr<SoftwareRenderer> renderer = SoftwareRenderer::create(width, height, kDesignResolution);
    if (!renderer) log("GLView: no software renderer for %dx%d, frames are not drawn", width, height);
    return install(new GLView(width, height, std::move(renderer)));
}

GLView* GLView::createSharedNull(int pixelWidth, int pixelHeight) {
    return install(new GLView(std::max(1, pixelWidth), std::max(1, pixelHeight), nullptr));
}

void GLView::destroyShared() {
    delete std::exchange(gShared, nullptr);
}

GLView* GLView::install(GLView* view) {
    // The new view is in place before the old one's destructor runs.
    delete std::exchange(gShared, view);
    return view;
}

GLView::GLView(int width, int height, std::unique_ptr<SoftwareRenderer> renderer)
    : width_(width), height_(height), renderer_(std::move(renderer)) {}

GLView::~GLView() {
    Director* director = Director::getInstance();
    // Another view's renderer may be attached by now and must stay. The member itself is freed
    // after this body, so the director lets go of it in time.
    if (renderer_ && director->getRenderer() == renderer_.get()) director->setRenderer(nullptr);
}

void GLView::attachToDirector() {
    Director* director = Director::getInstance();
    director->setFrameSize(static_cast<float>(width_), static_cast<float>(height_));
    director->setRenderer(renderer_.get());
}

bool GLView::copyFrame(uint32_t* destination, size_t capacity) const {
    return renderer_ && destination && renderer_->copyFrame(destination, capacity);
}

}  // namespace engine
