#pragma once
// A sound described by a few numbers instead of samples, and the synthesiser that renders it.
// A recipe is a duration, a volume and a list of voices mixed together; each voice is a waveform
// (sine, square, triangle, saw, noise) at a frequency that may slide and wobble, shaped by an
// envelope and filtered. A voice may play a sequence of notes instead of one tone, which is how
// music is written. Rendering is deterministic: the same recipe gives the same samples on every
// run (noise comes from the recipe's own seed). docs/audio.md describes the file format.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/LoadError.h"

namespace eng {

class AudioClip;
class JsonValue;

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
    float attack = 0.005f;  ///< seconds from silence to full
    float decay = 0.0f;     ///< seconds from full down to the sustain level
    float sustain = 1.0f;   ///< level held after the decay, 0..1
    float release = 0.02f;  ///< seconds of fade at the end of the tone
    /// The level t seconds into a tone that lasts length seconds.
    float Level(double t, double length) const;
};

/// One step of a voice's melody: a frequency (0 for a rest) held for a number of steps.
struct Note {
    double frequency = 0;
    int steps = 1;
};

struct SoundVoice {
    Waveform wave = Waveform::Sine;
    double frequency = 440;    ///< Hz, at the start of each tone
    double slideTo = 0;        ///< Hz at the end of each tone; 0 keeps the frequency
    bool linearSlide = false;  ///< slide in Hz rather than in pitch
    float duty = 0.5f;         ///< square waves: the share of each period spent high
    float vibratoDepth = 0;    ///< semitones
    float vibratoRate = 0;     ///< Hz
    float volume = 1;
    double start = 0;      ///< seconds into the sound
    double duration = -1;  ///< seconds; < 0 lasts to the end of the sound
    float lowpass = 0;     ///< cut-off in Hz, 0 for none
    float highpass = 0;    ///< cut-off in Hz, 0 for none
    Envelope envelope;
    std::vector<Note> notes;  ///< a melody; empty plays one tone of `frequency`
    double step = 0.25;       ///< seconds per melody step
    bool repeat = false;      ///< start the melody again until the voice ends
};

struct SoundRecipe {
    double duration = 0.2;  ///< seconds
    float volume = 1;
    uint32_t seed = 1;
    std::vector<SoundVoice> voices;

    static constexpr double MAX_DURATION = 300;
    static constexpr size_t MAX_VOICES = 16;

    /// Reads a recipe; faults go to errors with file and pointer, and give no recipe.
    static std::optional<SoundRecipe> Read(const JsonValue& root, const std::string& file,
                                           std::vector<LoadError>& errors);
    /// Reads a recipe file (JSON with comments).
    static std::optional<SoundRecipe> ReadFile(const std::string& path, std::vector<LoadError>& errors);
    /// Reads a recipe from a file's text; `shown` names the file in errors.
    static std::optional<SoundRecipe> FromText(std::string text, const std::string& shown,
                                               std::vector<LoadError>& errors);
    /// "A4", "C#5", "Eb3" as a frequency in Hz (equal temperament, A4 = 440); nullopt when not a note.
    static std::optional<double> NoteFrequency(const std::string& note);
};

class Synth {
public:
    /// Changes whenever a recipe would render other samples, so stored renders are made again.
    static constexpr uint32_t VERSION = 2;
    /// The recipe's samples as a mono clip.
    static std::shared_ptr<AudioClip> Render(const SoundRecipe& recipe, std::string name);
};

}  // namespace eng
