/*
 * Pins down which links the engine agrees to open and how it builds its own. A table of accepted
 * and refused strings drives the check, the built mail and store links are compared character by
 * character, one built mail link goes back through the check, and the opener takes both kinds so
 * that its record can be compared with what it accepted.
 */
#include <gtest/gtest.h>

#include "engine/device/Links.h"

namespace {

namespace links = eng::links;

TEST(Links, OnlyHttpsMailtoAndMarketLinksAreAllowed) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.org/page?x=1", true},
        {"HTTPS://example.org", true},
        {"mailto:team@example.org?subject=Hi", true},
        {"market://details?id=com.example.game", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"JavaScript:alert(1)", false},
        {"http://example.org", false},
        {"intent://scan#Intent;end", false},
        {"https:example.org", false},
        {"https:///etc", false},
        {"mailto:?subject=nobody", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n", false},
        {"example.org", false},
        {":nothing", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a reason left by one refusal can't pass for the next
        // one's.
        std::string why;
        EXPECT_EQ(links::IsAllowed(c.url, &why), c.allowed) << c.url << ": " << why;
        if (!c.allowed) {
            EXPECT_FALSE(why.empty()) << c.url;
        }
    }
}

TEST(Links, MailTextsAreEncodedSoTheyNeverAddFields) {
    EXPECT_EQ(links::Mail("team@example.org", "Feedback & ideas v1.0", "a=b?c"),
              "mailto:team@example.org?subject=Feedback%20%26%20ideas%20v1.0&body=a%3Db%3Fc");
    // An empty subject drops its field, so the body takes over the ?; with both empty no ?
    // remains.
    EXPECT_EQ(links::Mail("team@example.org", "", "only a body"), "mailto:team@example.org?body=only%20a%20body");
    EXPECT_EQ(links::Mail("team@example.org", "", ""), "mailto:team@example.org");
    EXPECT_EQ(links::PercentEncode("\xC3\xA9~_-."), "%C3%A9~_-.");
    // Raw spaces and newlines in a link are refused above, so this passes only through the
    // escaping in Mail.
    EXPECT_TRUE(links::IsAllowed(links::Mail("a@b.c", "x y\nz", "&")));
    EXPECT_EQ(links::StorePage("com.example.game"), "market://details?id=com.example.game");
}

TEST(Links, TheDesktopOpenerRecordsWhatItAcceptsAndRefusesTheRest) {
    eng::DesktopLinkOpener opener;  // opening stays off: nothing reaches the system browser
    EXPECT_TRUE(opener.Open("https://example.org"));
    EXPECT_TRUE(opener.Open(links::StorePage("com.example.game")));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_FALSE(opener.Open("javascript:alert(1)"));
    EXPECT_EQ(opener.opened(),
              (std::vector<std::string>{"https://example.org", "market://details?id=com.example.game"}));
}

}  // namespace
