// The fields of a data-entry form, their settings and their values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screenkit/screen_kit.h"

namespace screenkit {

// Mask characters: any character as typed, and any character upper-cased.
// Every other mask character behaves like the first.
inline constexpr char kMaskAny = '*';
inline constexpr char kMaskUpper = '!';
// Shown in a field's positions that hold no character.
inline constexpr std::uint8_t kEmptyPositionChar = 250;

enum class FieldKind { kNone, kString, kInteger };

struct FieldMessage {
  bool present = false;
  int column = 1;
  int row = 1;
  std::string text;
};

struct Field {
  bool defined = false;  // Add_Field was called for it
  int up = 0, down = 0, previous = 0, next = 0;
  int column = 1, row = 1;
  FieldMessage message;

  FieldKind kind = FieldKind::kNone;
  std::string mask;
  std::string* stringVariable = nullptr;
  std::int16_t* integerVariable = nullptr;
  int min = 0, max = 0;

  std::uint16_t options = 0;
  std::string allowed;  // empty: every character
  std::string refused;

  std::string text;  // the characters the field holds, at most Width()
  // Changed while not current (Alt-E): stored by the next F10.
  bool pendingStore = false;

  // The mask's length, cut where the row ends.
  int Width() const;
};

struct FormColours {
  int activeFg = 15, activeBg = 1;
  int fieldFg = 7, fieldBg = 0;
  int messageFg = 14, messageBg = 0;
};

struct Form {
  std::vector<Field> fields;  // field id k at index k - 1
  FormColours colours;
  bool errorBeep = true;
  bool escapeAllowed = true;
  FormKey lastKey = FormKey::kNone;

  // Field 1..n, or nullptr.
  Field* Get(int id);
  // Defined field 1..n, or nullptr.
  Field* Defined(int id);
  // The lowest defined field, 0 when there is none.
  int FirstDefined() const;
};

enum class FieldCheck { kOk, kNotANumber, kOutOfRange };

// Sets the field's text from its bound variable.
void LoadFieldText(Field& field);
// The test made when the field is left: only integer fields can fail. An
// empty integer field reads as 0 and takes the range test like any number.
FieldCheck CheckField(const Field& field);
// Writes the text to the bound variable (call only after a passing check).
void StoreField(Field& field);

// The kit's messages for a failed check.
std::string CheckMessage(const Field& field, FieldCheck check);

}  // namespace screenkit
