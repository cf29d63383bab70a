#pragma once
// The fonts text is drawn with, opened on first use and kept for the run. A font is named
// ("default", "emoji", or one registered later, e.g. per language) and opened per pixel size.
// Files are looked up in the assets/fonts folder next to the executable (the build copies them
// there with their licences), then in the system's font folders.
//
// The emoji font is a colour bitmap font with a single strike: it is only ever opened at
// EMOJI_STRIKE and its glyph pictures (136 x 128) are scaled by whoever draws them.

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace eng {

class MappedFile;

class FontLibrary {
public:
    static constexpr int EMOJI_STRIKE = 109;
    static constexpr std::string_view DEFAULT = "default";
    static constexpr std::string_view EMOJI = "emoji";

    /// The named font at a pixel size (outline > 0: the outlined variant), or nullptr when it
    /// cannot be opened (logged once). The pointer lives until Shutdown.
    static TTF_Font* Get(std::string_view name, int pixelSize, int outline = 0);
    /// The emoji font at its only strike.
    static TTF_Font* Emoji() { return Get(EMOJI, EMOJI_STRIKE); }
    /// Names a font file (a file name searched as above, or a path). Renaming a font in use
    /// closes its open sizes and forgets the text pictures drawn with the old one.
    static void Register(std::string name, std::string file);
    /// Whether the named font has a file that can be found.
    static bool Has(std::string_view name);
    /// The full path of a font file, or "" when it is nowhere.
    static std::string FindFile(const std::string& file);
    /// Closes every open font (end of run, tests).
    static void Shutdown();

private:
    struct State {
        std::map<std::string, std::string, std::less<>> files;
        std::map<std::pair<std::string, long>, TTF_Font*> open;
        std::map<std::string, std::shared_ptr<const MappedFile>> bytes;  // each open font reads from these
        ~State();  // closes what is still open when the program ends
    };
    static State& state();
};

}  // namespace eng
