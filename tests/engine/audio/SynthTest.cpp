/*
 * Checks the path from recipe text to samples: JSON is parsed, SoundRecipe reads it and reports
 * faults with their place, and Synth renders a clip. The helpers Read and Render run that path for
 * most tests, while others go through AudioClips by name or load sound files directly. The last
 * test compares renders with reference samples kept in the source tree. Recipes are written inline
 * where a test depends on exact numbers, so changing one usually means changing the expected
 * values below it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/Files.h"
#include "engine/data/JsonDocument.h"
#include "engine/data/LoadJob.h"

using namespace eng;

namespace {

std::optional<SoundRecipe> Read(const std::string& text, std::vector<LoadError>& errors) {
    std::string parseError;
    auto doc = JsonDocument::Parse(text, parseError);
    // EXPECT rather than ASSERT, since ASSERT returns without a value and will not compile in a
    // function that returns one. Text that is not JSON fails the test here, while recipe faults
    // only go into errors for the caller to judge.
    EXPECT_TRUE(doc) << parseError;
    return doc ? SoundRecipe::Read(doc->root(), "test.json", errors) : std::nullopt;
}

// Gives null after a failed read, so callers check the clip before using it.
std::shared_ptr<AudioClip> Render(const std::string& text) {
    std::vector<LoadError> errors;
    auto recipe = Read(text, errors);
    EXPECT_TRUE(recipe) << JoinErrors(errors);
    return recipe ? Synth::Render(*recipe, "test") : nullptr;
}

// Mixes noise, a filter, vibrato, a repeating tune and a slide, so that state left over from one
// render would be likely to show in the next.
const char* const NOISY = R"({ "duration": 0.3, "seed": 5, "voices": [
    { "wave": "noise", "frequency": 3000, "lowpass": 4000, "vibrato": { "depth": 1, "rate": 5 } },
    { "wave": "square", "notes": "C5 - E5:2", "step": 0.05, "repeat": true, "slideTo": 500, "frequency": 440 } ] })";

}  // namespace

TEST(Synth, SameRecipeRendersTheSameSamples) {
    auto a = Render(NOISY), b = Render(NOISY);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Hash(), b->Hash());
    EXPECT_EQ(a->samples(), b->samples());
    // The seed is what the noise depends on: another seed, other samples.
    std::string reseeded = NOISY;
    // The 9 is the length of the text being replaced. If NOISY is edited so that the text is no
    // longer found, replace throws.
    reseeded.replace(reseeded.find("\"seed\": 5"), 9, "\"seed\": 6");
    EXPECT_NE(Render(reseeded)->Hash(), a->Hash());
}

TEST(Synth, LengthLevelAndSilenceFollowTheRecipe) {
    auto clip = Render(R"({ "duration": 0.5, "volume": 0.5, "voices": [
        { "wave": "square", "frequency": 100, "start": 0.1, "duration": 0.2,
          "envelope": { "attack": 0, "decay": 0, "sustain": 1, "release": 0 } } ] })");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frames(), static_cast<size_t>(0.5 * AudioClip::RATE));
    int16_t peak = 0, before = 0, after = 0;
    for (size_t i = 0; i < clip->frames(); ++i) {
        int16_t s = static_cast<int16_t>(std::abs(clip->samples()[i]));
        // The voice sounds from 0.1 s to 0.3 s, so the clip is split at those frames and the parts
        // on either side must be exactly silent. The limits are whole-number arithmetic on RATE,
        // which avoids rounding at the edges.
        if (i < AudioClip::RATE / 10)
            before = std::max(before, s);
        else if (i >= AudioClip::RATE * 3 / 10)
            after = std::max(after, s);
        else
            peak = std::max(peak, s);
    }
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 0);
    EXPECT_NEAR(peak, 16384, 2);  // a full square wave at half volume
}

// Two equal square waves in phase add up to twice full scale. Clipping gives 32767, whereas
// letting 65534 wrap into 16 bits would give -2, so the maximum tells the two apart.
TEST(Synth, VoicesThatAddUpPastFullVolumeAreClipped) {
    auto clip = Render(R"({ "duration": 0.05, "voices": [
        { "wave": "square", "frequency": 50, "envelope": { "attack": 0, "release": 0 } },
        { "wave": "square", "frequency": 50, "envelope": { "attack": 0, "release": 0 } } ] })");
    ASSERT_TRUE(clip);
    EXPECT_EQ(*std::max_element(clip->samples().begin(), clip->samples().end()), 32767);
}

TEST(Synth, NoteNames) {
    // Pitches are equal-tempered from A4 = 440: C4 lies nine semitones below, 440 x 2^(-9/12) =
    // 261.6256. The refused names have a letter outside A to G, no octave, two octave digits or a
    // lower-case letter.
    struct Case {
        const char* note;
        double hz;  // 0: not a note
    } cases[] = {{"A4", 440}, {"A5", 880}, {"C4", 261.6256}, {"C#5", 554.3653}, {"Eb3", 155.5635}, {"B0", 30.8677},
                 {"H4", 0},   {"A", 0},    {"A44", 0},       {"a4", 0},         {"A#", 0},         {"", 0}};
    for (const Case& c : cases) {
        auto f = SoundRecipe::NoteFrequency(c.note);
        if (c.hz == 0) {
            EXPECT_FALSE(f) << c.note;
        } else {
            ASSERT_TRUE(f) << c.note;
            EXPECT_NEAR(*f, c.hz, 0.001) << c.note;
        }
    }
}

// Each text is valid JSON, because Read fails the test on a parse error. Only the first error is
// compared, word for word, so rewording a message or adding a voice key means updating this table.
TEST(Synth, RecipeFaultsNameTheirPlace) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({ "duration": 1 })", "test.json: a sound needs \"voices\""},
        {R"({ "voices": [] })", "test.json: /voices: expected a list of 1 to 16 voices"},
        {R"({ "voices": [ { "wave": "sine", "frequncy": 3 } ] })",
         "test.json: /voices/0/frequncy: unknown key (expected one of duration, duty, envelope, frequency, highpass, "
         "lowpass, notes, repeat, slide, slideTo, start, step, vibrato, volume, wave)"},
        {R"({ "voices": [ { "wave": "organ" } ] })",
         "test.json: /voices/0/wave: expected sine, square, triangle, saw or noise, got \"organ\""},
        {R"({ "duration": 0, "voices": [ { } ] })", "test.json: /duration: expected a number from 0.001 to 300, got 0"},
        {R"({ "voices": [ { "volume": 1.5 } ] })",
         "test.json: /voices/0/volume: expected a number from 0 to 1, got 1.5"},
        {R"({ "voices": [ { "frequency": "Q9" } ] })",
         "test.json: /voices/0/frequency: expected a note such as \"A4\" or \"C#5\", got \"Q9\""},
        {R"({ "voices": [ { "notes": "C4 X4" } ] })",
         "test.json: /voices/0/notes: \"X4\" is not a note (such as A4, C#5, Eb3) or a rest (-)"},
        {R"({ "voices": [ { "notes": "C4:0" } ] })",
         "test.json: /voices/0/notes: \"0\" is not a number of steps (1 or more)"},
        {R"({ "voices": [ { "envelope": { "sustain": -1 } } ] })",
         "test.json: /voices/0/envelope/sustain: expected a number from 0 to 1, got -1"},
        {R"([1, 2])", "test.json: expected an object"},
    };
    for (const Case& c : cases) {
        std::vector<LoadError> errors;
        EXPECT_FALSE(Read(c.text, errors)) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_EQ(errors[0].Text(), c.error) << c.text;
    }
}

TEST(Synth, EveryContentSoundLoads) {
    auto names = AudioClips::Names();
    // Without this an empty or unfound content folder would pass, as the loop would have nothing
    // to check.
    EXPECT_FALSE(names.empty());
    for (const std::string& name : names) {
        std::string error;
        // Clips stay held between names, so the content sounds also have to fit the shared budget
        // of seconds together.
        auto clip = AudioClips::Get(name, error);
        EXPECT_TRUE(clip) << error;
        if (clip) {
            EXPECT_GT(clip->frames(), 0u) << name;
        }
    }
}

TEST(AudioClips, NamesStayInsideTheSoundsFolder) {
    // Parent steps, an absolute path and a backslash must all end as an unknown sound, not as an
    // attempt to open a file elsewhere.
    for (const char* name : {"../scenes/showcase", "/etc/passwd", "..", "a\\b", ""}) {
        std::string error;
        EXPECT_FALSE(AudioClips::Get(name, error)) << name;
        EXPECT_NE(error.find("no sound"), std::string::npos) << name;
    }
}

namespace {
// A WAV file in memory: 8-bit unsigned PCM.
std::string Wav(int channels, int rate, const std::vector<uint8_t>& samples) {
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::string data(samples.begin(), samples.end());
    // The 36 counts what follows the size field apart from the samples: 4 bytes for WAVE, 24 for
    // the fmt chunk and 8 for the data header. With one byte a sample, a frame takes as many bytes
    // as there are channels.
    return "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVE" + "fmt " + u32(16) + u16(1) +
           u16(static_cast<uint16_t>(channels)) + u32(static_cast<uint32_t>(rate)) +
           u32(static_cast<uint32_t>(rate * channels)) + u16(static_cast<uint16_t>(channels)) + u16(8) + "data" +
           u32(static_cast<uint32_t>(data.size())) + data;
}
}  // namespace

TEST(AudioClip, FilesAreConvertedToTheClipFormat) {
    std::string folder = ::testing::TempDir() + "/eureka-audio-files";
    std::filesystem::create_directories(folder);
    // One second of stereo at 22050 Hz; 128 is the silent midpoint of unsigned 8-bit samples.
    std::vector<uint8_t> samples(22050 * 2, 128);
    samples[0] = 255;  // left channel, first frame: full positive
    std::string stereo = folder + "/stereo.wav", broken = folder + "/broken.wav", notOgg = folder + "/not.ogg";
    std::ofstream(stereo, std::ios::binary) << Wav(2, 22050, samples);
    // Both bad files begin with the right signature, so the readers must look further than the
    // first four bytes to refuse them.
    std::ofstream(broken, std::ios::binary) << "RIFF????WAVEjunk";
    std::ofstream(notOgg, std::ios::binary) << "OggS but not really";

    std::string error;
    auto clip = AudioClip::FromWav("stereo", stereo, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_NEAR(clip->length(), 1.0, 0.01);  // 22.05 kHz became 44.1 kHz, still one second
    // A loose bound, because resampling may spread a peak that is a single frame long.
    EXPECT_GT(clip->samples()[0], 20000);

    EXPECT_FALSE(AudioClip::FromWav("broken", broken, error));
    EXPECT_NE(error.find("not a readable WAV file"), std::string::npos) << error;
    EXPECT_FALSE(AudioClip::FromOgg("not", notOgg, error));
    EXPECT_EQ(error, "not an Ogg Vorbis file");
    EXPECT_FALSE(AudioClip::FromOgg("missing", folder + "/missing.ogg", error));
    EXPECT_EQ(error, "cannot read the file: no such file");
}

// The synthesiser's shortcuts (a sine table, stepped slides and vibrato) keep what it rendered when
// it called pow and sin on every sample: within one 16-bit step, sample for sample.
TEST(Synth, RendersWithinOneStepOfTheExactRender) {
    std::string dir = std::string(EUREKA_SOURCE_DIR) + "/tests/engine/audio/synth-reference/";
    std::string text;
    ASSERT_TRUE(ReadFile(dir + "recipes.json", text));
    std::vector<LoadError> errors;
    auto doc = LoadJob::Parse(std::move(text), "recipes.json", errors);
    ASSERT_TRUE(doc) << JoinErrors(errors);
    // Each key names both a recipe and its .pcm file, so a new recipe needs a reference file of
    // the same name.
    for (const JsonMember& m : Members(doc->root())) {
        std::string name(m.key);
        auto recipe = SoundRecipe::Read(m.value, name, errors);
        ASSERT_TRUE(recipe) << JoinErrors(errors);
        std::string bytes;
        ASSERT_TRUE(ReadFile(dir + name + ".pcm", bytes)) << name;
        auto clip = Synth::Render(*recipe, name);
        // Two bytes a sample; stopping here on a mismatch keeps the loop below from reading past
        // the reference.
        ASSERT_EQ(clip->samples().size() * 2, bytes.size()) << name;
        int worst = 0;
        size_t differing = 0;
        for (size_t i = 0; i < clip->samples().size(); ++i) {
            // Joins low byte first. The casts to uint8_t stop sign extension: FF 7F gives 32767,
            // but a signed low byte of -1 would set every bit and give -1.
            auto exact =
                static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) | static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
            int d = std::abs(clip->samples()[i] - exact);
            worst = std::max(worst, d);
            // Counted only for the failure message; any number of samples may differ as long as
            // none is off by more than one.
            differing += d != 0;
        }
        EXPECT_LE(worst, 1) << name << ": " << differing << " samples differ";
    }
}
