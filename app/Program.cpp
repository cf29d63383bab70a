#include "app/Program.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"

namespace app {
namespace {
constexpr double HEADLESS_FRAME = 1.0 / 60.0;

// Logs sit beside the preferences file, so one folder holds what a run left behind.
std::string PreferenceFolder(const Options& o) {
    std::string path = o.prefs.empty() ? eng::Prefs::DefaultPath() : o.prefs;
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}
}  // namespace

Program::Program(Options options) : options_(std::move(options)) {}

Program::~Program() {
    world_.reset();
    if (eng::Prefs::IsOpen()) eng::Prefs::Close();
    if (renderer_) SDL_DestroyRenderer(renderer_);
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
    eng::log::OpenFiles(folder);
    eng::Prefs::Open(options_.prefs);  // falls back to a memory store, logged, when the file is unusable
    eng::Random::Seed(options_.seed ? *options_.seed : static_cast<uint64_t>(SDL_GetPerformanceCounter()));
    if (!options_.clock.empty()) eng::clock::Install(std::make_unique<eng::FixedClock>(*eng::DateTime::Parse(options_.clock)));
    eng::Time::Reset();
    eng::Input::Reset();
    eng::Input::SetScreenSize(options_.width, options_.height);
    world_ = std::make_unique<eng::World>();
    return true;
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
}

void Program::Finish() {
    world_.reset();  // every object is told of its end before the summary line
    std::printf("frames: %lld\n", static_cast<long long>(frame_));
    std::fflush(stdout);
}

int Program::Run() {
    if (options_.help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    std::string error;
    if (!SetUp(error)) {
        std::fprintf(stderr, "eureka: %s\n", error.c_str());
        return 2;
    }
    return options_.headless ? RunHeadless() : RunWindow();
}

int Program::RunHeadless() {
    while (!Done()) {
        eng::Input::NewFrame();
        if (script_) script_->Apply(frame_ + 1);
        Frame(HEADLESS_FRAME);
    }
    Finish();
    return 0;
}

int Program::RunWindow() {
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
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        std::fprintf(stderr, "eureka: cannot draw in the window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_StartTextInput();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    eng::Input::SetScreenSize(w, h);

    uint64_t last = SDL_GetPerformanceCounter();
    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    bool quit = false;
    while (!quit && !Done()) {
        eng::Input::NewFrame();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: quit = true; break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world_->SendApplicationFocus(true);
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world_->SendApplicationFocus(false);
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) world_->SendApplicationPause(true);
                    if (e.window.event == SDL_WINDOWEVENT_RESTORED) world_->SendApplicationPause(false);
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        SDL_GetRendererOutputSize(renderer_, &w, &h);
                        eng::Input::SetScreenSize(w, h);
                    }
                    break;
                case SDL_APP_WILLENTERBACKGROUND: world_->SendApplicationPause(true); break;
                case SDL_APP_DIDENTERFOREGROUND: world_->SendApplicationPause(false); break;
                default: eng::Input::HandleEvent(e); break;
            }
        }
        if (script_) script_->Apply(frame_ + 1);
        uint64_t now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) * tick;
        last = now;
        // Until the world draws itself, show the sky so a window is visibly alive.
        SDL_SetRenderDrawColor(renderer_, 0x7E, 0xC8, 0xF8, 0xFF);
        SDL_RenderClear(renderer_);
        Frame(dt);
        SDL_RenderPresent(renderer_);
        // Keep to the target frame rate when the display does not pace us.
        double budget = 1.0 / std::max(1, eng::Time::targetFrameRate());
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) * tick;
        if (spent < budget) SDL_Delay(static_cast<uint32_t>((budget - spent) * 1000.0));
    }
    Finish();
    return 0;
}

}  // namespace app
