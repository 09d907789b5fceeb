// One run of a form: the active field, its cursor and insert mode, and the
// editing keys, until F10 or Esc.
#pragma once

#include <cstdint>
#include <string_view>

#include "pc/key_value.h"
#include "pc/pc.h"
#include "screenkit/form.h"
#include "screenkit/saved_area.h"
#include "screenkit/screen_kit.h"

namespace screenkit {

class FormRunner {
 public:
  FormRunner(ScreenKit& kit, pc::Pc& pc, Form& form) : kit_(kit), pc_(pc), form_(form) {}

  // Runs from startField (the lowest defined field when that one is not
  // defined); kNone at once when the form has no field.
  FormKey Run(int startField);

 private:
  using Key = pc::Key;
  enum class Outcome { kGoOn, kF10, kEsc };

  Key NextKey();
  Outcome Handle(Key key);
  Outcome HandleExtended(std::uint8_t scanCode);

  Field& Current() { return *form_.Get(current_); }
  void Activate(int id);
  void Deactivate();
  void ShowCurrent();
  // The leave test of the current field; a failure shows its notice.
  bool TestCurrent();
  // Tests and stores the current field, then moves to field id; stays when
  // id is no defined field or the test fails.
  void MoveTo(int id);
  bool FinishOnF10();
  void TypeCharacter(std::uint8_t ch);
  void AskEraseAll();
  // Shows a notice on row 24 until a key; returns that key.
  Key Notice(std::string_view text);
  void ErrorTone();

  ScreenKit& kit_;
  pc::Pc& pc_;
  Form& form_;
  int current_ = 0;
  int cursor_ = 0;  // 0-based position in the current field
  bool insert_ = true;
  bool clearArmed_ = false;
  SavedArea underMessage_;
};

}  // namespace screenkit
