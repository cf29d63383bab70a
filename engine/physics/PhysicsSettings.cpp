#include "engine/physics/PhysicsSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/data/LoadJob.h"
#include "engine/physics/PhysicsLimits.h"

namespace eng {

std::array<uint32_t, Layers::COUNT> PhysicsSettings::DefaultMatrix() {
    std::array<uint32_t, Layers::COUNT> m;
    m.fill(0xFFFFFFFFu);
    return m;
}

PhysicsSettings& PhysicsSettings::Get() {
    static PhysicsSettings settings;
    return settings;
}

bool PhysicsSettings::LayersCollide(int a, int b) const {
    if (a < 0 || a >= Layers::COUNT || b < 0 || b >= Layers::COUNT) return false;
    return (matrix_[a] >> b) & 1u;
}

void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= Layers::COUNT || b < 0 || b >= Layers::COUNT) return;
    if (collide) {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
    Touch();
}

uint32_t PhysicsSettings::CollisionMask(int layer) const {
    return layer >= 0 && layer < Layers::COUNT ? matrix_[layer] : 0;
}

void PhysicsSettings::Reset() {
    *this = PhysicsSettings{};
    Touch();
}

namespace {
// A layer given by name or number; -1 (and a logged fault) otherwise.
int ReadLayer(const nlohmann::json& v, const std::string& where) {
    if (v.is_number_integer()) {
        int l = v.get<int>();
        if (l >= 0 && l < Layers::COUNT) return l;
        LogError(where + ": layer " + std::to_string(l) + " is out of range 0..31");
        return -1;
    }
    if (v.is_string()) {
        int l = Layers::NameToLayer(v.get<std::string>());
        if (l < 0) LogError(where + ": unknown layer \"" + v.get<std::string>() + "\"");
        return l;
    }
    LogError(where + ": expected a layer name or number, got " + v.dump());
    return -1;
}
}  // namespace

bool PhysicsSettings::Apply(const nlohmann::json& doc, const std::string& source) {
    bool ok = true;
    auto fault = [&](const std::string& pointer, const std::string& why) {
        LogError(source + ": " + pointer + ": " + why);
        ok = false;
    };
    if (!doc.is_object()) {
        fault("", "expected an object");
        return false;
    }
    for (auto& [key, v] : doc.items()) {
        std::string at = "/" + key;
        if (key == "gravity") {
            const FieldRange& range = physics_limits::GRAVITY;
            if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number() &&
                range.Contains(v[0].get<double>()) && range.Contains(v[1].get<double>())) {
                gravity = {v[0].get<float>(), v[1].get<float>()};
            } else {
                fault(at, "expected [x, y] with numbers " + range.Describe());
            }
        } else if (key == "velocityIterations" || key == "positionIterations") {
            const FieldRange& range = physics_limits::ITERATIONS;
            if (v.is_number_integer() && range.Contains(v.get<double>())) {
                (key == "velocityIterations" ? velocityIterations : positionIterations) = v.get<int>();
            } else {
                fault(at, "expected a whole number " + range.Describe());
            }
        } else if (key == "queriesHitTriggers" || key == "queriesStartInColliders") {
            if (v.is_boolean()) {
                (key == "queriesHitTriggers" ? queriesHitTriggers : queriesStartInColliders) = v.get<bool>();
            } else {
                fault(at, "expected true or false");
            }
        } else if (key == "ignore") {
            if (!v.is_array()) {
                fault(at, "expected a list of layer pairs");
                continue;
            }
            matrix_ = DefaultMatrix();
            for (size_t i = 0; i < v.size(); ++i) {
                std::string pairAt = at + "/" + std::to_string(i);
                if (!v[i].is_array() || v[i].size() != 2) {
                    fault(pairAt, "expected a pair of layers");
                    continue;
                }
                int a = ReadLayer(v[i][0], source + ": " + pairAt + "/0");
                int b = ReadLayer(v[i][1], source + ": " + pairAt + "/1");
                if (a < 0 || b < 0) {
                    ok = false;
                    continue;
                }
                SetLayersCollide(a, b, false);
            }
        } else {
            fault(at, "unknown setting");
        }
    }
    Touch();
    return ok;
}

bool PhysicsSettings::Load(const std::string& path) {
    std::string text;
    if (!ReadFile(path, text)) return false;  // a content folder without settings keeps the defaults
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false, true);
    if (doc.is_discarded()) {
        LogError(path + ": is not valid JSON; physics keeps its defaults");
        return false;
    }
    return Apply(doc, path);
}

}  // namespace eng
