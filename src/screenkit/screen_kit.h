// The text-mode screen kit the switcher draws with: direct writes in a colour
// pair, framed windows that save what they cover, whole-screen copies, cursor
// shapes, text routines and data-entry forms. It draws only through the
// platform layer's video, keyboard, clock and speaker.
//
// Columns 1-80, rows 1-25; foregrounds 0-15, backgrounds 0-7; texts are
// bytes of the PC character set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pc/pc.h"

namespace screenkit {

enum class Side { kLeft, kRight, kBoth };

// Frame styles: 1 single, 2 double, 3 double sides, 4 double top and bottom.
enum FrameStyle : int { kFrameSingle = 1, kFrameDouble = 2, kFrameDoubleSides = 3, kFrameDoubleTop = 4 };

// Field_Options bit 8: the first character typed into the field clears it.
inline constexpr std::uint16_t kFieldClearOnFirstKey = 1u << 8;

enum class FormKey { kNone, kF10, kEsc };

class ScreenKit {
 public:
  explicit ScreenKit(pc::Pc& pc);
  ~ScreenKit();
  ScreenKit(const ScreenKit&) = delete;
  ScreenKit& operator=(const ScreenKit&) = delete;

  // Pace of Explode_Window's growth: the pause after each step, in
  // microseconds (kit default 200); 0 or less grows without pausing.
  int explodeDelay = 200;

  // --- direct writes ---
  void Put_Text(int column, int row, int fg, int bg, std::string_view text);
  void Put_Centred(int row, int fg, int bg, std::string_view text);
  void Fill_Area(int x1, int y1, int x2, int y2, int fg, int bg);
  void Paint_Area(int x1, int y1, int x2, int y2, int fg, int bg);
  void Frame_Area(int x1, int y1, int x2, int y2, int fg, int bg, int style);

  // --- windows: a stack of at most four ---
  // Return false (and change nothing) when four windows are open already;
  // the Drop_Window that pairs with a refused open then closes nothing.
  bool Open_Window(int x1, int y1, int x2, int y2, int fg, int bg, int style);
  bool Explode_Window(int x1, int y1, int x2, int y2, int fg, int bg, int style);
  void Drop_Window();
  int OpenWindowCount() const;

  // --- whole-screen copies in slots 1-3 ---
  // Saving replaces what a slot held; restoring an empty slot does nothing.
  // A copy taken before the kit drew anything is the screen as found: its
  // restore also hands the screen back to the host.
  void Save_Screen(int slot);
  void Restore_Screen(int slot);
  void Free_Screen(int slot);

  // --- cursor and adapter ---
  void Cursor_Block();
  void Cursor_Line();
  void Cursor_Hide();
  bool Has_EGA_VGA() const;

  // --- text routines ---
  static std::string Pad_Text(std::string_view text, int n, char ch = ' ');
  static std::string Fit_Text(std::string_view text, int n, Side side);
  static std::string Trim_Text(std::string_view text, Side side, char ch = ' ');
  static std::string Number_Text(long number);
  static double Text_Number(std::string_view text);

  // --- data-entry forms ---
  void Create_Fields(int n);
  void Dispose_fields();
  void Add_Field(int id, int up, int down, int previous, int next, int column, int row);
  void Add_Message(int id, int column, int row, std::string_view text);
  // The field edits variable in place of its width (the mask's length). The
  // field takes its text from the variable here and keeps it between runs;
  // binding again reloads it. The variable must outlive the form.
  void String_Field(int id, std::string& variable, std::string_view mask);
  void Integer_Field(int id, std::int16_t& variable, std::string_view mask, int min, int max);
  // allowed empty: every character allowed; refused: characters never taken.
  void Field_Options(int id, std::uint16_t bits, std::string_view allowed, std::string_view refused);
  void Form_Colours(int activeFg, int activeBg, int fieldFg, int fieldBg, int messageFg, int messageBg);
  void Error_Beep(bool on);
  void Escape_Allowed(bool on);
  void Show_Fields();
  // Returns on F10 (every field tested and stored) or, when allowed, Esc.
  // An empty integer field reads as 0 and must pass the range test too.
  void Run_Form(int startField);
  FormKey Last_Form_Key() const;

 private:
  struct State;
  pc::Pc& pc_;
  State* state_;
};

}  // namespace screenkit
