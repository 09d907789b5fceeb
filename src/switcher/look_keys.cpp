// What the menu shows before a switch: the findings of the highlighted
// configuration's files (F6) and their differences from the live files
// (F7), each in a box that scrolls, and the question before a switch
// installs a pair with an error.
#include "switcher/look_keys.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "pc/key_codes.h"
#include "pc/key_value.h"
#include "switcher/boxes.h"
#include "switcher/config_diff.h"
#include "switcher/countdown.h"
#include "switcher/pair_check.h"
#include "switcher/pair_names.h"

namespace switcher {

namespace {

using screenkit::ScreenKit;

// The box: columns 3-78, rows 5-21; text from column 5 to 76.
constexpr int kBoxLeft = 3;
constexpr int kBoxTop = 5;
constexpr int kBoxRight = 78;
constexpr int kBoxBottom = 21;
constexpr int kTextColumn = kBoxLeft + 2;
constexpr int kTextWidth = kBoxRight - 2 - kTextColumn + 1;
constexpr int kTextRows = kBoxBottom - kBoxTop - 1;
constexpr int kSideStep = 8;  // columns per Left or Right

// The status box holds four lines, columns 26 to 74: a heading and three findings.
constexpr std::size_t kFindingsInStatusBox = 3;
constexpr std::size_t kStatusWidth = 74 - 26 + 1;

// A finding as the status box shows it: "CONFIG.GAM 2: text".
std::string ShortFinding(const Finding& finding) {
  std::string_view file = finding.file;
  file.remove_prefix(file.find_last_of('\\') == std::string_view::npos ? 0 : file.find_last_of('\\') + 1);
  return std::string(file) + " " + std::to_string(finding.line) + ": " + finding.text;
}

// The pair the highlighted item stands for: the live files for item 0.
PairNames HighlightedPair(const SwitcherState& state) {
  if (state.selectedItem == 0) return LivePair(state.rootDir);
  return StoredPair(state.programDir, state.list.Entry(state.selectedItem).extension);
}

// Lines in a box that scrolls, until Esc or Enter.
void ScrollBox(Switcher& sw, std::string_view title, const std::vector<std::string>& lines) {
  const int fg = sw.state.colours[kBoxText];
  const int bg = sw.state.colours[kBoxBackground];
  sw.kit.Open_Window(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, kWhite, bg, screenkit::kFrameSingle);
  sw.kit.Put_Centred(kBoxTop, kWhite, bg, title.substr(0, kBoxRight - kBoxLeft - 3));
  const int count = static_cast<int>(lines.size());
  const int lastTop = std::max(0, count - kTextRows);
  int top = 0;
  int side = 0;
  bool open = true;
  while (open) {
    for (int row = 0; row < kTextRows; ++row) {
      const int n = top + row;
      std::string text = n < count ? lines[static_cast<std::size_t>(n)] : std::string();
      text = static_cast<int>(text.size()) > side ? text.substr(static_cast<std::size_t>(side)) : std::string();
      sw.kit.Put_Text(kTextColumn, kBoxTop + 1 + row, fg, bg,
                      ScreenKit::Pad_Text(text.substr(0, kTextWidth), kTextWidth));
    }
    std::string where = " Lines " + std::to_string(count == 0 ? 0 : top + 1) + "-" +
                        std::to_string(std::min(count, top + kTextRows)) + " of " + std::to_string(count) +
                        "   \x18\x19 PgUp PgDn Home End \x1B\x1A   Esc: close ";
    sw.kit.Put_Text(kBoxLeft + 1, kBoxBottom, kWhite, bg, std::string(kBoxRight - kBoxLeft - 1, '\xC4'));
    sw.kit.Put_Centred(kBoxBottom, kWhite, bg, where);
    while (!sw.pc.keyboard.KeyPressed()) sw.pc.clock.Delay(10);
    const pc::Key key = pc::ReadKeyValue(sw.pc.keyboard);
    if (!key.extended) {
      open = key.code != pc::key::kEsc && key.code != pc::key::kEnter;
      continue;
    }
    switch (key.code) {
      case pc::key::kUp: top = std::max(0, top - 1); break;
      case pc::key::kDown: top = std::min(lastTop, top + 1); break;
      case pc::key::kPgUp: top = std::max(0, top - kTextRows); break;
      case pc::key::kPgDn: top = std::min(lastTop, top + kTextRows); break;
      case pc::key::kHome: top = 0; side = 0; break;
      case pc::key::kEnd: top = lastTop; break;
      case pc::key::kLeft: side = std::max(0, side - kSideStep); break;
      case pc::key::kRight: side += kSideStep; break;
      default: Beep(sw.pc, 1); break;
    }
  }
  sw.kit.Drop_Window();
  RestartCountdown(sw);
}

}  // namespace

void ShowFindings(Switcher& sw) {
  const PairNames pair = HighlightedPair(sw.state);
  std::vector<std::string> lines;
  for (const Finding& finding : CheckPair(sw.pc.dos, pair)) lines.push_back(FindingLine(finding));
  if (lines.empty()) lines.push_back("Nothing found: no error, no warning, no note.");
  ScrollBox(sw, " Check of " + pair.config + " and " + pair.autoexec + " ", lines);
}

void ShowDifferences(Switcher& sw) {
  // Item 0 and the installed item: what the next save-back would store.
  const int item = sw.state.selectedItem == 0 ? sw.state.list.current : sw.state.selectedItem;
  const PairNames stored = StoredPair(sw.state.programDir, sw.state.list.Entry(item).extension);
  PairDiff diff = DiffPairs(sw.pc.dos, stored, LivePair(sw.state.rootDir));
  std::vector<std::string> lines = diff.lines;
  if (!diff.unreadable.empty())
    lines = {"Cannot read " + diff.unreadable + " (" + DosResultText(diff.code) + ")"};
  else if (lines.empty())
    lines = {"No differences: the live files are this configuration's pair byte for byte."};
  ScrollBox(sw, " Configuration " + sw.state.list.Entry(item).extension + " against the live files ", lines);
}

bool ConfirmSwitch(Switcher& sw, int item) {
  const ConfigEntry& entry = sw.state.list.Entry(item);
  pc::DosCritical critical;
  std::vector<Finding> errors =
      LineErrors(CheckPair(sw.pc.dos, StoredPair(sw.state.programDir, entry.extension), &critical));
  // A drive that fails while it is read is no drive to switch on.
  if (critical) {
    StatusBox(sw, "Cannot read the files of " + entry.extension, "The drive reported an error: nothing was changed");
    return false;
  }
  if (errors.empty()) return true;
  const std::string count = std::to_string(errors.size()) + (errors.size() == 1 ? " error" : " errors");
  StatusBox(sw, "");
  const int fg = sw.state.colours[kBoxText];
  const int bg = sw.state.colours[kBoxBackground];
  // The heading goes on the box's first row, the findings below it.
  sw.kit.Fill_Area(25, 13, 74, 16, fg, bg);
  sw.kit.Put_Text(26, 13, fg, bg, entry.extension + " has " + count + " (F6 lists them):");
  for (std::size_t i = 0; i < errors.size() && i < kFindingsInStatusBox; ++i)
    sw.kit.Put_Text(26, 14 + static_cast<int>(i), fg, bg, ShortFinding(errors[i]).substr(0, kStatusWidth));
  if (AskYesNo(sw, "Switch anyway") == 'Y') return true;
  CloseStatusBox(sw);
  return false;
}

}  // namespace switcher
