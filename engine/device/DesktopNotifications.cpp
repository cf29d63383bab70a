/*
 * Keeps pending notifications sorted by due time and mirrors them, with the recently delivered
 * ones, in a JSON file. Construction loads that file and then looks up the notification the run
 * was started from, if an id was given. Afterwards Schedule, Cancel and Deliver change the lists
 * in memory first and write the whole document through Save. Deliver takes due entries off the
 * front, so it relies on the order that Load and Schedule keep. Groups and channels stay in memory
 * and are not written.
 */
#include "engine/device/DesktopNotifications.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

using nlohmann::json;
constexpr size_t KEEP_DELIVERED = 32;

// The keys written here are the ones FromJson looks up, so a field added to one must be added to
// the other or it is lost on a restart.
json ToJson(const Notification& n) {
    return json{{"id", n.id},
                {"title", n.title},
                {"text", n.text},
                {"channelId", n.channelId},
                {"groupId", n.groupId},
                {"smallIcon", n.smallIcon},
                {"contentInfo", n.contentInfo},
                {"sortKey", n.sortKey},
                {"sound", n.sound},
                {"priority", n.priority},
                {"groupAlertBehaviour", n.groupAlertBehaviour},
                {"badgeIconType", n.badgeIconType},
                {"visibility", n.visibility},
                {"defaults", n.defaults},
                {"localOnly", n.localOnly},
                {"autoCancel", n.autoCancel},
                {"colorized", n.colorized},
                {"color", n.color},
                {"vibrationPattern", n.vibrationPattern},
                {"lightColor", n.lightColor},
                {"lightOnMs", n.lightOnMs},
                {"lightOffMs", n.lightOffMs},
                {"extras", n.extras}};
}

// Missing keys keep their defaults; a value of the wrong kind throws and the caller drops the entry.
Notification FromJson(const json& j) {
    Notification n;
    // get_to converts to the type of out, so one lambda serves fields of different types. An
    // absent key leaves out untouched, and a file written before a field existed still loads.
    auto get = [&](const char* key, auto& out) {
        if (auto it = j.find(key); it != j.end()) it->get_to(out);
    };
    get("id", n.id);
    get("title", n.title);
    get("text", n.text);
    get("channelId", n.channelId);
    get("groupId", n.groupId);
    get("smallIcon", n.smallIcon);
    get("contentInfo", n.contentInfo);
    get("sortKey", n.sortKey);
    get("sound", n.sound);
    get("priority", n.priority);
    get("groupAlertBehaviour", n.groupAlertBehaviour);
    get("badgeIconType", n.badgeIconType);
    get("visibility", n.visibility);
    get("defaults", n.defaults);
    get("localOnly", n.localOnly);
    get("autoCancel", n.autoCancel);
    get("colorized", n.colorized);
    get("color", n.color);
    get("vibrationPattern", n.vibrationPattern);
    get("lightColor", n.lightColor);
    get("lightOnMs", n.lightOnMs);
    get("lightOffMs", n.lightOffMs);
    get("extras", n.extras);
    return n;
}

