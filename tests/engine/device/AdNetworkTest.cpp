/*
 * Drives the simulated ad network through loading, showing, closing, clicking, rewarding and event
 * tracking, first alone and then inside a running world. A load is reported from a worker thread
 * in real time, but the report waits in the main-thread queue until someone drains it; only then
 * do listeners hear it and the ad becomes ready. Once an ad is on screen, its clock moves by
 * Advance, not by real time. The first fixture drains the queue by hand, while the second leaves
 * draining, ad time and taps to the world's frame.
 */
#include <nlohmann/json.hpp>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/AdOverlay.h"
#include "engine/device/Device.h"
#include "engine/device/SimulatedAdNetwork.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/device/DeviceFixture.h"

namespace {

using eng::AdFormat;
using eng::AdNetworkMode;

// What a listener heard, and on which thread.
struct Heard {
    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;
    // The callbacks hold a pointer to this Heard, so it has to outlive every drain that may still
    // call them. Error messages are dropped and only the codes are noted.
    eng::AdListener Listener() {
        auto note = [this](std::string what) {
            calls.push_back(std::move(what));
            threads.push_back(std::this_thread::get_id());
        };
        eng::AdListener l;
        l.loaded = [note] { note("loaded"); };
        l.loadFailed = [note](int code, const std::string&) { note("loadFailed " + std::to_string(code)); };
        l.shown = [note] { note("shown"); };
        l.showFailed = [note](int code, const std::string&) { note("showFailed " + std::to_string(code)); };
        l.closed = [note] { note("closed"); };
        l.clicked = [note] { note("clicked"); };
        l.rewarded = [note](bool ok) { note(ok ? "rewarded" : "not rewarded"); };
        return l;
    }
};

// The load delay of 10 milliseconds passes in real time. The one second before closing is allowed
// and the two seconds of video are counted by Advance, so they cost the tests no waiting.
eng::AdSettings Quick() {
    eng::AdSettings s;
    s.loadSeconds = 0.01;
    s.skipSeconds = 1;
    s.videoSeconds = 2;
    return s;
}

class AdNetworkTest : public test::DeviceFolder {
protected:
    // Declared before net, so it is destroyed after the network that posts into it.
    eng::MainThreadQueue queue;
    std::unique_ptr<eng::SimulatedAdNetwork> net;
    Heard heard;

    void Make(AdNetworkMode mode) {
        // Making a network again replaces the one from SetUp, so a test can pick another mode
        // before it loads anything.
        eng::AdSettings s = Quick();
        s.mode = mode;
        net = std::make_unique<eng::SimulatedAdNetwork>(s, queue, File("ad-events.jsonl"));
    }
    void SetUp() override {
        DeviceFolder::SetUp();
        Make(AdNetworkMode::Working);
    }
    void TearDown() override {
        // The network goes before the folder is removed, since its event file lives there.
        net.reset();
        DeviceFolder::TearDown();
    }
    // Loads a placement and hands the report over.
    void Loaded(AdFormat format, const std::string& placement) {
        net->Load(format, placement, heard.Listener());
        // A failed load posts a report too, so this wait also serves the failing mode. The
        // assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(test::WaitForPosts(queue, 1));
        queue.Drain();
    }
};

TEST_F(AdNetworkTest, LoadReportsComeFromTheWorkerButReachTheListenerOnlyWhenTheMainThreadDrains) {
    net->Load(AdFormat::Interstitial, "inter", heard.Listener());
    ASSERT_TRUE(test::WaitForPosts(queue, 1));
    EXPECT_EQ(queue.postedOffMain(), 1u) << "the load was not reported from the worker";
    // The worker has reported, but nothing of the game's has been touched yet.
    EXPECT_TRUE(heard.calls.empty());
    // Readiness changes in the drain as well, so game code cannot see an ad as ready before its
    // loaded callback is due.
    EXPECT_FALSE(net->IsReady(AdFormat::Interstitial, "inter"));
    EXPECT_EQ(queue.Drain(), 1u);
    ASSERT_EQ(heard.calls, std::vector<std::string>{"loaded"});
    EXPECT_EQ(heard.threads[0], std::this_thread::get_id());
    EXPECT_TRUE(net->IsReady(AdFormat::Interstitial, "inter"));
}

TEST_F(AdNetworkTest, ARewardedVideoWatchedToTheEndRewardsThenCloses) {
    Loaded(AdFormat::Rewarded, "video");
    net->Show(AdFormat::Rewarded, "video");
    EXPECT_TRUE(net->Showing());
    EXPECT_FALSE(net->IsReady(AdFormat::Rewarded, "video"));  // used up by showing
    // 1.5 of the 2 seconds have played, so there is no reward yet. The further 0.6 makes 2.1, past
    // the end, and the reward is queued ahead of the close.
    net->Advance(1.5);
    queue.Drain();
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"loaded", "shown"}));
    net->Advance(0.6);
    EXPECT_TRUE(net->Close());
    queue.Drain();
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"loaded", "shown", "rewarded", "closed"}));
    for (auto id : heard.threads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_FALSE(net->Showing());
}

