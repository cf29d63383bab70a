/*
 * Turns a string and a style into lines of positioned font runs, and those into one picture. Data
 * passes through Decode, Clusters, Tokens and MakeLine, then FitPicture enforces the size limit
 * and Draw blends each run onto the image. Layout, Measure and Render share this path through
 * LayoutWith, so measured and drawn sizes come from the same lines; SplitRuns stops after
 * clustering. The one piece of shared state is a process-wide picture cache that Render fills and
 * looks up before any font is opened.
 */
#include "engine/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"

namespace eng {
namespace {

// The byte range lets later steps cut the original string exactly at a character edge without
// encoding it again.
struct CodePoint {
    char32_t cp;
    size_t begin, end;  // byte range in the text
};

std::vector<CodePoint> Decode(std::string_view s) {
    std::vector<CodePoint> out;
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length; an invalid one counts as a single character with the
        // byte's own value, so the loop moves on for malformed input too.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text is read byte by byte, so nothing past the end
        // is touched.
        if (i + len > s.size()) len = 1;
        // Keeps the payload bits of the lead byte, then adds six per following byte. E2 82 AC has
        // length 3: E2 & 0F = 2, then 0x82, then 0x20AC, the euro sign.
        char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back({cp, i, i + len});
        i += len;
    }
    return out;
}

bool IsSkinTone(char32_t c) {
    return c >= 0x1F3FB && c <= 0x1F3FF;
}
bool IsRegional(char32_t c) {
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}
bool IsTag(char32_t c) {
    return c >= 0xE0020 && c <= 0xE007F;
}
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// The smallest piece that goes whole to one font. Its `base` is the first code point and stands
// for the cluster in the tests for spaces, newlines and Chinese characters.
struct Cluster {
    std::string text;
    char32_t base = 0;
    bool emoji = false;
    bool space = false, newline = false, breakable = false;  // breakable: a line may end on either side
};

bool FontHas(TTF_Font* font, char32_t cp) {
    return font && TTF_GlyphIsProvided32(font, cp) != 0;
}

// Decides which font draws a cluster: explicit presentation marks first, then what each font has.
bool WantsEmoji(const std::vector<CodePoint>& cps, size_t first, size_t last, TTF_Font* text, TTF_Font* emoji) {
    // A pair of regional indicators is a flag, so it counts as marked for emoji from the start; a
    // lone one does not.
    bool textMark = false, emojiMark = last > first && IsRegional(cps[first].cp);
    for (size_t i = first; i <= last; ++i) {
        char32_t c = cps[i].cp;
        if (c == 0xFE0E) textMark = true;
        if (c == 0xFE0F || c == 0x20E3 || c == 0x200D || IsSkinTone(c) || IsTag(c)) emojiMark = true;
    }
    char32_t base = cps[first].cp;
    // A text mark wins over the emoji marks, but only if the text font can draw the base.
    if (textMark && FontHas(text, base)) return false;
    // The emoji font is passed over here only when it lacks the base and the text font has it.
    // With neither having it, the cluster still counts as emoji.
    if (emojiMark || base >= 0x1F000) return FontHas(emoji, base) || !FontHas(text, base);
    // Unmarked characters below 0x1F000 prefer the text font, so plain digits stay text although
    // an emoji font may hold them for keycaps.
    if (FontHas(text, base)) return false;
    return FontHas(emoji, base);
}

std::vector<Cluster> Clusters(std::string_view s, TTF_Font* text, TTF_Font* emoji) {
    auto cps = Decode(s);
    std::vector<Cluster> out;
    for (size_t i = 0; i < cps.size();) {
        size_t last = i;
        auto absorbs = [&](size_t k) {
            char32_t c = cps[k].cp;
            return c == 0xFE0E || c == 0xFE0F || c == 0x20E3 || IsSkinTone(c) || IsTag(c);
        };
        // Regional indicators are taken two at a time, so four in a row become two flags rather
        // than one cluster.
        if (IsRegional(cps[i].cp) && i + 1 < cps.size() && IsRegional(cps[i + 1].cp)) last = i + 1;
        // Loops because a joined picture can carry its own modifiers and a further joiner. For
        // man, joiner, woman, joiner, girl at indexes 0 to 4, `last` goes 0, 2, 4 and one cluster
        // results. A joiner with nothing after it is not absorbed.
        for (;;) {
            if (last + 1 < cps.size() && absorbs(last + 1)) {
                ++last;
            } else if (last + 2 < cps.size() && cps[last + 1].cp == 0x200D) {
                last += 2;  // joined with the next picture
            } else {
                break;
            }
        }
        Cluster c;
        c.base = cps[i].cp;
        c.text = std::string(s.substr(cps[i].begin, cps[last].end - cps[i].begin));
        c.newline = c.base == '\n';
        c.space = c.base == ' ' || c.base == '\t' || c.base == 0x3000;
        if (!c.newline) c.emoji = WantsEmoji(cps, i, last, text, emoji);
        c.breakable = c.emoji || IsCjk(c.base);
        // Dropping the carriage return makes "\r\n" a single line break; on its own it breaks
        // nothing.
        if (c.base != '\r') out.push_back(std::move(c));
        i = last + 1;
    }
    return out;
}

struct Fonts {
    TTF_Font* text = nullptr;
    TTF_Font* emoji = nullptr;
    float emojiScale = 1;  // emoji pictures scaled so their ascent matches the text's
};

// The emoji font comes in one size whatever the style asks for, hence the scale: ascents of 40 for
// text and 100 for emoji give 0.4. If either font is missing the scale stays 1.
Fonts OpenFonts(const TextStyle& style) {
    Fonts f;
    f.text = FontLibrary::Get(style.font, style.pixelSize);
    f.emoji = FontLibrary::Emoji();
    if (f.text && f.emoji)
        f.emojiScale = static_cast<float>(TTF_FontAscent(f.text)) / std::max(1, TTF_FontAscent(f.emoji));
    return f;
}

// Returns the advance in picture pixels, already scaled for emoji. A missing font, an empty text
// or a failed measurement counts as width 0.
int RunWidth(const Fonts& f, const std::string& text, bool emoji) {
    int w = 0, h = 0;
    TTF_Font* font = emoji ? f.emoji : f.text;
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return emoji ? static_cast<int>(std::lround(w * f.emojiScale)) : w;
}

// Words of one font (or a single breakable cluster) between which a line may break.
struct Token {
    std::string text;
    bool emoji = false, space = false, newline = false;
    int width = 0;
};

std::vector<Token> Tokens(const Fonts& f, std::string_view s) {
    std::vector<Token> out;
    bool lastCjk = false;  // whether the token so far ends on a Chinese character
    for (Cluster& c : Clusters(s, f.text, f.emoji)) {
        // Only ordinary characters of the text font are glued together. Blanks, newlines, emoji
        // and Chinese characters each get a token, and `lastCjk` keeps a letter from joining the
        // Chinese character before it: "ab中c" becomes "ab", "中", "c".
        bool joins = !out.empty() && !c.breakable && !c.space && !c.newline && !out.back().space &&
                     !out.back().newline && !out.back().emoji && out.back().emoji == c.emoji && !lastCjk;
        if (joins) {
            out.back().text += c.text;
        } else {
            out.push_back({c.text, c.emoji, c.space, c.newline, 0});
        }
        lastCjk = IsCjk(c.base);
    }
    // Measured only now, because a token's text grows while clusters join it.
    for (Token& t : out)
        if (!t.newline) t.width = RunWidth(f, t.text, t.emoji);
    return out;
}

// Must run after any change to a line's runs. It measures each merged run as a whole, since the
// widths of its tokens need not add up to the same number, for example with kerning.
void PlaceRuns(const Fonts& f, TextLine& line) {
    line.width = 0;
    for (TextRun& r : line.runs) {
        r.x = line.width;
        r.width = RunWidth(f, r.text, r.emoji);
        line.width += r.width;
    }
}

// Neighbouring tokens of one font merge into one run, so a line is drawn with few calls. No
// tokens, or only blanks, give a line without runs and with width 0, which still takes its height
// in the picture.
TextLine MakeLine(const Fonts& f, const std::vector<const Token*>& tokens) {
    size_t end = tokens.size();
    while (end > 0 && tokens[end - 1]->space) --end;  // trailing blanks take no room
    TextLine line;
    for (size_t i = 0; i < end; ++i) {
        const Token* t = tokens[i];
        if (line.runs.empty() || line.runs.back().emoji != t->emoji) line.runs.push_back({"", t->emoji, 0, 0});
        line.runs.back().text += t->text;
    }
    PlaceRuns(f, line);
    return line;
}

const char* Ellipsis(const Fonts& f) {
    return FontHas(f.text, 0x2026) ? "\u2026" : "...";
}

// Cuts a line to at most room pixels with an ellipsis at its end: whole runs first, then the
// longest prefix of code points of the run that crosses the edge, found by halving.
void CutLine(const Fonts& f, TextLine& line, int room) {
    std::string dots = Ellipsis(f);
    // Room for the ellipsis is set aside first. If that leaves less than nothing, no run is kept
    // and the line becomes the ellipsis alone.
    room -= RunWidth(f, dots, false);
    std::vector<TextRun> kept;
    int used = 0;
    for (TextRun& r : line.runs) {
        if (used + r.width <= room) {
            used += r.width;
            kept.push_back(std::move(r));
            continue;
        }
        std::vector<CodePoint> cps = Decode(r.text);
        // Invariant: the first `lo` code points fit, and more than `hi` do not. Rounding `mid` up
        // guarantees progress when the two are one apart. With five code points of which three
        // fit: mid 3 fits, mid 4 does not, and the search ends at 3.
        size_t lo = 0, hi = cps.size();
        while (lo < hi) {
            size_t mid = (lo + hi + 1) / 2;
            if (used + RunWidth(f, r.text.substr(0, cps[mid - 1].end), r.emoji) <= room)
                lo = mid;
            else
                hi = mid - 1;
        }
        if (lo > 0) kept.push_back({r.text.substr(0, cps[lo - 1].end), r.emoji, 0, 0});
        break;
    }
    // The ellipsis was measured in the text font, so it needs a text run to stand in; after an
    // emoji run a new one is opened.
    if (kept.empty() || kept.back().emoji) kept.push_back({"", false, 0, 0});
    kept.back().text += dots;
    line.runs = std::move(kept);
    PlaceRuns(f, line);
}

int LineAdvance(const TextStyle& style) {
    // Distance between baselines: 44 pixels at a spacing of 1.25 give 55.
    return static_cast<int>(std::lround(style.pixelSize * style.lineSpacing));
}

// Keeps the picture within MAX_PICTURE_SIDE a side: lines past the bottom go and the last one kept
// ends in an ellipsis; a line too wide is cut with one.
void FitPicture(const Fonts& f, const TextStyle& style, std::vector<TextLine>& lines) {
    const int side = static_cast<int>(TextLayout::MAX_PICTURE_SIDE), o = std::max(0, style.outline);
    const int height = TTF_FontHeight(f.text), advance = std::max(1, LineAdvance(style));
    size_t fit = lines.size();
    // The first line takes the full font height and each further one only the advance. With height
    // 50, advance 55 and no outline, (4096 - 50) / 55 + 1 = 74 lines fit, 4065 pixels high. The
    // 64-bit product keeps a long text from overflowing, and `lines` must not be empty.
    if (static_cast<int64_t>(lines.size() - 1) * advance + height + 2 * o > side)
        fit = static_cast<size_t>(std::max(1, (side - height - 2 * o) / advance + 1));
    bool cut = fit < lines.size();
    if (cut) {
        lines.resize(fit);
        // The room includes the ellipsis on top of the line's present width, so the last line
        // loses characters only when it would pass the picture's side.
        CutLine(f, lines.back(), std::min(side - 2 * o, lines.back().width + RunWidth(f, Ellipsis(f), false)));
    }
    for (TextLine& line : lines)
        if (line.width + 2 * o > side) {
            CutLine(f, line, side - 2 * o);
            cut = true;
        }
    if (cut)
        LogErrorOnce("text: a text too large for a picture of " + std::to_string(side) + " x " + std::to_string(side) +
                     " pixels is cut with an ellipsis (it starts \"" +
                     (lines.empty() || lines[0].runs.empty() ? std::string() : lines[0].runs[0].text.substr(0, 40)) +
                     "\")");
}

// The style as drawn: font sizes and outlines past what a picture can hold are drawn smaller.
TextStyle Bounded(const TextStyle& style) {
    // Layout, Measure and Render all start from this copy, so they agree on sizes. Render also
    // builds its cache key from it: sizes 600 and 900 both become 512 and share one picture.
    TextStyle s = style;
    s.pixelSize = std::clamp(s.pixelSize, 1, TextLayout::MAX_PIXEL_SIZE);
    s.outline = std::clamp(s.outline, 0, TextLayout::MAX_PIXEL_SIZE / 4);
    if (!(s.lineSpacing >= 0 && s.lineSpacing <= 100)) s.lineSpacing = std::clamp(s.lineSpacing, 0.0f, 100.0f);
    if (s.pixelSize != style.pixelSize)
        LogErrorOnce("text: a font size of " + std::to_string(style.pixelSize) + " pixels is drawn at " +
                     std::to_string(s.pixelSize));
    return s;
}

// At most MAX_TEXT_BYTES of a text are laid out, cut at a character with an ellipsis.
std::string_view BoundedText(std::string_view text, std::string& cutCopy) {
    if (text.size() <= TextLayout::MAX_TEXT_BYTES) return text;
    // `end` is the first byte dropped. While it is a continuation byte the cut would split a
    // character, so it moves back to the lead byte: a three-byte character starting at 65535 is
    // dropped whole and `end` becomes 65535.
    size_t end = TextLayout::MAX_TEXT_BYTES;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    // The returned view points into `cutCopy`, so the caller must keep that string alive as long
    // as it uses the view.
    cutCopy = std::string(text.substr(0, end)) + "\u2026";
    LogErrorOnce("text: a text of " + std::to_string(text.size()) + " bytes is cut to its first " +
                 std::to_string(end));
    return cutCopy;
}

std::vector<TextLine> LayoutWith(const Fonts& f, const TextStyle& style, std::string_view whole) {
    std::vector<TextLine> lines;
    std::string cutCopy;
    std::string_view text = BoundedText(whole, cutCopy);
    std::vector<Token> tokens = Tokens(f, text);
    // Holds pointers into `tokens`, which must not grow or move while lines are being built.
    std::vector<const Token*> current;
    int width = 0;
    for (const Token& t : tokens) {
        if (t.newline) {
            lines.push_back(MakeLine(f, current));
            current.clear();
            width = 0;
            continue;
        }
        // A blank never starts a new line, and a token wider than the limit gets a line to itself
        // instead of being split. With a limit of 100, a word of 60, a blank of 10 and a word of
        // 50 reach 120, so the second word wraps and the first line ends 60 wide.
        if (style.maxWidth > 0 && !t.space && !current.empty() && width + t.width > style.maxWidth) {
            lines.push_back(MakeLine(f, current));
            current.clear();
            width = 0;
        }
        // This holds after an explicit newline too; only the very first line keeps its leading
        // blanks.
        if (current.empty() && t.space && !lines.empty()) continue;  // no blanks at the start of a wrapped line
        current.push_back(&t);
        width += t.width;
    }
    // Added even when empty, so there is at least one line and callers can rely on `lines.size() -
    // 1`. A text ending in a newline gets an empty last line.
    lines.push_back(MakeLine(f, current));
    // The limits are worked out from the text font's height, so without that font the lines stay
    // uncut.
    if (f.text) FitPicture(f, style, lines);
    return lines;
}

// Source-over for straight (not premultiplied) alpha: SDL's own blit darkens edges drawn over
// transparent pixels, which shows as a grey fringe around text.
void BlendOver(SDL_Surface* dst, SDL_Surface* src, int dx, int dy) {
    // Only the source is converted; `dst` is read and written as ARGB8888 directly and has to be
    // in that format.
    SDL_Surface* s = src->format->format == SDL_PIXELFORMAT_ARGB8888
                         ? src
                         : SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return;
    for (int y = 0; y < s->h; ++y) {
        // Pixels that fall outside the target are skipped, so negative offsets and oversized glyph
        // pictures need no clipping by the caller.
        int ty = dy + y;
        if (ty < 0 || ty >= dst->h) continue;
        auto* srow = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        auto* drow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < s->w; ++x) {
            int tx = dx + x;
            if (tx < 0 || tx >= dst->w) continue;
            uint32_t sp = srow[x];
            uint32_t sa = sp >> 24;
            if (sa == 0) continue;
            uint32_t dp = drow[tx];
            uint32_t da = dp >> 24;
            // Nothing shows through an opaque source, and an empty target adds no colour, so both
            // cases copy the pixel.
            if (sa == 255 || da == 0) {
                drow[tx] = sp;
                continue;
            }
            // Colours are weighted by their share of the resulting alpha. White at alpha 128 over
            // opaque black gives fa = 0.502, fb = 0.498, oa = 1 and a channel of 128. `oa` cannot
            // be 0, as a source alpha of 0 was skipped above.
            float fa = sa / 255.0f, fb = da / 255.0f * (1 - fa), oa = fa + fb;
            auto mix = [&](int shift) {
                float c = (((sp >> shift) & 0xFF) * fa + ((dp >> shift) & 0xFF) * fb) / oa;
                return static_cast<uint32_t>(std::lround(c)) << shift;
            };
            drow[tx] = (static_cast<uint32_t>(std::lround(oa * 255)) << 24) | mix(16) | mix(8) | mix(0);
        }
    }
    // Frees only the converted copy; the caller still owns `src`.
    if (s != src) SDL_FreeSurface(s);
}

