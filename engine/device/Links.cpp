/*
 * Decides which links the game may open, builds mail and store links, and opens or records links
 * on the desktop. Open puts each url through IsAllowed first, so links from the builders get the
 * same check as others. The check works on the text as given and decodes nothing.
 */
#include "engine/device/Links.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace eng {

namespace links {

namespace {
std::string Lower(std::string s) {
    // tolower is undefined for negative values, hence the cast for bytes above 0x7F.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

bool IsAllowed(const std::string& url, std::string* why) {
    auto refuse = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    if (url.empty()) return refuse("the link is empty");
    if (url.size() > 8192) return refuse("the link is longer than 8192 characters");
    // The bytes are read as unsigned; as signed chars, UTF-8 bytes such as 0xC3 would be negative
    // and refused as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return refuse("the link has a blank or a control character in it");
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return refuse("the link has no scheme");
    std::string scheme = Lower(url.substr(0, colon));
    if (!std::all_of(scheme.begin(), scheme.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
        }))
        return refuse("the link has no scheme");
    std::string rest = url.substr(colon + 1);
    if (scheme == "https") {
        if (rest.rfind("//", 0) != 0 || rest.size() <= 2 || rest[2] == '/') return refuse("an https link needs a host");
        return true;
    }
    if (scheme == "mailto") {
        if (rest.empty() || rest[0] == '?') return refuse("a mail link needs an address");
        return true;
    }
    if (scheme == "market") {
        if (rest.rfind("//", 0) != 0 || rest.size() <= 2) return refuse("a store link needs a page");
        return true;
    }
    return refuse("the scheme \"" + scheme + ":\" is not one of https, mailto and market");
}

std::string PercentEncode(const std::string& text) {
    static const char* HEX = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high four bits, then the low four: a blank is 0x20 and gives "%20", and a
            // two-byte UTF-8 letter gives two such groups.
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

std::string Mail(const std::string& to, const std::string& subject, const std::string& body) {
    std::string url = "mailto:" + to;
    // The first field present takes "?", a later one "&", so a body without a subject still starts
    // with "?".
    char sep = '?';
    if (!subject.empty()) {
        url += sep + std::string("subject=") + PercentEncode(subject);
        sep = '&';
    }
    if (!body.empty()) url += sep + std::string("body=") + PercentEncode(body);
    return url;
}

std::string StorePage(const std::string& packageId) {
    return "market://details?id=" + PercentEncode(packageId);
}

}  // namespace links

bool DesktopLinkOpener::Open(const std::string& url) {
    std::string why;
    if (!links::IsAllowed(url, &why)) {
        LogError("links: refused to open \"" + url + "\": " + why);
        return false;
    }
    // Recorded before the system is asked, so a link that then fails to open is in the list too.
    opened_.push_back(url);
    bool store = SDL_strncasecmp(url.c_str(), "market:", 7) == 0;
    if (!opening_ || store) {
        Log("links: " + url + (store ? " (a store page; the desktop has no store)" : " (not opened in this run)"));
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        LogError("links: the system could not open " + url + ": " + SDL_GetError());
        return false;
    }
    Log("links: opened " + url);
    return true;
}

}  // namespace eng