TEST_F(AdNetworkTest, ARewardedVideoClosedEarlyNeverRewards) {
    Loaded(AdFormat::Rewarded, "video");
    net->Show(AdFormat::Rewarded, "video");
    // At 1.9 seconds the ad is past its one-second countdown and may be closed, but is still short
    // of the 2 seconds that earn a reward.
    net->Advance(1.9);
    EXPECT_TRUE(net->Close());
    net->Advance(5);  // nothing is on screen any more
    queue.Drain();
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"loaded", "shown", "closed"}));
}

TEST_F(AdNetworkTest, AnInterstitialCannotBeClosedBeforeItsCountdownAndClicksAreReported) {
    Loaded(AdFormat::Interstitial, "inter");
    net->Show(AdFormat::Interstitial, "inter");
    net->Advance(0.5);
    EXPECT_FALSE(net->CanClose());
    EXPECT_FALSE(net->Close());
    // Half of the one-second countdown is left, and the refused Close has not changed that. The
    // next half second brings it exactly to the end, where closing is allowed.
    EXPECT_DOUBLE_EQ(net->CountdownSeconds(), 0.5);
    net->Click();
    net->Advance(0.5);
    EXPECT_TRUE(net->Close());
    queue.Drain();
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"loaded", "shown", "clicked", "closed"}));
}

TEST_F(AdNetworkTest, ShowingWhatIsNotReadyFailsWithoutCoveringTheScreen) {
    net->Show(AdFormat::Interstitial, "nothing loaded");
    EXPECT_FALSE(net->Showing());
    // Even a placement that was never loaded posts its failure to the queue; it runs in the drain
    // and reaches no one.
    EXPECT_EQ(queue.Drain(), 1u);  // a failure with no listener to hear it
    Loaded(AdFormat::Interstitial, "inter");
    net->Show(AdFormat::Interstitial, "inter");
    net->Advance(2);
    net->Close();
    // Showing used the ad up, but the listener from its load stays attached to the placement and
    // hears this failure, with code 4.
    net->Show(AdFormat::Interstitial, "inter");  // shown once already
    queue.Drain();
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"loaded", "shown", "closed", "showFailed 4"}));
}

TEST_F(AdNetworkTest, ANewerLoadReplacesTheListener) {
    Heard first;
    net->Load(AdFormat::Interstitial, "inter", first.Listener());
    net->Load(AdFormat::Interstitial, "inter", heard.Listener());
    // Both loads still report, so two posts are awaited. The first one finds its listener replaced
    // when it is drained and is heard by nobody.
    ASSERT_TRUE(test::WaitForPosts(queue, 2));
    queue.Drain();
    EXPECT_TRUE(first.calls.empty());
    EXPECT_EQ(heard.calls, std::vector<std::string>{"loaded"});
}

