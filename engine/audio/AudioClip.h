#pragma once
// A sound as samples: 16-bit, 44.1 kHz, one or two interleaved channels. Clips are immutable and
// shared (sources, the music channel and the device cache all hold the same one). They come from
// synthesiser recipes (content/sounds/NAME.json), WAV files or OGG files; the library below finds a
// name's file and keeps what it loaded for the run.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
public:
    static constexpr int RATE = 44100;

    /// samples: frames of `channels` interleaved values (channels is 1 or 2).
    AudioClip(std::string name, int channels, std::vector<int16_t> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
    /// Length in seconds.
    double length() const { return static_cast<double>(frames()) / RATE; }
    const std::vector<int16_t>& samples() const { return samples_; }
    /// FNV-1a over the samples: equal clips hash equal, so renders can be compared cheaply.
    uint64_t Hash() const;

    /// Reads a WAV file (any format SDL reads) and converts it to the clip format.
    static std::shared_ptr<AudioClip> FromWav(std::string name, const std::string& path, std::string& error);
    /// Decodes an Ogg Vorbis file and converts it to the clip format.
    static std::shared_ptr<AudioClip> FromOgg(std::string name, const std::string& path, std::string& error);
    /// Converts raw samples of any SDL audio format to the clip format (mono or stereo kept,
    /// more channels mixed down to stereo).
    static std::shared_ptr<AudioClip> Convert(std::string name, const uint8_t* data, size_t bytes, int format,
                                              int channels, int rate, std::string& error);

private:
    std::string name_;
    int channels_;
    std::vector<int16_t> samples_;
};

/// Clips by name: "click" is content/sounds/click.json (a recipe), click.wav or click.ogg, tried in
/// that order; names may have folders ("music/menu"). Loaded clips are kept until Clear.
class AudioClips {
public:
    /// The clip of a name, or nullptr with error set ("no sound \"x\" (looked for ...)" or the
    /// file's own fault with its location).
    static std::shared_ptr<AudioClip> Get(const std::string& name, std::string& error);
    /// The budget of sound held at once, in seconds of every clip together: a clip that would take
    /// the total past it is refused (a recipe before it is rendered), so sounds each within their
    /// own bounds cannot take minutes to make and gigabytes together.
    static constexpr double BUDGET_SECONDS = 600;
    /// Seconds of the clips held now.
    static double heldSeconds();
    /// The file a name loads from, or "" when there is none.
    static std::string FileOf(const std::string& name);
    /// Every sound name under the content folder, sorted (tools and tests).
    static std::vector<std::string> Names();
    /// Renders every recipe into a sound store at folder (ClipCache), as the build does for the
    /// package; returns how many were stored, with each recipe's fault or unwritable file in faults.
    static size_t StoreRecipes(const std::string& folder, std::vector<std::string>& faults);
    static void Clear();
};

}  // namespace eng
