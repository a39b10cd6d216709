// Small test doubles shared by the core suites: objects that report their death, nodes that
// record their life-cycle calls and touch targets that claim or refuse touches.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"

namespace probes {

// Sets *flag when destroyed.
class DeathFlag : public engine::Ref {
  public:
    static DeathFlag* create(bool* flag) { return engine::createRef<DeathFlag>(flag); }
    bool init(bool* flag) {
        flag_ = flag;
        return true;
    }
    ~DeathFlag() override { *flag_ = true; }

  private:
    bool* flag_ = nullptr;
};

// A node that sets *destroyed when it dies.
class MortalNode : public engine::Node {
  public:
    static MortalNode* create(bool* destroyed) {
        auto* node = engine::createRef<MortalNode>();
        node->destroyed_ = destroyed;
        return node;
    }
    ~MortalNode() override { *destroyed_ = true; }

  private:
    bool* destroyed_ = nullptr;
};

// Appends "<name>.<event>" to a shared journal for each life-cycle call, before passing it on.
template <typename Base>
class Journaled : public Base {
  public:
    static Journaled* create(std::string name, std::vector<std::string>* journal) {
        auto* node = new Journaled();
        node->name_ = std::move(name);
        node->journal_ = journal;
        if (!node->init()) {
            delete node;
            return nullptr;
        }
        node->autorelease();
        return node;
    }
    void onEnter() override {
        note("onEnter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("onEnterTransitionDidFinish");
        Base::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note("onExitTransitionDidStart");
        Base::onExitTransitionDidStart();
    }
    void onExit() override {
        note("onExit");
        Base::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Base::cleanup();
    }

  private:
    void note(const char* event) { journal_->push_back(name_ + "." + event); }
    std::string name_;
    std::vector<std::string>* journal_ = nullptr;
};

using JournaledNode = Journaled<engine::Node>;
using JournaledScene = Journaled<engine::Scene>;

// A touch target over its content rectangle; records what it hears.
class TouchPad : public engine::Node {
  public:
    static TouchPad* create(const engine::Rect& area) {
        auto* pad = engine::createRef<TouchPad>();
        pad->setPosition(area.origin);
        pad->setContentSize(area.size);
        return pad;
    }
    bool isTouchTarget() const override { return enabled; }
    bool onTouchBegan(engine::Touch* touch) override {
        ++began;
        const engine::Vec2 local = convertTouchToNodeSpace(touch);
        return claims &&
               engine::Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local);
    }
    void onTouchMoved(engine::Touch*) override { ++moved; }
    void onTouchEnded(engine::Touch* touch) override {
        ++ended;
        lastEnd = touch->getLocation();
    }
    void onTouchCancelled(engine::Touch*) override { ++cancelled; }

    bool enabled = true;
    bool claims = true;
    int began = 0, moved = 0, ended = 0, cancelled = 0;
    engine::Vec2 lastEnd;
};

}  // namespace probes
