#pragma once
// Local notifications on a desktop: the schedule lives in a JSON file (written whole and renamed
// over the old one at every change, so it survives a restart or a crash), delivery is a log line
// when a notification's time has come, and a start from a notification is simulated by naming
// its id on the command line.

#include "engine/device/Notifications.h"

namespace eng {

class DesktopNotifications : public Notifications {
public:
    /// file empty: the schedule is kept in memory only. openedFrom: the id given with
    /// --opened-from-notification, if any.
    explicit DesktopNotifications(std::string file, std::optional<int> openedFrom = std::nullopt);

    bool ChannelsSupported() const override { return true; }
    void CreateGroup(const NotificationGroup& group) override;
    void CreateChannel(const NotificationChannel& channel) override;
    std::optional<NotificationGroup> Group(const std::string& id) const override;
    std::optional<NotificationChannel> Channel(const std::string& id) const override;
    bool Schedule(const Notification& notification, const DateTime& when) override;
    bool Cancel(int id) override;
    std::vector<ScheduledNotification> Pending() const override;
    std::optional<OpenedNotification> OpenedFrom() const override { return opened_; }

    /// Logs and drops the notifications whose time has come by now; returns how many.
    size_t Deliver(const DateTime& now);
    void OnFrame() override { Deliver(clock::Current().Now()); }

private:
    bool Save() const;
    void Load();

    std::string file_;
    std::vector<NotificationGroup> groups_;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> pending_;
    std::vector<ScheduledNotification> delivered_;  // the latest few, for a start from one of them
    std::optional<OpenedNotification> opened_;
};

}  // namespace eng
