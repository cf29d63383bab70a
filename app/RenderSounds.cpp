/*
 * Exports a sound set as WAV files and draws an overview picture of it. RenderSounds loads the
 * set's prefab, writes each clip through WriteWav, then builds a small scene in the same world,
 * with a label and a Waveform sprite per clip in a grid, runs one frame and saves a screenshot. A
 * file that cannot be written is remembered in ok and the work goes on, while a missing set or
 * render device ends the run at once.
 */
#include "app/RenderSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/sound/SoundSet.h"

namespace app {
namespace {

constexpr const char* SET_PREFAB = "prefabs/sound/SoundSet";
constexpr int COLUMNS = 2;
constexpr int WAVE_W = 560, WAVE_H = 70;   // pixels of one waveform
// A waveform starts 30 pixels into its cell, both across and down, so it ends at 590 of 620 and
// 100 of 110, which keeps neighbours apart.
constexpr int CELL_W = 620, CELL_H = 110;  // pixels of one cell: name above, waveform below
constexpr float PPU = 100;                 // the sheet is drawn at 100 pixels a unit

// WAV numbers are little-endian, so the low byte goes first whatever the machine's own order:
// 0x1234 is written as 34 12.
void Put16(std::ofstream& out, uint16_t v) {
    out.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8));
}
void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

bool WriteWav(const eng::AudioClip& clip, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    uint32_t bytes = static_cast<uint32_t>(clip.samples().size() * 2);
    uint16_t channels = static_cast<uint16_t>(clip.channels());
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36. One second of mono at 44.1 kHz has 88200 data bytes, so 88236
    // is written.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, eng::AudioClip::RATE);
    // Bytes per second, then bytes per frame across all channels; both must agree with the 16 bits
    // per sample written after them.
    Put32(out, eng::AudioClip::RATE * 2u * channels);
    Put16(out, static_cast<uint16_t>(2 * channels));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    for (int16_t s : clip.samples()) Put16(out, static_cast<uint16_t>(s));
    return static_cast<bool>(out);
}

// The clip's waveform: for each pixel column the lowest and highest sample under it, filled.
std::shared_ptr<eng::Image> Waveform(const eng::AudioClip& clip) {
    auto image = std::make_shared<eng::Image>(WAVE_W, WAVE_H);
    const uint32_t back = 0xFFF4F1EA, axis = 0xFFC9C2B4, wave = 0xFF2F6DB5;
    for (int y = 0; y < WAVE_H; ++y)
        for (int x = 0; x < WAVE_W; ++x) image->SetPixel(x, y, y == WAVE_H / 2 ? axis : back);
    const auto& s = clip.samples();
    size_t frames = clip.frames();
    int channels = clip.channels();
    for (int x = 0; x < WAVE_W && frames > 0; ++x) {
        // Multiplying before dividing spreads the frames evenly: with 1120 frames, column 3 covers
        // 6 and 7. A clip with fewer frames than columns still gets one frame per column, so
        // frames repeat across neighbours.
        size_t from = frames * static_cast<size_t>(x) / WAVE_W,
               to = std::max(from + 1, frames * static_cast<size_t>(x + 1) / WAVE_W);
        // Starting from zero ties each bar to the axis, even where all samples under the column
        // have one sign.
        int lo = 0, hi = 0;
        for (size_t i = from; i < to && i < frames; ++i) {
            // Samples of the channels alternate, so this reads the first channel only.
            int v = s[i * static_cast<size_t>(channels)];
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // Rows count downwards, so the highest sample gives the smallest row. 32767 lands on row
        // 1, 0 on row 35 and -32768 on row 69, the last one.
        auto row = [](int v) { return std::clamp(WAVE_H / 2 - v * (WAVE_H / 2 - 1) / 32767, 0, WAVE_H - 1); };
        for (int y = row(hi); y <= row(lo); ++y) image->SetPixel(x, y, wave);
    }
    image->Touch();
    return image;
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", s);
    return text;
}

}  // namespace

