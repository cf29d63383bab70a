#pragma once
// The 32 named physics and culling layers. Levels test layers by number and by name, and the
// name "IsSet" must be layer 13. Unnamed layers have an empty name.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class Layers {
public:
    static constexpr int COUNT = 32;
    static constexpr int DEFAULT = 0;
    static constexpr int UI = 5;
    static constexpr int IS_SET = 13;

    /// The layer's name, or "" when unnamed.
    static std::string_view LayerToName(int layer);
    /// The layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    /// A mask of the named layers; unknown names add nothing.
    template <class... Names>
    static uint32_t GetMask(Names... names) {
        uint32_t mask = 0;
        for (std::string_view n : {std::string_view(names)...}) {
            int l = NameToLayer(n);
            if (l >= 0) mask |= 1u << l;
        }
        return mask;
    }
    static const std::array<std::string_view, COUNT>& Names();
};

}  // namespace eng
