#pragma once
// Programmer faults. ENG_ASSERT logs the failed condition with its place and aborts: a broken
// invariant in the engine is never silently carried on. Content faults are logged, not asserted.

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

#define ENG_ASSERT(cond, msg)                                                                                     \
    do {                                                                                                          \
        if (!(cond)) {                                                                                            \
            ::eng::LogError(std::string("assertion failed: ") + #cond + " (" + (msg) + ") at " + __FILE__ + ":" + \
                            std::to_string(__LINE__));                                                            \
            std::abort();                                                                                         \
        }                                                                                                         \
    } while (0)