int RenderSounds(const std::string& dir) {
    std::error_code ec;
    // Passing ec keeps a failure from throwing; it shows up later, when a file in the folder
    // cannot be opened.
    std::filesystem::create_directories(dir, ec);
    eng::World world;
    std::string error;
    auto prefab = eng::Template::Load(SET_PREFAB, error);
    eng::GameObject* holder = prefab ? prefab->Instantiate() : nullptr;
    game::SoundSet* set = holder ? holder->GetComponent<game::SoundSet>() : nullptr;
    if (!set) {
        std::fprintf(stderr, "eureka: --render-sounds: no sound set in %s: %s\n", SET_PREFAB, error.c_str());
        return 1;
    }
    std::vector<game::Clip> clips = set->AllClips();
    bool ok = true;
    for (const game::Clip& c : clips) {
        std::string path = dir + "/" + c.name() + ".wav";
        // A clip name may contain slashes, in which case the folders it implies have to exist
        // before the file is opened.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        if (!WriteWav(*c, path)) {
            std::fprintf(stderr, "eureka: --render-sounds: cannot write %s\n", path.c_str());
            ok = false;
            continue;
        }
        std::printf("%s  %s\n", path.c_str(), Seconds(c->length()).c_str());
    }

    // The sheet: a camera that sees the whole grid at 100 pixels a unit.
    int rows = static_cast<int>((clips.size() + COLUMNS - 1) / COLUMNS);
    // Rows round up, so 5 clips need 3 rows and a sheet of 1240 x 330. An empty set still gets one
    // row, as a picture cannot have zero height.
    int width = COLUMNS * CELL_W, height = std::max(1, rows) * CELL_H;
    auto device = eng::RenderDevice::CreateOffscreen(width, height, error);
    if (!device) {
        std::fprintf(stderr, "eureka: --render-sounds: %s\n", error.c_str());
        return 1;
    }
    eng::Input::SetScreenSize(width, height);
    auto* render = eng::RenderSystem::Install(world, std::move(device));
    eng::GameObject* cam = world.CreateObject("Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<eng::Camera>();
    camera->orthographicSize = height / PPU / 2;
    camera->backgroundColor = {1, 1, 1, 1};
    // Puts the world's origin at the sheet's top left corner, so rows run towards negative y.
    cam->transform()->SetLocalPosition({width / PPU / 2, -height / PPU / 2, -10});
    for (size_t i = 0; i < clips.size(); ++i) {
        float left = static_cast<float>(i % COLUMNS) * CELL_W / PPU + 0.3f;
        // The division is done in whole numbers before the cast, giving the row: clip 3 is in
        // column 1, row 1, so left is 6.5 and top is -1.1.
        float top = -static_cast<float>(i / COLUMNS) * CELL_H / PPU;
        eng::GameObject* label = world.CreateObject(clips[i].name());
        label->transform()->SetLocalPosition({left, top - 0.2f, 0});
        auto* text = label->AddComponent<eng::TextRenderer>();
        text->text = clips[i].name() + "   " + Seconds(clips[i]->length());
        text->fontSize = 22;
        text->alignment = eng::TextAlign::Left;
        text->anchor = {0, 0.5f};
        eng::GameObject* wave = world.CreateObject(clips[i].name() + " wave");
        wave->transform()->SetLocalPosition({left + WAVE_W / PPU / 2, top - 0.3f - WAVE_H / PPU / 2, 0});
        // The sprite uses the same pixels per unit as the sheet, so each waveform column falls on
        // one pixel column.
        wave->AddComponent<eng::SpriteRenderer>()->SetSprite(std::make_shared<eng::Sprite>(Waveform(*clips[i]), PPU));
    }
    // All labels and waves must be in place by now, since this is the only frame run before the
    // screenshot.
    world.Frame(1.0 / 60.0);
    std::string sheet = dir + "/sounds.png";
    if (!render->Screenshot(sheet)) ok = false;
    std::printf("%s\nsounds: %zu clips\n", sheet.c_str(), clips.size());
    return ok ? 0 : 1;
}

}  // namespace app
