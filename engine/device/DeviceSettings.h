#pragma once
// Settings of the device services, from content/device.json: the advertising network's placement
// ids and key and the simulator's behaviour, the packages the desktop pretends are installed, and
// the connectivity probes. None of these are built into code; docs/device.md lists every key.

#include <string>
#include <vector>

#include "engine/data/JsonValue.h"
#include "engine/data/ReadContext.h"

namespace eng {

enum class AdNetworkMode {
    Working,    ///< loads succeed after the load delay
    FailLoads,  ///< every load reports a failure after the load delay
    Absent,     ///< no network: calls are logged and answer nothing, nothing is ever ready
};

struct AdSettings {
    std::string appKey;
    std::string interstitialId, rewardedId, bannerId, splashId;
    double loadSeconds = 1.5;  ///< from a load request to its report
    double skipSeconds = 3;    ///< an interstitial's close button appears after this long
    double videoSeconds = 5;   ///< a rewarded video earns its reward after playing this long
    AdNetworkMode mode = AdNetworkMode::Working;
};

struct DeviceSettings {
    AdSettings ads;
    std::vector<std::string> installedPackages;  ///< package ids the desktop reports as installed
    std::vector<std::string> probes;             ///< "host:port" addresses a connectivity check connects to
    double probeSeconds = 2;                     ///< how long one probe may take

    /// Reads a settings file; a missing file gives the defaults, faults are logged and keep the
    /// default of the key concerned.
    static DeviceSettings Load(const std::string& path);
    /// Applies settings from JSON text (with comments), logging each fault; false when any key
    /// was refused.
    bool Apply(const std::string& text, const std::string& source);
    /// Applies a parsed settings file, reporting each fault through ctx.
    bool Apply(const JsonValue& doc, ReadContext& ctx);
    /// Reads a settings file for the linter.
    static void Check(const JsonValue& doc, ReadContext& ctx);
};

/// Lets the linter read content/device.json.
void RegisterDeviceFiles();

/// "working", "fail", "absent"; false for anything else.
bool ParseAdNetworkMode(const std::string& text, AdNetworkMode& mode);

}  // namespace eng
