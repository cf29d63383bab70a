#include "engine/device/DeviceSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace eng {

bool ParseAdNetworkMode(const std::string& text, AdNetworkMode& mode) {
    if (text == "working") mode = AdNetworkMode::Working;
    else if (text == "fail") mode = AdNetworkMode::FailLoads;
    else if (text == "absent") mode = AdNetworkMode::Absent;
    else return false;
    return true;
}

namespace {

class Reader {
public:
    explicit Reader(const std::string& source) : source_(source) {}
    bool ok = true;

    void Fault(const std::string& at, const std::string& why) {
        LogError(source_ + ": " + at + ": " + why);
        ok = false;
    }
    void Text(const nlohmann::json& v, const std::string& at, std::string& out) {
        if (v.is_string()) out = v.get<std::string>();
        else Fault(at, "expected a text");
    }
    void Seconds(const nlohmann::json& v, const std::string& at, double& out, double max) {
        if (v.is_number() && v.get<double>() >= 0 && v.get<double>() <= max) out = v.get<double>();
        else Fault(at, "expected seconds from 0 to " + std::to_string(static_cast<int>(max)));
    }
    void Texts(const nlohmann::json& v, const std::string& at, std::vector<std::string>& out) {
        if (!v.is_array() || v.size() > 256) {
            Fault(at, "expected a list of at most 256 texts");
            return;
        }
        std::vector<std::string> list;
        for (const auto& e : v) {
            if (!e.is_string()) {
                Fault(at, "expected texts only, got " + e.dump());
                return;
            }
            list.push_back(e.get<std::string>());
        }
        out = std::move(list);
    }

private:
    const std::string& source_;
};

}  // namespace

bool DeviceSettings::Apply(const std::string& text, const std::string& source) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false, true);
    Reader r(source);
    if (doc.is_discarded() || !doc.is_object()) {
        r.Fault("", "expected a JSON object; the device services keep their defaults");
        return false;
    }
    for (auto& [key, v] : doc.items()) {
        std::string at = "/" + key;
        if (key == "ads") {
            if (!v.is_object()) {
                r.Fault(at, "expected an object");
                continue;
            }
            for (auto& [k, x] : v.items()) {
                std::string p = at + "/" + k;
                if (k == "appKey") r.Text(x, p, ads.appKey);
                else if (k == "interstitial") r.Text(x, p, ads.interstitialId);
                else if (k == "rewarded") r.Text(x, p, ads.rewardedId);
                else if (k == "banner") r.Text(x, p, ads.bannerId);
                else if (k == "splash") r.Text(x, p, ads.splashId);
                else if (k == "loadSeconds") r.Seconds(x, p, ads.loadSeconds, 60);
                else if (k == "skipSeconds") r.Seconds(x, p, ads.skipSeconds, 60);
                else if (k == "videoSeconds") r.Seconds(x, p, ads.videoSeconds, 300);
                else if (k == "network") {
                    if (!x.is_string() || !ParseAdNetworkMode(x.get<std::string>(), ads.mode))
                        r.Fault(p, "expected \"working\", \"fail\" or \"absent\"");
                } else r.Fault(p, "unknown setting");
            }
        } else if (key == "installedPackages") {
            r.Texts(v, at, installedPackages);
        } else if (key == "probes") {
            r.Texts(v, at, probes);
        } else if (key == "probeSeconds") {
            r.Seconds(v, at, probeSeconds, 30);
        } else {
            r.Fault(at, "unknown setting");
        }
    }
    return r.ok;
}

DeviceSettings DeviceSettings::Load(const std::string& path) {
    DeviceSettings s;
    std::string text;
    if (ReadFile(path, text)) s.Apply(text, path);
    return s;
}

}  // namespace eng
