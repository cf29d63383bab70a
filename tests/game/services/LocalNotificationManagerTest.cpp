// The reminders on the device's notification schedule: the return pair replaced at every move to
// the background and kept out of the night, the long-absence three once per installation.

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/store/Prefs.h"
#include "game/core/PrefInfo.h"
#include "game/services/LocalNotificationManager.h"

namespace {

using eng::DateTime;
using game::LocalNotificationManager;

// Counts channel creations, otherwise the desktop schedule kept in memory.
class CountingNotifications : public eng::Notifications {
public:
    // Takes ownership of the schedule it wraps; calls go through to it, except that
    // ChannelsSupported answers true by itself, so the channel code runs on the desktop too.
    explicit CountingNotifications(std::unique_ptr<eng::Notifications> inner) : inner_(std::move(inner)) {}
    int channelsCreated = 0;
    bool ChannelsSupported() const override { return true; }
    void CreateGroup(const eng::NotificationGroup& g) override { inner_->CreateGroup(g); }
    void CreateChannel(const eng::NotificationChannel& c) override {
        ++channelsCreated;
        inner_->CreateChannel(c);
    }
    std::optional<eng::NotificationGroup> Group(const std::string& id) const override { return inner_->Group(id); }
    std::optional<eng::NotificationChannel> Channel(const std::string& id) const override {
        return inner_->Channel(id);
    }
    bool Schedule(const eng::Notification& n, const DateTime& when) override { return inner_->Schedule(n, when); }
    bool Cancel(int id) override { return inner_->Cancel(id); }
    std::vector<eng::ScheduledNotification> Pending() const override { return inner_->Pending(); }
    std::optional<eng::OpenedNotification> OpenedFrom() const override { return inner_->OpenedFrom(); }

private:
    std::unique_ptr<eng::Notifications> inner_;
};

struct LocalNotificationManagerTest : ::testing::Test {
    eng::World world;
    std::unique_ptr<eng::DeviceServices> previous;
    // Not owned: the installed device services hold the object, so the pointer is good only until
    // TearDown puts the previous services back.
    CountingNotifications* notes = nullptr;
    LocalNotificationManager* manager = nullptr;

    void SetUp() override {
        eng::Time::Reset();
        eng::Prefs::UseMemory();
        eng::Random::Seed(9);
        auto services = eng::Device::Desktop({});
        auto counting = std::make_unique<CountingNotifications>(std::move(services->notifications));
        // The pointer is taken before the move, which leaves counting empty.
        notes = counting.get();
        services->notifications = std::move(counting);
        previous = eng::Device::Install(std::move(services));
        At({2026, 12, 23, 12, 0, 0});
        LocalNotificationManager::Instance = nullptr;
        eng::GameObject* o = world.CreateObject("LocalNotificationManager");
        // Inactive before the component is added, so its start-up does not run until Run activates
        // the object. Tests that call OnApplicationPause directly therefore see the return pair
        // without the long-absence reminders.
        o->SetActive(false);
        manager = o->AddComponent<LocalNotificationManager>();
        manager->notiTexts = {"Come back!"};
    }
    void TearDown() override {
        eng::Device::Install(std::move(previous));
        eng::clock::Install(std::make_unique<eng::SystemClock>());
    }
    void At(DateTime now) { eng::clock::Install(std::make_unique<eng::FixedClock>(now)); }
    // Activates the manager and steps the world at 60 frames a second, so 1.2 seconds is about 72
    // frames.
    void Run(double seconds) {
        manager->gameObject()->SetActive(true);
        for (int i = 0; i < seconds * 60; ++i) world.Frame(1.0 / 60.0);
    }
    // Pending reminders by id. Indexing the result with an id that is not pending inserts a
    // default date, so a missing reminder shows up as a wrong time, and absence has to be tested
    // with count or size.
    std::map<int, DateTime> Pending() const {
        std::map<int, DateTime> out;
        for (const auto& p : eng::Device::notifications().Pending()) out[p.notification.id] = p.when;
        return out;
    }
};

TEST_F(LocalNotificationManagerTest, ReturnRemindersStayOutOfTheNightAndNeverShareATime) {
    struct Case {
        DateTime leaving, first, second;
    };
    // The reminders aim at two and five hours after leaving, and a time in the night moves to the
    // 10 o'clock hour with its minutes kept. Leaving at 23:30 gives 01:30 and 04:30; both would
    // become 10:30, so the second goes an hour later to 11:30. Leaving at 19:00 gives 21:00, which
    // is still allowed, and midnight, which becomes 10:00.
    for (Case c : {Case{{2026, 12, 23, 23, 30, 0}, {2026, 12, 24, 10, 30, 0}, {2026, 12, 24, 11, 30, 0}},
                   Case{{2026, 12, 23, 8, 0, 0}, {2026, 12, 23, 10, 0, 0}, {2026, 12, 23, 13, 0, 0}},
                   Case{{2026, 12, 23, 3, 15, 0}, {2026, 12, 23, 10, 15, 0}, {2026, 12, 23, 11, 15, 0}},
                   Case{{2026, 12, 23, 19, 0, 0}, {2026, 12, 23, 21, 0, 0}, {2026, 12, 24, 10, 0, 0}}}) {
        SCOPED_TRACE(c.leaving.ToString());
        At(c.leaving);
        manager->OnApplicationPause(true);
        auto pending = Pending();
        EXPECT_EQ(pending[0].ToString(), c.first.ToString());
        EXPECT_EQ(pending[1].ToString(), c.second.ToString());
    }
}

TEST_F(LocalNotificationManagerTest, EachMoveToTheBackgroundReplacesTheReturnPair) {
    // Leaving at 12:00 plans 14:00 and 17:00. Leaving again at 15:00 must give 17:00 and 20:00
    // under the same ids, 0 and 1, so two reminders are pending and not four.
    manager->OnApplicationPause(true);
    At({2026, 12, 23, 15, 0, 0});
    manager->OnApplicationPause(false);
    manager->OnApplicationPause(true);
    auto pending = Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].ToString(), "2026-12-23 17:00:00");
    EXPECT_EQ(pending[1].ToString(), "2026-12-23 20:00:00");
}

