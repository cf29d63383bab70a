#pragma once
// The one list above all engine areas: each area registers its own classes and asset kinds, and
// this library, which links every area, calls them in order. Programs, tests and tools call
// RegisterEngineClasses() once before loading content; the data layer itself never does.

namespace eng {

/// Registers the classes and asset kinds of every engine area; calling it again does nothing new.
void RegisterEngineClasses();

}  // namespace eng