TEST_F(AdNetworkTest, FailingLoadsReportNoFill) {
    Make(AdNetworkMode::FailLoads);
    Loaded(AdFormat::Rewarded, "video");
    EXPECT_EQ(heard.calls, std::vector<std::string>{"loadFailed 3"});
    EXPECT_FALSE(net->IsReady(AdFormat::Rewarded, "video"));
}

TEST_F(AdNetworkTest, AnAbsentNetworkAnswersNothingAndNeverCoversTheScreen) {
    Make(AdNetworkMode::Absent);
    // Empty means no answer came, which differs from an answer of false. The comparison below
    // passes only for a real false.
    std::optional<bool> initialised;
    net->Initialise([&](bool ok) { initialised = ok; });
    net->Load(AdFormat::Interstitial, "inter", heard.Listener());
    net->Show(AdFormat::Interstitial, "inter");
    net->TrackEvent("event_inter", R"({"areaid":"inter"})");
    // Initialise is the one call an absent network answers. The sleep then gives a wrongly started
    // load time to report before the silence is checked.
    ASSERT_TRUE(test::WaitForPosts(queue, 1));                   // the initialise report
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // five load delays
    queue.Drain();
    EXPECT_EQ(initialised, false);
    EXPECT_TRUE(heard.calls.empty());
    EXPECT_FALSE(net->IsReady(AdFormat::Interstitial, "inter"));
    EXPECT_FALSE(net->Showing());
    EXPECT_FALSE(std::filesystem::exists(File("ad-events.jsonl")));
}

TEST_F(AdNetworkTest, EachTrackedEventIsOneJsonLine) {
    net->TrackEvent("event_inter", R"({"areaid":"inter_main","behavior":"show"})");
    net->TrackEvent("event_video", R"({"areaid":"video main","reward":"50 coins"})");
    // The line break inside this text has to be escaped when written, or the event would spill
    // over two lines and the count of three would fail.
    net->TrackEvent("odd", "not json at all\n{");
    auto lines = Lines(File("ad-events.jsonl"));
    ASSERT_EQ(lines.size(), 3u);
    std::vector<nlohmann::json> events;
    for (const auto& line : lines) {
        // With exceptions turned off, a bad line gives a discarded value instead of throwing, so
        // the failure message can show the line.
        auto j = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << line;
        events.push_back(j);
    }
    EXPECT_EQ(events[0]["event"], "event_inter");
    EXPECT_EQ(events[0]["details"]["behavior"], "show");
    EXPECT_EQ(events[1]["details"]["reward"], "50 coins");
    EXPECT_EQ(events[2]["details"], "not json at all\n{");  // kept as text, the line stays JSON
    EXPECT_TRUE(events[0]["time"].is_string());
}

TEST_F(AdNetworkTest, BannersShowInPlaceAndHide) {
    Loaded(AdFormat::Banner, "banner");
    net->Show(AdFormat::Banner, "banner");
    // Showing is about ads that cover the whole screen, so a visible banner does not count.
    EXPECT_FALSE(net->Showing());
    EXPECT_EQ(net->VisibleBanners(), std::vector<std::string>{"banner"});
    net->HideBanner("banner");
    EXPECT_TRUE(net->VisibleBanners().empty());
    net->Show(AdFormat::Banner, "banner");  // shown again: no second "shown"
    queue.Drain();
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"loaded", "shown"}));
    // Unlike a full-screen ad, a banner is not used up by showing and can be hidden and shown
    // again from one load.
    EXPECT_TRUE(net->IsReady(AdFormat::Banner, "banner"));
}

// In a running world: the device system hands reports over at the start of the frame, and the
// advertisement on screen takes the taps the game would otherwise get.
class AdScreenTest : public test::DeviceFolder {
protected:
    std::unique_ptr<eng::World> world;
    eng::RenderSystem* render = nullptr;
    std::unique_ptr<eng::DeviceServices> previous;

