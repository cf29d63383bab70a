/*
 * Checks the device services that game code reaches through one installed context, and the desktop
 * versions of some of them. The fixture's tests build a set of services, swap in fakes before
 * installing it, and put the earlier set back at the end. Calling into the context also adds the
 * device system to the current world, whose frames then drain the queue, run per-frame work and
 * pass sensor readings on to Input. The remaining tests call settings, connectivity, system
 * information and sensor conversion directly, with no world.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "tests/engine/device/DeviceFixture.h"

namespace {

// A fake vibrator: what game code asked for.
struct FakeVibrator : eng::Vibrator {
    std::vector<int64_t> asked;
    int frames = 0;
    // A call without a duration is noted as -1, which no real duration uses, so the two forms can
    // be told apart.
    void Vibrate() override { asked.push_back(-1); }
    void Vibrate(int64_t ms) override { asked.push_back(ms); }
    void Vibrate(const std::vector<int64_t>&, int) override {}
    void Cancel() override {}
    bool HasVibrator() const override { return true; }
    void OnFrame(double) override { ++frames; }
};

class DeviceTest : public test::DeviceFolder {
protected:
    std::unique_ptr<eng::DeviceServices> previous;
    void TearDown() override {
        // A world made inside a test is already gone here, so its frames no longer use the
        // services being replaced. Fakes owned by the test's set go with that set.
        eng::Device::Install(std::move(previous));
        DeviceFolder::TearDown();
    }
};

// Game code reaches every service through the one context; a test swaps any of them, and the
// world's frame drains the queue and runs the swapped-in service's frame work.
TEST_F(DeviceTest, TestsReplaceServicesAndTheFrameDrivesWhateverIsInstalled) {
    eng::World world;
    eng::Device::DesktopOptions options;
    options.folder = folder.string();
    auto services = eng::Device::Desktop(options);
    auto vibrator = std::make_unique<FakeVibrator>();
    // The set takes ownership of the fake, so this plain pointer is kept to look at it. It stays
    // valid as long as the set is installed.
    FakeVibrator* fake = vibrator.get();
    services->vibrator = std::move(vibrator);
    // The fixed answer, offline, goes through this same set's queue, which is the one the frame
    // drains. It has to be built before services is moved away.
    services->connectivity = std::make_unique<eng::FixedConnectivity>(services->queue, false);
    previous = eng::Device::Install(std::move(services));

    eng::Device::vibrator().Vibrate(30);
    std::optional<bool> online;
    eng::Device::connectivity().Check([&](bool ok) { online = ok; });
    // This asks whether any answer has arrived, not whether the answer was false.
    EXPECT_FALSE(online) << "answered before the main thread's drain";
    world.Frame(1.0 / 60);  // Device::Get put the device system into the world
    EXPECT_EQ(online, false);
    EXPECT_EQ(fake->asked, std::vector<int64_t>{30});
    // The one frame so far ran the fake's frame work exactly once.
    EXPECT_EQ(fake->frames, 1);
    EXPECT_FALSE(eng::Device::connectivity().Reachable());
    EXPECT_FALSE(eng::Device::packages().IsInstalled("com.example.other"));
}

// A phone's accelerometer, as far as the frame can tell: a reading, or nothing yet.
struct FakeAccelerometer : eng::Accelerometer {
    std::optional<eng::Vec3> reading;
    // Without a reading, out is left untouched and false is returned, which is how the frame knows
    // to keep the value it has.
    bool Read(eng::Vec3& out) override {
        if (reading) out = *reading;
        return reading.has_value();
    }
};

TEST_F(DeviceTest, TheSensorsReadingReachesInputAndAShakeSwingsOverIt) {
    eng::World world;
    eng::Input::Reset();
    // This set has only a sensor and no other service, so the frame has to cope with services that
    // are absent.
    auto services = std::make_unique<eng::DeviceServices>();
    auto sensor = std::make_unique<FakeAccelerometer>();
    FakeAccelerometer* fake = sensor.get();
    services->accelerometer = std::move(sensor);
    previous = eng::Device::Install(std::move(services));
    eng::Device::Get();  // puts the device system into the world

    world.Frame(1.0 / 60);
    EXPECT_EQ(eng::Input::acceleration(), (eng::Vec3{0, -1, 0})) << "no reading yet: the resting one stays";
    fake->reading = eng::Vec3{0.5f, 0.5f, -0.7f};
    world.Frame(1.0 / 60);
    EXPECT_EQ(eng::Input::acceleration(), (eng::Vec3{0.5f, 0.5f, -0.7f}));
    eng::Input::Shake();
    // The resting x is 0.5, so a value above 2.5 can only come from the swing added to the
    // sensor's reading.
    EXPECT_GT(eng::Input::acceleration().x, 2.5f);
    // After this many frames the plain reading is back, unchanged: the shake lies over it and is
    // not stored into it.
    for (int i = 0; i < eng::Input::SHAKE_FRAMES; ++i) {
        eng::Input::NewFrame();
        world.Frame(1.0 / 60);
    }
    EXPECT_EQ(eng::Input::acceleration(), (eng::Vec3{0.5f, 0.5f, -0.7f})) << "the shake is over";
    fake->reading.reset();
    world.Frame(1.0 / 60);
    EXPECT_EQ(eng::Input::acceleration(), (eng::Vec3{0.5f, 0.5f, -0.7f})) << "a silent sensor keeps the last reading";
}

TEST(Accelerometer, SdlReadingsTurnIntoUnitsOfGravityPointingDown) {
    // SDL reports metres per second squared, and a phone at rest shows the push that holds it up.
    // The conversion divides by gravity and flips the sign of each axis: upright, (0, g, 0)
    // becomes (0, -1, 0), and (-2g, g, 0) becomes (2, -1, 0).
    const float g = SDL_STANDARD_GRAVITY;
    struct Case {
        const char* pose;
        float sdl[3];
        eng::Vec3 input;
    } cases[] = {{"upright", {0, g, 0}, {0, -1, 0}},
                 {"upside down", {0, -g, 0}, {0, 1, 0}},
                 {"face up on a table", {0, 0, g}, {0, 0, -1}},
                 {"on its right edge", {-g, 0, 0}, {1, 0, 0}},
                 {"pushed left at 2 g", {-2 * g, g, 0}, {2, -1, 0}}};
    for (const Case& c : cases) {
        eng::Vec3 a = eng::Accelerometer::FromSdl(c.sdl);
        EXPECT_NEAR(a.x, c.input.x, 1e-5f) << c.pose;
        EXPECT_NEAR(a.y, c.input.y, 1e-5f) << c.pose;
        EXPECT_NEAR(a.z, c.input.z, 1e-5f) << c.pose;
    }
}

TEST_F(DeviceTest, AStartFromANotificationComesThroughTheDesktopSet) {
    eng::Device::DesktopOptions options;
    options.folder = folder.string();
    {
        // This first set is destroyed at the end of the block, as if the program had quit. The
        // second set can know the notification only from what was saved in the folder.
        auto first = eng::Device::Desktop(options);
        eng::Notification n;
        n.id = 7;
        n.extras = {{"ParamKeyId", "7"}};
        first->notifications->Schedule(n, eng::DateTime{2030, 1, 1, 10, 0, 0});
    }
    // The id picks the saved notification that opened the program, and its extras must come back
    // with it.
    options.openedFromNotification = 7;
    previous = eng::Device::Install(eng::Device::Desktop(options));
    auto opened = eng::Device::notifications().OpenedFrom();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->extras.at("ParamKeyId"), "7");
}

TEST(DeviceSettings, FaultsAreNamedAndKeepTheirDefaults) {
    eng::DeviceSettings s;
    // One fault makes Apply return false, yet the good values beside it are still taken. A
    // negative time, text in place of a number, an unknown mode and a huge probe time each leave
    // their default.
    EXPECT_FALSE(s.Apply(R"({
        // comments are allowed
        "ads": {"interstitial": "inter_x", "loadSeconds": -1, "videoSeconds": "long", "network": "sometimes", "colour": 1},
        "installedPackages": ["com.example.a", 3],
        "probes": ["127.0.0.1:9"],
        "probeSeconds": 1e9,
        "extra": true
    })",
                         "device.json"));
    EXPECT_EQ(s.ads.interstitialId, "inter_x");
    EXPECT_EQ(s.ads.loadSeconds, eng::AdSettings().loadSeconds);
    EXPECT_EQ(s.ads.videoSeconds, eng::AdSettings().videoSeconds);
    EXPECT_EQ(s.ads.mode, eng::AdNetworkMode::Working);
    // One entry that is not text spoils the whole list, so the valid package name before it is not
    // kept either.
    EXPECT_TRUE(s.installedPackages.empty());
    EXPECT_EQ(s.probes, std::vector<std::string>{"127.0.0.1:9"});
    EXPECT_EQ(s.probeSeconds, eng::DeviceSettings().probeSeconds);
    // The top level must be an object; a list is refused outright.
    EXPECT_FALSE(eng::DeviceSettings().Apply("[1, 2]", "device.json"));
}

TEST(DeviceSettings, TheShippedSettingsReadCleanAndContactNothing) {
    std::string text;
    std::ifstream in(std::string(EUREKA_SOURCE_DIR) + "/content/device.json");
    text.assign(std::istreambuf_iterator<char>(in), {});
    eng::DeviceSettings s;
    EXPECT_TRUE(s.Apply(text, "content/device.json"));
    // With no probe addresses configured, the connectivity check has nowhere to connect to.
    EXPECT_TRUE(s.probes.empty());
    EXPECT_TRUE(s.installedPackages.empty());
    EXPECT_FALSE(s.ads.interstitialId.empty());
}

// A listening socket on the loopback, and a port that was free a moment ago.
TEST(Connectivity, AProbeIsOnlineWhenTheAddressAcceptsAConnection) {
    int server = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(server, 0);
    // The zeroed port asks the system to choose a free one, so the test cannot clash with a port
    // in use. getsockname reads the choice back below.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(server, 4), 0);
    socklen_t len = sizeof addr;
    getsockname(server, reinterpret_cast<sockaddr*>(&addr), &len);
    std::string port = std::to_string(ntohs(addr.sin_port));
    // No accept call is needed: the system completes connections to a listening socket by itself,
    // and that is all a probe looks for.
    EXPECT_TRUE(eng::DesktopConnectivity::Probe("127.0.0.1:" + port, 2));
    close(server);
    EXPECT_FALSE(eng::DesktopConnectivity::Probe("127.0.0.1:" + port, 2));
    // In turn there is no port, no host, an empty port, and a host under .invalid, a domain
    // reserved so that it never resolves. Each counts as offline instead of raising an error.
    for (const char* bad : {"127.0.0.1", ":80", "127.0.0.1:", "no.such.host.invalid:80"})
        EXPECT_FALSE(eng::DesktopConnectivity::Probe(bad, 1)) << bad;
}

TEST(SystemInfo, LanguageCodesComeFromLocaleNames) {
    struct Case {
        const char* locale;
        const char* code;
    };
    // The code is the part before the first underscore or hyphen, in lower case. Three letters are
    // accepted as in fil, while a single letter or an empty name gives no code.
    const Case cases[] = {{"en", "en"}, {"pt_BR", "pt"}, {"zh-Hans", "zh"}, {"FIL", "fil"}, {"x", ""}, {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(eng::DesktopSystemInfo::LanguageCode(c.locale), c.code) << c.locale;
    EXPECT_EQ(eng::DesktopSystemInfo::LanguageCode(nullptr), "");
    eng::DesktopSystemInfo info;
    EXPECT_EQ(info.Language().size() >= 2, true);
    EXPECT_FALSE(info.AppVersion().empty());
}

TEST(SystemInfo, AHeadlessRunTakesSensibleResolutionsAndRefusesTheRest) {
    eng::DesktopSystemInfo info;
    EXPECT_TRUE(info.SetResolution({270, 480, 60, true}));
    EXPECT_EQ(info.CurrentResolution().width, 270);
    EXPECT_TRUE(info.CurrentResolution().fullScreen);
    EXPECT_FALSE(info.SetResolution({0, 480, 60, true}));
    EXPECT_FALSE(info.SetResolution({100000, 480, 60, false}));
    // A refused size changes nothing, so the width accepted earlier is still reported.
    EXPECT_EQ(info.CurrentResolution().width, 270);
}

}  // namespace
