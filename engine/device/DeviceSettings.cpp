/*
 * Turns a JSON settings document into a DeviceSettings, key by key, over the values the object
 * already holds. Load and the text form of Apply parse through DataFile and pass the document to
 * the JSON form of Apply, which does the checking; Check runs that same code on a throwaway
 * object, so the linter and the program judge a file alike. Faults are gathered in the ReadContext
 * and reading goes on, so a bad value costs only its own key.
 */
#include "engine/device/DeviceSettings.h"

#include "engine/data/DataFile.h"
#include "engine/data/Resources.h"

namespace eng {

// Writes mode only on a match, so on false the caller's value stands; Apply counts on that to keep
// the mode it had. The match is case-sensitive: "Working" is refused.
bool ParseAdNetworkMode(const std::string& text, AdNetworkMode& mode) {
    if (text == "working")
        mode = AdNetworkMode::Working;
    else if (text == "fail")
        mode = AdNetworkMode::FailLoads;
    else if (text == "absent")
        mode = AdNetworkMode::Absent;
    else
        return false;
    return true;
}

namespace {

// The values of the settings file, each fault reported at its place; a faulty value keeps its
// default.
class Reader {
public:
    explicit Reader(ReadContext& ctx) : ctx_(ctx) {}

    void Text(const JsonValue& v, std::string& out) {
        if (v.is_string())
            out = v.AsStdString();
        else
            ctx_.Error("expected a text, got " + ReadContext::Describe(v));
    }
    // Both ends are included: with max 60, 60 is taken and 60.5 refused. The message prints max as
    // a whole number, so a fractional limit would be shown cut short.
    void Seconds(const JsonValue& v, double& out, double max) {
        if (v.is_number() && v.AsDouble() >= 0 && v.AsDouble() <= max)
            out = v.AsDouble();
        else
            ctx_.Error("expected seconds from 0 to " + std::to_string(static_cast<int>(max)) + ", got " +
                       ReadContext::Describe(v));
    }
    void Texts(const JsonValue& v, std::vector<std::string>& out) {
        if (!v.is_array() || v.size() > 256) {
            ctx_.Error("expected a list of at most 256 texts, got " + ReadContext::Describe(v));
            return;
        }
        // Collected aside and moved over at the end, so one bad element leaves out untouched:
        // ["a", 3] keeps the old list rather than ending as just "a". A good list replaces the old
        // one and is not added to it.
        std::vector<std::string> list;
        for (const JsonValue& e : v) {
            if (!e.is_string()) {
                ctx_.Error("expected texts only, got " + ReadContext::Describe(e));
                return;
            }
            list.push_back(e.AsStdString());
        }
        out = std::move(list);
    }

private:
    ReadContext& ctx_;
};

}  // namespace

bool DeviceSettings::Apply(const JsonValue& doc, ReadContext& ctx) {
    // The context may already hold errors, so the result compares counts and speaks only for
    // faults added here.
    size_t before = ctx.errorCount();
    if (!doc.is_object()) {
        ctx.Error("expected an object of settings; the device services keep their defaults");
        return false;
    }
    Reader r(ctx);
    for (const JsonMember& m : Members(doc)) {
        const JsonValue& v = m.value;
        // Push names the key for errors reported below it. Each Push needs its Pop on every path,
        // so don't leave the loop body early with return or continue.
        ctx.Push(m.key);
        if (m.key == "ads") {
            if (!v.is_object()) ctx.Error("expected an object, got " + ReadContext::Describe(v));
            for (const JsonMember& a : Members(v)) {
                const JsonValue& x = a.value;
                ctx.Push(a.key);
                if (a.key == "appKey")
                    r.Text(x, ads.appKey);
                else if (a.key == "interstitial")
                    r.Text(x, ads.interstitialId);
                else if (a.key == "rewarded")
                    r.Text(x, ads.rewardedId);
                else if (a.key == "banner")
                    r.Text(x, ads.bannerId);
                else if (a.key == "splash")
                    r.Text(x, ads.splashId);
                else if (a.key == "loadSeconds")
                    r.Seconds(x, ads.loadSeconds, 60);
                else if (a.key == "skipSeconds")
                    r.Seconds(x, ads.skipSeconds, 60);
                else if (a.key == "videoSeconds")
                    r.Seconds(x, ads.videoSeconds, 300);
                else if (a.key == "network") {
                    // The mode is parsed only when the value is a string; either failure ends in
                    // the one message.
                    if (!x.is_string() || !ParseAdNetworkMode(x.AsStdString(), ads.mode))
                        ctx.Error("expected \"working\", \"fail\" or \"absent\", got " + ReadContext::Describe(x));
                } else {
                    ctx.Error(
                        "unknown setting (appKey, interstitial, rewarded, banner, splash, loadSeconds, "
                        "skipSeconds, videoSeconds, network)");
                }
                ctx.Pop();
            }
        } else if (m.key == "installedPackages") {
            r.Texts(v, installedPackages);
        } else if (m.key == "probes") {
            r.Texts(v, probes);
        } else if (m.key == "probeSeconds") {
            r.Seconds(v, probeSeconds, 30);
        } else {
            ctx.Error("unknown setting (ads, installedPackages, probes, probeSeconds)");
        }
        ctx.Pop();
    }
    return ctx.errorCount() == before;
}

bool DeviceSettings::Apply(const std::string& text, const std::string& source) {
    std::vector<LoadError> errors;
    DataFile::ReadText(
        text, source, [this](const JsonValue& doc, ReadContext& ctx) { Apply(doc, ctx); }, errors);
    // The verdict comes from the error list, not from the inner Apply's result, which the lambda
    // drops.
    ReportLoadErrors(errors);
    return errors.empty();
}

void DeviceSettings::Check(const JsonValue& doc, ReadContext& ctx) {
    DeviceSettings scratch;
    scratch.Apply(doc, ctx);
}

DeviceSettings DeviceSettings::Load(const std::string& path) {
    DeviceSettings s;
    std::vector<LoadError> errors;
    DataFile::Read(
        path, Resources::DisplayName(path), [&s](const JsonValue& doc, ReadContext& ctx) { s.Apply(doc, ctx); },
        errors);
    ReportLoadErrors(errors);
    // Returned even after faults, with the good keys applied and the others at their defaults.
    return s;
}

void RegisterDeviceFiles() {
    // The ranges in these texts are written out by hand; keep them in step with the limits given
    // to Seconds and Texts above.
    DataFile::AddKind(
        {"device settings",
         [](const std::string& rel) { return rel == "device.json"; },
         &DeviceSettings::Check,
         {},
         {"ads/loadSeconds, ads/skipSeconds: seconds from 0 to 60", "ads/videoSeconds: seconds from 0 to 300",
          "probeSeconds: seconds from 0 to 30", "installedPackages, probes: at most 256 texts"}});
}

}  // namespace eng
