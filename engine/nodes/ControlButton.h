// A push button: a nine-slice background and a title label per state (normal, highlighted,
// disabled, selected), title texts and colours per state, optional zoom while pressed.
//
// A state without its own entry shows the normal one. The backgrounds take the preferred size, or
// the title's size plus margins when none is set; the button's size is the larger of background
// and title. Backgrounds are centred; a title label made by the button is centred too, while a
// label handed in by the caller keeps the position the caller gave it.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Control.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Scale9Sprite.h"

namespace engine {

class ControlButton : public Control {
  public:
    // An empty title ("Arial" 12) on an empty background.
    static ControlButton* create();
    static ControlButton* create(LabelTTF* title, Scale9Sprite* background);
    static ControlButton* create(const std::string& title, const std::string& fontName, float fontSize);
    static ControlButton* create(Scale9Sprite* background);

    bool init() override;
    // Both become the normal state's title label and background. Null arguments are refused.
    virtual bool initWithLabelAndBackgroundSprite(LabelTTF* title, Scale9Sprite* background);

    void setTitleForState(const std::string& title, State state);
    std::string getTitleForState(State state) const;
    void setTitleColorForState(const Color3B& color, State state);
    Color3B getTitleColorForState(State state) const;
    void setTitleLabelForState(LabelTTF* label, State state);
    LabelTTF* getTitleLabelForState(State state) const;
    void setBackgroundSpriteForState(Scale9Sprite* sprite, State state);
    void setBackgroundSpriteFrameForState(SpriteFrame* frame, State state);
    Scale9Sprite* getBackgroundSpriteForState(State state) const;
    // What the current state shows.
    LabelTTF* getTitleLabel() const { return getTitleLabelForState(getState()); }
    Scale9Sprite* getBackgroundSprite() const { return getBackgroundSpriteForState(getState()); }

    // On by default: the button grows to 1.1 while pressed.
    void setZoomOnTouchDown(bool zoom) { zoomOnTouchDown_ = zoom; }
    bool getZoomOnTouchDown() const { return zoomOnTouchDown_; }
    // Zero means: follow the title.
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return preferredSize_; }
    void setMargins(float horizontal, float vertical);

    void setHighlighted(bool highlighted) override;
    void needsLayout() override;

  private:
    struct StateLook {
        RefPtr<LabelTTF> label;
        RefPtr<Scale9Sprite> background;
        std::string title;
        Color3B titleColor;
        bool hasTitle = false;
        bool hasTitleColor = false;
    };
    const StateLook* look(State state) const;
    StateLook& own(State state) { return looks_[state]; }
    // A label the button made itself: layout keeps it centred.
    void centreOwnLabel(LabelTTF* label);

    std::map<State, StateLook> looks_;
    std::set<const LabelTTF*> centredLabels_;  // labels the button made, centred by layout
    Size preferredSize_;
    float marginH_ = 24;
    float marginV_ = 12;
    bool zoomOnTouchDown_ = true;
    bool laidOut_ = false;
};

}  // namespace engine