SDL_Color ToSdl(Color c) {
    // Alpha is fixed at 255, so it is neither drawn nor part of the cache key. Text that fades can
    // reuse one picture, with the alpha applied when the picture is drawn.
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
    return {ch(c.r), ch(c.g), ch(c.b), 255};
}

std::shared_ptr<Image> Draw(const Fonts& f, const TextStyle& style, const std::vector<TextLine>& lines) {
    int maxWidth = 0;
    for (const TextLine& l : lines) maxWidth = std::max(maxWidth, l.width);
    // Texts of only blanks or newlines have no width and give no picture.
    if (maxWidth == 0) return nullptr;
    int o = std::max(0, style.outline);
    int ascent = TTF_FontAscent(f.text), height = TTF_FontHeight(f.text);
    int advance = LineAdvance(style);
    // Must match the sums in FitPicture and Measure, or the size limit and the reported size no
    // longer hold for the picture.
    int imageHeight = static_cast<int>(lines.size() - 1) * advance + height + 2 * o;
    auto image = std::make_shared<Image>(maxWidth + 2 * o, imageHeight);
    SDL_Surface* dst = image->surface();
    TTF_Font* outlined = o > 0 ? FontLibrary::Get(style.font, style.pixelSize, o) : nullptr;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        int left = o + (style.align == TextAlign::Left     ? 0
                        : style.align == TextAlign::Center ? (maxWidth - line.width) / 2
                                                           : maxWidth - line.width);
        // Runs of both fonts hang from this common baseline. With outline 2, advance 55 and ascent
        // 40, the second line's baseline is at 2 + 55 + 40 = 97.
        int baseline = o + static_cast<int>(i) * advance + ascent;
        for (const TextRun& run : line.runs) {
            if (run.emoji) {
                SDL_Surface* pic =
                    f.emoji ? TTF_RenderUTF8_Blended(f.emoji, run.text.c_str(), {255, 255, 255, 255}) : nullptr;
                if (!pic) continue;
                int w = std::max(1, static_cast<int>(std::lround(pic->w * f.emojiScale)));
                int h = std::max(1, static_cast<int>(std::lround(pic->h * f.emojiScale)));
                SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
                SDL_Surface* src = SDL_ConvertSurfaceFormat(pic, SDL_PIXELFORMAT_ARGB8888, 0);
                if (scaled && src && SDL_SoftStretchLinear(src, nullptr, scaled, nullptr) == 0) {
                    // The scaled emoji ascent is subtracted, so the picture sits on the same
                    // baseline as the letters.
                    int top = baseline - static_cast<int>(std::lround(TTF_FontAscent(f.emoji) * f.emojiScale));
                    BlendOver(dst, scaled, left + run.x, top);
                }
                // SDL_FreeSurface accepts null, so one path cleans up whichever of these steps
                // failed.
                SDL_FreeSurface(src);
                SDL_FreeSurface(scaled);
                SDL_FreeSurface(pic);
                continue;
            }
            int top = baseline - ascent;
            if (outlined) {
                // The outline goes down before the ink so the letters cover its inner part. Its
                // picture is larger by `o` on each side, hence the shift left and up. Emoji runs
                // get no outline.
                if (SDL_Surface* back = TTF_RenderUTF8_Blended(outlined, run.text.c_str(), ToSdl(style.outlineColor))) {
                    BlendOver(dst, back, left + run.x - o, top - o);
                    SDL_FreeSurface(back);
                }
            }
            if (SDL_Surface* ink = TTF_RenderUTF8_Blended(f.text, run.text.c_str(), ToSdl(style.color))) {
                BlendOver(dst, ink, left + run.x, top);
                SDL_FreeSurface(ink);
            }
        }
    }
    image->Touch();
    return image;
}

