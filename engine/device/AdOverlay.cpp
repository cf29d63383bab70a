/*
 * Draws the simulated advertising and turns the player's input into closes and clicks. Both halves
 * read their state from the SimulatedAdNetwork and take their areas from CloseButton and Body, so
 * the areas drawn are the areas that react. The layout is in the input's screen pixels with y
 * down, and Painter scales it to the size being drawn.
 */
#include "engine/device/AdOverlay.h"

#include <climits>
#include <cmath>
#include <string>

#include "engine/core/Input.h"
#include "engine/device/SimulatedAdNetwork.h"
#include "engine/render/TextLayout.h"

namespace eng {

namespace {

constexpr Color SHADE{0.06f, 0.06f, 0.09f, 0.97f};
constexpr Color PANEL{0.17f, 0.18f, 0.26f, 1};
constexpr Color MARK{1.0f, 0.82f, 0.25f, 1};
constexpr Color INK{0.97f, 0.97f, 1, 1};
constexpr Color DARK_INK{0.1f, 0.1f, 0.14f, 1};

// Draws in the layout's pixels (the input's screen size), scaled to the game area.
struct Painter {
    DrawList& list;
    // Drawn pixels per layout pixel: a 540 wide target for a 1080 wide screen gives sx = 0.5.
    float sx, sy;

