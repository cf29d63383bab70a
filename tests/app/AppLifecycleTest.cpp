// The app's life as the system tells it: background and foreground, focus, low memory and quit,
// each hook once per change, drawing and sound held while in the background; and how SDL's
// input events (the back key, touches, text) reach Input.

#include <gtest/gtest.h>

#include "app/Lifecycle.h"
#include "engine/audio/Audio.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/Recorder.h"

namespace {

SDL_Event AppEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}
SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

struct AppLifecycleTest : ::testing::Test {
    void SetUp() override {
        eng::Time::Reset();
        std::string error;
        auto device = eng::RenderDevice::CreateOffscreen(90, 160, error);
        ASSERT_TRUE(device) << error;
        render = eng::RenderSystem::Install(world, std::move(device));
        test::Record(world.CreateObject("A"), journal);
        journal.clear();
    }
    void TearDown() override { eng::Audio::PauseAll(false); }
    test::Journal journal;
    eng::World world;
    eng::RenderSystem* render = nullptr;
};

TEST_F(AppLifecycleTest, BackgroundAndForegroundSendEachHookOncePerChange) {
    app::Lifecycle life(world, render);
    struct Step {
        SDL_Event event;
        test::Journal hooks;
        bool background;
    } steps[] = {
        // A phone going away: the window loses focus as well; the focus hook comes once.
        {AppEvent(SDL_APP_WILLENTERBACKGROUND), {"A.FocusLost", "A.Pause"}, true},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {}, true},
        {AppEvent(SDL_APP_DIDENTERBACKGROUND), {}, true},
        {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), {}, true},
        {AppEvent(SDL_APP_WILLENTERFOREGROUND), {}, true},
        {AppEvent(SDL_APP_DIDENTERFOREGROUND), {"A.Resume", "A.Focus"}, false},
        {WindowEvent(SDL_WINDOWEVENT_RESTORED), {}, false},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), {}, false},
        // A desktop window: minimised and restored, focus alone.
        {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), {"A.FocusLost", "A.Pause"}, true},
        {WindowEvent(SDL_WINDOWEVENT_RESTORED), {"A.Resume", "A.Focus"}, false},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {"A.FocusLost"}, false},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), {"A.Focus"}, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.event.type == SDL_WINDOWEVENT ? "window event " + std::to_string(s.event.window.event)
                                                     : "app event " + std::to_string(s.event.type));
        journal.clear();
        EXPECT_TRUE(life.Handle(s.event));
        EXPECT_EQ(journal, s.hooks);
        EXPECT_EQ(life.inBackground(), s.background);
        EXPECT_EQ(render->drawing(), !s.background) << "nothing is drawn in the background";
        EXPECT_EQ(eng::Audio::allPaused(), s.background) << "nothing is heard in the background";
    }
    EXPECT_FALSE(life.quitRequested());
    EXPECT_TRUE(life.Handle(AppEvent(SDL_APP_LOWMEMORY)));
    EXPECT_FALSE(life.Handle(AppEvent(SDL_KEYDOWN)));
    EXPECT_TRUE(life.Handle(AppEvent(SDL_APP_TERMINATING)));
    EXPECT_TRUE(life.quitRequested());
}

// A minimised game does not play on: no world frame while hidden, and the time spent hidden is
// not handed to the first frame back (a level's countdown would have run out behind the player).
TEST_F(AppLifecycleTest, TheWorldStandsStillInTheBackgroundAndResumesWhereItWas) {
    app::Lifecycle life(world, render);
    EXPECT_EQ(life.FrameDelta(0.016), 0.016);
    life.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_FALSE(life.FrameDelta(0.016).has_value());
    EXPECT_FALSE(life.FrameDelta(0.5).has_value());
    life.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_NEAR(*life.FrameDelta(5.2), 1.0 / 60.0, 1e-9) << "5 s hidden are one frame";
    EXPECT_EQ(life.FrameDelta(0.02), 0.02) << "then frames as measured";
    life.Handle(AppEvent(SDL_APP_WILLENTERBACKGROUND));
    life.Handle(AppEvent(SDL_APP_DIDENTERFOREGROUND));
    EXPECT_EQ(life.FrameDelta(0.004), 0.004) << "a short frame back stays short";
}

TEST(InputEventsTest, SdlEventsReachInputAsTheGameReadsThem) {
    eng::Input::Reset();
    eng::Input::SetScreenSize(100, 200);
    auto key = [](SDL_Keycode k, Uint32 type = SDL_KEYDOWN) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        return e;
    };
    // The Android back key and Escape are both "back".
    for (SDL_Keycode k : {SDLK_AC_BACK, SDLK_ESCAPE}) {
        eng::Input::NewFrame();
        eng::Input::HandleEvent(key(k));
        EXPECT_TRUE(eng::Input::BackPressed()) << k;
        eng::Input::HandleEvent(key(k, SDL_KEYUP));
        eng::Input::NewFrame();
        EXPECT_FALSE(eng::Input::BackPressed()) << "back lasts one frame";
    }
    // A finger is given as fractions of the game area from the top left; Input counts pixels
    // from the bottom left, and the first finger is the pointer.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 4;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    eng::Input::NewFrame();
    eng::Input::HandleEvent(finger);
    EXPECT_EQ(eng::Input::touchCount(), 1);
    EXPECT_TRUE(eng::Input::GetMouseButtonDown());
    EXPECT_FLOAT_EQ(eng::Input::mousePosition().x, 25);
    EXPECT_FLOAT_EQ(eng::Input::mousePosition().y, 50);
    finger.type = SDL_FINGERUP;
    eng::Input::NewFrame();
    eng::Input::HandleEvent(finger);
    EXPECT_TRUE(eng::Input::GetMouseButtonUp());
    // A touch also arrives as a made-up mouse press, which must not press a second time.
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.which = SDL_TOUCH_MOUSEID;
    eng::Input::NewFrame();
    eng::Input::HandleEvent(mouse);
    EXPECT_FALSE(eng::Input::GetMouseButtonDown());
    // Typed text gathers over the frame, in UTF-8.
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "表");
    eng::Input::NewFrame();
    eng::Input::HandleEvent(text);
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "a");
    eng::Input::HandleEvent(text);
    EXPECT_EQ(eng::Input::inputString(), "表a");
}

}  // namespace
