#pragma once
// The authored list of sorting layers, back to front. A renderer names its layer; the layer's
// place in this list is the first part of the drawing order (then the sorting order, then depth,
// then creation order). An unknown name is logged once and drawn on "Default".

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SortingLayers {
public:
    /// The layers back to front; "Default" first, "UI" last unless replaced.
    static const std::vector<std::string>& Names();
    /// Replaces the list (from data); "Default" is added at the front when missing.
    static void Set(std::vector<std::string> names);
    /// The layer's place in the list, or the place of "Default" for an unknown name.
    static int IndexOf(std::string_view name);
    /// Whether the name is in the list.
    static bool Has(std::string_view name);

private:
    static std::vector<std::string>& names();
};

}  // namespace eng
