#include "engine/render/FontLibrary.h"

#include <SDL.h>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/MappedFile.h"
#include "engine/render/TextLayout.h"

namespace eng {
namespace {
const char* const SYSTEM_FONT_FOLDERS[] = {"/usr/share/fonts/truetype/wqy/", "/usr/share/fonts/truetype/noto/",
                                           "/usr/share/fonts/truetype/", "/system/fonts/"};

// Where the build put assets/fonts. Without a base path (a phone) the relative path is looked up
// in the package's assets.
std::string ExecutableFolder() {
    char* base = SDL_GetBasePath();
    // SDL_GetBasePath may return null, which a std::string cannot be built from.
    std::string folder = base ? base : "";
    SDL_free(base);
    return folder;
}
}  // namespace

FontLibrary::State& FontLibrary::state() {
    // Built on first use, with the two built-in names already registered.
    static State s = [] {
        State init;
        init.files[std::string(DEFAULT)] = "wqy-microhei.ttc";
        init.files[std::string(EMOJI)] = "NotoColorEmoji.ttf";
        return init;
    }();
    return s;
}

void FontLibrary::Register(std::string name, std::string file) {
    // A name may move to another file (a language's own font): what was open or drawn goes.
    State& s = state();
    for (auto it = s.open.begin(); it != s.open.end();) {
        if (it->first.first == name) {
            TTF_CloseFont(it->second);
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = s.open.erase(it);
        } else {
            ++it;
        }
    }
    // The name is moved from only here, after the loop has finished comparing against it.
    s.files[std::move(name)] = std::move(file);
    TextLayout::ClearCache();
}

std::string FontLibrary::FindFile(const std::string& file) {
    // A file with a slash is taken as a path and is not searched for in the font folders.
    if (file.find('/') != std::string::npos) return IsReadableFile(file) ? file : "";
    std::string bundled = ExecutableFolder() + "assets/fonts/" + file;
    if (IsReadableFile(bundled)) return bundled;
    for (const char* folder : SYSTEM_FONT_FOLDERS)
        if (IsReadableFile(std::string(folder) + file)) return std::string(folder) + file;
    return "";
}

bool FontLibrary::Has(std::string_view name) {
    auto it = state().files.find(name);
    // Checks only that a readable file exists; opening it in Get can still fail.
    return it != state().files.end() && !FindFile(it->second).empty();
}

TTF_Font* FontLibrary::Get(std::string_view name, int pixelSize, int outline) {
    if (pixelSize < 1) pixelSize = 1;
    State& s = state();
    std::string key(name);
    long sizeKey = static_cast<long>(pixelSize) * 1024 + outline;
    auto found = s.open.find({key, sizeKey});
    if (found != s.open.end()) return found->second;

    if (!TTF_WasInit() && TTF_Init() != 0) {
        LogErrorOnce(std::string("fonts: cannot start the font library: ") + TTF_GetError());
        return nullptr;
    }
    auto file = s.files.find(name);
    if (file == s.files.end()) {
        LogErrorOnce("fonts: unknown font \"" + key + "\"");
        return nullptr;
    }
    std::string path = FindFile(file->second);
    TTF_Font* font = nullptr;
    if (!path.empty()) {
        // One mapping of a file serves every size; it stays until the fonts are closed. Mapped, a
        // font costs memory for the glyphs drawn, not for the whole file.
        std::shared_ptr<const MappedFile>& bytes = s.bytes[path];
        if (!bytes) bytes = MappedFile::Open(path, FileKind::Font);
        if (bytes)
            font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, pixelSize);
    }
    if (!font) {
        LogErrorOnce("fonts: cannot open " + file->second + " for \"" + key + "\"" +
                     (path.empty() ? std::string(": not found") : std::string(": ") + TTF_GetError()));
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(font, outline);
    s.open[{key, sizeKey}] = font;
    return font;
}

FontLibrary::State::~State() {
    // Fonts close first, while their bytes and the font library still exist.
    for (auto& [key, font] : open) TTF_CloseFont(font);
    open.clear();
    bytes.clear();
    if (TTF_WasInit()) TTF_Quit();
}

void FontLibrary::Shutdown() {
    // Unlike the destructor, this keeps the registered names and leaves SDL_ttf running, so Get
    // can open fonts again afterwards.
    for (auto& [key, font] : state().open) TTF_CloseFont(font);
    state().open.clear();
    state().bytes.clear();
}

}  // namespace eng
