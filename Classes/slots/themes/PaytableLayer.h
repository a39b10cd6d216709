// PaytableLayer: a machine's help screen. Full-screen pictures of its paytable that the player
// pages through with two arrows and closes with a back button; the pictures carry the content, the
// layer only frames and pages them. Every machine uses this one behaviour with its own row of
// values (PaytableTheme). Empty until show(); dismiss() empties it again.
#pragma once

#include "engine/core/Layer.h"
#include "slots/themes/SlotsTheme.h"

class KVButton;
namespace engine {
class Sprite;
}

class PaytableLayer : public engine::Layer {
  public:
    static PaytableLayer* create(const PaytableTheme& values);
    using Layer::init;
    virtual bool init(const PaytableTheme& values);

    // Builds page 1 from scratch (again, when already shown). A picture that cannot be loaded
    // leaves the layer empty and is logged.
    void show();
    void dismiss();
    bool isShown() const { return getChildrenCount() > 0; }

    // Button handlers; the buttons react as soon as they are touched. The arrows do nothing while
    // the paytable is not shown.
    void leftAction();
    void rightAction();
    void backAction();

    int getCurrentPage() const { return currentPage_; }
    int getPageCount() const { return pageCount_; }
    const PaytableTheme& getValues() const { return values_; }
    // While shown; null otherwise.
    KVButton* getLeftArrow() const { return left_; }
    KVButton* getRightArrow() const { return right_; }
    KVButton* getBackButton() const { return back_; }
    engine::Sprite* getPage() const { return page_; }

  private:
    bool build();
    KVButton* addButton(engine::Node* parent, const std::string& file, const engine::Vec2& at,
                        void (PaytableLayer::*handler)());
    void showCurrentPage();
    void clear();

    PaytableTheme values_;
    int currentPage_ = 1;
    int pageCount_ = 0;
    // Children of the paytable picture while shown (owned through it).
    KVButton* left_ = nullptr;
    KVButton* right_ = nullptr;
    KVButton* back_ = nullptr;
    engine::Sprite* page_ = nullptr;
};