    void SetUp() override {
        DeviceFolder::SetUp();
        eng::Time::Reset();
        // Input and time are shared by the whole process, so what an earlier test left behind is
        // cleared before the world is made.
        eng::Input::Reset();
        eng::Input::SetScreenSize(270, 480);
        world = std::make_unique<eng::World>();
        eng::DeviceSettings settings;
        settings.ads = Quick();
        eng::Device::DesktopOptions options;
        options.folder = folder.string();
        options.settings = settings;
        // Install hands back the services it replaces. TearDown returns them, so later tests see
        // the set that was there before.
        previous = eng::Device::Install(eng::Device::Desktop(options));
        eng::DeviceSystem::Of(world.get());
        std::string error;
        auto device = eng::RenderDevice::CreateOffscreen(270, 480, error);
        ASSERT_TRUE(device) << error;
        render = eng::RenderSystem::Install(*world, std::move(device));
        auto* camera = world->CreateObject("Camera")->AddComponent<eng::Camera>();
        // Pure green makes a plain test colour: if the overlay failed to cover the screen, the
        // captured pixel would be strongly green.
        camera->backgroundColor = {0, 1, 0, 1};
    }
    void TearDown() override {
        // The world goes first, while the services its device system works with are still
        // installed.
        world.reset();
        eng::Device::Install(std::move(previous));
        eng::Input::Reset();
        DeviceFolder::TearDown();
    }
    void Frame() {
        world->Frame(1.0 / 60.0);
        eng::Input::NewFrame();
    }
    // Overlay boxes measure y down from the top, while pointer positions measure it up from the
    // bottom, so the centre is flipped. On a screen 480 high, a box at y 10 with height 20 is
    // pressed at y 460. The pointer is only pressed, not released.
    void Tap(const eng::AdOverlay::Box& b) {
        float h = static_cast<float>(eng::Input::screenHeight());
        eng::Input::PointerDown({b.x + b.w / 2, h - (b.y + b.h / 2)});
    }
};

TEST_F(AdScreenTest, TheAdvertisementCoversTheScreenTakesTheTapsAndClosesOnItsButton) {
    Heard heard;
    auto& ads = eng::Device::ads();
    ads.Load(AdFormat::Interstitial, "inter", heard.Listener());
    ASSERT_TRUE(test::WaitForPosts(eng::Device::Get().queue, 1));
    // No drain by hand here: the frame itself has to deliver the loaded report.
    Frame();
    ASSERT_EQ(heard.calls, std::vector<std::string>{"loaded"});
    ads.Show(AdFormat::Interstitial, "inter");
    Frame();
    auto picture = render->Capture();
    ASSERT_TRUE(picture);
    // The pixel is the centre of the 270 by 480 picture, and green sits in bits 8 to 15. The bare
    // background would give 255.
    uint32_t green = (picture->Pixel(135, 240) >> 8) & 0xFF;
    EXPECT_LT(green, 128u) << "the camera's green shows through the advertisement";
    if (const char* keep = std::getenv("EUREKA_KEEP_PICTURES"))
        render->Screenshot(std::string(keep) + "/ad-overlay.png");

    eng::Input::Reset();
    eng::Input::SetScreenSize(270, 480);
    Tap(eng::AdOverlay::CloseButton(270, 480));
    Frame();  // too early: the countdown runs
    EXPECT_TRUE(ads.Showing());
    EXPECT_FALSE(eng::Input::GetMouseButtonDown()) << "the game saw a tap meant for the advertisement";
    // 70 frames of a sixtieth of a second are about 1.17 seconds, enough to run out the one-second
    // countdown.
    for (int i = 0; i < 70; ++i) Frame();
    // The first press is still held, so it must be released before the next tap can count as a new
    // press.
    eng::Input::PointerUp({0, 0});
    Frame();
    Tap(eng::AdOverlay::CloseButton(270, 480));
    Frame();
    EXPECT_FALSE(ads.Showing());
    // The ad closed during the last frame, after that frame's drain, so its closed report needs
    // one more frame to arrive.
    Frame();
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"loaded", "shown", "closed"}));
}

}  // namespace
