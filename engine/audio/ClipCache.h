#pragma once
// Synthesised clips kept as files, so a start reads samples instead of rendering every recipe
// again. A cached clip is keyed by its recipe's text and the synthesiser's version: a changed
// recipe or a new synthesiser misses and is rendered (and stored) afresh. A file that fails its
// checks (size, checksum) is never played; the clip is rendered and the file written anew.
//
// Two folders are looked in: a packaged one, filled when the program is built and only read,
// then a writable one (the preference folder on the desktop). Neither is set in tests unless a
// test sets it, so a test run leaves no files behind.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class AudioClip;

class ClipCache {
public:
    /// The writable folder ("" turns storing off).
    static void SetFolder(std::string folder);
    /// The read-only folder looked in first ("" for none).
    static void SetPackagedFolder(std::string folder);
    static const std::string& folder();

    /// The key of a recipe's text under this synthesiser.
    static uint64_t KeyOf(std::string_view recipeText);
    /// The stored clip of a sound name with that key, or nullptr (none, another key, damaged).
    static std::shared_ptr<AudioClip> Find(const std::string& name, uint64_t key);
    /// Stores a clip under its name and key in `folder` (the writable one unless given); false
    /// when it cannot be written. The file appears whole or not at all.
    static bool Store(const AudioClip& clip, uint64_t key, const std::string& folder = ClipCache::folder());
    /// The file a sound name is stored in below a folder.
    static std::string FileIn(const std::string& folder, const std::string& name);
};

}  // namespace eng
