/*
 * Turns a JSON description of a sound into 16-bit mono samples, in two separate stages. Reading
 * goes from file to text to JSON to a SoundRecipe, with RecipeReader checking ranges and
 * collecting faults; a single fault means no recipe is returned. Rendering then trusts those
 * ranges: Synth::Render adds the voices one after another into a buffer of doubles and clips and
 * rounds once at the end. Within a voice, each sample passes from oscillator through the low and
 * high filters to volume and envelope. Noise comes from seeded generators, so the same recipe
 * renders the same noise each time.
 */
#include "engine/audio/SoundRecipe.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/core/Files.h"
#include "engine/data/JsonDocument.h"
#include "engine/data/LoadJob.h"
#include "engine/data/Resources.h"

namespace eng {

// Gives the loudness factor at t seconds into a tone of the given length, and 0 outside it. With
// attack 0.1, decay 0.1 and sustain 0.5, t = 0.15 is halfway through the decay and gives 0.75.
float Envelope::Level(double t, double length) const {
    if (t < 0 || t >= length) return 0;
    double level = 1;
    if (attack > 0 && t < attack) {
        level = t / attack;
    } else if (decay > 0 && t < attack + decay) {
        level = 1 - (1 - sustain) * (t - attack) / decay;
    } else {
        level = sustain;
    }
    double left = length - t;
    // The release scales whatever level was reached, even in mid-attack, so a short tone still
    // fades to its end. With length 1, release 0.2 and sustain 0.5, t = 0.9 gives 0.25.
    if (release > 0 && left < release) level *= left / release;
    return static_cast<float>(level);
}

// Accepts a capital letter, an optional # or b, and one octave digit from 0 to 8; anything else
// gives nullopt.
std::optional<double> SoundRecipe::NoteFrequency(const std::string& note) {
    static const int SEMITONE[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2) return std::nullopt;
    char letter = note[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = SEMITONE[letter - 'A'];
    size_t i = 1;
    if (note[i] == '#')
        semitone += 1, ++i;
    else if (note[i] == 'b')
        semitone -= 1, ++i;
    // The length test must come first: for "A#" it fails before note[i] is read past the last
    // character.
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return std::nullopt;
    int octave = note[i] - '0';
    // Octaves change at C while the tuning note is A4, nine semitones above C4. A4 gives 0 and 440
    // Hz, C4 gives -9 and about 261.6 Hz, and Cb4 gives -10, the same pitch as B3.
    int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

namespace {

// Reads one recipe; every fault is added with its pointer and reading goes on, so one pass names
// every mistake in a file.
class RecipeReader {
public:
    // Both arguments are kept as references, so they must outlive the reader.
    RecipeReader(const std::string& file, std::vector<LoadError>& errors) : file_(file), errors_(errors) {}

    bool Fault(const std::string& pointer, const std::string& reason) {
        errors_.push_back({file_, pointer, reason});
        return false;
    }

    // Calls each key's reader; unknown keys are faults (a typo would otherwise go unnoticed).
    void Object(const JsonValue& v, const std::string& at,
                const std::map<std::string, std::function<void(const JsonValue&, const std::string&)>>& keys) {
        if (!v.is_object()) {
            Fault(at, "expected an object");
            return;
        }
        for (const JsonMember& m : Members(v)) {
            std::string key(m.key);
            auto it = keys.find(key);
            if (it == keys.end()) {
                std::string known;
                for (auto& k : keys) known += (known.empty() ? "" : ", ") + k.first;
                Fault(at + "/" + key, "unknown key (expected one of " + known + ")");
                continue;
            }
            it->second(m.value, at + "/" + key);
        }
    }

    // On a fault, out keeps the value it had, which for a fresh recipe is its default. The cast
    // comes after the range check, so an out-of-range value is never converted to a narrower type.
    template <class T>
    void Number(const JsonValue& v, const std::string& at, T& out, double min, double max) {
        if (!v.is_number()) {
            Fault(at, "expected a number, got " + v.Dump());
            return;
        }
        double d = v.AsDouble();
        // Written as a negated test so that a NaN, which fails every comparison, is refused too.
        if (!(d >= min && d <= max)) {
            Fault(at, "expected a number from " + Text(min) + " to " + Text(max) + ", got " + v.Dump());
            return;
        }
        out = static_cast<T>(d);
    }

    // A frequency in Hz or a note name.
    void Frequency(const JsonValue& v, const std::string& at, double& out) {
        if (v.is_string()) {
            auto f = SoundRecipe::NoteFrequency(v.AsStdString());
            if (!f) {
                Fault(at, "expected a note such as \"A4\" or \"C#5\", got " + v.Dump());
                return;
            }
            out = *f;
            return;
        }
        Number(v, at, out, 1.0, 20000.0);
    }

    void Wave(const JsonValue& v, const std::string& at, Waveform& out) {
        static const std::pair<const char*, Waveform> WAVES[] = {{"sine", Waveform::Sine},
                                                                 {"square", Waveform::Square},
                                                                 {"triangle", Waveform::Triangle},
                                                                 {"saw", Waveform::Saw},
                                                                 {"noise", Waveform::Noise}};
        for (auto& [name, wave] : WAVES)
            if (v.AsString() == name) {
                out = wave;
                return;
            }
        Fault(at, "expected sine, square, triangle, saw or noise, got " + v.Dump());
    }

    // "C5 E5:2 - G5": notes separated by blanks, ":N" holds for N steps, "-" rests.
    void Notes(const JsonValue& v, const std::string& at, std::vector<Note>& out) {
        if (!v.is_string()) {
            Fault(at, "expected a text of notes such as \"C5 E5:2 - G5\"");
            return;
        }
        std::string text = v.AsStdString();
        size_t pos = 0;
        while (pos < text.size()) {
            size_t end = text.find(' ', pos);
            if (end == std::string::npos) end = text.size();
            std::string token = text.substr(pos, end - pos);
            pos = end + 1;
            if (token.empty()) continue;
            Note note;
            if (size_t colon = token.find(':'); colon != std::string::npos) {
                std::string count = token.substr(colon + 1);
                token = token.substr(0, colon);
                note.steps = 0;
                // Builds the count digit by digit: "12" goes 1, then 12. A character that is no
                // digit gives -1, and so does a digit after the count has reached 1000, so 9999 is
                // the largest accepted. An empty count stays 0 and is refused below as well.
                for (char c : count)
                    note.steps = c >= '0' && c <= '9' && note.steps < 1000 ? note.steps * 10 + (c - '0') : -1;
                if (note.steps <= 0) {
                    Fault(at, "\"" + count + "\" is not a number of steps (1 or more)");
                    return;
                }
            }
            // A rest leaves the note's frequency at its default; RenderVoice sounds just the notes
            // whose frequency is above 0 but lets time pass for the others.
            if (token != "-") {
                auto f = SoundRecipe::NoteFrequency(token);
                if (!f) {
                    Fault(at, "\"" + token + "\" is not a note (such as A4, C#5, Eb3) or a rest (-)");
                    return;
                }
                note.frequency = *f;
            }
            out.push_back(note);
        }
        if (out.empty()) Fault(at, "expected at least one note");
    }

    // Keys left out keep the defaults of SoundVoice. The readers capture the local voice by
    // reference, which works because Object calls them before it returns. A voice with faults is
    // returned too; Read later drops the whole recipe.
    SoundVoice Voice(const JsonValue& v, const std::string& at) {
        SoundVoice voice;
        Object(v, at,
               {{"wave", [&](auto& x, auto& p) { Wave(x, p, voice.wave); }},
                {"frequency", [&](auto& x, auto& p) { Frequency(x, p, voice.frequency); }},
                {"slideTo", [&](auto& x, auto& p) { Frequency(x, p, voice.slideTo); }},
                {"slide",
                 [&](auto& x, auto& p) {
                     if (x.AsString() == "linear")
                         voice.linearSlide = true;
                     else if (x.AsString() != "pitch")
                         Fault(p, "expected \"pitch\" or \"linear\", got " + x.Dump());
                 }},
                {"duty", [&](auto& x, auto& p) { Number(x, p, voice.duty, 0.05, 0.95); }},
                {"vibrato",
                 [&](auto& x, auto& p) {
                     Object(x, p,
                            {{"depth", [&](auto& y, auto& q) { Number(y, q, voice.vibratoDepth, 0.0, 12.0); }},
                             {"rate", [&](auto& y, auto& q) { Number(y, q, voice.vibratoRate, 0.0, 100.0); }}});
                 }},
                {"volume", [&](auto& x, auto& p) { Number(x, p, voice.volume, 0.0, 1.0); }},
                {"start", [&](auto& x, auto& p) { Number(x, p, voice.start, 0.0, SoundRecipe::MAX_DURATION); }},
                {"duration", [&](auto& x, auto& p) { Number(x, p, voice.duration, 0.001, SoundRecipe::MAX_DURATION); }},
                {"lowpass", [&](auto& x, auto& p) { Number(x, p, voice.lowpass, 1.0, 20000.0); }},
                {"highpass", [&](auto& x, auto& p) { Number(x, p, voice.highpass, 1.0, 20000.0); }},
                {"envelope",
                 [&](auto& x, auto& p) {
                     Envelope& e = voice.envelope;
                     Object(x, p,
                            {{"attack", [&](auto& y, auto& q) { Number(y, q, e.attack, 0.0, 60.0); }},
                             {"decay", [&](auto& y, auto& q) { Number(y, q, e.decay, 0.0, 60.0); }},
                             {"sustain", [&](auto& y, auto& q) { Number(y, q, e.sustain, 0.0, 1.0); }},
                             {"release", [&](auto& y, auto& q) { Number(y, q, e.release, 0.0, 60.0); }}});
                 }},
                {"notes", [&](auto& x, auto& p) { Notes(x, p, voice.notes); }},
                {"step", [&](auto& x, auto& p) { Number(x, p, voice.step, 0.01, 10.0); }},
                {"repeat", [&](auto& x, auto& p) {
                     if (!x.is_boolean()) Fault(p, "expected true or false");
                     voice.repeat = x.AsBool();
                 }}});
        return voice;
    }

    // %g leaves out trailing zeros, so a limit of 20000.0 reads "20000" in a message.
    static std::string Text(double d) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", d);
        return buffer;
    }

private:
    const std::string& file_;
    std::vector<LoadError>& errors_;
};

}  // namespace

std::optional<SoundRecipe> SoundRecipe::Read(const JsonValue& root, const std::string& file,
                                             std::vector<LoadError>& errors) {
    // The list may already hold faults from other files, so success is judged by whether it grew
    // during this call.
    size_t before = errors.size();
    RecipeReader r(file, errors);
    SoundRecipe recipe;
    bool sawVoices = false;
    r.Object(root, "",
             {{"duration", [&](auto& x, auto& p) { r.Number(x, p, recipe.duration, 0.001, MAX_DURATION); }},
              {"volume", [&](auto& x, auto& p) { r.Number(x, p, recipe.volume, 0.0, 1.0); }},
              {"seed", [&](auto& x, auto& p) { r.Number(x, p, recipe.seed, 0.0, 4294967295.0); }},
              {"voices",
               [&](auto& x, auto& p) {
                   sawVoices = true;
                   if (!x.is_array() || x.size() == 0 || x.size() > MAX_VOICES) {
                       r.Fault(p, "expected a list of 1 to " + std::to_string(MAX_VOICES) + " voices");
                       return;
                   }
                   for (size_t i = 0; i < x.size(); ++i)
                       recipe.voices.push_back(r.Voice(x[i], p + "/" + std::to_string(i)));
               }},
              {"comment", [](auto&, auto&) {}}});
    // Missing voices are reported here, bad ones by their own reader. A root that is no object has
    // already been reported and gets no second fault.
    if (root.is_object() && !sawVoices) r.Fault("", "a sound needs \"voices\"");
    if (errors.size() != before) return std::nullopt;
    return recipe;
}

std::optional<SoundRecipe> SoundRecipe::ReadFile(const std::string& path, std::vector<LoadError>& errors) {
    std::string text;
    std::string shown = Resources::DisplayName(path);
    // The eng:: prefix is needed: inside this class a plain ReadFile would find the member
    // function instead.
    if (std::string why; !eng::ReadFile(path, text, FileKind::Content, &why)) {
        errors.push_back({shown, "", "cannot read the file: " + why});
        return std::nullopt;
    }
    return FromText(std::move(text), shown, errors);
}

std::optional<SoundRecipe> SoundRecipe::FromText(std::string text, const std::string& shown,
                                                 std::vector<LoadError>& errors) {
    auto doc = LoadJob::Parse(std::move(text), shown, errors);
    if (!doc) return std::nullopt;
    return Read(doc->root(), shown, errors);
}

namespace {

constexpr double TAU = 2 * 3.14159265358979323846;

// A small deterministic generator for noise (xorshift32), seeded per voice.
struct Noise {
    uint32_t state;
    // A state of 0 would stay 0 through every shift and xor, so a zero seed is replaced.
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The state runs from 1 to 4294967295, which this maps to just above -1 up to 1.
        return static_cast<double>(state) / 2147483647.5 - 1.0;
    }
};

// One-pole filters: cheap, stable at every cut-off, and enough to darken noise or thin a tone.
struct OnePole {
    double a = 0, y = 0, x = 0;
    bool high = false, on = false;
    // A cut-off of 0 or less switches the filter off and Apply hands its input through. At 1000
    // Hz, a is about 0.867, so each sample moves the output about 13% of the way to the input.
    OnePole(float cutoff, bool isHigh) : high(isHigh), on(cutoff > 0) {
        if (on) a = std::exp(-TAU * cutoff / AudioClip::RATE);
    }
    double Apply(double in) {
        if (!on) return in;
        double low = (1 - a) * in + a * y;
        y = low;
        // The high-pass is what the low-pass leaves over, so both kinds share one state.
        return high ? in - low : low;
    }
};

// One period of a sine, read with linear interpolation: the error (under 3e-7 of full scale) is far
// below a 16-bit step, and a lookup costs a fraction of std::sin.
class SineTable {
public:
    static constexpr int SIZE = 4096;
    SineTable() {
        // The table has one entry more than SIZE because At reads values_[i + 1]: a phase just
        // below 1 gives i = 4095 and needs entry 4096.
        for (int i = 0; i <= SIZE; ++i) values_[i] = std::sin(TAU * i / SIZE);
    }
    // phase in [0, 1)
    double At(double phase) const {
        double x = phase * SIZE;
        int i = static_cast<int>(x);
        double frac = x - i;
        return values_[i] + (values_[i + 1] - values_[i]) * frac;
    }

private:
    double values_[SIZE + 1];
};
const SineTable& Sine() {
    static const SineTable table;
    return table;
}

// Pitch factors that are exact at the start of every block of samples and stepped by one multiply
// (a slide) or one rotation (vibrato) inside it, so rounding cannot build up over a long tone.
constexpr size_t BLOCK = 64;

// Adds one voice into the mix buffer.
void RenderVoice(const SoundVoice& v, uint32_t seed, std::vector<double>& mix) {
    const double rate = AudioClip::RATE;
    size_t first = static_cast<size_t>(v.start * rate);
    // A voice starting after the end of the sound adds nothing; returning here also keeps last -
    // first from wrapping below zero.
    if (first >= mix.size()) return;
    // A negative duration means the voice lasts until the sound ends.
    size_t last = v.duration < 0 ? mix.size() : std::min(mix.size(), first + static_cast<size_t>(v.duration * rate));

    // The tones the voice plays: (start sample, length in samples, frequency).
    struct Tone {
        size_t at, length;
        double frequency;
    };
    std::vector<Tone> tones;
    if (v.notes.empty()) {
        tones.push_back({first, last - first, v.frequency});
    } else {
        size_t at = first;
        // The break leaves just the inner loop; the while condition then ends the pattern. Each
        // pass must move at forward, or a repeating pattern would never reach last.
        do {
            for (const Note& n : v.notes) {
                size_t length = static_cast<size_t>(n.steps * v.step * rate);
                if (at >= last) break;
                // The last note is cut to fit, and its envelope is given the cut length, so its
                // release still ends where the voice does.
                if (n.frequency > 0) tones.push_back({at, std::min(length, last - at), n.frequency});
                at += length;
            }
        } while (v.repeat && at < last);
    }

    const SineTable& sine = Sine();
    const bool vibrato = v.vibratoDepth > 0 && v.vibratoRate > 0;
    // Dividing by 12 turns the depth into octaves, as exp2 needs it: a depth of 12 swings the
    // frequency between half and double. vibratoStep is the angle per sample in radians.
    const double vibratoSemitones = v.vibratoDepth / 12.0, vibratoStep = TAU * v.vibratoRate / rate;
    const double turn = std::cos(vibratoStep), turnSin = std::sin(vibratoStep);
    // Generator and filters belong to the voice and not to a tone, so their state carries on from
    // note to note.
    Noise noise(seed);
    OnePole low(v.lowpass, false), high(v.highpass, true);
    for (const Tone& tone : tones) {
        double phase = 0, held = noise.Next();
        double length = static_cast<double>(tone.length) / rate;
        // Without notes, slideTo is the frequency to end at. With notes it sets an interval
        // measured from the voice's frequency: 440 sliding to 880 makes every note rise an octave,
        // so one at 262 Hz ends at 524.
        double endFrequency = v.slideTo > 0 && v.notes.empty() ? v.slideTo
                              : v.slideTo > 0                  ? tone.frequency * v.slideTo / v.frequency
                                                               : tone.frequency;
        const bool slides = endFrequency != tone.frequency;
        const double ratio = endFrequency / tone.frequency, perSample = tone.length ? 1.0 / tone.length : 0;
        // The factor per sample that multiplies up to ratio over the whole tone. Halfway from 440
        // to 880 Hz this slide is at about 622 Hz, equal steps in pitch, where the linear one is
        // at 660.
        const double slideStep = slides && !v.linearSlide ? std::pow(ratio, perSample) : 1;
        double slid = tone.frequency, wobbleCos = 1, wobbleSin = 0;
        for (size_t i = 0; i < tone.length; ++i) {
            double t = static_cast<double>(i) / rate;
            if (i % BLOCK == 0) {
                if (slides && !v.linearSlide) slid = tone.frequency * std::pow(ratio, i * perSample);
                if (vibrato) wobbleCos = std::cos(vibratoStep * i), wobbleSin = std::sin(vibratoStep * i);
            }
            double f = !slides         ? tone.frequency
                       : v.linearSlide ? tone.frequency + (endFrequency - tone.frequency) * (i * perSample)
                                       : slid;
            // Stepped after f has taken its value, so the first sample sounds at the starting
            // frequency.
            slid *= slideStep;
            if (vibrato) {
                f *= std::exp2(vibratoSemitones * wobbleSin);
                // Turns the (cos, sin) pair by one sample's angle. The new cosine waits in c
                // because the sine on the next line still needs the old one.
                double c = wobbleCos * turn - wobbleSin * turnSin;
                wobbleSin = wobbleSin * turn + wobbleCos * turnSin;
                wobbleCos = c;
            }
            double previous = phase;
            phase += f / rate;
            // Keeps the phase in [0, 1), which the sine table's index relies on; a phase smaller
            // than the previous one marks a new period for the noise.
            phase -= std::floor(phase);
            double s = 0;
            switch (v.wave) {
                case Waveform::Sine: s = sine.At(phase); break;
                case Waveform::Square: s = phase < v.duty ? 1 : -1; break;
                // Rises from -1 at phase 0 to 1 at 0.5, then falls back, passing 0 at 0.25 and
                // 0.75.
                case Waveform::Triangle: s = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase; break;
                case Waveform::Saw: s = 2 * phase - 1; break;
                case Waveform::Noise:
                    if (phase < previous) held = noise.Next();  // a new value each period: pitched noise
                    s = held;
                    break;
            }
            s = high.Apply(low.Apply(s));
            // Added, not assigned, since voices share the buffer. The envelope comes after the
            // filters, so what they still hold cannot blur its fade, and t counts from the tone's
            // start, giving each note a full envelope.
            mix[tone.at + i] += s * v.volume * v.envelope.Level(t, length);
        }
    }
}

}  // namespace

std::shared_ptr<AudioClip> Synth::Render(const SoundRecipe& recipe, std::string name) {
    std::vector<double> mix(static_cast<size_t>(recipe.duration * AudioClip::RATE), 0.0);
    // Multiplying the seed before adding the index keeps neighbouring recipes apart: with a plain
    // sum, voice 1 of seed 1 would get the same noise as voice 0 of seed 2.
    for (size_t i = 0; i < recipe.voices.size(); ++i)
        RenderVoice(recipe.voices[i], recipe.seed * 2654435761u + static_cast<uint32_t>(i), mix);
    std::vector<int16_t> samples(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        // Two voices peaking together at 0.8 add up to 1.6 and are held at 1; without the clamp
        // the value would not fit in 16 bits.
        double s = std::clamp(mix[i] * recipe.volume, -1.0, 1.0);  // voices that add up past full clip
        samples[i] = static_cast<int16_t>(std::lround(s * 32767.0));
    }
    return std::make_shared<AudioClip>(std::move(name), 1, std::move(samples));
}

}  // namespace eng
