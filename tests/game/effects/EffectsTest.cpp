// The effect manager and the effect family on small objects, and the authored effects drawn
// over the main scene: fireworks mid-burst, smoke, an explosion and a fire. The pictures are
// written to a temporary folder (printed) for looking at; the test counts their coloured pixels.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/classes/EngineClasses.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Template.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/Prefs.h"
#include "game/effects/EffectManager.h"
#include "game/effects/Effects.h"
#include "game/registry.h"
#include "game/sound/SoundManager.h"
#include "tests/support/RunProgram.h"

namespace test {
namespace {

// Steps of a fixed sixtieth of a second turn frame counts into times: 20 frames are a third of a
// second.
void Frames(eng::World& world, int n) {
    for (int i = 0; i < n; ++i) world.Frame(1.0 / 60.0);
}

// Makes a small system that emits by its burst alone, since the rate is 0, and does not loop. Its
// particles live 0.3 s, which the frame counts below rely on. It does not play on waking, so a
// system seen playing was started by the effect under test.
eng::ParticleSystem* System(eng::GameObject* o) {
    auto* ps = o->AddComponent<eng::ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->duration = 0.2f;
    ps->rateOverTime = 0;
    ps->bursts = {eng::ParticleBurst{0, 5, 1, 0.1f}};
    ps->startLifetime = 0.3f;
    return ps;
}

TEST(EffectManager, SineSwingsOncePerFortyFrames) {
    eng::Time::Reset();
    eng::World world;
    auto* fx = world.CreateObject("EffectManager")->AddComponent<game::EffectManager>();
    // Both start outside the range of a sine, so the first value replaces them.
    float lo = 2, hi = -2;
    std::vector<float> values;
    for (int i = 0; i < 80; ++i) {
        Frames(world, 1);
        values.push_back(fx->GetSinValue());
        lo = std::min(lo, fx->sinValue);
        hi = std::max(hi, fx->sinValue);
    }
    EXPECT_NEAR(lo, -1, 1e-3);
    EXPECT_NEAR(hi, 1, 1e-3);
    // A turn takes 40 frames, about 0.157 radians each, so the 80 values hold two full turns and
    // each value must come back 40 places later.
    for (int i = 0; i < 40; ++i) EXPECT_NEAR(values[i], values[i + 40], 1e-4) << i;
    // The angle is kept within one turn, from 0 up to about 6.2832, rather than growing with the
    // frames.
    EXPECT_GE(fx->a, 0);
    EXPECT_LT(fx->a, 6.2832f);
}

TEST(EffectManager, BigFireworksSoundPlayAndGoOffAtTheNextSetUp) {
    eng::Time::Reset();
    eng::Prefs::UseMemory();
    // Held by pointer so that the world can be destroyed before the audio device is closed at the
    // end of the test.
    auto owned = std::make_unique<eng::World>();
    eng::World& world = *owned;
    eng::AudioSystem::Of(&world);
    eng::Audio::Open(std::make_unique<eng::RecordingAudioDevice>());
    eng::GameObject* soundRoot = world.CreateObject("SoundManager");
    // The manager stays off until its two sources and its sound set are in place, so that it wakes
    // with all of them present.
    soundRoot->SetActive(false);
    auto* sound = soundRoot->AddComponent<game::SoundManager>();
    world.CreateObject("Effects", soundRoot)->AddComponent<eng::AudioSource>()->playOnAwake = false;
    world.CreateObject("Music", soundRoot)->AddComponent<eng::AudioSource>()->playOnAwake = false;
    auto* set = world.CreateObject("SoundSet", soundRoot)->AddComponent<game::SoundSet>();
    // The samples are all zero, which is enough because the recording device is asked about
    // starts, not about what is heard.
    set->clips = {{game::Clip("bang", std::make_shared<eng::AudioClip>("bang", 1, std::vector<int16_t>(4410))),
                   game::SFX::firework}};
    sound->soundSet = set;
    soundRoot->SetActive(true);

    auto* fx = world.CreateObject("EffectManager")->AddComponent<game::EffectManager>();
    eng::GameObject* small = world.CreateObject("Small");
    eng::GameObject* big = world.CreateObject("Big");
    // The big system's object starts switched off: PlayFireWork2 has to switch it on as well as
    // play it, and StopFireWork2 switches it off again.
    big->SetActive(false);
    fx->fireworks = {System(small)};
    fx->fireworks2 = {System(big)};
    Frames(world, 1);

    fx->PlayFireWork();
    EXPECT_TRUE(small->GetComponent<eng::ParticleSystem>()->IsPlaying());
    // The small fireworks are silent. This has to be checked before the big ones run, as their
    // sound would fill the same record.
    EXPECT_TRUE(eng::Audio::recording()->Of(eng::RecordingAudioDevice::Kind::Start).empty());

    fx->PlayFireWork2();
    EXPECT_TRUE(big->activeSelf());
    EXPECT_TRUE(big->GetComponent<eng::ParticleSystem>()->IsPlaying());
    auto starts = eng::Audio::recording()->Of(eng::RecordingAudioDevice::Kind::Start, "bang");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_FLOAT_EQ(starts[0].volume, 1);
    fx->StopFireWork2();
    EXPECT_FALSE(big->activeSelf());
    // The order matters: the world and its sources go first, while the device they play through is
    // still open.
    owned.reset();
    eng::Audio::Close();
}

TEST(Effects, EachMemberTakesItsOwnFormsAndLogsTheOthers) {
    eng::Time::Reset();
    eng::World world;
    std::vector<std::string> lines;
    // The capture is global and refers to the local list of lines, so it has to be removed before
    // this test returns.
    eng::log::SetCapture([&lines](std::string_view line, bool) { lines.emplace_back(line); });

    eng::GameObject* smoke2 = world.CreateObject("Smoke2");
    smoke2->SetActive(false);
    System(smoke2);
    eng::GameObject* bits = world.CreateObject("Bits", smoke2);
    auto* debris = System(bits);
    // The debris lives 0.6 s against 0.3 s for the main system. After 20 frames, 0.33 s, just the
    // debris is left, and the effect must stay on for it. After 60 frames, a full second, both are
    // over and the effect switches itself off and clears isUsing.
    debris->startLifetime = 0.6f;
    auto* s2 = smoke2->AddComponent<game::ExplodeEffect>();
    s2->debris = {debris};

    eng::GameObject* fire = world.CreateObject("Fire");
    fire->SetActive(false);
    // A looping system does not run out by itself, so the fire burns until Deactive is called.
    System(fire)->loop = true;
    auto* f = fire->AddComponent<game::FireEffect>();

    s2->Active({2, 3, 0});
    EXPECT_TRUE(smoke2->activeSelf());
    EXPECT_TRUE(s2->isUsing);
    EXPECT_TRUE(s2->IsUsing());
    EXPECT_FLOAT_EQ(smoke2->transform()->position().x, 2);
    Frames(world, 20);  // the main system is done, the debris still flies
    EXPECT_TRUE(smoke2->activeSelf());
    Frames(world, 40);
    EXPECT_FALSE(smoke2->activeSelf());
    EXPECT_FALSE(s2->isUsing);

    s2->Active();                                    // offered and does nothing
    f->Active(eng::Vec3{0, 0, 0}, eng::Vec2{1, 0});  // not offered: a log line, nothing else
    EXPECT_FALSE(fire->activeSelf());
    f->Active(eng::Vec3{1, -1, 0});
    EXPECT_TRUE(fire->activeSelf());
    EXPECT_TRUE(f->IsUsing());
    EXPECT_FLOAT_EQ(fire->transform()->localPosition().y, -1);
    f->Deactive();
    EXPECT_FALSE(fire->activeSelf());
    eng::log::SetCapture(nullptr);
    // Exactly one refusal is expected, from the fire's call with a direction. The explosion's
    // empty Active call does nothing but must not log this line.
    int refused = 0;
    for (const std::string& l : lines)
        refused += l.find("Active(position, direction) is not offered") != std::string::npos;
    EXPECT_EQ(refused, 1);
}

// --- the authored effects over the main scene ---

class MainSceneEffects : public ::testing::Test {
protected:
    std::unique_ptr<eng::World> world;
    // Not owned here: the system is installed in the world, so the pointer is of no use once the
    // world is reset.
    eng::RenderSystem* render = nullptr;
    // The content folder is a setting of the whole process, so the former one is kept here and put
    // back in TearDown.
    std::string previous, folder;

