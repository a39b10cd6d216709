// CoveringScreen: a clipping window, anchored at its centre, over one label. Its view size starts at
// nothing; as it grows the label stays horizontally centred, so the text is unveiled from its
// middle outward. The creator adds the label to the window.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/ScrollView.h"
#include "ui/RevealWindow.h"

class CoveringScreen : public engine::ScrollView, public RevealWindow {
  public:
    static CoveringScreen* create(engine::LabelTTF* label);
    using ScrollView::init;
    bool init(engine::LabelTTF* label);

    // Sets the window's size and re-centres the label in it (lower-left anchored, 2 points up).
    void setViewSize(const engine::Size& size);
    void setRevealSize(const engine::Size& size) override { setViewSize(size); }
    engine::LabelTTF* getLabel() const { return label_.get(); }

  private:
    // Retained: the window keeps its label even before the creator adds it as a child.
    engine::RefPtr<engine::LabelTTF> label_;
};
