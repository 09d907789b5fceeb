// The configuration edit form: nine descriptions with their extensions and
// the installed configuration's number, checked, closed up and saved on F10.
#include "switcher/edit_form.h"

#include "bootflip_version.h"
#include "pc/names/dos_path.h"
#include "switcher/boxes.h"
#include "switcher/list_rules.h"
#include "switcher/menu_dialogs.h"
#include "switcher/stale_menu.h"

namespace switcher {

namespace {

using screenkit::ScreenKit;
using screenkit::Side;

constexpr int kFieldCount = 19;
constexpr int kCurrentField = 19;
constexpr std::string_view kAskCurrent = "No pair is the live files: type the number of the one installed now.";
std::string DescriptionMask() { return "!" + std::string(59, '*'); }

std::string Trimmed(std::string_view text) { return ScreenKit::Trim_Text(text, Side::kBoth, ' '); }

constexpr std::string_view kFormTitle = " [ BootFlip " BOOTFLIP_VERSION " Configuration Edit ] ";

}  // namespace

void EditForm(Switcher& sw, ConfigMenu& list, bool& aborted, bool checkFile, MenuCheck* stale, ConfigMenu* staleList) {
  aborted = false;
  if (stale != nullptr) *stale = MenuCheck::kUnchanged;
  ConfigMenu working = list;
  const std::int16_t initialCurrent = list.current;
  // The installed configuration's entry in working (0 once erased), and
  // whether the user typed a number of their own into the Current field.
  int installedSlot = list.current;
  bool currentTyped = false;
  const int formBg = sw.state.colours[kFormBackground];

  auto buildFields = [&] {
    sw.kit.Create_Fields(kFieldCount);
    for (int k = 1; k <= kMaxConfigs; ++k) {
      std::string number = ScreenKit::Number_Text(k);
      sw.kit.Add_Message(2 * k - 1, 5, 25, " [ Textual Description For Configuration " + number + " ] ");
      sw.kit.Add_Message(2 * k, 5, 25,
                         " [ AUTOEXEC.xxx and CONFIG.xxx File Extension For Configuration " + number + " ] ");
    }
    for (int k = 1; k <= kMaxConfigs; ++k) {
      int id = 2 * k - 1;
      sw.kit.Add_Field(id, k == 1 ? 17 : 2 * k - 3, k == 9 ? kCurrentField : 2 * k + 1, k == 1 ? 18 : 2 * k - 2, 2 * k,
                       8, 10 + k);
      sw.kit.String_Field(id, working.Entry(k).description, DescriptionMask());
    }
    for (int k = 1; k <= kMaxConfigs; ++k) {
      int id = 2 * k;
      sw.kit.Add_Field(id, k == 1 ? 18 : 2 * k - 2, k == 9 ? 2 : 2 * k + 2, 2 * k - 1, k == 9 ? 1 : 2 * k + 1, 74,
                       10 + k);
      sw.kit.String_Field(id, working.Entry(k).extension, "!!!");
      sw.kit.Field_Options(id, screenkit::kFieldClearOnFirstKey, "", RefusedInExtension());
    }
    sw.kit.Add_Field(kCurrentField, 17, 1, 1, 17, 71, 21);
    sw.kit.Integer_Field(kCurrentField, working.current, "!", 1, 9);
    // An unknown current number (0) is replaced by the first digit typed.
    if (working.current == 0) sw.kit.Field_Options(kCurrentField, screenkit::kFieldClearOnFirstKey, "", "");
    sw.kit.Add_Message(kCurrentField, 5, 25,
                       " [ Config Number Corresponding To The Present CONFIG.SYS & AUTOEXEC.BAT ] ");
    sw.kit.Form_Colours(sw.state.colours[kMainBackground], sw.state.colours[kActiveFieldBackground],
                        sw.state.colours[kFormText], formBg, sw.state.colours[kFormMessage], formBg);
    sw.kit.Error_Beep(false);
  };

  buildFields();
  sw.kit.Open_Window(1, 1, 80, 25, kWhite, formBg, screenkit::kFrameDouble);
  const int text = sw.state.colours[kFormText];
  const int label = sw.state.colours[kMainText];
  sw.kit.Put_Centred(1, kWhite, formBg, kFormTitle);
  sw.kit.Put_Text(6, 3, text, formBg, "Use TAB, Shift-TAB, \x18, \x19 to move between fields.");
  sw.kit.Put_Text(6, 4, text, formBg, "Use \x1B, \x1A, HOME, END to move within a field.");
  sw.kit.Put_Text(6, 6, text, formBg, "Press DEL to delete a character, Alt-E to erase all fields or");
  sw.kit.Put_Text(6, 7, text, formBg, "Alt-D to erase the current field.  Press INS to toggle insert mode.");
  sw.kit.Put_Text(8, 9, label, formBg, "Configuration Description");
  sw.kit.Put_Text(74, 9, label, formBg, "Ext.");
  for (int k = 1; k <= kMaxConfigs; ++k) sw.kit.Put_Text(4, 10 + k, label, formBg, ScreenKit::Number_Text(k) + ".");
  sw.kit.Put_Text(4, 21, label, formBg, "Current Configuration (AUTOEXEC.BAT and CONFIG.SYS)");
  sw.kit.Put_Text(55, 21, label, formBg, ", Initially " + ScreenKit::Number_Text(initialCurrent) + ":");
  sw.kit.Put_Centred(23, sw.state.colours[kFormFooter], formBg, "Press The F10 Key To Save Or ESC To Abort");

  int startField = 1;
  // A list made from the pairs found, none of which is the live files:
  // the form asks which is installed before it can be saved.
  if (list.count > 0 && list.current == 0) {
    sw.kit.Put_Text(4, 22, sw.state.colours[kFormMessage], formBg, kAskCurrent);
    startField = kCurrentField;
  }
  bool done = false;
  while (!done) {
    done = true;
    sw.kit.Show_Fields();
    sw.kit.Escape_Allowed(true);
    const std::int16_t shownCurrent = working.current;
    sw.kit.Run_Form(startField);
    if (sw.kit.Last_Form_Key() == screenkit::FormKey::kEsc) {
      aborted = true;
      break;
    }
    if (working.current != shownCurrent) currentTyped = true;

    // Close up: the entries with a description, in order. The installed
    // number follows its entry to its new place, unless the user typed one.
    ConfigMenu closed;
    closed.current = working.current;
    int n = 0;
    int installedAt = 0;
    for (int k = 1; k <= kMaxConfigs; ++k) {
      if (Trimmed(working.Entry(k).description).empty()) continue;
      closed.Entry(++n) = working.Entry(k);
      if (k == installedSlot) installedAt = n;
    }
    installedSlot = installedAt;
    if (checkFile && !currentTyped && installedAt != 0) closed.current = static_cast<std::int16_t>(installedAt);

    // Check them; with no description at all, entry 1 is checked and fails.
    int count = 0;
    do {
      ++count;
      ConfigEntry& entry = closed.Entry(count);
      entry.description = Trimmed(entry.description);
      entry.extension = Trimmed(entry.extension);
      if (entry.description.empty() || entry.extension.empty() || IsBackupExtension(entry.extension)) {
        done = false;
        startField = 2 * count - 1;
        Beep(sw.pc, 1);
      }
    } while (count < n);
    closed.count = static_cast<std::int16_t>(count);
    if (closed.current < 1 || closed.current > count) {
      done = false;
      startField = kCurrentField;
      Beep(sw.pc, 1);
    }

    working = closed;  // the fields stay bound to working's entries
    if (done && checkFile) {
      ConfigMenu onDisk;
      const MenuCheck check = CheckMenuFile(sw, onDisk);
      if (check != MenuCheck::kUnchanged) {
        if (stale != nullptr) *stale = check;
        if (staleList != nullptr) *staleList = onDisk;
        break;
      }
    }
    if (done) {
      list = working;
      SaveMenu(sw, list, list.current);
      if (checkFile && currentTyped) sw.state.installedErased = false;  // the user said which is installed
      if (checkFile && !currentTyped && installedSlot == 0) sw.state.installedErased = true;
    } else {
      // The fields show what the form will save, so a correction lands
      // in the entry it is typed into.
      sw.kit.Dispose_fields();
      buildFields();
    }
  }

  sw.kit.Cursor_Hide();
  sw.kit.Dispose_fields();
  if (sw.state.statusBoxOpen) sw.kit.Drop_Window();
  sw.kit.Drop_Window();
  sw.state.statusBoxOpen = false;
}

}  // namespace switcher
