// The status box, the error box, the yes/no prompt, the beep and the key wait.
#include "switcher/boxes.h"

#include "pc/key_value.h"
#include "switcher/pasted_keys.h"
#include "switcher/program.h"

namespace switcher {

namespace {

using screenkit::ScreenKit;
using screenkit::Side;

// A line that would run over the box's frame is fitted, keeping its end.
std::string FitLine(std::string_view text, int width) {
  if (static_cast<int>(text.size()) <= width) return std::string(text);
  return ScreenKit::Fit_Text(text, width, Side::kRight);
}

// Status box: columns 24-75, rows 12-17; text from column 26 to 74.
constexpr int kStatusLineWidth = 74 - 26 + 1;
// Error box: columns 9-75, rows 12-16; text from column 11 to 74.
constexpr int kErrorLineWidth = 74 - 11 + 1;

}  // namespace

void Beep(pc::Pc& pc, int n) {
  for (int i = 0; i < n; ++i) {
    pc.speaker.Sound(100);
    pc.clock.Delay(150);
    pc.speaker.NoSound();
    pc.clock.Delay(100);
  }
}

void WaitKey(pc::Pc& pc) {
  while (pc.keyboard.KeyPressed()) pc::ReadKeyValue(pc.keyboard);
  while (!pc.keyboard.KeyPressed()) pc.clock.Delay(100);
  pc::ReadKeyValue(pc.keyboard);
}

void StatusBox(Switcher& sw, std::string_view line1, std::string_view line2) {
  const int fg = sw.state.colours[kBoxText];
  const int bg = sw.state.colours[kBoxBackground];
  if (!sw.state.statusBoxOpen)
    sw.kit.Explode_Window(24, 12, 75, 17, kWhite, bg, screenkit::kFrameSingle);
  else
    sw.kit.Fill_Area(25, 13, 74, 16, fg, bg);
  sw.kit.Put_Text(26, 14, fg, bg, FitLine(line1, kStatusLineWidth));
  if (!line2.empty()) sw.kit.Put_Text(26, 15, fg, bg, FitLine(line2, kStatusLineWidth));
  sw.state.statusBoxOpen = true;
}

void CloseStatusBox(Switcher& sw) {
  if (!sw.state.statusBoxOpen) return;
  sw.kit.Drop_Window();
  sw.state.statusBoxOpen = false;
}

void ErrorBox(Switcher& sw, std::string_view text, std::string_view line2) {
  const int fg = sw.state.colours[kErrorText];
  const int bg = sw.state.colours[kErrorBackground];
  sw.kit.Drop_Window();
  sw.kit.Open_Window(9, 12, 75, 16, kWhite, bg, screenkit::kFrameSingle);
  sw.kit.Put_Text(11, 14, fg, bg, FitLine(text, kErrorLineWidth));
  if (!line2.empty()) sw.kit.Put_Text(11, 15, fg, bg, FitLine(line2, kErrorLineWidth));
}

char AskYesNo(Switcher& sw, std::string_view prompt) {
  const int bg = sw.state.colours[kBoxBackground];
  sw.kit.Open_Window(50, 5, 78, 9, kWhite, bg, screenkit::kFrameDoubleTop);
  sw.kit.Put_Text(52, 7, sw.state.colours[kBoxText], bg, std::string(prompt) + " (y/n)?");
  char answer = 0;
  PastedKeys pasted;
  while (answer != 'Y' && answer != 'N') {
    sw.pc.clock.Delay(100);
    while (!sw.pc.keyboard.KeyPressed()) sw.pc.clock.Delay(100);
    // An extended key's scan code is read with its 0 and never taken for a letter.
    const pc::Key key = pc::ReadKeyValue(sw.pc.keyboard);
    if (pasted.Skip(key) || key.extended) continue;
    if (key.code == 'y' || key.code == 'Y') answer = 'Y';
    if (key.code == 'n' || key.code == 'N') answer = 'N';
  }
  sw.kit.Drop_Window();
  return answer;
}

void PressAKeyToExit(Switcher& sw, int status, std::string_view failure) {
  const int bg = sw.state.colours[kBoxBackground];
  sw.kit.Explode_Window(50, 20, 74, 24, kWhite, bg, screenkit::kFrameDoubleSides);
  sw.kit.Put_Text(52, 22, sw.state.colours[kBoxText], bg, "Press A Key To Exit");
  WaitKey(sw.pc);
  // Never 0: a launcher must not take the failure for an ordinary end.
  ExitProgram(sw, status != pc::kDosOk ? status : pc::kDosWriteFailed, failure);
}

}  // namespace switcher
