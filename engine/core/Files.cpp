/*
 * Reads whole files into memory, with a size limit for each kind, and puts the reason for a
 * refusal into words. ReadFile opens the path first and then examines the open descriptor, so the
 * type and size it checks belong to the very file it reads. On Android a relative path missing
 * from the file system is looked up among the packaged assets through SDL. The caller's string is
 * replaced only after a complete read; a failure leaves it as it was.
 */
#include "engine/core/Files.h"

#include <SDL_rwops.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace eng {

size_t MaxFileBytes(FileKind kind) {
    constexpr size_t MB = 1024 * 1024;
    switch (kind) {
        case FileKind::Content: return 8 * MB;
        case FileKind::TextTable: return 4 * MB;
        case FileKind::Picture: return 80 * MB;  // an uncompressed 4096 x 4096 BMP fits
        case FileKind::Font: return 64 * MB;
        case FileKind::Sound: return 64 * MB;
        case FileKind::Script: return 1 * MB;
    }
    // Reached only by a value that is none of the enumerators, which then gets the same limit as
    // content.
    return 8 * MB;
}

const char* FileKindName(FileKind kind) {
    switch (kind) {
        case FileKind::Content: return "a content file";
        case FileKind::TextTable: return "a text table";
        case FileKind::Picture: return "a picture";
        case FileKind::Font: return "a font";
        case FileKind::Sound: return "a sound file";
        case FileKind::Script: return "an input script";
    }
    return "a file";
}

std::string ByteSizeText(size_t bytes) {
    constexpr size_t KB = 1024, MB = 1024 * 1024;
    // Whole megabytes print exactly; other sizes are cut down to a unit that keeps some precision:
    // 9000 gives "9000 bytes" and 5000000 gives "4882 KB".
    if (bytes >= MB && bytes % MB == 0) return std::to_string(bytes / MB) + " MB";
    if (bytes >= 10 * MB) return std::to_string(bytes / MB) + " MB";
    if (bytes >= 10 * KB) return std::to_string(bytes / KB) + " KB";
    return std::to_string(bytes) + " bytes";
}

namespace {
// Closes the descriptor on every way out of a function, including the early error returns.
struct FdCloser {
    int fd;
    ~FdCloser() {
        if (fd >= 0) ::close(fd);
    }
};

const char* NotRegularName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

// The reason is optional, so a null pointer is accepted. Callers write `return Say(...), false`,
// where the comma stores the text and then yields false.
void Say(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

std::string TooLarge(size_t size, FileKind kind) {
    return "the file is " + ByteSizeText(size) + ", more than the " + ByteSizeText(MaxFileBytes(kind)) + " " +
           FileKindName(kind) + " may be";
}

// Opens without waiting on a FIFO's writer; -1 with errno when there is nothing to open.
int OpenForReading(const std::string& path) {
    // O_CLOEXEC keeps the descriptor from being inherited by a program this process starts.
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

#if defined(__ANDROID__)
// A phone's packaged assets are not on the file system: SDL reads them.
bool ReadAsset(const std::string& path, std::string& out, FileKind kind, std::string* why) {
    struct RWCloser {
        void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
    };
    std::unique_ptr<SDL_RWops, RWCloser> rw(SDL_RWFromFile(path.c_str(), "rb"));
    if (!rw) return Say(why, NO_SUCH_FILE), false;
    Sint64 size = SDL_RWsize(rw.get());
    if (size < 0) return Say(why, "cannot read the file"), false;
    // Checked before the string is allocated, so an oversized asset costs no memory.
    if (static_cast<size_t>(size) > MaxFileBytes(kind)) return Say(why, TooLarge(size, kind)), false;
    std::string text(static_cast<size_t>(size), '\0');
    if (size > 0 && SDL_RWread(rw.get(), text.data(), 1, text.size()) != text.size())
        return Say(why, "cannot read the whole file"), false;
    out = std::move(text);
    return true;
}
#endif
}  // namespace

bool ReadFile(const std::string& path, std::string& out, FileKind kind, std::string* why) {
    FdCloser file{OpenForReading(path)};
    if (file.fd < 0) {
#if defined(__ANDROID__)
        // Only a missing relative path can be an asset; an absolute path or another error, such as
        // a denied permission, is reported as it is.
        if (errno == ENOENT && !path.empty() && path[0] != '/') return ReadAsset(path, out, kind, why);
#endif
        return Say(why, errno == ENOENT ? NO_SUCH_FILE : std::string("cannot open the file: ") + std::strerror(errno)),
               false;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0)
        return Say(why, std::string("cannot read the file: ") + std::strerror(errno)), false;
    if (!S_ISREG(info.st_mode))
        return Say(why, std::string("not a regular file (") + NotRegularName(info.st_mode) + ")"), false;
    const size_t limit = MaxFileBytes(kind);
    if (static_cast<unsigned long long>(info.st_size) > limit) return Say(why, TooLarge(info.st_size, kind)), false;
    // Non-blocking mode was wanted for the open alone, so it is cleared before the reads. If the
    // flags cannot be fetched, reading goes on without the change.
    int flags = ::fcntl(file.fd, F_GETFL);
    if (flags >= 0) ::fcntl(file.fd, F_SETFL, flags & ~O_NONBLOCK);

    // One allocation of the size the file reports, filled in one pass; a file that grows while it
    // is read is read on only up to its kind's limit.
    std::string text(static_cast<size_t>(info.st_size), '\0');
    size_t have = 0;
    char more[4096];
    for (;;) {
        // Once the reported size is filled, reads go to the side buffer. Normally the first of
        // them returns 0 and confirms the end. If a file reported at 100 bytes has grown to 130,
        // the extra 30 arrive there and are appended.
        bool intoText = have < text.size();
        ssize_t n =
            intoText ? ::read(file.fd, text.data() + have, text.size() - have) : ::read(file.fd, more, sizeof more);
        // A signal interrupted the read before any data came; it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Say(why, std::string("cannot read the file: ") + std::strerror(errno)), false;
        if (n == 0) break;
        if (!intoText) {
            // Tested before appending, so the text never grows past the limit even if the file
            // keeps growing.
            if (text.size() + static_cast<size_t>(n) > limit) return Say(why, TooLarge(text.size() + n, kind)), false;
            text.append(more, static_cast<size_t>(n));
        }
        have += static_cast<size_t>(n);
    }
    // A file that shrank while being read leaves unfilled zero bytes at the end, which are cut off
    // here.
    text.resize(have);
    out = std::move(text);
    return true;
}

bool IsReadableFile(const std::string& path) {
    FdCloser file{OpenForReading(path)};
    if (file.fd < 0) {
#if defined(__ANDROID__)
        if (errno == ENOENT && !path.empty() && path[0] != '/') {
            SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
            if (rw) SDL_RWclose(rw);
            return rw != nullptr;
        }
#endif
        return false;
    }
    // A folder can be opened for reading too, so a successful open is not enough: the descriptor
    // must also be a regular file.
    struct stat info {};
    return ::fstat(file.fd, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace eng
