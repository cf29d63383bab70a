#pragma once
// The details text of tracked events: a JSON object of string values, written in the order the
// entries were given, e.g. {"areaid":"inter_1","behavior":"show"}.

#include <string>
#include <utility>
#include <vector>

namespace eng {

class EventDetails {
public:
    /// The entries as one JSON object; a repeated key keeps its first place and its last value.
    static std::string ToJson(const std::vector<std::pair<std::string, std::string>>& entries);
};

}  // namespace eng
