#pragma once
// The data area's registration list: the built-in Transform and the "template" asset kind.

namespace eng {

/// Registers Transform and the "template" kind; again is harmless.
void RegisterDataClasses();

}  // namespace eng
