#pragma once
// The registration list of the engine's own component classes and asset kinds.

namespace eng {

/// Registers every engine component class and asset kind. Call once at start-up, before any
/// file is loaded; calling it again does nothing new.
void RegisterEngineClasses();

}  // namespace eng
