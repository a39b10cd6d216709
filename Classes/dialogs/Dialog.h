// Dialog: the base of every modal pop-up. A window-sized button control (so it claims every touch
// that no panel button takes) that joins the running scene above everything, dims what lies
// behind, animates its panel in, and animates it out again on dismiss. Subclasses build their
// contents in m_container and react to their buttons; the lifecycle hooks tell them when.
//
// Sections: creation; showing; dismissing; hooks; the script listener.
#pragma once

#include <string>

#include "engine/nodes/ControlButton.h"

namespace engine {
class LayerColor;
}

class Dialog : public engine::ControlButton {
  public:
    // --- creation ---------------------------------------------------------------------------------
    static Dialog* create();
    bool init() override;

    // --- showing ----------------------------------------------------------------------------------
    // showWithScale(), then the listener's "show" event. What the game's screens call.
    void show();
    void showWithScale();
    void showWithBounce();
    void showFromTop();
    void showFromBottom();
    void showFromLeft();
    void showFromRight();
    void showRotateFromLeft();
    void showRotateFromRight();
    void showWithFade();

    // --- dismissing -------------------------------------------------------------------------------
    // Stops claiming touches, then plays the exit that matches how the dialog was shown and leaves.
    void dismiss();
    void delayDismiss(float seconds);
    // End of every dismiss: dialogDidDisappear(), then off the scene without the cleanup pass.
    void dismissFinished();
    // The dimmer's colour (RGB) and opacity (A).
    void setDialogColor(const engine::Color4B& color);

    // --- hooks ------------------------------------------------------------------------------------
    // A touch down anywhere outside the panel's buttons. It never closes the dialog.
    virtual void onBackgroundClicked();
    virtual void dialogWillAppear();
    virtual void dialogDidAppear();
    virtual void dialogWillDisappear();
    virtual void dialogDidDisappear();

    // --- the script listener ----------------------------------------------------------------------
    // A script function handle that receives every lifecycle event as {name = "<event>"}; 0 = none.
    void setListener(int handle) { m_listener = handle; }
    int getListener() const { return m_listener; }

    int getShowStyle() const { return m_showStyle; }
    engine::Node* getContainer() const { return m_container; }
    engine::LayerColor* getMaskLayer() const { return m_maskLayer; }

  protected:
    engine::Node* m_container = nullptr;        // owned as a child: the panel
    engine::LayerColor* m_maskLayer = nullptr;  // owned as a child: the dimmer
    int m_showStyle = 0;
    int m_listener = 0;

  private:
    enum class Entry;
    void showAs(Entry entry);
    void notifyListener(const char* event) const;
};
