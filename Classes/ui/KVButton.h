// KVButton: the game's push button, a button control built from one image, from per-state images,
// or from an image and a title. Pressed and disabled looks default to the image dimmed to half
// brightness; pressing never zooms. Handlers register through the control's target/action events.
//
// Per-state image dictionaries map "normal" (required), "highlight" and "disable" to image names;
// a missing state falls back to the normal image dimmed.
#pragma once

#include <string>

#include "engine/nodes/ControlButton.h"

namespace engine {
class Dictionary;
}

class KVButton : public engine::ControlButton {
  public:
    // The default pressed and disabled tint.
    static constexpr engine::Color3B kDimmed{127, 127, 127};

    // Blank: no image, an empty "Arial" 30 title. An invisible hit area for the caller's children.
    static KVButton* create();
    static KVButton* create(const std::string& image, bool fromAtlas);
    static KVButton* create(const engine::Dictionary* images, bool fromAtlas);
    // Title centred on the image.
    static KVButton* create(const std::string& text, const std::string& font, float size,
                            const std::string& image, bool fromAtlas);
    static KVButton* create(const std::string& text, const std::string& font, float size,
                            const engine::Vec2& titlePosition, const std::string& image, bool fromAtlas);
    // A blank button; the image is not shown.
    static KVButton* createAsView(const std::string& image, bool fromAtlas);

    bool init() override;
    virtual bool initWithDictionary(const engine::Dictionary* images, bool fromAtlas);
    virtual bool initAsView(const std::string& image, bool fromAtlas);
    virtual bool initWithImage(const std::string& image, bool fromAtlas);
    virtual bool initWithTitle(const std::string& text, const std::string& font, float size,
                               const std::string& image, bool fromAtlas);
    virtual bool initWithTitle(const std::string& text, const std::string& font, float size,
                               const engine::Vec2& titlePosition, const std::string& image, bool fromAtlas);

    // Normal = the image; highlighted and disabled = the image dimmed.
    void setBackgroundImage(const std::string& image, bool fromAtlas);
    // Per-state images with the same fall-backs as at creation.
    void setBackgroundImage(const engine::Dictionary* images, bool fromAtlas);
    // The same title in the normal, highlighted and disabled states.
    void setText(const std::string& text);

    const std::string& getTitleFontName() const { return titleFont_; }
    float getTitleFontSize() const { return titleSize_; }
    const engine::Vec2& getTitlePosition() const { return titlePosition_; }

  private:
    // The base initialised with an empty "Arial" 30 title over `background`, zoom off.
    bool initBase(engine::Scale9Sprite* background);
    void applyStateImages(const std::string& normal, const std::string* highlight, const std::string* disable,
                          bool fromAtlas);
    engine::LabelTTF* makeTitle(const std::string& text) const;

    std::string titleFont_;
    engine::Vec2 titlePosition_;
    float titleSize_ = 0;
};
