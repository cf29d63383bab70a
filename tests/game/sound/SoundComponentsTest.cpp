// The components level content plays sounds with, the level's own finish voice, and vibration
// behind its setting.

#include "engine/device/Vibrator.h"
#include "game/core/GameController.h"
#include "game/sound/SoundComponents.h"
#include "game/sound/Vibration.h"
#include "tests/game/sound/SoundFixture.h"

namespace test {
namespace {

using game::PrefInfo;
namespace prefkey = game::prefkey;

// PlaySound starts its clip at once at its own volume, while PlaySfx(0.5f) holds the second clip
// back for half a second of frames and then plays it louder: 0.5 is set, 0.65 is heard.
TEST_F(SoundTest, PlaySoundAndPlaySfxObjPlayThroughTheManager) {
    MakeManager();
    eng::GameObject* o = world->CreateObject("Level");
    auto* now = o->AddComponent<game::PlaySound>();
    now->sfx = Clip("pop");
    now->volume = 0.4f;
    auto* later = o->AddComponent<game::PlaySfxObj>();
    later->clip = Clip("ding");
    later->vol = 0.5f;
    now->PlaySfx();
    later->PlaySfx(0.5f);
    // Only the immediate pop has started. No frame has run since the calls, so the ding must still
    // be waiting.
    ASSERT_EQ(Of(Kind::Start).size(), 1u);
    EXPECT_FLOAT_EQ(Of(Kind::Start, "pop")[0].volume, 0.4f);
    Seconds(0.6);
    ASSERT_EQ(Of(Kind::Start, "ding").size(), 1u);
    EXPECT_NEAR(Of(Kind::Start, "ding")[0].volume, 0.65f, 1e-5);

    rec->Clear();
    PrefInfo::SetInt(prefkey::SoundOn, 0);
    now->PlaySfx();
    EXPECT_TRUE(Of(Kind::Start).empty());
}

TEST_F(SoundTest, LevelFinishPlaysTheLevelsOwnVoiceOnceThenTheUsualOne) {
    MakeManager();
    set->kidSayZeClip = Clip("yay");
    eng::GameObject* root = world->CreateObject("GameController");
    auto* flow = root->AddComponent<game::GameController>();
    eng::GameObject* level = world->CreateObject("Level");
    level->AddComponent<game::AudioEndClip>()->endClip = Clip("ahaa");
    // The frame lets AudioEndClip hand its clip to the manager; the assertion stops the test if
    // the handover has not happened.
    Frames(1);
    ASSERT_TRUE(game::SoundManager::Instance->endClip);

    flow->FinishLevel();
    EXPECT_EQ(Of(Kind::Start, "ahaa").size(), 1u);
    EXPECT_FLOAT_EQ(Of(Kind::Start, "ahaa")[0].volume, 0.5f);
    // Spent by the first finish, which is why the second one falls back to the sound set's
    // kidSayZeClip.
    EXPECT_FALSE(game::SoundManager::Instance->endClip);
    flow->isLevelDone = false;
    flow->FinishLevel();
    EXPECT_EQ(Of(Kind::Start, "yay").size(), 1u);
}

// Writes requests down as text for the test to compare. A pattern is noted by its length and
// repeat value, not its timings, so {0, 400, 1000} with -1 becomes "pattern 3 -1".
class RecordingVibrator : public eng::Vibrator {
public:
    std::vector<std::string>* calls;
    explicit RecordingVibrator(std::vector<std::string>* c) : calls(c) {}
    void Vibrate() override { calls->push_back("vibrate"); }
    void Vibrate(int64_t ms) override { calls->push_back("vibrate " + std::to_string(ms)); }
    void Vibrate(const std::vector<int64_t>& pattern, int repeat) override {
        calls->push_back("pattern " + std::to_string(pattern.size()) + " " + std::to_string(repeat));
    }
    void Cancel() override { calls->push_back("cancel"); }
    bool HasVibrator() const override { return true; }
};

// Requests pass while the setting has not been written, and the same three kinds leave no trace
// once it is 0. Cancel and HasVibrator are not held back by it.
TEST(Vibration, RequestsReachTheDeviceOnlyWhileTheSettingAllowsThem) {
    eng::Prefs::UseMemory();
    std::vector<std::string> calls;
    RecordingVibrator recorder(&calls);
    game::Vibration::Use(&recorder);
    game::Vibration::Vibrate();
    game::Vibration::Vibrate(250);
    game::Vibration::Vibrate({0, 400, 1000}, -1);
    game::PrefInfo::SetInt(game::prefkey::Vibration, 0);
    game::Vibration::Vibrate();
    game::Vibration::Vibrate(250);
    game::Vibration::Vibrate({0, 400}, 0);
    game::Vibration::Cancel();
    EXPECT_TRUE(game::Vibration::HasVibrator());
    EXPECT_EQ(calls, (std::vector<std::string>{"vibrate", "vibrate 250", "pattern 3 -1", "cancel"}));
    // The recorder is a local, so it is withdrawn before it goes out of scope; after that
    // HasVibrator answers false.
    game::Vibration::Use(nullptr);
    EXPECT_FALSE(game::Vibration::HasVibrator());
}

}  // namespace
}  // namespace test
