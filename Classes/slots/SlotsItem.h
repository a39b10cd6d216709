// SlotsItem: one reel cell, the cell-background picture with the symbol picture centred on it.
// Both come from sprite frames; the background samples without smoothing.
#pragma once

#include <string>

#include "engine/nodes/Sprite.h"

class SlotsItem : public engine::Sprite {
  public:
    // Null when either frame is not in a loaded atlas.
    static SlotsItem* create(const std::string& imageName, const std::string& backgroundName);
    using Sprite::init;
    virtual bool init(const std::string& imageName, const std::string& backgroundName);

    // A frame that is not loaded leaves the picture as it was (and is logged).
    void setImage(const std::string& frameName);
    void setBackground(const std::string& frameName);
    void hide();
    void show();
    void setItemColor(const engine::Color3B& colour);

    const std::string& getImageName() const { return imageName_; }
    const std::string& getBackgroundName() const { return backgroundName_; }
    engine::Sprite* getSymbol() const { return symbol_; }

  private:
    void centreSymbol();

    engine::Sprite* symbol_ = nullptr;  // owned as a child
    std::string imageName_;
    std::string backgroundName_;
};
