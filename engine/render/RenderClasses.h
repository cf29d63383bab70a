#pragma once
// The render area's registration list: its component classes and the "sprite" and "font" kinds.

namespace eng {

/// Registers the render area's classes and asset kinds; again is harmless.
void RegisterRenderClasses();

}  // namespace eng
