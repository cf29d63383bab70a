#pragma once
// What the device's back key does to a screen. Every panel implements it; the back-button
// controller calls it on the screen on top of its stack.

namespace game {

class IBack {
public:
    virtual ~IBack() = default;
    /// The back key was pressed while this screen was on top. A screen that closes takes itself
    /// off the back stack; one that stays open (it must be answered) stays on it.
    virtual void OnBack() = 0;
};

}  // namespace game
