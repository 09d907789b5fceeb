// The selection screen, its highlight bar, the menu loop and the countdown.
#include <algorithm>
#include <cstdio>
#include <optional>

#include "pc/key_codes.h"
#include "pc/key_value.h"
#include "switcher/boxes.h"
#include "switcher/menu_file.h"
#include "switcher/pasted_keys.h"
#include "switcher/switcher.h"

namespace switcher {

namespace {

using screenkit::ScreenKit;

constexpr int kCountdownRow = 20;

int ItemRow(int item) { return item == 0 ? 8 : 9 + item; }

std::string ExtensionTag(const std::string& extension) {
  return "[ " + ScreenKit::Pad_Text(extension, 3) + " ]";
}

std::string TwoDigits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

}  // namespace

void Switcher::DrawMenuFrame() {
  const int bg = Colour(kMainBackground);
  kit.Frame_Area(1, 1, 80, 25, kWhite, bg, screenkit::kFrameDoubleTop);
  kit.Put_Centred(1, kWhite, bg, kProgramTitle);
  kit.Put_Text(3, 3, Colour(kSecondaryText), bg,
               "Use \x18 and \x19 to highlight your choice and then press <\xC4\xD9 to select or press");
  kit.Put_Text(3, 4, Colour(kSecondaryText), bg,
               "the number to the left of your desired choice.  Select 0 to continue.");
}

void Switcher::DrawSelectionMenu() {
  DrawMenuFrame();
  const ConfigMenu& list = state.list;
  const int bg = Colour(kMainBackground);
  const int text = Colour(kMainText);
  const ConfigEntry& installed = list.Entry(list.current);
  kit.Put_Text(3, 6, kWhite, bg, "Current:  " + installed.description);
  kit.Put_Text(8, ItemRow(0), text, bg, "0.");
  kit.Put_Text(12, ItemRow(0), text, bg, "Start The Current Configuration");
  kit.Put_Text(71, ItemRow(0), Colour(kSecondaryText), bg, ExtensionTag(installed.extension));
  for (int i = 1; i <= list.count; ++i) {
    kit.Put_Text(8, ItemRow(i), text, bg, ScreenKit::Number_Text(i) + ".  " + list.Entry(i).description);
    kit.Put_Text(71, ItemRow(i), Colour(kSecondaryText), bg, ExtensionTag(list.Entry(i).extension));
  }
}

void Switcher::HighlightItem(int item, bool on) {
  // The bar's width always comes from selectedItem.
  int last = state.selectedItem == 0
                 ? 43
                 : static_cast<int>(state.list.Entry(state.selectedItem).description.size()) + 12;
  int fg = Colour(kMainText);
  int bg = Colour(kMainBackground);
  if (on && state.colourMode) {
    fg = kBlack;
    bg = 5;  // magenta
  } else if (on) {
    fg = Colour(kMainBackground);
    bg = Colour(kSecondaryText);
  }
  kit.Paint_Area(11, ItemRow(item), last, ItemRow(item), fg, bg);
}

void Switcher::DrawFunctionKeyLines() {
  const int fg = Colour(kSecondaryText);
  const int bg = Colour(kMainBackground);
  if (state.selectedItem == 0) {
    kit.Put_Text(6, 22, fg, bg, "F1 - Edit CONFIG.SYS      F2 - Edit AUTOEXEC.BAT      F3 - Configure");
  } else {
    std::string ext = ScreenKit::Pad_Text(state.list.Entry(state.selectedItem).extension, 3);
    kit.Put_Text(6, 22, fg, bg,
                 "F1 - Edit CONFIG." + ext + "      F2 - Edit AUTOEXEC." + ext + "      F3 - Configure");
  }
  kit.Put_Text(6, 23, fg, bg, "F4 - Review Screen        F5 - Reboot");
  kit.Put_Text(6, 24, fg, bg, "F6 - Check Files          F7 - Compare With Live Files");
}

int Switcher::MainMenu() {
  if (state.autoStartDelay > 0) StartCountdown();
  state.selectedItem = 0;
  HighlightItem(0, true);

  // A preset choice acts once, as its digit typed; then the menu waits for keys.
  int preset = 0;
  if (!state.presetExt.empty()) {
    preset = FindConfigByExt(state.list, state.presetExt);
    state.presetExt.clear();
  }

  bool chosen = false;
  PastedKeys pasted;
  while (!chosen) {
    // Read on every pass: F3 may have changed the list.
    const int count = state.list.count;
    DrawFunctionKeyLines();
    pc::Key key;
    if (preset > 0) {
      key = pc::PlainKey(static_cast<std::uint8_t>('0' + preset));
      preset = 0;
    } else if (WaitForMenuKey()) {
      // One key at a time, also when several arrived together.
      key = pc::ReadKeyValue(pc.keyboard);
      // A box left from a failed switch (or from finishing one) has been
      // read once a key comes: the menu shows whole again.
      CloseStatusBox(*this);
      if (pasted.Skip(key)) continue;
    } else {
      key = pc::PlainKey('0');  // the countdown ran out
    }

    const bool digit = !key.extended && key.code >= '0' && key.code <= '0' + count;
    if (!key.extended) {
      if (key.code == pc::key::kEnter) {
        chosen = true;
      } else if (key.code == pc::key::kEsc || digit) {
        HighlightItem(state.selectedItem, false);
        state.selectedItem = key.code == pc::key::kEsc ? 0 : key.code - '0';
        HighlightItem(state.selectedItem, true);
        chosen = true;
      } else {
        Beep(pc, 1);
      }
    } else if (key.code == pc::key::kUp || key.code == pc::key::kDown) {
      HighlightItem(state.selectedItem, false);
      if (key.code == pc::key::kUp)
        state.selectedItem = state.selectedItem == 0 ? count : state.selectedItem - 1;
      else
        state.selectedItem = state.selectedItem == count ? 0 : state.selectedItem + 1;
      HighlightItem(state.selectedItem, true);
    } else if (!RunFunctionKey(key.code)) {
      Beep(pc, 1);
    }
  }
  HighlightItem(state.selectedItem, false);
  return state.selectedItem;
}

void Switcher::ReadMinuteSecond(int& minute, int& second) {
  pc::TimeOfDay now = pc.clock.Now();
  minute = now.minute;
  second = now.second;
}

bool Switcher::WaitForMenuKey() {
  std::optional<int> held;  // the seconds left when the screen went out of sight
  while (!pc.keyboard.KeyPressed()) {
    if (state.autoStartDelay > 0) {
      if (!pc.video.ScreenVisible()) {
        if (!held) held = CountdownSecondsLeft();
      } else {
        if (held) ContinueCountdown(*held);
        held.reset();
        if (CountdownTick()) return false;
      }
    }
    pc.clock.Delay(10);
  }
  if (held) ContinueCountdown(*held);
  return true;
}

void Switcher::StartCountdown() {
  const double delay = state.autoStartDelay;
  const int whole = static_cast<int>(delay);
  const bool half = static_cast<long>(delay * 10) % 10 == 5;
  ContinueCountdown(whole * 60 + (half ? 30 : 0));
}

void Switcher::ContinueCountdown(int seconds) {
  int minute = 0;
  int second = 0;
  ReadMinuteSecond(minute, second);
  countdown.targetSecond = second + seconds % 60;
  countdown.targetMinute = minute + seconds / 60;
  if (countdown.targetSecond > 59) {
    countdown.targetSecond -= 60;
    countdown.targetMinute += 1;
  }
  countdown.targetMinute %= 60;
}

int Switcher::CountdownSecondsLeft() {
  int minute = 0;
  int second = 0;
  ReadMinuteSecond(minute, second);
  int minutes = countdown.targetMinute - minute;
  if (minutes < 0) minutes += 60;
  return std::max(minutes * 60 + countdown.targetSecond - second, 0);
}

void Switcher::RestartCountdown() {
  if (state.autoStartDelay > 0) StartCountdown();
}

bool Switcher::CountdownTick() {
  int minute = 0;
  int second = 0;
  ReadMinuteSecond(minute, second);
  const int fg = Colour(kMainText);
  const int bg = Colour(kMainBackground);
  if (minute == countdown.targetMinute && second >= countdown.targetSecond) {
    kit.Fill_Area(3, kCountdownRow, 78, kCountdownRow, fg, bg);
    kit.Put_Centred(kCountdownRow, fg, bg, "Auto-Starting Current Configuration");
    pc.clock.Delay(1000);
    return true;
  }
  int minutes = countdown.targetMinute - minute;
  if (minutes < 0) minutes += 60;
  int seconds = countdown.targetSecond - second;
  if (minutes > 0 && seconds < 0) {
    minutes -= 1;
    seconds += 60;
  }
  kit.Put_Centred(kCountdownRow, fg, bg,
                  "Auto-Starting Current Configuration In " + TwoDigits(minutes) + ":" + TwoDigits(seconds));
  return false;
}

}  // namespace switcher