TEST_F(LocalNotificationManagerTest, LongAbsenceRemindersComeOnceAndFirstNotiFollowsThem) {
    // Long enough for the start-up wait of about a second, after which the three reminders are
    // planned 3, 5 and 7 days ahead. The comparisons cut the text to 16 characters, which drops
    // the seconds that the wait adds.
    Run(1.2);
    auto pending = Pending();
    // The clock moved on by the second of the start-up.
    EXPECT_EQ(pending[212].ToString().substr(0, 16), "2026-12-26 12:00");
    EXPECT_EQ(pending[213].ToString().substr(0, 16), "2026-12-28 12:00");
    EXPECT_EQ(pending[214].ToString().substr(0, 16), "2026-12-30 12:00");
    EXPECT_EQ(game::PrefInfo::GetInt(game::prefkey::FirstNoti), 1);

    manager->CancelAll();
    EXPECT_TRUE(Pending().empty()) << "CancelAll takes the long-absence ones too";
    // CancelAll emptied the schedule but the stored FirstNoti still says the three were planned,
    // so this second call must add nothing.
    manager->SetNotificationPersistant();
    EXPECT_TRUE(Pending().empty()) << "a later start schedules none";
}

TEST_F(LocalNotificationManagerTest, SwitchedOffThereAreNoReturnRemindersButTheLongAbsenceOnesStill) {
    manager->isActive = false;
    Run(1.2);
    manager->OnApplicationPause(true);
    auto pending = Pending();
    // Uses count because indexing would insert ids 0 and 1 and spoil the size checked next.
    EXPECT_EQ(pending.count(0) + pending.count(1), 0u);
    EXPECT_EQ(pending.size(), 3u);
}

TEST_F(LocalNotificationManagerTest, NotificationsLookAlikeUnderOneReadableChannelMadeOnce) {
    // With no bodies to choose from, the manager has to fall back on its own text.
    manager->notiTexts = {};
    // Two moves to the background, so a channel created again at each scheduling would be counted
    // more than once.
    manager->OnApplicationPause(true);
    manager->OnApplicationPause(true);
    EXPECT_EQ(notes->channelsCreated, 1);
    auto channel = notes->Channel(LocalNotificationManager::CHANNEL_ID);
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->name, "Reminders");
    EXPECT_EQ(notes->Group(LocalNotificationManager::GROUP_ID)->name, "Reminders");
    for (const auto& p : notes->Pending()) {
        EXPECT_NE(p.notification.text.find("Your next puzzle is waiting!"), std::string::npos)
            << "no bodies given: the built-in one";
        // The id travels in the extras as text, so it must equal the id the reminder was scheduled
        // under.
        EXPECT_EQ(p.notification.extras.at("ParamKeyId"), std::to_string(p.notification.id));
        EXPECT_EQ(p.notification.channelId, LocalNotificationManager::CHANNEL_ID);
        EXPECT_EQ(p.notification.priority, 2);
    }
}

}  // namespace