    void SetUp() override {
        eng::Time::Reset();
        eng::Time::SetTimeScale(1);
        eng::Random::Seed(4);
        eng::Prefs::UseMemory();
        eng::Input::Reset();
        eng::Input::SetScreenSize(540, 960);
        // Both sets of classes have to be known before the scene is loaded, because loading
        // creates components from them.
        eng::RegisterEngineClasses();
        game::RegisterGameClasses();
        previous = eng::Resources::ContentDir();
        eng::Resources::SetContentDir(std::string(EUREKA_SOURCE_DIR) + "/content");
        // Templates cached by an earlier test may come from another content folder, so the cache
        // is emptied on each change of folder, here and in TearDown.
        eng::Template::ClearCache();
        world = std::make_unique<eng::World>();
        std::string error;
        auto device = eng::RenderDevice::CreateOffscreen(540, 960, error);
        ASSERT_TRUE(device) << error;
        render = eng::RenderSystem::Install(*world, std::move(device));
        ASSERT_TRUE(eng::SceneManager::LoadScene("main", world.get()));
        Frames(*world, 200);  // past the loading overlay
        // The screens stay out of the pictures: the home screen's clock ticks on its own.
        if (eng::GameObject* screens = world->Find("Canvas")) screens->SetActive(false);
        folder = TempFolder(std::string("effects-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        // The world goes before the folder and the cache change, so nothing in it outlives the
        // content it was built from.
        world.reset();
        eng::Resources::SetContentDir(previous);
        eng::Template::ClearCache();
    }

    /// Pixels that differ clearly from the same frame without effects.
    static int Changed(const eng::Image& with, const eng::Image& without) {
        int n = 0;
        // Every second pixel in both directions is looked at, about a quarter of the picture: 270
        // by 480 samples for 540 by 960. The limits in the tests count these samples, not pixels.
        // Both pictures must have the same size, since one pair of coordinates reads both.
        for (int y = 0; y < with.height(); y += 2)
            for (int x = 0; x < with.width(); x += 2) {
                uint32_t a = with.Pixel(x, y), b = without.Pixel(x, y);
                int d = 0;
                // Adds up the differences of the three low bytes and leaves out the top one. A
                // change of 20 in each gives 60 and does not count, while 21 in each gives 63 and
                // does.
                for (int s = 0; s < 24; s += 8)
                    d += std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF));
                n += d > 60;
            }
        return n;
    }
    std::shared_ptr<eng::Image> Picture(const std::string& name) {
        // One more frame runs before the capture, so what was just started or stopped shows in the
        // picture. Waits given before this call are therefore one frame longer in effect.
        Frames(*world, 1);
        // Just the named pictures are written to the folder. The others serve for comparison in
        // memory.
        if (!name.empty()) {
            std::string path = folder + "/" + name + ".png";
            EXPECT_TRUE(render->Screenshot(path));
            std::printf("picture: %s\n", path.c_str());
        }
        return render->Capture();
    }
};

TEST_F(MainSceneEffects, FireworksBurstOverTheSceneAndAreGoneAfterTheNextSetUp) {
    auto* fx = game::EffectManager::Instance.Get();
    ASSERT_TRUE(fx);
    auto before = Picture("");
    fx->PlayFireWork2();
    Frames(*world, 40);  // the first shells have opened, the next ones are bursting
    auto during = Picture("fireworks");
    EXPECT_GT(Changed(*during, *before), 1500);
    fx->StopFireWork2();
    auto after = Picture("");
    // A few samples may differ, since the scene itself can move a little between the two pictures.
    // The burst had to change more than 1500.
    EXPECT_LT(Changed(*after, *before), 20);

    // Started once the big fireworks are gone, so the 600 samples have to come from these alone.
    // The first picture still serves as the reference, which the check above has confirmed.
    fx->PlayFireWork();
    Frames(*world, 45);
    EXPECT_GT(Changed(*Picture("result-fireworks"), *before), 600);
}

TEST_F(MainSceneEffects, SmokeExplosionAndFireDrawWhereTheyAreAsked) {
    auto find = [this](const char* path) { return world->Find(path); };
    auto* smoke = find("Effects/Smoke")->GetComponent<game::SmokeEffect>();
    auto* explode = find("Effects/Explode")->GetComponent<game::ExplodeEffect>();
    auto* fire = find("Effects/Fire")->GetComponent<game::FireEffect>();
    auto* smoke2 = find("Effects/Smoke2")->GetComponent<game::SmokeEffect2>();
    ASSERT_TRUE(smoke && explode && fire && smoke2);
    auto before = Picture("");

    // The two smokes rise side by side and share one picture, so the limit of 500 is for both
    // together.
    smoke->Active(eng::Vec3{-1.2f, 2.5f, 0});
    smoke2->Active(eng::Vec3{1.2f, 2.5f, 0});
    Frames(*world, 20);
    EXPECT_GT(Changed(*Picture("smoke"), *before), 500);
    // Two seconds let the smoke clear, so that its remains are not counted as part of the
    // explosion.
    Frames(*world, 120);
    smoke->Deactive();

    explode->Active(eng::Vec3{0, -1, 0});
    // An explosion is short, so it is pictured 0.15 s in, while the fire below gets a full second
    // to build up.
    Frames(*world, 9);
    EXPECT_GT(Changed(*Picture("explosion"), *before), 800);
    Frames(*world, 150);
    EXPECT_FALSE(explode->gameObject()->activeSelf());  // played out, it switched itself off

    fire->Active(eng::Vec3{0, -3, 0});
    Frames(*world, 60);
    EXPECT_GT(Changed(*Picture("fire"), *before), 300);
}

}  // namespace
}  // namespace test
