/*
 * Runs the program headless several times and judges it by exit code and printed lines, first on
 * the notification schedule that carries over between runs, then on how it takes good and bad
 * values for its device options.
 */
#include <gtest/gtest.h>

#include "engine/device/DesktopNotifications.h"
#include "tests/support/RunProgram.h"

using test::RunProgram;

// The schedule lives in the preference folder from run to run; a start from one of its
// notifications hands back that notification's extras and takes it off the schedule for good.
TEST(Program, TheNotificationScheduleOutlivesTheProgram) {
    std::string dir = test::TempFolder("eureka-notifications");
    {
        // The program finds this file through the folder given to --prefs, so it has to sit beside
        // prefs.db. The object is gone at the end of the block, before the first run reads the
        // schedule.
        eng::DesktopNotifications schedule(dir + "/notifications.json");
        for (int id : {7, 8}) {
            eng::Notification n;
            n.id = id;
            n.title = "Eureka";
            n.extras = {{"ParamKeyId", std::to_string(id)}};
            // With no --clock the runs use the present date, and a time in 2099 keeps either
            // notification from coming due between them.
            schedule.Schedule(n, eng::DateTime{2099, 1, 1, 10, 0, 0});
        }
    }
    std::string prefs = " --prefs '" + dir + "/prefs.db'";
    auto plain = RunProgram("--headless --frames 2" + prefs);
    EXPECT_NE(plain.output.find("notifications: 2 scheduled"), std::string::npos) << plain.output;
    auto opened = RunProgram("--headless --frames 2 --opened-from-notification 7" + prefs);
    EXPECT_EQ(opened.exitCode, 0) << opened.output;
    EXPECT_NE(opened.output.find("notifications: started from notification #7 (ParamKeyId=7)"), std::string::npos)
        << opened.output;
    // Of 7 and 8 only 8 is left, since the run before this one was started from 7.
    auto after = RunProgram("--headless --frames 2" + prefs);
    EXPECT_NE(after.output.find("notifications: 1 scheduled"), std::string::npos) << after.output;
}

TEST(Program, DeviceOptionsRefuseWhatTheyCannotUse) {
    // One value is an unknown word and the other an id that is no number; both end with exit code
    // 2, while "absent" below is a valid choice and runs normally.
    for (const char* args :
         {"--headless --frames 1 --ads sometimes", "--headless --frames 1 --opened-from-notification x"}) {
        auto run = RunProgram(args);
        EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.output;
    }
    auto absent = RunProgram("--headless --frames 2 --ads absent");
    EXPECT_EQ(absent.exitCode, 0) << absent.output;
}
