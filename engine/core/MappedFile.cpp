/*
 * Provides a file's bytes by mapping it where the platform allows, and otherwise, or when mapping
 * fails, by reading it whole into a string the object owns.
 */
#include "engine/core/MappedFile.h"

#if defined(__unix__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
#define ENG_MAP_FILES 1
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace eng {

std::shared_ptr<const MappedFile> MappedFile::Open(const std::string& path, FileKind kind, std::string* why) {
    std::shared_ptr<MappedFile> file(new MappedFile());
#ifdef ENG_MAP_FILES
    // Only a regular file within the kind's size is mapped; anything else goes to ReadFile, which
    // gives the reason.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st;
        // A zero length can't be mapped, so an empty file takes the ReadFile path too.
        bool fits = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
                    static_cast<size_t>(st.st_size) <= MaxFileBytes(kind);
        // The mapping stays valid after the descriptor is closed.
        void* at = fits ? ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
        ::close(fd);
        if (at != MAP_FAILED) {
            file->data_ = static_cast<const char*>(at);
            file->size_ = static_cast<size_t>(st.st_size);
            file->mapped_ = true;
            return file;
        }
    }
#endif
    if (!ReadFile(path, file->read_, kind, why)) return nullptr;
    // Points into the object's own string, so read_ must not change from here on.
    file->data_ = file->read_.data();
    file->size_ = file->read_.size();
    return file;
}

MappedFile::~MappedFile() {
#ifdef ENG_MAP_FILES
    // Bytes that were read are freed with read_; only a mapping needs releasing, with the length
    // it was made with.
    if (mapped_) ::munmap(const_cast<char*>(data_), size_);
#endif
}

}  // namespace eng