json ListToJson(const std::vector<ScheduledNotification>& list) {
    json out = json::array();
    for (const auto& s : list) {
        json e = ToJson(s.notification);
        e["when"] = s.when.ToString();
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<ScheduledNotification> ListFromJson(const json& list, const std::string& file) {
    std::vector<ScheduledNotification> out;
    if (!list.is_array()) return out;
    for (const auto& e : list) {
        try {
            // at throws when the entry is not an object or has no "when", and get throws when it
            // is not text; the catch below treats both like a bad date.
            auto when = DateTime::Parse(e.at("when").get<std::string>());
            if (!when) throw std::runtime_error("bad date");
            out.push_back({FromJson(e), *when});
        } catch (const std::exception&) {
            LogError("notifications: " + file + ": an entry that is not a notification was dropped: " + e.dump());
        }
    }
    return out;
}

std::string Describe(const ScheduledNotification& s) {
    return "#" + std::to_string(s.notification.id) + " at " + s.when.ToString() + " \"" + s.notification.title +
           "\": " + s.notification.text;
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::string file, std::optional<int> openedFrom) : file_(std::move(file)) {
    Load();
    if (!openedFrom) return;
    // Set before the search, so OpenedFrom reports the id even when neither list knows it; the
    // extras are filled in only on a match.
    opened_ = OpenedNotification{*openedFrom, {}};
    auto match = [&](const ScheduledNotification& s) { return s.notification.id == *openedFrom; };
    auto in = std::find_if(pending_.begin(), pending_.end(), match);
    if (in != pending_.end()) {
        // Tapping it is its delivery; auto-cancel takes it off the schedule.
        opened_->extras = in->notification.extras;
        // Copied before the erase, which invalidates the iterator. A later start from the same id
        // can then still find its extras.
        delivered_.push_back(*in);
        pending_.erase(in);
        Save();
    } else if (auto d = std::find_if(delivered_.rbegin(), delivered_.rend(), match); d != delivered_.rend()) {
        // The search ran from the back because an id can be delivered more than once; the latest
        // delivery supplies the extras.
        opened_->extras = d->notification.extras;
    } else {
        Log("notifications: started from notification #" + std::to_string(*openedFrom) +
            ", which is not on the schedule; it has no extras");
        return;
    }
    std::string extras;
    for (const auto& [key, value] : opened_->extras) extras += (extras.empty() ? "" : ", ") + key + "=" + value;
    Log("notifications: started from notification #" + std::to_string(*openedFrom) + " (" + extras + ")");
}

void DesktopNotifications::Load() {
    if (file_.empty()) return;
    std::string text;
    if (!ReadFile(file_, text)) return;  // no schedule yet
    // With exceptions switched off, broken JSON comes back as a discarded value. The object check
    // matters too, because value() below throws on anything but an object.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        std::string aside = file_ + ".damaged";
        std::error_code ec;
        // Moving the file away keeps the next Save from overwriting its contents. The error_code
        // form of rename does not throw when the move fails.
        std::filesystem::rename(file_, aside, ec);
        LogError("notifications: " + file_ + " is not a schedule; set aside as " + aside + ", starting empty");
        return;
    }
    pending_ = ListFromJson(doc.value("pending", json::array()), file_);
    delivered_ = ListFromJson(doc.value("delivered", json::array()), file_);
    // The file may list entries in any order, while Deliver and the binary search in Schedule need
    // the earliest first.
    std::sort(pending_.begin(), pending_.end(),
              [](const auto& a, const auto& b) { return a.when.ToSeconds() < b.when.ToSeconds(); });
    Log("notifications: " + std::to_string(pending_.size()) + " scheduled, from " + file_);
}

bool DesktopNotifications::Save() const {
    if (file_.empty()) return true;
    json doc{{"pending", ListToJson(pending_)}, {"delivered", ListToJson(delivered_)}};
    std::string tmp = file_ + ".tmp";
    {
        // The inner block closes the stream before the rename; until then the old file is
        // untouched.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        // The replace handler swaps invalid UTF-8 for the replacement character, where the default
        // one would throw in the middle of a save.
        out << doc.dump(2, ' ', false, json::error_handler_t::replace) << '\n';
        if (!out) {
            LogError("notifications: cannot write " + tmp);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file_, ec);
    if (ec) {
        LogError("notifications: cannot replace " + file_ + ": " + ec.message());
        return false;
    }
    return true;
}

void DesktopNotifications::CreateGroup(const NotificationGroup& group) {
    std::erase_if(groups_, [&](const NotificationGroup& g) { return g.id == group.id; });
    groups_.push_back(group);
    Log("notifications: channel group " + group.id + " \"" + group.name + "\"");
}

void DesktopNotifications::CreateChannel(const NotificationChannel& channel) {
    std::erase_if(channels_, [&](const NotificationChannel& c) { return c.id == channel.id; });
    channels_.push_back(channel);
    Log("notifications: channel " + channel.id + " \"" + channel.name + "\" in group " + channel.groupId);
}

std::optional<NotificationGroup> DesktopNotifications::Group(const std::string& id) const {
    for (const auto& g : groups_)
        if (g.id == id) return g;
    return std::nullopt;
}

std::optional<NotificationChannel> DesktopNotifications::Channel(const std::string& id) const {
    for (const auto& c : channels_)
        if (c.id == id) return c;
    return std::nullopt;
}

// An id that is already pending is replaced, so a notification can be moved to a new time without
// Cancel. The result is that of Save: on false the entry is still pending in memory.
bool DesktopNotifications::Schedule(const Notification& notification, const DateTime& when) {
    std::erase_if(pending_, [&](const ScheduledNotification& s) { return s.notification.id == notification.id; });
    ScheduledNotification entry{notification, when};
    // upper_bound places the entry after those with the same time: with times 10, 20, 20, 30 a new
    // 20 goes in at index 3, so equal times are delivered in the order they were scheduled.
    auto at = std::upper_bound(pending_.begin(), pending_.end(), entry,
                               [](const auto& a, const auto& b) { return a.when.ToSeconds() < b.when.ToSeconds(); });
    pending_.insert(at, entry);
    Log("notifications: scheduled " + Describe(entry));
    return Save();
}

bool DesktopNotifications::Cancel(int id) {
    size_t removed = std::erase_if(pending_, [&](const ScheduledNotification& s) { return s.notification.id == id; });
    if (!removed) return false;
    Log("notifications: cancelled #" + std::to_string(id));
    Save();
    return true;
}

std::vector<ScheduledNotification> DesktopNotifications::Pending() const {
    return pending_;
}

size_t DesktopNotifications::Deliver(const DateTime& now) {
    size_t count = 0;
    // The list is sorted, so the loop can stop at the first entry still in the future. An entry
    // due exactly at now is delivered, and after a pause all overdue ones go out in a single call.
    while (!pending_.empty() && pending_.front().when.ToSeconds() <= now.ToSeconds()) {
        Log("notifications: delivered " + Describe(pending_.front()));
        delivered_.push_back(pending_.front());
        pending_.erase(pending_.begin());
        ++count;
    }
    // Drops the oldest: with 35 delivered, the first 3 go and 32 stay.
    if (delivered_.size() > KEEP_DELIVERED) delivered_.erase(delivered_.begin(), delivered_.end() - KEEP_DELIVERED);
    // OnFrame comes here every frame, so the file is written only when something was delivered.
    if (count) Save();
    return count;
}

}  // namespace eng
