#include "engine/data/LoadError.h"

namespace eng {

std::string LoadError::Text() const {
    std::string out = file;
    if (!pointer.empty()) out += ": " + pointer;
    return out + ": " + reason;
}

std::string JoinErrors(const std::vector<LoadError>& errors) {
    std::string out;
    for (const LoadError& e : errors) out += e.Text() + "\n";
    return out;
}

}  // namespace eng
