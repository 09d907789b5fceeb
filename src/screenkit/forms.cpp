// Building a data-entry form and running it.
#include <algorithm>

#include "screenkit/form_drawing.h"
#include "screenkit/form_runner.h"
#include "screenkit/kit_state.h"
#include "screenkit/screen_kit.h"

namespace screenkit {

namespace {

// More fields than any screen can show.
constexpr int kMaxFields = 256;

}  // namespace

void ScreenKit::Create_Fields(int n) {
  // Clearing first makes the resize build every field afresh; without it, fields kept from an
  // earlier form would stay defined and bound to their old variables.
  Dispose_fields();
  // A count out of range is clamped rather than refused: -5 gives an empty form and 1000 gives 256
  // fields.
  state_->form.fields.resize(static_cast<std::size_t>(std::clamp(n, 0, kMaxFields)));
}

// Drops the fields with their variable bindings and forgets the last key. Colours, beep and Esc
// settings are left alone, so they carry over to the next form.
void ScreenKit::Dispose_fields() {
  state_->form.fields.clear();
  state_->form.lastKey = FormKey::kNone;
}

void ScreenKit::Add_Field(int id, int up, int down, int previous, int next, int column, int row) {
  Field* field = state_->form.Get(id);
  if (field == nullptr) return;
  field->defined = true;
  field->up = up;
  field->down = down;
  field->previous = previous;
  field->next = next;
  field->column = column;
  field->row = row;
  // Text already loaded may be longer than the width the field reports now, so the excess is cut
  // off; shorter text is not padded here.
  if (static_cast<int>(field->text.size()) > field->Width())
    field->text.resize(static_cast<std::size_t>(field->Width()));
}

void ScreenKit::Add_Message(int id, int column, int row, std::string_view text) {
  Field* field = state_->form.Get(id);
  if (field == nullptr) return;
  // Copies the text, so the caller's view need not outlive this call; an earlier message of the
  // field is replaced whole.
  field->message = FieldMessage{true, column, row, std::string(text)};
}

void ScreenKit::String_Field(int id, std::string& variable, std::string_view mask) {
  Field* field = state_->form.Get(id);
  if (field == nullptr) return;
  field->kind = FieldKind::kString;
  field->stringVariable = &variable;
  // Clearing the other pointer keeps a field bound to one variable at most, even when it is bound
  // again as the other kind.
  field->integerVariable = nullptr;
  field->mask = std::string(mask);
  LoadFieldText(*field);
}

void ScreenKit::Integer_Field(int id, std::int16_t& variable, std::string_view mask, int min, int max) {
  Field* field = state_->form.Get(id);
  if (field == nullptr) return;
  field->kind = FieldKind::kInteger;
  field->stringVariable = nullptr;
  field->integerVariable = &variable;
  field->mask = std::string(mask);
  field->min = min;
  field->max = max;
  // Loading comes last, once the kind, variable, mask and range of the new binding are in place.
  LoadFieldText(*field);
}

void ScreenKit::Field_Options(int id, std::uint16_t bits, std::string_view allowed, std::string_view refused) {
  Field* field = state_->form.Get(id);
  if (field == nullptr) return;
  field->options = bits;
  field->allowed = std::string(allowed);
  field->refused = std::string(refused);
}

void ScreenKit::Form_Colours(int activeFg, int activeBg, int fieldFg, int fieldBg, int messageFg, int messageBg) {
  state_->form.colours = FormColours{activeFg, activeBg, fieldFg, fieldBg, messageFg, messageBg};
}

void ScreenKit::Error_Beep(bool on) { state_->form.errorBeep = on; }

void ScreenKit::Escape_Allowed(bool on) { state_->form.escapeAllowed = on; }

void ScreenKit::Show_Fields() {
  for (const Field& field : state_->form.fields)
    if (field.defined) DrawField(*this, field, state_->form.colours.fieldFg, state_->form.colours.fieldBg);
}

void ScreenKit::Run_Form(int startField) {
  // The runner lives for this one call, so cursor and insert mode start afresh, while edits stay
  // in the form it refers to. The last key changes only when the run ends.
  state_->form.lastKey = FormRunner(*this, pc_, state_->form).Run(startField);
}

FormKey ScreenKit::Last_Form_Key() const { return state_->form.lastKey; }

}  // namespace screenkit
