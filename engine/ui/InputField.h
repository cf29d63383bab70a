#pragma once
// A one-line text entry: a click gives it the keyboard (SDL text input), typed text goes into
// text up to characterLimit characters (0: MAX_CHARACTERS), Backspace takes the last character back,
// Return or a press elsewhere ends the edit and invokes onEndEdit. Integer fields take digits
// and a leading minus sign only. The text shows in textComponent (with a caret while editing),
// and the placeholder shows while the text is empty.

#include <string>

#include "engine/data/ActionList.h"
#include "engine/ui/Selectable.h"

namespace eng::ui {

class Text;

enum class ContentType { Standard, IntegerNumber };

class InputField : public Selectable {
    ENG_CLASS(InputField)

public:
    InputField() { transition = Transition::None; }

    std::string text;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  ///< 0 for MAX_CHARACTERS
    /// The most any field takes, whatever its limit: a paste of megabytes is cut here.
    static constexpr int MAX_CHARACTERS = 10000;
    ActionList onEndEdit;
    ActionList onValueChanged;

    void SetText(const std::string& value);
    bool isFocused() const { return focused_; }
    /// Takes the keyboard (as a click does).
    void ActivateInputField();
    /// Ends the edit: onEndEdit runs once.
    void EndEdit();
    /// Adds typed text as the rules allow; true when something was taken.
    bool Append(std::string_view typed);
    /// Takes the last character back.
    void Backspace();

    void OnPointerClick(const PointerEventData&) override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    static void Bind(ClassBuilder<InputField>& b);

private:
    void Show();
    bool focused_ = false;
};

/// The number of characters (code points) of a UTF-8 text.
size_t Utf8Length(std::string_view text);

}  // namespace eng::ui
