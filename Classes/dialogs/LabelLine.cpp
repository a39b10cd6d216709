/*
 * Lays labels side by side from a start point computed from a template text, not from the pieces
 * themselves.
 */
#include "dialogs/LabelLine.h"

#include "engine/nodes/LabelTTF.h"

namespace label_line {

std::vector<engine::LabelTTF*> add(engine::Node* parent, float parentWidth, float y,
                                   const std::vector<Piece>& pieces, const std::string& centredOn,
                                   const std::string& font, float fontSize) {
    engine::LabelTTF* measure = engine::LabelTTF::create(centredOn, font, fontSize);
    if (!measure) return {};
    // With a parent 960 wide and a template 400 wide the line starts at 280; a first label 100
    // wide puts the second at 385.
    float x = (parentWidth - measure->getContentSize().width) / 2;
    std::vector<engine::LabelTTF*> labels;
    for (const Piece& piece : pieces) {
        engine::LabelTTF* label = engine::LabelTTF::create(piece.text, font, fontSize);
        if (!label) return {};
        // x is a left edge, so the anchor must be at the left for the running sum to hold.
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setColor(piece.color);
        label->setPosition(x, y);
        parent->addChild(label);
        labels.push_back(label);
        x += label->getContentSize().width + kGap;
    }
    return labels;
}

}  // namespace label_line
