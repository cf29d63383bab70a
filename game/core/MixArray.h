#pragma once
// In-place Fisher-Yates shuffle on the game's one random source (seeded from the clock at
// start-up, or by --seed), shared by every caller.

#include <span>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace game {

class MixArray {
public:
    template <class T>
    static void Shuffle(std::span<T> items) {
        for (size_t i = items.size(); i > 1; --i) {
            size_t j = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(i)));
            std::swap(items[i - 1], items[j]);
        }
    }
    template <class T>
    static void Shuffle(std::vector<T>& items) {
        Shuffle(std::span<T>(items));
    }
};

}  // namespace game
