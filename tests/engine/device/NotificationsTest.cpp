/*
 * Tests the desktop schedule of notifications through the JSON file that backs it. A restart is
 * played by building a second DesktopNotifications on the same path, so what it reports must have
 * come from that file. Scheduling replaces by id, Deliver removes what is due, and an id passed to
 * the constructor stands for a start from that notification. Channels and groups are checked on a
 * single instance.
 */
#include <fstream>

#include "engine/device/DesktopNotifications.h"
#include "tests/engine/device/DeviceFixture.h"

namespace {

using eng::DateTime;
using eng::DesktopNotifications;

DateTime At(int day, int hour, int minute = 0) {
    return DateTime{2026, 3, day, hour, minute, 0};
}

eng::Notification Reminder(int id, const std::string& text) {
    eng::Notification n;
    n.id = id;
    n.title = "Eureka";
    n.text = text;
    n.channelId = "NotiChannel";
    n.vibrationPattern = {400, 100, 200};
    n.extras = {{"ParamKeyId", std::to_string(id)}, {"ParamKeyDate", "1"}};
    return n;
}

class NotificationsTest : public test::DeviceFolder {};

TEST_F(NotificationsTest, TheScheduleSurvivesARestartInTimeOrder) {
    {
        DesktopNotifications first(File("notifications.json"));
        // Ids go in as 212, 0, 1 and then 0 again; after the replacement and the cancel, the list
        // must come back as 0 on the 7th, then 212 on the 10th.
        EXPECT_TRUE(first.Schedule(Reminder(212, "three days"), At(10, 10, 30)));
        EXPECT_TRUE(first.Schedule(Reminder(0, "two hours, first try"), At(7, 11)));
        EXPECT_TRUE(first.Schedule(Reminder(1, "five hours"), At(7, 14)));
        EXPECT_TRUE(first.Schedule(Reminder(0, "two hours"), At(7, 12)));  // same id: replaces
        EXPECT_TRUE(first.Cancel(1));
        EXPECT_FALSE(first.Cancel(1));
    }
    DesktopNotifications again(File("notifications.json"));
    auto pending = again.Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].notification.text, "two hours");
    EXPECT_EQ(pending[0].when, At(7, 12));
    EXPECT_EQ(pending[1].notification.id, 212);
    EXPECT_EQ(pending[1].when, At(10, 10, 30));
    EXPECT_EQ(pending[1].notification.vibrationPattern, (std::vector<int64_t>{400, 100, 200}));
    EXPECT_EQ(pending[1].notification.extras.at("ParamKeyId"), "212");
    EXPECT_FALSE(again.OpenedFrom());
}

TEST_F(NotificationsTest, DueNotificationsAreDeliveredOnceAndTheRestWait) {
    DesktopNotifications n(File("notifications.json"));
    n.Schedule(Reminder(0, "soon"), At(7, 12));
    n.Schedule(Reminder(1, "later"), At(7, 15));
    EXPECT_EQ(n.Deliver(At(7, 11, 59)), 0u);
    // A time equal to now counts as due: nothing goes at 11:59, one goes at 12:00, and it is not
    // sent again at 13:00.
    EXPECT_EQ(n.Deliver(At(7, 12)), 1u);
    EXPECT_EQ(n.Deliver(At(7, 13)), 0u);
    ASSERT_EQ(n.Pending().size(), 1u);
    // n is still alive here, so the delivery has to be on disk already, not left to a destructor.
    EXPECT_EQ(DesktopNotifications(File("notifications.json")).Pending().size(), 1u);
}

// A start from a notification hands back its extras, whether it was still pending (tapping it
// is its delivery) or was delivered earlier; an id the schedule never had gives none.
TEST_F(NotificationsTest, AStartFromANotificationHandsBackItsExtras) {
    {
        DesktopNotifications n(File("notifications.json"));
        n.Schedule(Reminder(0, "delivered"), At(7, 12));
        n.Schedule(Reminder(213, "pending"), At(12, 10));
        n.Deliver(At(7, 13));
    }
    {
        DesktopNotifications opened(File("notifications.json"), 213);
        ASSERT_TRUE(opened.OpenedFrom());
        EXPECT_EQ(opened.OpenedFrom()->extras.at("ParamKeyId"), "213");
        EXPECT_TRUE(opened.Pending().empty());
    }
    EXPECT_TRUE(DesktopNotifications(File("notifications.json")).Pending().empty());

    // Id 0 was delivered and is no longer pending, so its extras must be kept in the file beyond
    // the delivery.
    DesktopNotifications delivered(File("notifications.json"), 0);
    EXPECT_EQ(delivered.OpenedFrom()->extras.at("ParamKeyId"), "0");
    // An unknown id still sets OpenedFrom: it holds the id that was passed in, with empty extras.
    DesktopNotifications unknown(File("notifications.json"), 99);
    ASSERT_TRUE(unknown.OpenedFrom());
    EXPECT_EQ(unknown.OpenedFrom()->id, 99);
    EXPECT_TRUE(unknown.OpenedFrom()->extras.empty());
}

TEST_F(NotificationsTest, ADamagedScheduleIsSetAsideAndBadEntriesAreDropped) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // constructor reads it.
    std::ofstream(File("notifications.json")) << "{ not json";
    {
        DesktopNotifications n(File("notifications.json"));
        EXPECT_TRUE(n.Pending().empty());
        EXPECT_TRUE(std::filesystem::exists(File("notifications.json.damaged")));
        EXPECT_TRUE(n.Schedule(Reminder(5, "fresh"), At(8, 10)));
    }
    // The first entry has a text id and the second an unreadable date; the third has only an id, a
    // text and a time, which is enough to be kept.
    std::ofstream(File("notifications.json"))
        << R"({"pending": [{"id": "seven", "when": "2026-03-08 10:00:00"}, {"id": 6, "when": "March"},)"
        << R"( {"id": 5, "text": "kept", "when": "2026-03-08 10:00:00"}]})";
    DesktopNotifications n(File("notifications.json"));
    ASSERT_EQ(n.Pending().size(), 1u);
    EXPECT_EQ(n.Pending()[0].notification.text, "kept");
}

TEST_F(NotificationsTest, ChannelsAndGroupsReadBackByIdAndAreReplacedById) {
    DesktopNotifications n("");
    n.CreateGroup({"IDGroup", "Name is a", "notification channel group"});
    eng::NotificationChannel c;
    c.id = "NotiChannel";
    c.groupId = "IDGroup";
    c.importance = 5;
    n.CreateChannel(c);
    // The same struct is sent again with only the name changed, so reading back the new name shows
    // that the second call won.
    c.name = "second";
    n.CreateChannel(c);
    EXPECT_EQ(n.Group("IDGroup")->description, "notification channel group");
    EXPECT_EQ(n.Channel("NotiChannel")->name, "second");
    EXPECT_EQ(n.Channel("NotiChannel")->importance, 5);
    EXPECT_FALSE(n.Channel("other"));
}

}  // namespace
