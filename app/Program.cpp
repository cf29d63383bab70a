#include "app/Program.h"

#include "app/Lifecycle.h"
#include "app/RandomPlays.h"

#include <cstdio>
#include <filesystem>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/RenderSounds.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipCache.h"
#include "engine/classes/EngineClasses.h"
#include "engine/core/Clock.h"
#include "engine/core/Files.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Lint.h"
#include "engine/data/LoadError.h"
#include "engine/data/Localization.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/store/Prefs.h"
#include "game/core/Controller.h"
#include "game/registry.h"
#include "game/sound/Vibration.h"

namespace app {
namespace {
constexpr double HEADLESS_FRAME = 1.0 / 60.0;
constexpr const char* START_SCENE = "loader";  // the game starts here and goes on to MAIN_SCENE
constexpr const char* MAIN_SCENE = "main";

// Script points written in world units are placed through the main camera of the moment.
eng::Vec2 WorldToScreen(eng::Vec2 world) {
    eng::Camera* camera = eng::Camera::main();
    return camera ? camera->WorldToScreenPoint(world) : world;
}

// Logs sit beside the preferences file, so one folder holds what a run left behind.
std::string PreferenceFolder(const Options& o) {
    std::string path = o.prefs.empty() ? eng::Prefs::DefaultPath() : o.prefs;
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}
// Where the program is (and the build put its sound store); "" on a phone, where a relative path
// names the package's assets.
std::string ProgramFolder() {
    char* base = SDL_GetBasePath();
    std::string folder = base ? base : "";
    SDL_free(base);
    return folder;
}
}  // namespace

Program::Program(Options options) : options_(std::move(options)) {}

Program::~Program() {
    world_.reset();
    eng::Audio::Close();  // before SDL goes
    game::Vibration::Use(nullptr);
    eng::Device::Close();  // the rumble is an SDL device; the resolution service holds the window
    if (eng::Prefs::IsOpen()) eng::Prefs::Close();
    // Fonts and pictures belong to the libraries SDL_Quit ends; a phone may start us again in
    // the same process, so they go now rather than at exit.
    eng::TextLayout::ClearCache();
    eng::SpriteLibrary::Clear();
    eng::FontLibrary::Shutdown();
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
    eng::log::CloseFiles();
}

bool Program::SetUp(std::string& error) {
    if (!options_.script.empty()) {
        script_ = eng::InputScript::Load(options_.script, error);
        if (!script_) {
            error = "--script: " + error;
            return false;
        }
    }
    std::string folder = PreferenceFolder(options_);
    std::error_code ignored;  // an unusable folder shows up as the store's own error below
    std::filesystem::create_directories(folder, ignored);
    // Rendered sounds: the build's store beside the program, then what earlier starts stored.
    eng::ClipCache::SetPackagedFolder(ProgramFolder() + "sound-store");
    eng::ClipCache::SetFolder(folder + "clips");
    if (!options_.clock.empty())
        eng::clock::Install(std::make_unique<eng::FixedClock>(*eng::DateTime::Parse(options_.clock)));
    std::string refusal;
    eng::Prefs::Open(options_.prefs, &refusal);  // falls back to a memory store, logged, when the file is unusable
    if (!refusal.empty()) {
        error = "--prefs: " + refusal;
        return false;  // and nothing is written beside the refused file
    }
    eng::log::OpenFiles(folder);
    eng::Localization::LoadAll();
    eng::Random::Seed(options_.seed ? *options_.seed : static_cast<uint64_t>(SDL_GetPerformanceCounter()));
    eng::Time::Reset();
    eng::Input::Reset();
    eng::Input::SetScreenSize(options_.width, options_.height);
    world_ = std::make_unique<eng::World>();
    eng::Device::DesktopOptions device;
    // Level runs play from fresh records in memory: they keep no notification schedule or ad
    // events of their own, and must not touch the player's.
    if (!options_.verifyLevels && !options_.randomPlays) device.folder = folder;
    device.settingsFile = eng::Resources::ContentDir() + "/device.json";
    device.openedFromNotification = options_.openedFromNotification;
    device.accelerometer = !options_.headless;  // a headless run's tilt and shakes come from its script
    if (eng::AdNetworkMode mode; eng::ParseAdNetworkMode(options_.adNetwork, mode)) device.adNetwork = mode;
    eng::Device::Install(eng::Device::Desktop(device));
    eng::DeviceSystem::Of(world_.get());             // first system: platform reports reach the frame before input
    game::Vibration::Use(&eng::Device::vibrator());  // behind the player's setting
    eng::RegisterEngineClasses();
    game::RegisterGameClasses();
    eng::PhysicsSettings::Get().Load(eng::Resources::ContentDir() + "/physics.json");
    eng::PhysicsSystem::debugDraw = options_.debugPhysics;
    eng::PhysicsSystem::Of(world_.get());
    game::BuildSwitches::isTest = game::BuildSwitches::isTest || options_.testBuild;
    game::BuildSwitches::isNoAds = game::BuildSwitches::isNoAds || options_.noAds;
    if (!options_.playMode.empty())
        game::Controller::RequestStartLevel(*game::ModeFromName(options_.playMode), options_.playLevel);
    eng::Audio::OpenDefault();  // SDL_mixer, or silent with one log line
    eng::AudioSystem::Of(world_.get());
    return true;
}

bool Program::OpenScene(std::string& error) {
    if (options_.scene.empty()) options_.scene = options_.playMode.empty() ? START_SCENE : MAIN_SCENE;
    std::string file = eng::SceneManager::SceneFile(options_.scene);
    if (!eng::IsReadableFile(file)) {
        error = "--scene: no scene \"" + options_.scene + "\" (looked for " + file + ")";
        return false;
    }
    if (!eng::SceneManager::LoadScene(options_.scene, world_.get())) {  // faults inside are logged and skipped
        error = "--scene: cannot read " + file;
        return false;
    }
    return true;
}

bool Program::ScreenshotDue(int64_t frame, double dt) const {
    bool last = (options_.frames >= 0 && frame >= options_.frames) ||
                (options_.seconds >= 0 && elapsed_ + dt + 1e-9 >= options_.seconds);
    for (const Options::Screenshot& s : options_.screenshots)
        if (s.frame == frame || (last && s.frame < 0)) return true;
    return false;
}

void Program::TakeScreenshots(bool last) {
    for (const Options::Screenshot& s : options_.screenshots) {
        if (s.frame == frame_ || (last && s.frame < 0)) {
            if (render_->Screenshot(s.file)) {
                eng::Log("screenshot: " + s.file);
            } else {
                screenshotFailed_ = true;  // the run goes on, but does not end as a success
            }
        }
    }
}

bool Program::Done() const {
    if (options_.frames >= 0 && frame_ >= options_.frames) return true;
    if (options_.seconds >= 0 && elapsed_ + 1e-9 >= options_.seconds) return true;
    return false;
}

void Program::Frame(double realDelta) {
    ++frame_;
    elapsed_ += realDelta;
    world_->Frame(realDelta);
    watch_.Observe();
}

int64_t Program::ScriptFrame() const {
    if (options_.playMode.empty()) return frame_ + 1;
    return watch_.state() == LevelWatch::State::NoLevel ? 0 : watch_.framesSinceSetUp() + 1;
}

int Program::Finish() {
    world_.reset();  // every object is told of its end before the summary line
    std::printf("frames: %lld\n", static_cast<long long>(frame_));
    std::fflush(stdout);
    if (screenshotFailed_) return 1;
    // The run played on past faulty content; its exit says so, so scripts and CI cannot miss it.
    if (size_t faults = eng::ReportedLoadErrors()) {
        std::fprintf(stderr, "eureka: the content had %zu load error%s (logged above)\n", faults,
                     faults == 1 ? "" : "s");
        return 2;
    }
    return 0;
}

int Program::Run() {
    if (options_.help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    if (!options_.content.empty()) eng::Resources::SetContentDir(options_.content);
    if (options_.lint) {
        eng::RegisterEngineClasses();
        game::RegisterGameClasses();
        return eng::RunLint(eng::Resources::ContentDir());
    }
    if (options_.ranges) {
        eng::RegisterEngineClasses();
        game::RegisterGameClasses();
        std::fputs(eng::Lint::RangeTable().c_str(), stdout);
        return 0;
    }
    if (!options_.storeSounds.empty()) {
        std::vector<std::string> faults;
        size_t stored = eng::AudioClips::StoreRecipes(options_.storeSounds, faults);
        for (const std::string& f : faults) std::fprintf(stderr, "eureka: --store-sounds: %s\n", f.c_str());
        std::printf("sounds: %zu stored in %s\n", stored, options_.storeSounds.c_str());
        return faults.empty() ? 0 : 1;
    }
    if (!options_.renderSounds.empty()) {
        eng::RegisterEngineClasses();
        game::RegisterGameClasses();
        return RenderSounds(options_.renderSounds);
    }
    std::string error;
    if (!SetUp(error)) {
        std::fprintf(stderr, "eureka: %s\n", error.c_str());
        return 2;
    }
    if (options_.verifyLevels || options_.randomPlays) {
        world_.reset();  // every level is played in a world of its own
        return options_.verifyLevels ? VerifyLevels(options_) : RandomPlays(options_);
    }
    return options_.headless ? RunHeadless() : RunWindow();
}

void Program::PackPicturesForTheDevice() {
    // The software renderer draws every picture from its own image: shared pages would only
    // take memory (4 MB each).
    eng::AtlasPages::SetEnabled(render_->device().name() != "software");
}

int Program::RunHeadless() {
    std::string error;
    auto device = eng::RenderDevice::CreateOffscreen(options_.width, options_.height, error);
    if (!device) {
        std::fprintf(stderr, "eureka: %s\n", error.c_str());
        return 2;
    }
    render_ = eng::RenderSystem::Install(*world_, std::move(device));
    PackPicturesForTheDevice();
    if (!OpenScene(error)) {
        std::fprintf(stderr, "eureka: %s\n", error.c_str());
        return 2;
    }
    while (!Done()) {
        eng::Input::NewFrame();
        if (script_) script_->Apply(ScriptFrame(), WorldToScreen);
        render_->SetDrawing(ScreenshotDue(frame_ + 1, HEADLESS_FRAME));  // nobody sees the others
        Frame(HEADLESS_FRAME);
        TakeScreenshots(Done());
    }
    return Finish();
}

int Program::RunWindow() {
    if (int failed = StartWindow()) return failed;
#ifdef __EMSCRIPTEN__
    // The browser calls the frames (one an animation frame) and Run returns at once: blocking
    // here would freeze the page. The program outlives main (see main.cpp).
    emscripten_set_main_loop_arg(
        [](void* self) {
            auto* program = static_cast<Program*>(self);
            if (program->WindowFrame()) return;
            emscripten_cancel_main_loop();
            // The page learns the exit code (Module.onExit); the store was closed before.
            emscripten_force_exit(program->EndWindow());
        },
        this, 0, false);
    return 0;
#else
    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    for (;;) {
        uint64_t start = SDL_GetPerformanceCounter();
        if (!WindowFrame()) break;
        // Keep to the target frame rate when the display does not pace us.
        double budget = 1.0 / std::max(1, eng::Time::targetFrameRate());
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) * tick;
        if (spent < budget) SDL_Delay(static_cast<uint32_t>((budget - spent) * 1000.0));
    }
    return EndWindow();
#endif
}

int Program::StartWindow() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "eureka: cannot start the video system: %s\n", SDL_GetError());
        return 2;
    }
    window_ = SDL_CreateWindow("Eureka", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        std::fprintf(stderr, "eureka: cannot open a window: %s\n", SDL_GetError());
        return 2;
    }
    std::string error;
    auto device = eng::RenderDevice::CreateForWindow(window_, options_.softwareRenderer, error);
    if (!device) {
        std::fprintf(stderr, "eureka: %s\n", error.c_str());
        return 2;
    }
    render_ = eng::RenderSystem::Install(*world_, std::move(device));  // sets Input's screen size
    PackPicturesForTheDevice();
    eng::DeviceServices& services = eng::Device::Get();
    if (auto* system = dynamic_cast<eng::DesktopSystemInfo*>(services.system.get())) system->SetWindow(window_);
    // Links reach the system browser only when someone sits at the window, not in scripted runs.
    bool interactive =
        options_.frames < 0 && options_.seconds < 0 && options_.screenshots.empty() && options_.script.empty();
    if (auto* links = dynamic_cast<eng::DesktopLinkOpener*>(services.links.get())) links->SetOpening(interactive);
    if (!OpenScene(error)) {
        std::fprintf(stderr, "eureka: %s\n", error.c_str());
        return 2;
    }
    SDL_StartTextInput();
    browser_.emplace(options_.record);
    lifecycle_.emplace(*world_, render_);
    lastFrame_ = SDL_GetPerformanceCounter();
    return 0;
}

