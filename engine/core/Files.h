#pragma once
// Reading files. Every content file, image, font and setting is read through ReadFile, which goes
// through SDL_RWops: on the desktop that is the file system, on a phone a relative path is looked
// up in the package's assets as well, where std::ifstream and std::filesystem see nothing.

#include <string>

namespace eng {

/// Reads the whole file at path into out. False (out untouched) when it cannot be opened or read
/// whole, as for a missing file or a folder.
bool ReadFile(const std::string& path, std::string& out);
/// Whether path names a file ReadFile can read.
bool IsReadableFile(const std::string& path);

}  // namespace eng