// `lastUse` is the cache clock at the last hit or at insertion. A null image is a valid entry.
struct CacheEntry {
    std::shared_ptr<Image> image;
    uint64_t lastUse = 0;
};
// Counts pictures, not bytes.
constexpr size_t CACHE_LIMIT = 512;

// The clock goes up by one for each hit and each insertion, so no two entries share a `lastUse`.
// Nothing here locks, so calls that touch the cache must not overlap between threads.
struct Cache {
    std::unordered_map<std::string, CacheEntry> entries;
    uint64_t clock = 0;
};
Cache& cache() {
    static Cache c;
    return c;
}

// Whatever changes the pixels has to be in the key; a new style field that is missing here would
// bring back pictures drawn with another value. Line spacing counts to three decimals.
std::string CacheKey(const TextStyle& s, std::string_view text) {
    SDL_Color ink = ToSdl(s.color), line = ToSdl(s.outlineColor);
    char head[160];
    std::snprintf(head, sizeof head, "%s|%d|%02x%02x%02x|%d|%d|%.3f|%d|%02x%02x%02x|", s.font.c_str(), s.pixelSize,
                  ink.r, ink.g, ink.b, static_cast<int>(s.align), s.maxWidth, s.lineSpacing, s.outline, line.r, line.g,
                  line.b);
    return std::string(head) + std::string(text);
}
}  // namespace