bool Program::WindowFrame() {
    if (quit_ || Done()) return false;
    eng::Input::NewFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            render_->device().UpdateLayout();
        if (e.type == SDL_WINDOWEVENT) render_->Redraw();  // exposed, resized, shown: draw it whole
        if (lifecycle_->Handle(e)) continue;               // background, foreground, focus, low memory, quit
        if (e.type == SDL_WINDOWEVENT) continue;
        render_->device().MapEventToGameArea(e);  // pointer positions inside the letterbox
        eng::Input::HandleEvent(e);
    }
    if (lifecycle_->quitRequested()) quit_ = true;
    if (quit_) return false;
    browser_->BeforeFrame();
    if (script_) script_->Apply(ScriptFrame(), WorldToScreen);
    uint64_t now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - lastFrame_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastFrame_ = now;
    // Screenshots must repeat, so runs that take them step time like headless ones.
    if (!options_.screenshots.empty()) dt = HEADLESS_FRAME;
    std::optional<double> step = lifecycle_->FrameDelta(dt);
    if (!step) {
#ifndef __EMSCRIPTEN__
        SDL_WaitEventTimeout(nullptr, 100);  // hidden: nothing moves, so wake only for news
#endif
        return true;
    }
    if (ScreenshotDue(frame_ + 1, *step)) render_->Redraw();  // the buffer is undefined after presenting
    Frame(*step);
    browser_->AfterFrame();
    TakeScreenshots(Done());  // before presenting: afterwards the back buffer is undefined
    // A phone may have taken the surface away; an unchanged frame was not drawn, and the one on
    // show stays.
    if (!lifecycle_->inBackground() && render_->drewLastFrame()) render_->Present();
    return true;
}

int Program::EndWindow() {
    std::string error;
    if (!browser_->Finish(error)) {
        std::fprintf(stderr, "eureka: %s\n", error.c_str());
        Finish();
        return 1;
    }
    return Finish();
}

}  // namespace app
