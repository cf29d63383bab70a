/*
 * Edits one UTF-8 string from the keyboard and mirrors it into a Text. Activation sets focused_,
 * claims the UI focus and starts SDL text input; while focused_ is set, Update passes the frame's
 * keys and typed string to Backspace and Append, and LateUpdate shows the result. A lost
 * interactable state, Return and disabling lead to EndEdit, which undoes the activation and
 * invokes onEndEdit.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/Enums.h"
#include "engine/data/FieldRange.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace eng::ui {
namespace {
constexpr float CARET_BLINK = 0.5f;  // seconds on, seconds off

// Length of the UTF-8 sequence that starts with this byte (1 for a stray continuation byte).
size_t SequenceLength(unsigned char lead) {
    // The lead byte alone decides: 0xC3 gives 2, 0xE2 gives 3. The result is at least 1, so a scan
    // over broken text still moves on and ends.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}
}  // namespace

size_t Utf8Length(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); i += SequenceLength(static_cast<unsigned char>(text[i]))) ++n;
    return n;
}

void InputField::SetText(const std::string& value) {
    // Cleared first, so the limit counts from zero and a leading minus is accepted; Append then
    // filters the value like typed text.
    text.clear();
    Append(value);
}

bool InputField::Append(std::string_view typed) {
    bool changed = false;
    const size_t limit =
        static_cast<size_t>(characterLimit > 0 ? std::min(characterLimit, MAX_CHARACTERS) : MAX_CHARACTERS);
    size_t length = Utf8Length(text);  // counted once, then kept, so typing stays linear
    for (size_t i = 0; i < typed.size();) {
        // A sequence cut off at the end of typed is taken as the bytes that are left.
        size_t n = std::min(SequenceLength(static_cast<unsigned char>(typed[i])), typed.size() - i);
        std::string_view ch = typed.substr(i, n);
        i += n;
        // Line breaks and tabs go here too, so "a\nb" is added as "ab".
        if (n == 1 && static_cast<unsigned char>(ch[0]) < 0x20) continue;  // control characters
        if (length >= limit) break;
        if (contentType == ContentType::IntegerNumber) {
            bool digit = n == 1 && ch[0] >= '0' && ch[0] <= '9';
            // The sign must be the first character of the whole text: "5-3" typed into an empty
            // field leaves "53".
            bool sign = n == 1 && ch[0] == '-' && text.empty();
            if (!digit && !sign) continue;
        }
        text.append(ch);
        ++length;
        changed = true;
    }
    // One event for the call, however many characters it added.
    if (changed) onValueChanged.Invoke();
    return changed;
}

void InputField::Backspace() {
    if (text.empty()) return;
    // Steps back over continuation bytes to the lead byte: for 61 C3 A9, i goes from 2 to 1 and
    // "a" remains.
    size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    text.erase(i);
    onValueChanged.Invoke();
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    if (UISystem* ui = UISystem::Of(world())) ui->SetFocus(this);
    // Comes after SetFocus, so if that ends another field's edit, the stop in its EndEdit precedes
    // this start.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();  // the phone's keyboard
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before anything is called, so a nested EndEdit returns at once.
    focused_ = false;
    if (UISystem* ui = world()->GetSystem<UISystem>(); ui && ui->focused() == this) ui->SetFocus(nullptr);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    // Takes the caret off before the actions run.
    Show();
    onEndEdit.Invoke();
}

void InputField::OnPointerClick(const PointerEventData&) {
    ActivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        EndEdit();
        return;
    }
    // Backspace acts on the text of earlier frames, then typing is added, and Return comes last so
    // onEndEdit sees this frame's characters.
    if (Input::GetKeyDown(SDLK_BACKSPACE)) Backspace();
    if (!Input::inputString().empty()) Append(Input::inputString());
    if (Input::GetKeyDown(SDLK_RETURN) || Input::GetKeyDown(SDLK_KP_ENTER)) EndEdit();
}

void InputField::LateUpdate() {
    Show();
}

void InputField::Show() {
    if (Text* t = textComponent.Get()) {
        // Even half seconds show the caret: 1.2 / 0.5 cuts to 2, shown; 0.7 / 0.5 cuts to 1,
        // hidden.
        bool caret = focused_ && static_cast<int>(Time::unscaledTime() / CARET_BLINK) % 2 == 0;
        t->text = caret ? text + "|" : text;
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text.empty());
}

void InputField::OnDisable() {
    EndEdit();
    Selectable::OnDisable();
}

void InputField::Bind(ClassBuilder<InputField>& b) {
    Enums::Register<ContentType>("ContentType",
                                 {{"Standard", ContentType::Standard}, {"IntegerNumber", ContentType::IntegerNumber}});
    b.Base<Selectable>()
        .Property(
            "text", [](const InputField& f) { return f.text; }, [](InputField& f, std::string v) { f.SetText(v); })
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("contentType", &InputField::contentType)
        .Field("characterLimit", &InputField::characterLimit, Range(0, MAX_CHARACTERS))
        .Field("onEndEdit", &InputField::onEndEdit)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Method("SetText", &InputField::SetText)
        .Method("ActivateInputField", &InputField::ActivateInputField);
}

}  // namespace eng::ui
