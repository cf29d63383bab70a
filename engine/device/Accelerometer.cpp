#include "engine/device/Accelerometer.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace eng {

namespace {
class SdlAccelerometer final : public Accelerometer {
public:
    explicit SdlAccelerometer(SDL_Sensor* sensor) : sensor_(sensor) {}
    ~SdlAccelerometer() override {
        SDL_SensorClose(sensor_);
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
    }
    bool Read(Vec3& out) override {
        float data[3] = {0, 0, 0};
        SDL_SensorUpdate();  // the event loop does it too, but only while sensor events are on
        if (SDL_SensorGetData(sensor_, data, 3) != 0) return false;
        // A sensor that has not reported yet reads all zero: no device at rest does that.
        if (data[0] == 0 && data[1] == 0 && data[2] == 0) return false;
        out = FromSdl(data);
        return true;
    }

private:
    SDL_Sensor* sensor_;
};
}  // namespace

std::unique_ptr<Accelerometer> Accelerometer::OpenSdl() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return nullptr;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        if (SDL_Sensor* sensor = SDL_SensorOpen(i)) {
            const char* name = SDL_SensorGetDeviceName(i);
            Log(std::string("accelerometer: reading ") + (name ? name : "the device's sensor"));
            return std::make_unique<SdlAccelerometer>(sensor);
        }
    }
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
    return nullptr;
}

Vec3 Accelerometer::FromSdl(const float data[3]) {
    // SDL reports the push against gravity (+g up the screen when upright); Input reports the
    // pull of gravity (-1 down the screen), as the engine the game was designed on does.
    return {-data[0] / SDL_STANDARD_GRAVITY, -data[1] / SDL_STANDARD_GRAVITY, -data[2] / SDL_STANDARD_GRAVITY};
}

}  // namespace eng
