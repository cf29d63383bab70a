#pragma once
// Text in the world, drawn at its object's transform. fontSize is in the pixels of a 100 pixels
// per unit sprite (48 makes letters 0.48 units high before scaling); the picture is drawn at the
// screen's own density so it stays sharp when the camera or the object is scaled. The anchor
// places the block around the object (0.5, 0.5 is its centre); maxWidth (world units) wraps it.

#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

namespace eng {

template <class T>
class ClassBuilder;

class TextRenderer : public Renderer {
    ENG_CLASS(TextRenderer)

public:
    std::string text;
    std::string font = "default";
    float fontSize = 48;
    Color color = Color{0.169f, 0.176f, 0.259f, 1};
    TextAlign alignment = TextAlign::Center;
    Vec2 anchor{0.5f, 0.5f};
    float maxWidth = 0;  ///< world units; 0 keeps lines whole
    float lineSpacing = 1.25f;
    float outline = 0;  ///< thickness in the same units as fontSize
    Color outlineColor = Color::Black();

    /// The style used at a given density (screen pixels per local unit), for tests and tools.
    TextStyle StyleAt(float pixelsPerUnit) const;
    void Draw(DrawContext& context) const override;
    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<TextRenderer>& b);
};

}  // namespace eng
