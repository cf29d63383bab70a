#pragma once
// The device's accelerometer. Phones have one; SDL's sensor API reads it (most desktops report
// none). Once a frame the device services put its reading into eng::Input, so game code reads
// Input::acceleration() whatever the source; without a sensor, and in every headless run, the
// reading is the resting upright one unless a script tilts or shakes it.

#include <memory>

#include "engine/core/Math.h"

namespace eng {

class Accelerometer {
public:
    virtual ~Accelerometer() = default;
    /// The reading now, in Input's convention (units of gravity, (0, -1, 0) upright at rest);
    /// false when the sensor has nothing to report.
    virtual bool Read(Vec3& out) = 0;

    /// SDL's first accelerometer, or nullptr when the device has none. Needs SDL's sensor
    /// subsystem, which it starts; the sensor closes with the object.
    static std::unique_ptr<Accelerometer> OpenSdl();
    /// SDL's reading (m/s², y towards the top of the screen, the push that holds the device up)
    /// in Input's convention.
    static Vec3 FromSdl(const float data[3]);
};

}  // namespace eng
