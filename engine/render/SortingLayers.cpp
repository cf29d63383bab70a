/*
 * Keeps the list of layer names in one function-local static that the methods reach through
 * names(), so a list given to Set counts from the next lookup.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

std::vector<std::string>& SortingLayers::names() {
    static std::vector<std::string> list{"Default", "Background", "Middle", "Foreground", "Effects", "UI"};
    return list;
}

const std::vector<std::string>& SortingLayers::Names() {
    return names();
}

void SortingLayers::Set(std::vector<std::string> list) {
    // IndexOf falls back on the place of "Default", so the list must hold it: Set({"A", "B"})
    // stores Default, A, B, and A gets index 1.
    if (std::find(list.begin(), list.end(), "Default") == list.end()) list.insert(list.begin(), "Default");
    names() = std::move(list);
}

bool SortingLayers::Has(std::string_view name) {
    auto& list = names();
    return std::find(list.begin(), list.end(), name) != list.end();
}

int SortingLayers::IndexOf(std::string_view name) {
    auto& list = names();
    auto it = std::find(list.begin(), list.end(), name);
    if (it != list.end()) return static_cast<int>(it - list.begin());
    LogErrorOnce("sorting layer \"" + std::string(name) + "\" is not in the list; drawn on Default");
    return static_cast<int>(std::find(list.begin(), list.end(), "Default") - list.begin());
}

}  // namespace eng
