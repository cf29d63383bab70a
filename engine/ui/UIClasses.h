#pragma once

namespace eng {

/// Registers the UI area's classes.
void RegisterUIClasses();

}  // namespace eng
