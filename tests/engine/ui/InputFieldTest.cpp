// Typing into an input field: focus by click, content rules, limits, and the end of an edit.

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UIFixture.h"

using namespace eng;

namespace {

// Drives an input field the way a player does, through pointer, text and key events each followed
// by a frame, and checks its text, focus and end-of-edit calls. SetUp builds the base fixture
// first, because the field needs its canvas, then wires a label and a placeholder as children.
// Neither child takes raycasts, so presses on them reach the image of the field. The listener adds
// the text to ends at each end of an edit, which lets tests count the calls as well as check the
// value.
class InputFieldTest : public test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        GameObject* o = Ui("Field", {0, 0}, {600, 120});
        o->AddComponent<ui::Image>();
        field = o->AddComponent<ui::InputField>();
        label = Ui("Text", {0, 0}, {560, 100}, o)->AddComponent<ui::Text>();
        label->raycastTarget = false;
        hint = Ui("Placeholder", {0, 0}, {560, 100}, o)->AddComponent<ui::Text>();
        hint->raycastTarget = false;
        hint->text = "Your name";
        field->textComponent = label;
        field->placeholder = hint;
        field->onEndEdit.AddListener([this] { ends.push_back(field->text); });
    }
    void Click(Vec2 p) {
        Press(p);
        Release(p);
    }
    void Type(const std::string& s) {
        Input::Text(s);
        Frame();
    }
    // Press and release get a frame each, so the field sees the key go down before it comes up.
    void Key(SDL_Keycode k) {
        Input::KeyDown(k);
        Frame();
        Input::KeyUp(k);
        Frame();
    }
    ui::InputField* field = nullptr;
    ui::Text *label = nullptr, *hint = nullptr;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, AClickFocusesTypingFillsAndReturnEndsTheEditOnce) {
    Type("ignored");
    EXPECT_EQ(field->text, "") << "no focus, no typing";
    EXPECT_TRUE(hint->enabled());
    Click({270, 480});
    ASSERT_TRUE(field->isFocused());
    Type("Zoë 🙂");
    EXPECT_EQ(field->text, "Zoë 🙂");
    EXPECT_FALSE(hint->enabled());
    // The emoji is four bytes in UTF-8; removing only the last would leave a broken string.
    Key(SDLK_BACKSPACE);
    EXPECT_EQ(field->text, "Zoë ") << "one character back, all of its bytes";
    Key(SDLK_RETURN);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(label->text, "Zoë ");
    // Typing after Return must neither change the text nor end a second edit, so ends still holds
    // one entry.
    Type("more");
    EXPECT_EQ(ends, (std::vector<std::string>{"Zoë "}));
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEdit) {
    Click({270, 480});
    Type("12");
    // The field covers 300 x 60 pixels, y 450 to 510, so this press lands well below it.
    Click({270, 100});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"12"}));
}

// Limits count characters, not bytes: three of the Japanese ones take nine bytes. Integers keep a
// minus only at the front, and a rejected character is skipped without ending the input, so
// "-12a3.5" gives "-1235".
TEST_F(InputFieldTest, ContentRulesAndLimits) {
    struct Case {
        ui::ContentType type;
        int limit;
        const char* typed;
        const char* kept;
    } cases[] = {
        {ui::ContentType::Standard, 0, "hello world", "hello world"},
        {ui::ContentType::Standard, 5, "hello world", "hello"},
        {ui::ContentType::Standard, 3, "日本語です", "日本語"},
        {ui::ContentType::Standard, 0, "a\tb\nc", "abc"},
        {ui::ContentType::IntegerNumber, 0, "-12a3.5", "-1235"},
        {ui::ContentType::IntegerNumber, 0, "4-2", "42"},
        {ui::ContentType::IntegerNumber, 2, "2024", "20"},
    };
    // Without a limit of its own a field still takes at most its most.
    const std::string megabyte(1 << 20, 'm');
    field->characterLimit = 0;
    field->contentType = ui::ContentType::Standard;
    field->SetText(megabyte);
    EXPECT_EQ(field->text, megabyte.substr(0, ui::InputField::MAX_CHARACTERS));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The type and limit go in before SetText, which applies them at once; no frame runs
        // before the check.
        field->contentType = c.type;
        field->characterLimit = c.limit;
        field->SetText(c.typed);
        EXPECT_EQ(field->text, c.kept);
    }
}

}  // namespace
