/*
 * Keeps rendered recipes on disk, so an unchanged one need not be rendered again. Store writes a
 * header, the samples and a checksum to one file per name; Find looks in the packaged folder, then
 * the writable one, and accepts a file only if it is intact and carries the caller's key. Both
 * folders are process-wide settings, and an empty one is skipped.
 */
#include "engine/audio/ClipCache.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// File layout (native byte order; every target is little-endian): magic, key, channels, sample
// count, the samples, then a checksum over everything before it.
constexpr char MAGIC[8] = {'E', 'U', 'C', 'L', 'I', 'P', '0', '1'};
struct Header {
    char magic[8];
    uint64_t key;
    uint32_t channels;
    uint32_t unused;
    uint64_t samples;
};
// The struct is copied to and from files as raw bytes, so its size is part of the format: 8 + 8 +
// 4 + 4 + 8. The unused field keeps samples on an 8-byte boundary without hidden padding.
static_assert(sizeof(Header) == 32);

// FNV-1a over 8-byte words (bytes for the tail): a cache hit checks megabytes of music, so this
// goes a word at a time.
uint64_t Checksum(const char* data, size_t size) {
    uint64_t h = 1469598103934665603ull;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        // Copied out because the data need not be aligned for a 64-bit read. A 20-byte input gives
        // two words here and four single bytes below.
        std::memcpy(&w, data + i, 8);
        h = (h ^ w) * 1099511628211ull;
    }
    for (; i < size; ++i) h = (h ^ static_cast<unsigned char>(data[i])) * 1099511628211ull;
    return h;
}

struct Folders {
    std::string writable, packaged;
};
Folders& folders() {
    static Folders f;
    return f;
}

enum class Lookup { Missing, OtherKey, Damaged, Found };

Lookup ReadClip(const std::string& file, const std::string& name, uint64_t key, std::shared_ptr<AudioClip>& out) {
    std::string bytes;
    if (!ReadFile(file, bytes)) return Lookup::Missing;
    Header h;
    // The smallest file is 40 bytes, header and checksum; this guards the copy below and the
    // subtraction for body.
    if (bytes.size() < sizeof h + 8) return Lookup::Damaged;
    std::memcpy(&h, bytes.data(), sizeof h);
    if (std::memcmp(h.magic, MAGIC, sizeof MAGIC) != 0 || (h.channels != 1 && h.channels != 2)) return Lookup::Damaged;
    size_t body = bytes.size() - sizeof h - 8;
    // Three mono samples, for example, make a 46-byte file with a body of 6, and 6 / 2 matches the
    // header's 3.
    if (h.samples != body / sizeof(int16_t) || body % sizeof(int16_t) != 0) return Lookup::Damaged;
    uint64_t sum;
    std::memcpy(&sum, bytes.data() + bytes.size() - 8, 8);
    if (sum != Checksum(bytes.data(), bytes.size() - 8)) return Lookup::Damaged;
    // Compared last, so OtherKey means an intact file made from another text or synthesiser
    // version, which Find passes over without a log line.
    if (h.key != key) return Lookup::OtherKey;
    std::vector<int16_t> samples(static_cast<size_t>(h.samples));
    if (body) std::memcpy(samples.data(), bytes.data() + sizeof h, body);
    out = std::make_shared<AudioClip>(name, static_cast<int>(h.channels), std::move(samples));
    return Lookup::Found;
}

}  // namespace

void ClipCache::SetFolder(std::string folder) {
    folders().writable = std::move(folder);
}

void ClipCache::SetPackagedFolder(std::string folder) {
    folders().packaged = std::move(folder);
}

const std::string& ClipCache::folder() {
    return folders().writable;
}

uint64_t ClipCache::KeyOf(std::string_view recipeText) {
    uint64_t h = Checksum(recipeText.data(), recipeText.size());
    // Mixing in the version makes every stored clip stale when the synthesiser's VERSION changes,
    // even if the recipe's text did not.
    return (h ^ Synth::VERSION) * 1099511628211ull;
}

std::string ClipCache::FileIn(const std::string& folder, const std::string& name) {
    return folder + "/" + name + ".clip";
}

std::shared_ptr<AudioClip> ClipCache::Find(const std::string& name, uint64_t key) {
    std::shared_ptr<AudioClip> clip;
    for (const std::string* folder : {&folders().packaged, &folders().writable}) {
        if (folder->empty()) continue;
        std::string file = FileIn(*folder, name);
        Lookup found = ReadClip(file, name, key, clip);
        if (found == Lookup::Found) return clip;
        if (found == Lookup::Damaged)
            Log("audio: the stored clip " + file + " is damaged; rendering \"" + name + "\" again");
    }
    return nullptr;
}

bool ClipCache::Store(const AudioClip& clip, uint64_t key, const std::string& folder) {
    if (folder.empty()) return false;
    // Zeroed so that the unused field is the same in every file.
    Header h{};
    std::memcpy(h.magic, MAGIC, sizeof MAGIC);
    h.key = key;
    h.channels = static_cast<uint32_t>(clip.channels());
    h.samples = clip.samples().size();
    std::string bytes(reinterpret_cast<const char*>(&h), sizeof h);
    bytes.append(reinterpret_cast<const char*>(clip.samples().data()), clip.samples().size() * sizeof(int16_t));
    uint64_t sum = Checksum(bytes.data(), bytes.size());
    bytes.append(reinterpret_cast<const char*>(&sum), sizeof sum);

    std::string file = FileIn(folder, clip.name());
    std::error_code ec;
    // Names may contain folders, such as music/menu. A failure here shows up when the file cannot
    // be opened.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    // Written beside the file and renamed over it, so a reader never sees half a clip.
    std::string temporary = file + ".part";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // Closing flushes the last data and can fail too. It stands first so that the file is closed
    // even after a short write.
    written = std::fclose(out) == 0 && written;
    if (written) std::filesystem::rename(temporary, file, ec);
    // A successful rename clears ec, so an earlier directory error does not count; on failure the
    // partial file is removed.
    if (!written || ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace eng
