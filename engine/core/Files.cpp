#include "engine/core/Files.h"

#include <SDL_rwops.h>

#include <memory>

namespace eng {
namespace {
struct RWCloser {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using RWPtr = std::unique_ptr<SDL_RWops, RWCloser>;
}  // namespace

bool ReadFile(const std::string& path, std::string& out) {
    RWPtr rw(SDL_RWFromFile(path.c_str(), "rb"));
    if (!rw) return false;
    // A folder opens on some systems but reports a size it cannot deliver, so the size is only
    // checked against what was read, never trusted for one allocation.
    Sint64 size = SDL_RWsize(rw.get());
    if (size < 0) return false;
    std::string text;
    char chunk[64 * 1024];
    while (size_t n = SDL_RWread(rw.get(), chunk, 1, sizeof chunk)) text.append(chunk, n);
    if (static_cast<Sint64>(text.size()) != size) return false;
    out = std::move(text);
    return true;
}

bool IsReadableFile(const std::string& path) {
    RWPtr rw(SDL_RWFromFile(path.c_str(), "rb"));
    if (!rw) return false;
    Sint64 size = SDL_RWsize(rw.get());
    if (size < 0) return false;
    char byte;
    return size == 0 || SDL_RWread(rw.get(), &byte, 1, 1) == 1;
}

}  // namespace eng
