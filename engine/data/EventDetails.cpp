#include "engine/data/EventDetails.h"

#include <nlohmann/json.hpp>

namespace eng {

std::string EventDetails::ToJson(const std::vector<std::pair<std::string, std::string>>& entries) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [key, value] : entries) j[key] = value;
    // Text from outside (a device name, an advertiser's id) may not be valid UTF-8; replace
    // such bytes instead of failing the whole event.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace eng
