#pragma once
// Opening links: web pages, store pages and mail. Only three schemes are ever opened: https,
// mailto and market (a store page); anything else (file:, javascript:, http:, intent:, ...) is
// refused and logged, as is a link with blanks or control characters in it. Texts put into a
// link (a mail's subject and body) are percent-encoded, so a blank, "&" or "?" in them stays text
// and never adds a field.

#include <string>
#include <vector>

namespace eng {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    /// Opens the link with the system; false (and logged) when it is refused or fails.
    virtual bool Open(const std::string& url) = 0;
};

namespace links {

/// Whether url is a link of an allowed scheme with nothing unsafe in it; why says what is wrong.
bool IsAllowed(const std::string& url, std::string* why = nullptr);
/// Percent-encodes everything but letters, digits and "-._~" (a blank becomes %20).
std::string PercentEncode(const std::string& text);
/// "mailto:to?subject=...&body=..." with subject and body encoded; empty parts are left out.
std::string Mail(const std::string& to, const std::string& subject, const std::string& body);
/// The store page of a package: "market://details?id=<package>".
std::string StorePage(const std::string& packageId);

}  // namespace links

/// The desktop's link opener. Allowed links go to SDL_OpenURL only when opening is switched on
/// (the program does that for a window run); otherwise they are logged and recorded, which is
/// what headless runs and tests see. A store link has no desktop handler and is recorded only.
class DesktopLinkOpener : public LinkOpener {
public:
    bool Open(const std::string& url) override;

    void SetOpening(bool open) { opening_ = open; }
    bool opening() const { return opening_; }
    /// Links accepted so far (opened or not), in order.
    const std::vector<std::string>& opened() const { return opened_; }

private:
    bool opening_ = false;
    std::vector<std::string> opened_;
};

}  // namespace eng
