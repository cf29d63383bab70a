/*
 * Turns a sound's name into samples in one fixed format and keeps the result for the run. Get
 * looks in the library first; on a miss FileOf picks the file, and its ending decides the path: a
 * recipe goes through FromRecipe, which tries the clip store before rendering, while WAV and OGG
 * data is decoded and then passed to Convert. OverBudget is asked before a clip is held, and Get
 * alone adds to the library's map and its running seconds, so the two grow together. StoreRecipes
 * shares FromRecipe but holds nothing. Faults come back as a null clip with an error text.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/audio/ClipCache.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/Files.h"
#include "engine/data/Resources.h"

namespace eng {

AudioClip::AudioClip(std::string name, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), channels_(channels == 2 ? 2 : 1), samples_(std::move(samples)) {
    // Drops an incomplete last frame, so frames() × channels is exactly the sample count: 5 stereo
    // samples become 4, which is 2 frames.
    samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
}

uint64_t AudioClip::Hash() const {
    uint64_t h = 1469598103934665603ull;
    for (int16_t s : samples_) {
        auto u = static_cast<uint16_t>(s);
        // The low byte goes in first whatever the machine's byte order, so the same samples give
        // the same hash everywhere. The name and the channel count are not part of it.
        h = (h ^ (u & 0xFF)) * 1099511628211ull;
        h = (h ^ (u >> 8)) * 1099511628211ull;
    }
    return h;
}

std::shared_ptr<AudioClip> AudioClip::Convert(std::string name, const uint8_t* data, size_t bytes, int format,
                                              int channels, int rate, std::string& error) {
    if (channels < 1 || rate <= 0) {
        error = "unusable audio format (" + std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz)";
        return nullptr;
    }
    int outChannels = channels == 1 ? 1 : 2;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, static_cast<SDL_AudioFormat>(format), static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                          static_cast<Uint8>(outChannels), RATE) < 0) {
        error = std::string("cannot convert the audio: ") + SDL_GetError();
        return nullptr;
    }
    // SDL converts in place, so the buffer must have room for the largest intermediate size, not
    // just the input. Going from 8-bit at 22050 Hz to 16-bit at 44100 Hz, for example, makes the
    // data four times as long.
    std::vector<uint8_t> buffer(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    // An empty input may come with a null pointer, which memcpy must not be given.
    if (bytes) std::memcpy(buffer.data(), data, bytes);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = std::string("cannot convert the audio: ") + SDL_GetError();
        return nullptr;
    }
    // len_cvt holds the converted length only after a conversion ran; data already in the clip
    // format keeps its own length.
    size_t outBytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes;
    std::vector<int16_t> samples(outBytes / sizeof(int16_t));
    if (!samples.empty()) std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(int16_t));
    return std::make_shared<AudioClip>(std::move(name), outChannels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, const std::string& path, std::string& error) {
    std::string bytes, why;
    if (!ReadFile(path, bytes, FileKind::Sound, &why)) {
        error = "cannot read the file: " + why;
        return nullptr;
    }
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 length = 0;
    // SDL reads straight from the string's memory without copying it, so bytes has to outlive the
    // load.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream to SDL, which closes it whether or not the load works.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wav, &data, &length)) {
        error = std::string("not a readable WAV file: ") + SDL_GetError();
        return nullptr;
    }
    auto clip = Convert(std::move(name), data, length, wav.format, wav.channels, wav.freq, error);
    // Convert has copied the samples into the clip by now, so SDL's buffer can go, also when the
    // conversion failed.
    SDL_FreeWAV(data);
    return clip;
}

namespace {
// libvorbisfile reads from memory through these.
struct MemoryFile {
    const std::string* bytes;
    // Read position, kept within 0..size by the functions below; ReadMemory's subtraction relies
    // on it.
    size_t at = 0;
};
size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
    auto* m = static_cast<MemoryFile*>(source);
    // Works like fread: a request past the end gets what is left, and 0 at the end tells the
    // decoder there is no more.
    size_t want = size * count, left = m->bytes->size() - m->at, n = std::min(want, left);
    std::memcpy(out, m->bytes->data() + m->at, n);
    m->at += n;
    return size ? n / size : 0;
}
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<MemoryFile*>(source);
    int64_t base = whence == SEEK_SET   ? 0
                   : whence == SEEK_CUR ? static_cast<int64_t>(m->at)
                                        : static_cast<int64_t>(m->bytes->size());
    int64_t to = base + offset;
    // The end itself is a valid target, because vorbisfile seeks there to learn the length;
    // anything outside is refused and leaves the position alone.
    if (to < 0 || to > static_cast<int64_t>(m->bytes->size())) return -1;
    m->at = static_cast<size_t>(to);
    return 0;
}
long TellMemory(void* source) {
    return static_cast<long>(static_cast<MemoryFile*>(source)->at);
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromOgg(std::string name, const std::string& path, std::string& error) {
    std::string bytes, why;
    if (!ReadFile(path, bytes, FileKind::Sound, &why)) {
        error = "cannot read the file: " + why;
        return nullptr;
    }
    MemoryFile source{&bytes};
    OggVorbis_File file;
    // No close callback: the data belongs to the local string, so ov_clear frees only the
    // decoder's own state.
    ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0) {
        error = "not an Ogg Vorbis file";
        return nullptr;
    }
    vorbis_info* info = ov_info(&file, -1);
    // Without stream information both stay 0, and Convert then refuses the sound with an error.
    int channels = info ? info->channels : 0, rate = info ? static_cast<int>(info->rate) : 0;
    // Decoded bytes, two per sample. Stereo at 44100 Hz makes 176,400 a second, so the 600 s
    // budget is reached at 105,840,000 bytes.
    std::vector<uint8_t> pcm;
    char chunk[8192];
    int section = 0;
    for (;;) {
        // Asks for signed 16-bit samples in the machine's own byte order, which is what
        // AUDIO_S16SYS means to Convert. The result is a byte count, 0 at the end and negative for
        // damaged data.
        long n = ov_read(&file, chunk, sizeof chunk, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (n == 0) break;
        if (n < 0) {
            ov_clear(&file);
            error = "damaged Ogg Vorbis data";
            return nullptr;
        }
        pcm.insert(pcm.end(), chunk, chunk + n);
        // A small file can hold hours: stop at the whole budget of sound.
        if (channels > 0 && rate > 0 &&
            static_cast<double>(pcm.size()) / (2.0 * channels * rate) > AudioClips::BUDGET_SECONDS) {
            ov_clear(&file);
            error = "the sound is longer than the budget of " +
                    std::to_string(static_cast<int>(AudioClips::BUDGET_SECONDS)) + " seconds for all sounds";
            return nullptr;
        }
    }
    ov_clear(&file);
    return Convert(std::move(name), pcm.data(), pcm.size(), AUDIO_S16SYS, channels, rate, error);
}

namespace {
struct Library {
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    // Raised in Get and reset in Clear together with the map; a change to one needs the same
    // change to the other.
    double seconds = 0;  // of the clips held
};
Library& library() {
    static Library l;
    return l;
}
const char* const EXTENSIONS[] = {".json", ".wav", ".ogg"};

// Why a clip of that length cannot be held with the others, or "".
std::string OverBudget(double seconds) {
    double held = library().seconds;
    // Reaching the budget exactly is allowed: with 590 s held, a sound of 10 s fits and one of
    // 10.1 s does not.
    if (held + seconds <= AudioClips::BUDGET_SECONDS) return "";
    char text[200];
    std::snprintf(text, sizeof text,
                  "a sound of %.1f s would take the sounds held (%.1f s) past their budget of %.0f s", seconds, held,
                  AudioClips::BUDGET_SECONDS);
    return text;
}

// A recipe's clip: from the stores when its text is unchanged (lookUp), else rendered and stored
// in `storeIn` (*stored says whether that worked).
std::shared_ptr<AudioClip> FromRecipe(const std::string& name, const std::string& file, std::string& error, bool lookUp,
                                      const std::string& storeIn, bool* stored = nullptr) {
    std::string text, unread;
    if (!ReadFile(file, text, FileKind::Content, &unread)) {
        error = Resources::DisplayName(file) + ": cannot read the file: " + unread;
        return nullptr;
    }
    // Taken before the text is moved into the parser below. The same key serves the lookup and the
    // store, so an edited recipe no longer matches its old clip.
    uint64_t key = ClipCache::KeyOf(text);
    if (lookUp) {
        if (auto found = ClipCache::Find(name, key)) {
            // A stored clip costs no rendering but takes the same memory, so it has to fit the
            // budget as well.
            if (std::string why = OverBudget(found->length()); !why.empty()) {
                error = Resources::DisplayName(file) + ": " + why;
                return nullptr;
            }
            return found;
        }
    }
    std::vector<LoadError> errors;
    auto recipe = SoundRecipe::FromText(std::move(text), Resources::DisplayName(file), errors);
    if (!recipe) {
        error = JoinErrors(errors);
        return nullptr;
    }
    // The recipe's stated duration is enough to refuse it here, before any time goes into
    // rendering.
    if (std::string why = OverBudget(recipe->duration); !why.empty()) {
        error = Resources::DisplayName(file) + ": " + why;
        return nullptr;
    }
    auto clip = Synth::Render(*recipe, name);
    bool done = ClipCache::Store(*clip, key, storeIn);  // a start that cannot store only renders again next time
    if (stored) *stored = done;
    return clip;
}
}  // namespace

std::string AudioClips::FileOf(const std::string& name) {
    // Names stay inside the sounds folder: no absolute paths, no way up.
    if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos || name.find('\\') != std::string::npos)
        return "";
    for (const char* ext : EXTENSIONS) {
        std::string file = Resources::ContentDir() + "/sounds/" + name + ext;
        std::error_code ec;  // something that is not a file is found too, to be refused by its reader
        if (IsReadableFile(file) || std::filesystem::exists(file, ec)) return file;
    }
    return "";
}

std::shared_ptr<AudioClip> AudioClips::Get(const std::string& name, std::string& error) {
    Library& l = library();
    // Later requests share the first clip and do not touch the disk. Failures are not remembered,
    // so asking again tries the file again.
    if (auto it = l.clips.find(name); it != l.clips.end()) return it->second;
    std::string file = FileOf(name);
    if (file.empty()) {
        error = "no sound \"" + name + "\" (looked for " +
                Resources::DisplayName(Resources::ContentDir() + "/sounds/" + name) + ".json, .wav or .ogg)";
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip;
    if (file.ends_with(".json")) {
        clip = FromRecipe(name, file, error, true, ClipCache::folder());
    } else {
        std::string why;
        clip = file.ends_with(".wav") ? AudioClip::FromWav(name, file, why) : AudioClip::FromOgg(name, file, why);
        // The length of a WAV or OGG is known only once it is decoded, so the budget is checked
        // afterwards. Either way why holds the reason for the line below.
        if (clip && !(why = OverBudget(clip->length())).empty()) clip = nullptr;
        if (!clip) error = Resources::DisplayName(file) + ": " + why;
    }
    if (clip) {
        l.clips[name] = clip;
        // Reached only for a name that was not in the map, so no clip is counted twice.
        l.seconds += clip->length();
    }
    return clip;
}

std::vector<std::string> AudioClips::Names() {
    // The one content listing, so a phone's package (listed by its index) offers the same sounds.
    std::vector<std::string> names;
    for (const std::string& rel : Resources::ListFiles(Resources::ContentDir())) {
        if (!rel.starts_with("sounds/")) continue;
        // Cuts the 7 characters of "sounds/", so sounds/music/menu.ogg is listed as music/menu,
        // the form Get takes.
        std::filesystem::path file(rel.substr(7));
        std::string ext = file.extension().string();
        if (ext != ".json" && ext != ".wav" && ext != ".ogg") continue;
        names.push_back(file.replace_extension().generic_string());
    }
    std::sort(names.begin(), names.end());
    // A name with several files, such as click.json and click.wav, is listed once; unique removes
    // only neighbours, hence the sort first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

size_t AudioClips::StoreRecipes(const std::string& folder, std::vector<std::string>& faults) {
    size_t stored = 0;
    for (const std::string& name : Names()) {
        std::string file = FileOf(name), error;
        // FileOf tries .json first, so a name that has a recipe is never skipped for a WAV beside
        // it.
        if (!file.ends_with(".json")) continue;
        bool done = false;
        // Lookup is off, so each recipe is rendered anew even when the folder already has its
        // clip. The clip is then let go, so recipes do not add up against the budget here.
        if (!FromRecipe(name, file, error, false, folder, &done))
            faults.push_back(error);
        else if (!done)
            faults.push_back("cannot write " + ClipCache::FileIn(folder, name));
        stored += done;
    }
    return stored;
}

void AudioClips::Clear() {
    // Clips still shared by others live on; they just no longer count as held.
    library().clips.clear();
    library().seconds = 0;
}

double AudioClips::heldSeconds() {
    return library().seconds;
}

}  // namespace eng
