// The 19-field configuration form (nine descriptions, nine extensions and
// the current number) built on a fresh virtual PC, with helpers that run it
// on a key script.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "pc/virtual/virtual_pc.h"
#include "screenkit/screen_kit.h"

namespace screenkit_test {

// Colours of the form: active field 1 on 3, other fields 7 on 0, messages
// 3 on 0, all on a form background of 0.
inline constexpr std::uint8_t kActiveAttribute = 0x31;
inline constexpr std::uint8_t kFieldAttribute = 0x07;
inline constexpr std::uint8_t kMessageAttribute = 0x03;
inline constexpr std::uint8_t kEmptyMark = 250;

// n empty positions as a field shows them.
inline std::string Marks(int n) { return std::string(static_cast<std::size_t>(n), static_cast<char>(kEmptyMark)); }

class EditFormRig {
 public:
  EditFormRig();

  // Builds the form over the values below and draws it (frame, fields).
  void Build();
  // Runs from startField until the script makes it return (F10 or Esc).
  screenkit::FormKey Run(int startField);
  // Runs until the script is used up, leaving the screen as it was while
  // the form waited for the next key.
  void RunUntilKeysRunOut(int startField);

  // The field the cursor is in (0 when none).
  int FieldAtCursor() const;
  // Characters shown by field id on the screen.
  std::string Shown(int id) const;
  std::uint8_t AttributeOf(int id) const;

  static int ColumnOf(int id);
  static int RowOf(int id);
  static int WidthOf(int id);
  static std::string MessageOf(int id);
  static const std::string& RefusedInExtensions();

  pc::VirtualPc vpc;
  screenkit::ScreenKit kit{vpc.pc()};
  std::array<std::string, 9> descriptions;
  std::array<std::string, 9> extensions;
  std::int16_t current = 1;
};

}  // namespace screenkit_test
