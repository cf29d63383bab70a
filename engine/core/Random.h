#pragma once
// The one random source of the game. Seeded from the clock at start-up, or fixed by --seed so a
// run repeats. The mapping from bits to ranges is our own, so results are the same on every
// standard library.

#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    static void Seed(uint64_t seed) { engine().seed(seed); }
    /// A float in [0, 1).
    static float Value() { return static_cast<float>(engine()() >> 40) * (1.0f / 16777216.0f); }
    /// A float in [min, max].
    static float Range(float min, float max) { return min + (max - min) * Value(); }
    /// An integer in [min, max) like the engine the game was designed on; min when the range is empty.
    static int Range(int min, int max) {
        if (max <= min) return min;
        uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
        return static_cast<int>(min + static_cast<int64_t>(engine()() % span));
    }
    static uint64_t Bits() { return engine()(); }

private:
    static std::mt19937_64& engine() {
        static std::mt19937_64 e(0x5EEDu);
        return e;
    }
};

}  // namespace eng
