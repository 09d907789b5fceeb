// Field texts and their bound variables: loading, the leave test, storing.
#include <algorithm>
#include <charconv>
#include <cstdint>

#include "screenkit/form.h"

namespace screenkit {

namespace {

// A whole number as an integer field holds it: blanks, an optional sign and
// digits, blanks. Empty (or blank) text reads as 0.
enum class ParsedInteger { kOk, kNotANumber, kTooLarge };

// Sets value to 0 before parsing, so blank text succeeds with 0. Blanks are dropped only at the
// ends: " -5 " gives -5, while "- 5" and a lone sign are not numbers.
ParsedInteger ParseWholeNumber(std::string_view text, long& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  value = 0;
  if (text.empty()) return ParsedInteger::kOk;
  std::string_view digits = text;
  if (digits.front() == '+' || digits.front() == '-') digits.remove_prefix(1);
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return ParsedInteger::kNotANumber;
  // from_chars takes a minus sign but no plus sign, so "+12" has to become "12" first.
  if (text.front() == '+') text.remove_prefix(1);
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) return ParsedInteger::kTooLarge;
  if (error != std::errc() || end != text.data() + text.size()) return ParsedInteger::kNotANumber;
  return ParsedInteger::kOk;
}

bool FitsInt16(long value) { return value >= INT16_MIN && value <= INT16_MAX; }

}  // namespace

int Field::Width() const {
  // Counts the cells from the field's column to the row's end: at column 75 there are 6, so a mask
  // of 10 characters gives width 6. Past the right edge the room is zero or negative, and the
  // width is 0.
  int room = pc::kScreenColumns + 1 - column;
  return std::max(0, std::min(static_cast<int>(mask.size()), room));
}

Field* Form::Get(int id) {
  // Ids start at 1. The neighbour links default to 0, which finds no field here, so an unset link
  // leads nowhere.
  if (id < 1 || id > static_cast<int>(fields.size())) return nullptr;
  return &fields[static_cast<std::size_t>(id - 1)];
}

Field* Form::Defined(int id) {
  Field* field = Get(id);
  return field != nullptr && field->defined ? field : nullptr;
}

int Form::FirstDefined() const {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i].defined) return static_cast<int>(i) + 1;
  return 0;
}

void LoadFieldText(Field& field) {
  std::size_t width = static_cast<std::size_t>(field.Width());
  switch (field.kind) {
    case FieldKind::kString:
      // The pointer for the field's kind must be set, as it is followed without a test. Characters
      // beyond the width are not loaded.
      field.text = field.stringVariable->substr(0, width);
      break;
    case FieldKind::kInteger:
      field.text = ScreenKit::Number_Text(*field.integerVariable).substr(0, width);
      break;
    case FieldKind::kNone:
      field.text.clear();
      break;
  }
  field.pendingStore = false;
}

FieldCheck CheckField(const Field& field) {
  if (field.kind != FieldKind::kInteger) return FieldCheck::kOk;
  long value = 0;
  switch (ParseWholeNumber(field.text, value)) {
    case ParsedInteger::kNotANumber:
      return FieldCheck::kNotANumber;
    case ParsedInteger::kTooLarge:
      return FieldCheck::kOutOfRange;
    case ParsedInteger::kOk:
      break;
  }
  // The limits are plain ints and may be wider than the bound variable, hence the separate 16-bit
  // test.
  if (value < field.min || value > field.max || !FitsInt16(value)) return FieldCheck::kOutOfRange;
  return FieldCheck::kOk;
}

void StoreField(Field& field) {
  switch (field.kind) {
    case FieldKind::kString:
      *field.stringVariable = field.text;
      break;
    case FieldKind::kInteger: {
      long value = 0;
      // Text that is no number or does not fit leaves the variable as it was. The field's own
      // limits are not tested here, which is why CheckField has to pass first.
      if (ParseWholeNumber(field.text, value) == ParsedInteger::kOk && FitsInt16(value))
        *field.integerVariable = static_cast<std::int16_t>(value);
      break;
    }
    case FieldKind::kNone:
      break;
  }
  field.pendingStore = false;
}

std::string CheckMessage(const Field& field, FieldCheck check) {
  if (check == FieldCheck::kNotANumber) return "Invalid number - press any key ... and make correction!";
  return "Error value must be in the range " + ScreenKit::Number_Text(field.min) + " to " +
         ScreenKit::Number_Text(field.max) + " - press any key & correct";
}

}  // namespace screenkit
