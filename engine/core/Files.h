#pragma once
// Reading files. Every content file, image, font, sound and script is read through ReadFile. On the
// desktop and in the browser that is the file system, where only a regular file is read (a FIFO
// would hang the read and a device file never ends); on a phone a relative path that is not on the
// file system is looked up in the package's assets through SDL_RWops.

#include <cstddef>
#include <string>

namespace eng {

/// What a file holds; each kind has its largest size (docs/limits.md).
enum class FileKind { Content, TextTable, Picture, Font, Sound, Script };

/// ReadFile's reason when there is nothing at the path (the one fault callers may take as "none").
inline constexpr const char* NO_SUCH_FILE = "no such file";

/// The largest file of a kind that is read, in bytes.
size_t MaxFileBytes(FileKind kind);
/// The kind's name for messages: "a content file", "a text table", ...
const char* FileKindName(FileKind kind);

/// Reads the whole file at path into out in one pass (its size reserved once). False (out
/// untouched) when it is missing, not a regular file, larger than its kind allows or cannot be read
/// whole; then *why, when given, says which ("not a regular file (a FIFO)").
bool ReadFile(const std::string& path, std::string& out, FileKind kind = FileKind::Content, std::string* why = nullptr);
/// Whether path names a regular file ReadFile can open. Its size is not checked.
bool IsReadableFile(const std::string& path);
/// The text of a byte count for messages: "512 bytes", "4 MB".
std::string ByteSizeText(size_t bytes);

}  // namespace eng
