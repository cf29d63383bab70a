/*
 * Drives DesktopVibrator with hand-made time and compares what it asks of a recording rumble. Run
 * moves the shared clock and calls Advance in small steps; each Start or Stop is logged with its
 * millisecond. Whole lists are compared, so an extra call fails as much as a missing one.
 */
#include <gtest/gtest.h>

#include "engine/device/Vibrator.h"

namespace {

// Lists what the vibrator asked of the hardware, with the time it asked.
struct Heard {
    double now = 0;
    std::vector<std::string> calls;
};

class RecordingRumble : public eng::Rumble {
public:
    explicit RecordingRumble(Heard& heard) : heard_(heard) {}
    void Start(int ms) override { heard_.calls.push_back(At() + "start " + std::to_string(ms)); }
    void Stop() override { heard_.calls.push_back(At() + "stop"); }

private:
    std::string At() const { return std::to_string(static_cast<int>(heard_.now * 1000 + 0.5)) + ": "; }
    Heard& heard_;
};

class VibratorTest : public ::testing::Test {
protected:
    // Declared before vibrator, so it is built first and destroyed last; the rumble inside holds a
    // reference to it.
    Heard heard;
    eng::DesktopVibrator vibrator{std::make_unique<RecordingRumble>(heard)};

    // Steps of 1/64 s, and patterns in eighths of a second, keep the sums exact.
    void Run(double seconds, double step = 1.0 / 64) {
        for (double t = 0; t < seconds - 1e-9; t += step) {
            // The clock moves before Advance, so calls made inside carry the time at the end of
            // the step.
            heard.now += step;
            vibrator.Advance(step);
        }
    }
};

TEST_F(VibratorTest, APatternShakesOnItsOddStepsAndEnds) {
    // Wait 125, shake 250, wait 125, shake 500: the starts fall at 125 and 500 and the end at
    // 1000, between the checks at 875 and 1125.
    vibrator.Vibrate({125, 250, 125, 500}, -1);
    Run(0.875);
    EXPECT_TRUE(vibrator.patternRunning());
    Run(0.25);
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"0: stop", "125: start 250", "500: start 500"}));
    EXPECT_FALSE(vibrator.patternRunning());
}

TEST_F(VibratorTest, ARepeatingPatternGoesBackToItsIndexUntilCancelled) {
    // After the last entry it returns to index 1, a shake, so starts come every 250 ms: 0, 250,
    // 500.
    vibrator.Vibrate({0, 125, 125}, 1);
    Run(0.625);
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"0: stop", "0: start 125", "250: start 125", "500: start 125"}));
    vibrator.Cancel();
    Run(1);
    EXPECT_EQ(heard.calls.back(), "625: stop");
    EXPECT_FALSE(vibrator.patternRunning());
}

TEST_F(VibratorTest, PatternsThatCouldNeverEndOrNeverStartComeToNothing) {
    vibrator.Vibrate({0, 0, 0}, 0);  // repeating nothing would spin for ever
    EXPECT_FALSE(vibrator.patternRunning());
    vibrator.Vibrate({}, -1);
    vibrator.Vibrate({100, 100}, 2);  // repeat past the end
    EXPECT_FALSE(vibrator.patternRunning());
    vibrator.Vibrate(-5);
    // 2^40 ms is cut to 60000 before it reaches the int that Start takes.
    vibrator.Vibrate(int64_t{1} << 40);
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"0: stop", "0: start 60000"}));
}

TEST(Vibrator, WithoutAHapticDeviceEveryRequestIsANoOp) {
    eng::DesktopVibrator none(nullptr);
    EXPECT_FALSE(none.HasVibrator());
    none.Vibrate();
    none.Vibrate({0, 100}, 0);
    none.Advance(1);
    none.Cancel();
    EXPECT_FALSE(none.patternRunning());
}

}  // namespace
