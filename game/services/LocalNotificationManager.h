#pragma once
// The game's reminders through the device's local notifications: two return reminders (2 and 5
// hours) replaced at every move to the background, and once per installation three long-absence
// reminders (3, 5 and 7 days). None comes between 00:00 and 09:59: such a time moves to the same
// minute after 10:00, and two return reminders that land on the same time are an hour apart.

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/ClassBuilder.h"
#include "engine/device/Notifications.h"

namespace game {

class LocalNotificationManager : public eng::Component {
    ENG_CLASS(LocalNotificationManager)

public:
    static inline eng::Ref<LocalNotificationManager> Instance;
    static constexpr const char* ParamKeyId = "ParamKeyId";
    static constexpr const char* ParamKeyDate = "ParamKeyDate";
    /// Fixed ids, and the one name the player sees for both in the system's settings.
    static constexpr const char* CHANNEL_ID = "NotiChannel";
    static constexpr const char* GROUP_ID = "IDGroup";
    static constexpr const char* CHANNEL_NAME = "Reminders";
    static constexpr int RETURN_IDS[2] = {0, 1};
    static constexpr int RETURN_MINUTES[2] = {120, 300};
    static constexpr int ABSENCE_FIRST_ID = 212;
    static constexpr int ABSENCE_MINUTES[3] = {4320, 7200, 10080};
    /// The first hour a reminder may come at.
    static constexpr int QUIET_UNTIL_HOUR = 10;

    bool isActive = true;  ///< false: no return reminders
    bool isAd = false;
    /// Message bodies: text keys ("/Notifications/Text1") or texts as they stand.
    std::vector<std::string> notiTexts;

    void Start() override;
    void OnApplicationPause(bool paused) override;

    void SetNotification();
    void SetNotificationPersistant();
    /// Schedules one reminder delayMinutes from now (moved out of the quiet hours); returns its time.
    eng::DateTime Set(int id, int delayMinutes, const std::string& title, const std::string& message, int type);
    void Cancel(int id);
    void CancelAll();
    void LogNotificationParams();

    /// The time a reminder due at `when` is delivered: 00:00-09:59 moves to 10:00-10:59.
    static eng::DateTime OutOfQuietHours(const eng::DateTime& when);

    static void Bind(eng::ClassBuilder<LocalNotificationManager>& b);

private:
    eng::Routine StartUp();
    void CreateChannelOnce();
    /// The message pool: an emoji, a body, an emoji.
    std::vector<std::string> Messages() const;
    std::string Title() const;
    eng::Notification Build(int id, int type, const std::string& title, const std::string& message);
    bool channelReady_ = false;
};

}  // namespace game
