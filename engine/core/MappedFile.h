#pragma once
// A large read-only file (a font) as bytes in memory without reading it whole: on the desktop the
// file is mapped, so only the pages something touches are read, and the system may drop them
// again under pressure (they are the file's, not the heap's). Where mapping is not possible (a
// phone's packaged assets, the browser's file system) the file is read whole through ReadFile.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Files.h"

namespace eng {

class MappedFile {
public:
    /// The file's bytes, or nullptr with *why set as ReadFile sets it.
    static std::shared_ptr<const MappedFile> Open(const std::string& path, FileKind kind, std::string* why = nullptr);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const char* data() const { return data_; }
    size_t size() const { return size_; }
    /// Whether the bytes are mapped (false: read into memory).
    bool mapped() const { return mapped_; }

private:
    MappedFile() = default;
    const char* data_ = nullptr;
    size_t size_ = 0;
    bool mapped_ = false;
    std::string read_;  // the bytes when read rather than mapped
};

}  // namespace eng
