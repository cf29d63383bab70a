#pragma once
// Local notifications: channel groups and channels, notifications built with their look and
// extras, scheduled by id at a local date and time, cancelled by id; and whether the app was
// started by tapping one, with that notification's extras.
//
// The desktop keeps the schedule in a file of the preference folder (notifications.json) and logs
// every change; a notification whose time has come is logged as delivered. A start "from a
// notification" is simulated with --opened-from-notification ID. A phone build puts the
// platform's notification service behind the same interface.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"

namespace eng {

struct NotificationGroup {
    std::string id, name, description;
};

struct NotificationChannel {
    std::string id, name, description, groupId;
    int importance = 3;                     ///< 0 (none) to 5 (maximum)
    std::vector<int64_t> vibrationPattern;  ///< milliseconds: off, on, off, on, ...
    bool bypassDoNotDisturb = false, showBadge = true, lights = false, vibration = true;
    uint32_t lightColor = 0;       ///< 0xRRGGBB
    int lockScreenVisibility = 1;  ///< -1 secret, 0 private, 1 public
};

struct Notification {
    int id = 0;
    std::string title, text;
    std::string channelId, groupId;
    std::string smallIcon, contentInfo, sortKey, sound;
    int priority = 0;  ///< -2 (minimum) to 2 (maximum)
    int groupAlertBehaviour = 0;
    int badgeIconType = 0;
    int visibility = 1;
    int defaults = -1;  ///< -1: all of sound, vibration and lights
    bool localOnly = false, autoCancel = true, colorized = false;
    uint32_t color = 0;  ///< 0xRRGGBB
    std::vector<int64_t> vibrationPattern;
    uint32_t lightColor = 0;
    int lightOnMs = 0, lightOffMs = 0;
    std::map<std::string, std::string> extras;  ///< handed back when the app is opened from it
};

struct ScheduledNotification {
    Notification notification;
    DateTime when;
};

/// The notification the app was started from.
struct OpenedNotification {
    int id = 0;
    std::map<std::string, std::string> extras;
};

class Notifications {
public:
    virtual ~Notifications() = default;

    virtual bool ChannelsSupported() const = 0;
    virtual void CreateGroup(const NotificationGroup& group) = 0;
    virtual void CreateChannel(const NotificationChannel& channel) = 0;
    virtual std::optional<NotificationGroup> Group(const std::string& id) const = 0;
    virtual std::optional<NotificationChannel> Channel(const std::string& id) const = 0;

    /// Schedules the notification under its id for the local time when, replacing one with the
    /// same id. False (and logged) when it cannot be kept.
    virtual bool Schedule(const Notification& notification, const DateTime& when) = 0;
    /// Cancels the scheduled notification with that id; false when there was none.
    virtual bool Cancel(int id) = 0;
    /// Notifications still to come, in time order.
    virtual std::vector<ScheduledNotification> Pending() const = 0;
    /// Whether the app was started by tapping a notification, and which.
    virtual std::optional<OpenedNotification> OpenedFrom() const = 0;
    /// Work on the main thread once a frame (delivering what is due).
    virtual void OnFrame() {}
};

}  // namespace eng
