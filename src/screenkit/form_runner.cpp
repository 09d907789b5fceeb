/*
 * Runs a form as a loop that reads one key, applies it to the current field and redraws, until F10
 * succeeds or Esc is accepted. Typing changes only the field's text; the bound variable is written
 * when the field is left by a move or by F10, after its test has passed. Activate and Deactivate
 * bracket the time a field is current and must alternate, because they share the one saved area
 * under the field's message. Notices and the erase question read their own keys inside this loop.
 */
#include "screenkit/form_runner.h"

#include <algorithm>

#include "pc/charset.h"
#include "pc/key_codes.h"
#include "screenkit/form_drawing.h"

namespace screenkit {

namespace {

// The kit's error tone for refused keys and failed field tests.
constexpr int kErrorToneHz = 800;
constexpr int kErrorToneMs = 60;
// Pause between two looks at the keyboard while no key is waiting.
constexpr int kKeyPollMs = 10;

constexpr std::string_view kEraseAllQuestion = "Erase all entries!  Are you sure? (Y/N)";

bool Contains(std::string_view set, std::uint8_t ch) {
  return set.find(static_cast<char>(ch)) != std::string_view::npos;
}

}  // namespace

FormKey FormRunner::Run(int startField) {
  // An undefined start field falls back to the lowest defined one; a form with none returns at
  // once, with nothing drawn.
  int first = form_.Defined(startField) != nullptr ? startField : form_.FirstDefined();
  if (first == 0) return FormKey::kNone;
  insert_ = true;
  Activate(first);
  for (;;) {
    Outcome outcome = Handle(NextKey());
    if (outcome == Outcome::kGoOn) continue;
    // Esc comes here without a store, so edits in the current field never reach its variable,
    // while fields left earlier keep what was stored.
    Deactivate();
    return outcome == Outcome::kF10 ? FormKey::kF10 : FormKey::kEsc;
  }
}

FormRunner::Key FormRunner::NextKey() {
  while (!pc_.keyboard.KeyPressed()) pc_.clock.Delay(kKeyPollMs);
  return pc::ReadKeyValue(pc_.keyboard);
}

FormRunner::Outcome FormRunner::Handle(Key key) {
  if (key.extended) return HandleExtended(key.code);
  Field& field = Current();
  switch (key.code) {
    case pc::key::kTab:
    case pc::key::kEnter:
      MoveTo(field.next);
      return Outcome::kGoOn;
    case pc::key::kBackspace:
      if (cursor_ > 0) {
        // The cursor steps back first, so the character to its left is the one removed.
        field.text.erase(static_cast<std::size_t>(--cursor_), 1);
        ShowCurrent();
      }
      return Outcome::kGoOn;
    case pc::key::kEsc:
      if (form_.escapeAllowed) return Outcome::kEsc;
      ErrorTone();
      return Outcome::kGoOn;
    default:
      break;
  }
  if (key.code < ' ' || key.code == 127) {
    ErrorTone();
    return Outcome::kGoOn;
  }
  TypeCharacter(key.code);
  return Outcome::kGoOn;
}

FormRunner::Outcome FormRunner::HandleExtended(std::uint8_t scanCode) {
  Field& field = Current();
  int length = static_cast<int>(field.text.size());
  // The furthest cursor position: just behind the text, or on the last cell when the field is
  // full. With width 5, a text of 3 gives 3 and a text of 5 gives 4.
  int last = std::max(0, std::min(length, field.Width() - 1));
  switch (scanCode) {
    case pc::key::kCtrlRight:
      MoveTo(field.next);
      break;
    case pc::key::kShiftTab:
    case pc::key::kCtrlLeft:
      MoveTo(field.previous);
      break;
    case pc::key::kUp:
      MoveTo(field.up);
      break;
    case pc::key::kDown:
      MoveTo(field.down);
      break;
    case pc::key::kLeft:
      cursor_ = std::max(0, cursor_ - 1);
      ShowCurrent();
      break;
    case pc::key::kRight:
      cursor_ = std::min(last, cursor_ + 1);
      ShowCurrent();
      break;
    case pc::key::kHome:
      cursor_ = 0;
      ShowCurrent();
      break;
    case pc::key::kEnd:
      cursor_ = last;
      ShowCurrent();
      break;
    case pc::key::kDel:
      if (cursor_ < length) field.text.erase(static_cast<std::size_t>(cursor_), 1);
      ShowCurrent();
      break;
    case pc::key::kIns:
      insert_ = !insert_;
      ShowCurrent();
      break;
    case pc::key::kF10:
      if (FinishOnF10()) return Outcome::kF10;
      break;
    default:
      if (scanCode == pc::key::AltScanCode('D')) {
        field.text.clear();
        cursor_ = 0;
        ShowCurrent();
      } else if (scanCode == pc::key::AltScanCode('E')) {
        AskEraseAll();
      } else {
        ErrorTone();
      }
      break;
  }
  return Outcome::kGoOn;
}

void FormRunner::Activate(int id) {
  current_ = id;
  cursor_ = 0;
  Field& field = Current();
  // While armed, the first accepted character replaces the whole text; a refused one leaves both
  // the text and the arming as they are.
  clearArmed_ = (field.options & kFieldClearOnFirstKey) != 0;
  const FieldMessage& message = field.message;
  underMessage_ = SavedArea{};
  if (message.present) {
    // The cells are saved before the message covers them. The end column is inclusive, hence the
    // -1: 10 characters from column 5 end at 14.
    underMessage_ = SaveArea(pc_.video, ClipRect(message.column, message.row,
                                                 message.column + static_cast<int>(message.text.size()) - 1,
                                                 message.row));
    kit_.Put_Text(message.column, message.row, form_.colours.messageFg, form_.colours.messageBg, message.text);
  }
  ShowCurrent();
}

void FormRunner::Deactivate() {
  // Works on the current field, so it has to run before Activate changes current_.
  DrawField(kit_, Current(), form_.colours.fieldFg, form_.colours.fieldBg);
  RestoreArea(pc_.video, underMessage_);
  underMessage_ = SavedArea{};
}

void FormRunner::ShowCurrent() {
  Field& field = Current();
  DrawField(kit_, field, form_.colours.activeFg, form_.colours.activeBg);
  if (insert_)
    kit_.Cursor_Line();
  else
    kit_.Cursor_Block();
  pc_.video.SetCursor(std::clamp(field.column + cursor_, 1, pc::kScreenColumns),
                      std::clamp(field.row, 1, pc::kScreenRows));
}

bool FormRunner::TestCurrent() {
  Field& field = Current();
  FieldCheck check = CheckField(field);
  if (check == FieldCheck::kOk) return true;
  ErrorTone();
  Key answer = Notice(CheckMessage(field, check));
  // Esc gives up the edit and reloads the variable's value; any other key keeps the faulty text
  // for correction. Both return false, so the move or F10 that led here is dropped.
  if (!answer.extended && answer.code == pc::key::kEsc) {
    LoadFieldText(field);
    // The reloaded text may be shorter than the edited one, so the cursor is pulled back to a
    // valid position.
    cursor_ = std::min(cursor_, std::max(0, std::min(static_cast<int>(field.text.size()), field.Width() - 1)));
  }
  ShowCurrent();
  return false;
}

void FormRunner::MoveTo(int id) {
  // The target is looked up first, so a key with no neighbour in its direction does nothing,
  // without testing or storing the field.
  if (form_.Defined(id) == nullptr || !TestCurrent()) return;
  StoreField(Current());
  Deactivate();
  Activate(id);
}

// The current field first, then every field changed while it was not current
// (Alt-E). Those are all tested before any of them is stored, so an F10 that
// stops at a failing one has stored nothing but the field it left.
bool FormRunner::FinishOnF10() {
  if (!TestCurrent()) return false;
  StoreField(Current());
  int fieldCount = static_cast<int>(form_.fields.size());
  for (int id = 1; id <= fieldCount; ++id) {
    Field* field = form_.Defined(id);
    // The field just stored has its mark cleared and is passed over here.
    if (field == nullptr || !field->pendingStore || CheckField(*field) == FieldCheck::kOk) continue;
    Deactivate();
    Activate(id);
    // The result is already known to be a failure; the call is for its tone, its message and the
    // choice to reload with Esc.
    TestCurrent();
    return false;
  }
  for (int id = 1; id <= fieldCount; ++id) {
    Field* field = form_.Defined(id);
    if (field != nullptr && field->pendingStore) StoreField(*field);
  }
  return true;
}

void FormRunner::TypeCharacter(std::uint8_t ch) {
  Field& field = Current();
  int width = field.Width();
  // An armed clear will put the character at position 0, so the mask is read there and not at the
  // cursor.
  int at = clearArmed_ ? 0 : cursor_;
  bool upper = at < static_cast<int>(field.mask.size()) && field.mask[static_cast<std::size_t>(at)] == kMaskUpper;
  std::uint8_t c = upper ? pc::UpperCase(ch) : ch;
  // The sets are tested after upper-casing: 'a' typed at a '!' position passes if 'A' is allowed.
  if (width == 0 || (!field.allowed.empty() && !Contains(field.allowed, c)) || Contains(field.refused, c)) {
    ErrorTone();
    return;
  }
  if (clearArmed_) {
    field.text.clear();
    cursor_ = 0;
    clearArmed_ = false;
  }
  int length = static_cast<int>(field.text.size());
  std::size_t position = static_cast<std::size_t>(cursor_);
  // The cursor never goes beyond width - 1, so a cursor at or behind the end of the text means
  // there is still room to append.
  if (cursor_ >= length) {
    field.text.push_back(static_cast<char>(c));
  } else if (!insert_ || (length >= width && cursor_ == width - 1)) {
    // Overwrite mode; in insert mode a full field takes a character only
    // in its last position, so nothing is pushed out of the field.
    field.text[position] = static_cast<char>(c);
  } else if (length < width) {
    field.text.insert(position, 1, static_cast<char>(c));
  } else {
    ErrorTone();
    return;
  }
  // Stays on the last cell once the field is full: with width 5, position 4 remains 4, and further
  // typing replaces that character.
  cursor_ = std::min(cursor_ + 1, width - 1);
  ShowCurrent();
}

void FormRunner::AskEraseAll() {
  SavedArea under = ShowNotice(kit_, pc_.video, form_.colours, kEraseAllQuestion);
  bool erase = false;
  for (;;) {
    Key answer = NextKey();
    // Extended keys and other characters are ignored without a tone; only Y, N or Esc answers, and
    // Esc counts as no.
    if (answer.extended) continue;
    std::uint8_t c = pc::UpperCase(answer.code);
    if (c == 'Y' || c == 'N' || c == pc::key::kEsc) {
      erase = c == 'Y';
      break;
    }
  }
  RestoreArea(pc_.video, under);
  if (!erase) {
    ShowCurrent();
    return;
  }
  // Takes down the current field's message while its saved area is still at hand. The field is
  // neither tested nor stored.
  Deactivate();
  for (Field& field : form_.fields) {
    if (!field.defined || field.kind == FieldKind::kNone) continue;
    field.text.clear();
    // The variables keep their old values for now; each is written when its field is left or at
    // F10, so Esc can still abandon the erasure for fields not yet stored.
    field.pendingStore = true;
    DrawField(kit_, field, form_.colours.fieldFg, form_.colours.fieldBg);
  }
  // Comes after the loop, which draws every erased field in the resting colours and would paint
  // over the active one.
  Activate(form_.Defined(1) != nullptr ? 1 : form_.FirstDefined());
}

FormRunner::Key FormRunner::Notice(std::string_view text) {
  SavedArea under = ShowNotice(kit_, pc_.video, form_.colours, text);
  Key answer = NextKey();
  // The row is restored only after the key arrives, so the message stays up until it is answered.
  RestoreArea(pc_.video, under);
  return answer;
}

void FormRunner::ErrorTone() {
  if (!form_.errorBeep) return;
  pc_.speaker.Sound(kErrorToneHz);
  pc_.clock.Delay(kErrorToneMs);
  pc_.speaker.NoSound();
}

}  // namespace screenkit