std::vector<TextLine> TextLayout::Layout(const TextStyle& wanted, std::string_view text) {
    TextStyle style = Bounded(wanted);
    return LayoutWith(OpenFonts(style), style, text);
}

void TextLayout::Measure(const TextStyle& wanted, std::string_view text, int& width, int& height) {
    TextStyle style = Bounded(wanted);
    Fonts f = OpenFonts(style);
    width = height = 0;
    if (!f.text) return;
    auto lines = LayoutWith(f, style, text);
    for (const TextLine& l : lines) width = std::max(width, l.width);
    int advance = LineAdvance(style);
    // An empty text still measures one line high, although Render gives no picture for it.
    height = static_cast<int>(lines.size() - 1) * advance + TTF_FontHeight(f.text);
    width += 2 * std::max(0, style.outline);
    height += 2 * std::max(0, style.outline);
}

std::shared_ptr<Image> TextLayout::Render(const TextStyle& wanted, std::string_view text) {
    if (text.empty()) return nullptr;
    TextStyle style = Bounded(wanted);
    Cache& c = cache();
    std::string key = CacheKey(style, text);
    auto it = c.entries.find(key);
    if (it != c.entries.end()) {
        it->second.lastUse = ++c.clock;
        return it->second.image;
    }
    Fonts f = OpenFonts(style);
    // Not cached, so a later call tries the font again.
    if (!f.text) return nullptr;
    // The result is stored even when null, which spares a text of only blanks a new layout on each
    // call.
    auto image = Draw(f, style, LayoutWith(f, style, text));
    if (c.entries.size() >= CACHE_LIMIT) {
        // Drop the older half; a screen's texts are used every frame and stay.
        std::vector<uint64_t> uses;
        for (auto& [k, e] : c.entries) uses.push_back(e.lastUse);
        // Finds the median use without a full sort. With 512 entries, 256 have a smaller `lastUse`
        // and go while 256 stay. Pictures still held elsewhere live on through their shared
        // pointers.
        std::nth_element(uses.begin(), uses.begin() + uses.size() / 2, uses.end());
        uint64_t cut = uses[uses.size() / 2];
        std::erase_if(c.entries, [cut](auto& kv) { return kv.second.lastUse < cut; });
    }
    // Inserted after the clean-up, so the new picture cannot be among those dropped.
    c.entries[key] = {image, ++c.clock};
    return image;
}

std::vector<std::pair<std::string, bool>> TextLayout::SplitRuns(std::string_view text) {
    // Font choice depends on which glyphs the fonts have, so the default style serves here. Blanks
    // and newlines stay in the text runs; carriage returns are gone.
    Fonts f = OpenFonts(TextStyle{});
    std::vector<std::pair<std::string, bool>> runs;
    for (Cluster& c : Clusters(text, f.text, f.emoji)) {
        if (runs.empty() || runs.back().second != c.emoji) runs.push_back({"", c.emoji});
        runs.back().first += c.text;
    }
    return runs;
}

void TextLayout::ClearCache() {
    // The clock keeps running, so later entries still get rising values.
    cache().entries.clear();
}

size_t TextLayout::cacheSize() {
    return cache().entries.size();
}

}  // namespace eng
