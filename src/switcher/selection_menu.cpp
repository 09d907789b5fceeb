// The selection screen, its highlight bar and the menu loop.
#include "switcher/selection_menu.h"

#include <optional>

#include "bootflip_version.h"
#include "pc/key_codes.h"
#include "pc/key_value.h"
#include "switcher/boxes.h"
#include "switcher/countdown.h"
#include "switcher/function_keys.h"
#include "switcher/menu_file.h"
#include "switcher/pasted_keys.h"

namespace switcher {

namespace {

using screenkit::ScreenKit;

// Item 0 is on row 8 and items 1 to 9 are on rows 10 to 18, which leaves row 9 blank and keeps the
// full list above the countdown row.
int ItemRow(int item) { return item == 0 ? 8 : 9 + item; }

std::string ExtensionTag(const std::string& extension) {
  return "[ " + ScreenKit::Pad_Text(extension, 3) + " ]";
}

constexpr std::string_view kProgramTitle = " BootFlip " BOOTFLIP_VERSION " ";

// The frame, title and help lines of the selection screen.
void DrawMenuFrame(Switcher& sw) {
  const int bg = sw.state.colours[kMainBackground];
  sw.kit.Frame_Area(1, 1, 80, 25, kWhite, bg, screenkit::kFrameDoubleTop);
  sw.kit.Put_Centred(1, kWhite, bg, kProgramTitle);
  sw.kit.Put_Text(3, 3, sw.state.colours[kSecondaryText], bg,
                  "Use \x18 and \x19 to highlight your choice and then press <\xC4\xD9 to select or press");
  sw.kit.Put_Text(3, 4, sw.state.colours[kSecondaryText], bg,
                  "the number to the left of your desired choice.  Select 0 to continue.");
}

// The lines of the function keys, naming the highlighted item's files.
void DrawFunctionKeyLines(Switcher& sw) {
  const int fg = sw.state.colours[kSecondaryText];
  const int bg = sw.state.colours[kMainBackground];
  if (sw.state.selectedItem == 0) {
    sw.kit.Put_Text(6, 22, fg, bg, "F1 - Edit CONFIG.SYS      F2 - Edit AUTOEXEC.BAT      F3 - Configure");
  } else {
    std::string ext = ScreenKit::Pad_Text(sw.state.list.Entry(sw.state.selectedItem).extension, 3);
    sw.kit.Put_Text(6, 22, fg, bg,
                    "F1 - Edit CONFIG." + ext + "      F2 - Edit AUTOEXEC." + ext + "      F3 - Configure");
  }
  sw.kit.Put_Text(6, 23, fg, bg, "F4 - Review Screen        F5 - Reboot");
  sw.kit.Put_Text(6, 24, fg, bg, "F6 - Check Files          F7 - Compare With Live Files");
}

// Waits for a key while the countdown runs; false when it ran out. The
// countdown is held while the screen cannot be seen.
bool WaitForMenuKey(Switcher& sw) {
  std::optional<int> held;  // the seconds left when the screen went out of sight
  while (!sw.pc.keyboard.KeyPressed()) {
    if (sw.state.autoStartDelay > 0) {
      if (!sw.pc.video.ScreenVisible()) {
        if (!held) held = CountdownSecondsLeft(sw.countdown, sw.pc.clock);
      } else {
        if (held) ContinueCountdown(sw.countdown, sw.pc.clock, *held);
        held.reset();
        if (CountdownTick(sw)) return false;
      }
    }
    sw.pc.clock.Delay(10);
  }
  if (held) ContinueCountdown(sw.countdown, sw.pc.clock, *held);
  return true;
}

}  // namespace

void DrawSelectionMenu(Switcher& sw) {
  DrawMenuFrame(sw);
  const ConfigMenu& list = sw.state.list;
  const int bg = sw.state.colours[kMainBackground];
  const int text = sw.state.colours[kMainText];
  const ConfigEntry& installed = list.Entry(list.current);
  sw.kit.Put_Text(3, 6, kWhite, bg, "Current:  " + installed.description);
  sw.kit.Put_Text(8, ItemRow(0), text, bg, "0.");
  sw.kit.Put_Text(12, ItemRow(0), text, bg, "Start The Current Configuration");
  sw.kit.Put_Text(71, ItemRow(0), sw.state.colours[kSecondaryText], bg, ExtensionTag(installed.extension));
  for (int i = 1; i <= list.count; ++i) {
    sw.kit.Put_Text(8, ItemRow(i), text, bg, ScreenKit::Number_Text(i) + ".  " + list.Entry(i).description);
    sw.kit.Put_Text(71, ItemRow(i), sw.state.colours[kSecondaryText], bg, ExtensionTag(list.Entry(i).extension));
  }
}

void HighlightItem(Switcher& sw, int item, bool on) {
  // The bar's width always comes from selectedItem.
  int last = sw.state.selectedItem == 0
                 ? 43
                 : static_cast<int>(sw.state.list.Entry(sw.state.selectedItem).description.size()) + 12;
  int fg = sw.state.colours[kMainText];
  int bg = sw.state.colours[kMainBackground];
  if (on && sw.state.colourMode) {
    fg = kBlack;
    bg = 5;  // magenta
  } else if (on) {
    fg = sw.state.colours[kMainBackground];
    bg = sw.state.colours[kSecondaryText];
  }
  sw.kit.Paint_Area(11, ItemRow(item), last, ItemRow(item), fg, bg);
}

int MainMenu(Switcher& sw) {
  if (sw.state.autoStartDelay > 0) StartCountdown(sw);
  sw.state.selectedItem = 0;
  HighlightItem(sw, 0, true);

  // A preset choice acts once, as its digit typed; then the menu waits for keys.
  int preset = 0;
  if (!sw.state.presetExt.empty()) {
    preset = FindConfigByExt(sw.state.list, sw.state.presetExt);
    sw.state.presetExt.clear();
  }

  bool chosen = false;
  PastedKeys pasted;
  while (!chosen) {
    // Read on every pass: F3 may have changed the list.
    const int count = sw.state.list.count;
    DrawFunctionKeyLines(sw);
    pc::Key key;
    if (preset > 0) {
      key = pc::PlainKey(static_cast<std::uint8_t>('0' + preset));
      preset = 0;
    } else if (WaitForMenuKey(sw)) {
      // One key at a time, also when several arrived together.
      key = pc::ReadKeyValue(sw.pc.keyboard);
      // A box left from a failed switch (or from finishing one) has been
      // read once a key comes: the menu shows whole again.
      CloseStatusBox(sw);
      if (pasted.Skip(key)) continue;
    } else {
      key = pc::PlainKey('0');  // the countdown ran out
    }

    const bool digit = !key.extended && key.code >= '0' && key.code <= '0' + count;
    if (!key.extended) {
      if (key.code == pc::key::kEnter) {
        chosen = true;
      } else if (key.code == pc::key::kEsc || digit) {
        HighlightItem(sw, sw.state.selectedItem, false);
        sw.state.selectedItem = key.code == pc::key::kEsc ? 0 : key.code - '0';
        HighlightItem(sw, sw.state.selectedItem, true);
        chosen = true;
      } else {
        Beep(sw.pc, 1);
      }
    } else if (key.code == pc::key::kUp || key.code == pc::key::kDown) {
      HighlightItem(sw, sw.state.selectedItem, false);
      if (key.code == pc::key::kUp)
        sw.state.selectedItem = sw.state.selectedItem == 0 ? count : sw.state.selectedItem - 1;
      else
        sw.state.selectedItem = sw.state.selectedItem == count ? 0 : sw.state.selectedItem + 1;
      HighlightItem(sw, sw.state.selectedItem, true);
    } else if (!RunFunctionKey(sw, key.code)) {
      Beep(sw.pc, 1);
    }
  }
  HighlightItem(sw, sw.state.selectedItem, false);
  return sw.state.selectedItem;
}

}  // namespace switcher
