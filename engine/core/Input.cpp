/*
 * Turns SDL events, or the same calls made by a script, into one static state that game code polls
 * during the frame. Mouse, finger and key events all pass through the PointerDown, PointerMove,
 * PointerUp, KeyDown and KeyUp calls, which record both lasting state (held keys, open touches)
 * and marks that last one frame. NewFrame clears those marks, so it has to run before the frame's
 * events are fed and not between feeding and reading. One finger at a time drives the mouse-like
 * pointer, while the touch list follows each finger separately.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Input::NewFrame() {
    s.pressed = s.released = s.backPressed = false;
    s.keysDown.clear();
    s.keysUp.clear();
    s.text.clear();
    // Ended touches are dropped before the rest are reset, or they would come back as stationary.
    // A touch therefore shows its Ended phase until the next call.
    std::erase_if(s.touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    if (s.shakeFrames > 0) --s.shakeFrames;
}

Vec3 Input::acceleration() {
    if (s.shakeFrames <= 0) return s.acceleration;
    // Frames alternate right and left, starting to the right, a little down and towards the
    // viewer as a hand swings.
    float side = s.shakeFrames % 2 == 0 ? SHAKE_STRENGTH : -SHAKE_STRENGTH;
    // For an upright device at (0, -1, 0) the swings read (2.5, -1.75, 0.5) and (-2.5, -1.75,
    // 0.5).
    return s.acceleration + Vec3{side, -0.3f * SHAKE_STRENGTH, 0.2f * SHAKE_STRENGTH};
}

Vec3 Input::TiltAcceleration(float degrees) {
    // Whole quarter turns read exactly (sin 180° in floats is not quite 0, and a sign matters).
    auto exact = [](float v) { return std::fabs(v) < 1e-6f ? 0.0f : v; };
    // 0 degrees gives (0, -1, 0), 90 gives (1, 0, 0) and 180 gives (0, 1, 0).
    float r = degrees * DEG2RAD;
    return {exact(std::sin(r)), exact(-std::cos(r)), 0};
}

// Since held is cleared too, letting the finger go later does not report a release. The pointer
// position and the accelerometer reading stay.
void Input::Withhold() {
    s.pressed = s.held = s.released = s.backPressed = false;
    s.touches.clear();
    s.keysDown.clear();
    s.keysHeld.clear();
    s.keysUp.clear();
    s.text.clear();
}

// The pointer leads into the touches vector, so it is good only until a touch is added or removed.
Touch* Input::FindTouch(int fingerId) {
    for (Touch& t : s.touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Input::PointerDown(Vec2 position, int fingerId) {
    if (Touch* t = FindTouch(fingerId)) {
        t->position = position;
        t->phase = TouchPhase::Began;
    } else {
        s.touches.push_back({fingerId, position, {}, TouchPhase::Began});
    }
    // The first finger down takes the pointer and keeps it until it lifts; further fingers only
    // appear as touches.
    if (!s.held) {
        s.pointerFinger = fingerId;
        s.pressed = true;
        s.held = true;
        s.pointer = position;
    }
}

void Input::PointerMove(Vec2 position, int fingerId) {
    if (Touch* t = FindTouch(fingerId)) {
        // Several moves in one frame add up: 3 and then 4 pixels give a delta of 7.
        t->deltaPosition = t->deltaPosition + (position - t->position);
        t->position = position;
        // A touch that began this frame stays Began even if it also moved, so the press is not
        // lost to code that looks at phases.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    }
    if (fingerId == s.pointerFinger) s.pointer = position;
}

void Input::PointerUp(Vec2 position, int fingerId) {
    if (Touch* t = FindTouch(fingerId)) {
        t->position = position;
        t->phase = TouchPhase::Ended;
    }
    if (fingerId == s.pointerFinger) {
        // Reported only if the pointer was held, so an up without a down is not a release.
        s.released = s.held;
        s.held = false;
        s.pointer = position;
    }
}

void Input::KeyDown(SDL_Keycode key) {
    // A key already held does not count as pressed again.
    if (!s.keysHeld.count(key)) s.keysDown.insert(key);
    s.keysHeld.insert(key);
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) s.backPressed = true;
}

void Input::KeyUp(SDL_Keycode key) {
    s.keysHeld.erase(key);
    s.keysUp.insert(key);
}

void Input::Shake() {
    s.shakeFrames = SHAKE_FRAMES;
}

void Input::HandleEvent(const SDL_Event& e) {
    auto flip = [](float x, float y) { return Vec2{x, static_cast<float>(s.screenH) - y}; };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events out of touches. They are skipped here because the finger
            // events below already report them.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                Vec2 p = flip(e.button.x, e.button.y);
                if (GetKey(SDLK_LCTRL) || GetKey(SDLK_RCTRL) || (SDL_GetModState() & KMOD_CTRL))
                    TwoFingersDown(p);
                else
                    PointerDown(p);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                // What the press began decides, not the Ctrl key now, so releasing Ctrl midway
                // still lifts both fingers.
                if (s.twoFingers)
                    TwoFingersUp(flip(e.button.x, e.button.y));
                else
                    PointerUp(flip(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (s.twoFingers)
                TwoFingersMove(flip(e.motion.x, e.motion.y));
            else
                PointerMove(flip(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // SDL gives finger positions as fractions of the window from 0 to 1, so they are
            // scaled to pixels before the flip.
            Vec2 p = flip(e.tfinger.x * s.screenW, e.tfinger.y * s.screenH);
            int id = static_cast<int>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN)
                PointerDown(p, id);
            else if (e.type == SDL_FINGERUP)
                PointerUp(p, id);
            else
                PointerMove(p, id);
            break;
        }
        case SDL_KEYDOWN:
            if (!e.key.repeat) KeyDown(e.key.keysym.sym);
            break;
        case SDL_KEYUP: KeyUp(e.key.keysym.sym); break;
        case SDL_TEXTINPUT: Text(e.text.text); break;
        default: break;
    }
}

// The mouse with Ctrl held is two fingers either side of where it was pressed, mirrored about
// that point: moving away from it spreads them, moving back pinches them together.
Vec2 Input::MirrorOffset(Vec2 mouse) {
    return Vec2{TWO_FINGER_GAP, 0} + (mouse - s.twoFingerAnchor);
}

// The anchor is set before the offset is taken. At the press the offset is (12, 0), putting the
// fingers 24 pixels apart; moving the mouse 10 to the right makes it (22, 0), so they are 44
// apart.
void Input::TwoFingersDown(Vec2 mouse) {
    s.twoFingers = true;
    s.twoFingerAnchor = mouse;
    Vec2 d = MirrorOffset(mouse);
    PointerDown(mouse + Vec2{TWO_FINGER_GAP, 0}, MOUSE_FINGER_A);
    PointerDown(s.twoFingerAnchor - d, MOUSE_FINGER_B);
}

void Input::TwoFingersMove(Vec2 mouse) {
    Vec2 d = MirrorOffset(mouse);
    PointerMove(s.twoFingerAnchor + d, MOUSE_FINGER_A);
    PointerMove(s.twoFingerAnchor - d, MOUSE_FINGER_B);
}

void Input::TwoFingersUp(Vec2 mouse) {
    Vec2 d = MirrorOffset(mouse);
    PointerUp(s.twoFingerAnchor + d, MOUSE_FINGER_A);
    PointerUp(s.twoFingerAnchor - d, MOUSE_FINGER_B);
    s.twoFingers = false;
}

// The screen size outlives the reset because the y flip in HandleEvent depends on it.
void Input::Reset() {
    int w = s.screenW, h = s.screenH;
    s = detail::InputState{};
    s.screenW = w;
    s.screenH = h;
}

}  // namespace eng
