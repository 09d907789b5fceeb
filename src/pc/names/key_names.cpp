/*
 * Translates key names to Key values and back from the same tables, so an entry added to
 * kNamedKeys or kFunctionGroups works in both directions. Each direction tries its forms in a
 * fixed order, exact names before the patterns built from a prefix, and returns at the first
 * match. A name or key that fits nothing gives nullopt or "?".
 */
#include "pc/names/key_names.h"

#include <cctype>

#include "pc/key_codes.h"

namespace pc {

namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

// Keys with a name of their own; the first of two names of one key is the
// one KeyName gives.
constexpr NamedKey kNamedKeys[] = {
    {"Enter", {key::kEnter, false}},
    {"Esc", {key::kEsc, false}},
    {"Tab", {key::kTab, false}},
    {"Backspace", {key::kBackspace, false}},
    {"Space", {' ', false}},
    {"Ctrl-Backspace", {127, false}},
    {"Up", {key::kUp, true}},
    {"Down", {key::kDown, true}},
    {"Left", {key::kLeft, true}},
    {"Right", {key::kRight, true}},
    {"Home", {key::kHome, true}},
    {"End", {key::kEnd, true}},
    {"PgUp", {key::kPgUp, true}},
    {"PgDn", {key::kPgDn, true}},
    {"Ins", {key::kIns, true}},
    {"Del", {key::kDel, true}},
    {"Shift-Tab", {key::kShiftTab, true}},
    {"Ctrl-Left", {key::kCtrlLeft, true}},
    {"Ctrl-Right", {key::kCtrlRight, true}},
    {"Ctrl-Home", {key::kCtrlHome, true}},
    {"Ctrl-End", {key::kCtrlEnd, true}},
    {"Ctrl-PgUp", {key::kCtrlPgUp, true}},
    {"Ctrl-PgDn", {key::kCtrlPgDn, true}},
    {"Ctrl-Space", {key::kCtrlSpace, true}},
    {"Paste-Begin", {key::kPasteBegin, true}},
    {"Paste-End", {key::kPasteEnd, true}},
};

// F1 to F10, plain and with a modifier: the scan code of the group's F1.
struct FunctionGroup {
  std::string_view prefix;
  // The group's ten codes follow on from this one: with n = 3, "Shift-F3" is firstScanCode + 2.
  std::uint8_t firstScanCode;
};
constexpr FunctionGroup kFunctionGroups[] = {
    {"F", key::kF1}, {"Shift-F", key::kShiftF1}, {"Ctrl-F", key::kCtrlF1}, {"Alt-F", key::kAltF1}};
constexpr int kFunctionKeys = 10;

constexpr std::string_view kCtrl = "Ctrl-";
constexpr std::string_view kAlt = "Alt-";

// 1 to 10 from "1" to "10"; 0 for anything else.
int FunctionNumber(std::string_view digits) {
  // Two digits are enough for 10, and the limit keeps n from overflowing on long input.
  if (digits.empty() || digits.size() > 2) return 0;
  int n = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= kFunctionKeys ? n : 0;
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  // Comes before the tables, so "F" is the letter and not a function key without its number.
  if (name.size() == 1) return PlainKey(static_cast<std::uint8_t>(name[0]));
  for (const NamedKey& k : kNamedKeys)
    if (k.name == name) return k.key;
  for (const FunctionGroup& g : kFunctionGroups) {
    if (name.substr(0, g.prefix.size()) != g.prefix) continue;
    // For "Ctrl-F" and "Alt-F" no digits are left, so this gives 0 and the name goes on to the
    // letter rules below.
    if (int n = FunctionNumber(name.substr(g.prefix.size())))
      return ExtendedKey(static_cast<std::uint8_t>(g.firstScanCode + n - 1));
  }
  // Ctrl- with a letter (either case) or one of [ \ ] ^ _: the control codes 1 to 31.
  if (name.size() == kCtrl.size() + 1 && name.substr(0, kCtrl.size()) == kCtrl) {
    const int c = std::toupper(static_cast<unsigned char>(name.back()));
    // 'K' is 75 and '@' is 64, so "Ctrl-k" gives 11; the bounds leave out '@' itself, which would
    // give 0.
    if (c > '@' && c <= '_') return PlainKey(static_cast<std::uint8_t>(c - '@'));
  }
  if (name.size() == kAlt.size() + 1 && name.substr(0, kAlt.size()) == kAlt)
    if (auto scan = key::AltScanCode(name.back())) return ExtendedKey(*scan);
  return std::nullopt;
}

std::string KeyName(Key key) {
  // Has to come before the control code rule, which would otherwise spell a named code below 20h
  // as "Ctrl-" and a character.
  for (const NamedKey& k : kNamedKeys)
    if (k.key == key) return std::string(k.name);
  if (!key.extended) {
    if (key.code < 0x20) return std::string(kCtrl) + static_cast<char>('@' + key.code);
    return std::string(1, static_cast<char>(key.code));
  }
  for (const FunctionGroup& g : kFunctionGroups)
    if (key.code >= g.firstScanCode && key.code < g.firstScanCode + kFunctionKeys)
      return std::string(g.prefix) + std::to_string(key.code - g.firstScanCode + 1);
  if (auto letter = key::AltKeyOf(key.code)) return std::string(kAlt) + *letter;
  return "?";
}

}  // namespace pc
