#pragma once
// Input state of the current frame: the pointer (the first touch or the mouse), every touch,
// keys, the back key (Escape and the Android back key both count), the accelerometer and typed
// text. Screen positions are in drawable pixels with the origin at the bottom left and y up,
// the convention of the engine the game was designed on. A window fills this from SDL events;
// headless runs fill it from a script, through the same calls.
//
// The accelerometer reads in units of gravity, as the engine the game was designed on reports
// it: a phone held upright at rest reads (0, -1, 0), lying face up (0, 0, -1), upside down
// (0, 1, 0); x grows as the right edge goes down. The reading comes from the device's sensor (a
// phone's, through SDL; see engine/device/Accelerometer.h) or from a script's "tilt", and stays
// until the next one; a shake is a short back-and-forth over it.

#include <SDL.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

namespace detail {
struct InputState {
    bool pressed = false, held = false, released = false, backPressed = false;
    Vec2 pointer;
    std::vector<Touch> touches;
    std::unordered_set<SDL_Keycode> keysDown, keysHeld, keysUp;
    Vec3 acceleration{0, -1, 0};  // the reading, without a shake
    int shakeFrames = 0;          // frames of the shake still to come
    int pointerFinger = 0;        // the touch that drives the pointer
    bool twoFingers = false;      // the mouse is two touches (Ctrl held at the press)
    Vec2 twoFingerAnchor;
    std::string text;
    int screenW = 540, screenH = 960;
};
}  // namespace detail

class Input {
public:
    // --- the pointer (mouse button 0 or the first touch) ---
    static bool GetMouseButtonDown(int button = 0) { return button == 0 && s.pressed; }
    static bool GetMouseButton(int button = 0) { return button == 0 && s.held; }
    static bool GetMouseButtonUp(int button = 0) { return button == 0 && s.released; }
    static Vec2 mousePosition() { return s.pointer; }

    // --- touches ---
    static int touchCount() { return static_cast<int>(s.touches.size()); }
    static const Touch& GetTouch(int index) { return s.touches.at(index); }
    static const std::vector<Touch>& touches() { return s.touches; }

    // --- keys ---
    static bool GetKeyDown(SDL_Keycode key) { return s.keysDown.count(key) > 0; }
    static bool GetKey(SDL_Keycode key) { return s.keysHeld.count(key) > 0; }
    static bool GetKeyUp(SDL_Keycode key) { return s.keysUp.count(key) > 0; }
    /// The back key went down this frame (Escape or the Android back key).
    static bool BackPressed() { return s.backPressed; }

    // --- device ---
    /// The accelerometer this frame, in units of gravity (see above).
    static Vec3 acceleration();
    /// Text typed this frame (UTF-8).
    static const std::string& inputString() { return s.text; }

    // --- the screen ---
    static int screenWidth() { return s.screenW; }
    static int screenHeight() { return s.screenH; }
    static void SetScreenSize(int w, int h) {
        s.screenW = w;
        s.screenH = h;
    }

    // --- feeding: the frame loop, the window and scripts ---
    /// Clears what lasts one frame; touches that ended are dropped, the rest become stationary.
    static void NewFrame();
    static void PointerDown(Vec2 position, int fingerId = 0);
    static void PointerMove(Vec2 position, int fingerId = 0);
    static void PointerUp(Vec2 position, int fingerId = 0);
    static void KeyDown(SDL_Keycode key);
    static void KeyUp(SDL_Keycode key);
    static void Back() { s.backPressed = true; }
    /// The device's reading (a sensor's, or a script's tilt); it stays until the next.
    static void SetAcceleration(Vec3 a) { s.acceleration = a; }
    /// The reading of a device at rest turned clockwise by that many degrees in the screen's
    /// plane: 0 upright, 90 on its right edge, 180 upside down.
    static Vec3 TiltAcceleration(float degrees);
    /// A short, strong shake over the reading: the x axis swings one way and back for
    /// SHAKE_FRAMES frames, as a phone shaken side to side reports it.
    static void Shake();
    static constexpr int SHAKE_FRAMES = 12;
    static constexpr float SHAKE_STRENGTH = 2.5f;  ///< in units of gravity
    static void Text(const std::string& text) { s.text += text; }
    /// Feeds one SDL event (window runs). Screen y is flipped to the y-up convention. A left
    /// press with Ctrl held makes the mouse two touches (fingers MOUSE_FINGER_A and B), mirrored
    /// about the press point, until the button is let go: a pinch at a desk.
    static void HandleEvent(const SDL_Event& event);
    static constexpr int MOUSE_FINGER_A = 1, MOUSE_FINGER_B = 2;
    static constexpr float TWO_FINGER_GAP = 12;  ///< pixels either side of the press point
    /// Back to nothing pressed (tests).
    static void Reset();
    /// Takes this frame's pointer, touches, keys, back key and text away from the game: an
    /// overlay that covers the whole screen (a full-screen advertisement) has had them.
    static void Withhold();

private:
    static Vec2 MirrorOffset(Vec2 mouse);
    static void TwoFingersDown(Vec2 mouse);
    static void TwoFingersMove(Vec2 mouse);
    static void TwoFingersUp(Vec2 mouse);
    static Touch* FindTouch(int fingerId);
    static inline detail::InputState s;
};

}  // namespace eng