    void Rect(const AdOverlay::Box& b, Color c) {
        // Rectangles and texts share this one key, which cannot tell them apart, so a panel has to
        // be painted before its text.
        list.Begin(SortKey{INT_MAX, INT_MAX}, nullptr);
        Corners(b, c);
    }
    void Corners(const AdOverlay::Box& b, Color c, bool textured = false) {
        float x0 = b.x * sx, y0 = b.y * sy, x1 = (b.x + b.w) * sx, y1 = (b.y + b.h) * sy;
        DrawVertex q[4] = {{{x0, y1}, c, {0, 1}}, {{x1, y1}, c, {1, 1}}, {{x1, y0}, c, {1, 0}}, {{x0, y0}, c, {0, 0}}};
        if (!textured)
            for (auto& v : q) v.uv = {};
        list.AddQuad(q);
    }
    /// Text centred on (cx, cy); size in layout pixels.
    void Text(const std::string& text, float cx, float cy, float size, Color ink) {
        TextStyle style;
        // Rendered at the final size rather than stretched: size 40 at sy = 0.5 gives 20 pixels,
        // and size 10 would give 5 but is raised to 8 to stay legible.
        style.pixelSize = std::max(8, static_cast<int>(std::lround(size * sy)));
        style.color = ink;
        auto image = TextLayout::Render(style, text);
        if (!image) return;
        // The image is already in drawn pixels; dividing by the scale cancels the multiplication
        // in Corners, so it appears at its own size.
        float w = static_cast<float>(image->width()) / sx, h = static_cast<float>(image->height()) / sy;
        list.Begin(SortKey{INT_MAX, INT_MAX}, image);
        // The ink went into style.color, so the corners stay white rather than tint the image
        // again.
        Corners({cx - w / 2, cy - h / 2, w, h}, Color{1, 1, 1, ink.a}, true);
    }
};

std::string Seconds(double s) {
    // Rounded up, so 2.1 shows as 3 and 0 appears only when no time is left.
    return std::to_string(static_cast<int>(std::ceil(s)));
}

}  // namespace

// On a 1000 x 2000 screen the margin is 30 and the box is 260 x 130 at (710, 30), its right edge
// 30 short of the screen's.
AdOverlay::Box AdOverlay::CloseButton(float width, float height) {
    float m = 0.03f * width;
    float w = 0.26f * width, h = 0.065f * height;
    return {width - m - w, m, w, h};
}

AdOverlay::Box AdOverlay::Body(float width, float height) {
    float m = 0.06f * width;
    return {m, 0.16f * height, width - 2 * m, 0.68f * height};
}

bool AdOverlay::HandleInput() {
    // Banners alone do not count as showing, so they leave the input to the game.
    if (!network_.Showing()) return false;
    float w = static_cast<float>(Input::screenWidth()), h = static_cast<float>(Input::screenHeight());
    if (Input::BackPressed()) {
        network_.Close();
    } else if (Input::GetMouseButtonDown()) {
        Vec2 p = Input::mousePosition();
        // The mouse position has y up and the boxes have y down: on a screen 2000 high, a tap at y
        // = 1900 becomes 100.
        Vec2 topDown{p.x, h - p.y};
        if (CloseButton(w, h).Contains(topDown))
            network_.Close();
        else if (Body(w, h).Contains(topDown))
            network_.Click();
    }
    // Comes after the reads above, which need the input themselves, and runs even on frames
    // without a tap.
    Input::Withhold();
    return true;
}

void AdOverlay::DrawScreen(DrawList& list, int width, int height) {
    float W = static_cast<float>(Input::screenWidth()), H = static_cast<float>(Input::screenHeight());
    // Guards the divisions below while the screen has no size.
    if (W <= 0 || H <= 0) return;
    Painter paint{list, static_cast<float>(width) / W, static_cast<float>(height) / H};
    const auto& shown = network_.shown();
    if (!shown) {
        // Banners: a strip along the bottom edge each.
        float strip = 0.08f * H, y = H;
        // Strips stack upwards from the bottom: with H = 1000 the first starts at y = 920 and the
        // second at 840.
        for (const std::string& placement : network_.VisibleBanners()) {
            y -= strip;
            paint.Rect({0, y, W, strip}, PANEL);
            paint.Rect({0, y, 0.3f * W, strip}, MARK);
            paint.Text("AD", 0.15f * W, y + strip / 2, 0.4f * strip, DARK_INK);
            paint.Text("Test banner  " + placement, 0.65f * W, y + strip / 2, 0.3f * strip, INK);
        }
        return;
    }
    paint.Rect({0, 0, W, H}, SHADE);
    float m = 0.03f * W;
    float mark = 0.065f * H;
    paint.Rect({m, m, 0.5f * W, mark}, MARK);
    paint.Text("ADVERTISEMENT", m + 0.25f * W, m + mark / 2, 0.45f * mark, DARK_INK);

    Box close = CloseButton(W, H);
    if (network_.CanClose()) {
        paint.Rect(close, INK);
        paint.Text("Close  X", close.x + close.w / 2, close.y + close.h / 2, 0.45f * close.h, DARK_INK);
    } else {
        paint.Text("Close in " + Seconds(network_.CountdownSeconds()), close.x + close.w / 2, close.y + close.h / 2,
                   0.4f * close.h, INK);
    }

    Box body = Body(W, H);
    paint.Rect(body, PANEL);
    float cx = body.x + body.w / 2;
    paint.Text("Test advertisement", cx, body.y + 0.3f * body.h, 0.045f * H, INK);
    paint.Text(std::string(AdFormatName(shown->format)) + "  " + shown->placement, cx, body.y + 0.42f * body.h,
               0.03f * H, MARK);
    if (shown->format == AdFormat::Rewarded) {
        std::string line = shown->rewardSent ? "Reward earned: close to go on"
                                             : "Reward in " + Seconds(network_.CountdownSeconds()) + " s";
        paint.Text(line, cx, body.y + 0.6f * body.h, 0.035f * H, INK);
        // Progress of the video along the bottom of the advertisement.
        double total = network_.settings().videoSeconds;
        // 7.5 of 30 seconds fills a quarter of the width. The cap holds the bar inside the body
        // once the time has run past the end, and a length of zero shows a full bar instead of
        // dividing by it.
        float done = total > 0 ? static_cast<float>(std::min(1.0, shown->seconds / total)) : 1.0f;
        paint.Rect({body.x, body.y + body.h - 0.012f * H, body.w * done, 0.012f * H}, MARK);
    }
    paint.Text("Tap to visit the advertiser", cx, body.y + 0.8f * body.h, 0.025f * H, INK);
}

}  // namespace eng
