/*
 * Checks the mapping between keys and their names in both directions. One table fixes the names
 * KeyName gives, a sweep over the key codes feeds each name back to KeyFromName, and a last test
 * covers spellings accepted or refused.
 */
#include "pc/names/key_names.h"

#include <gtest/gtest.h>

#include "pc/key_codes.h"

namespace pc {
namespace {

TEST(KeyNames, NamesOfKeys) {
  const struct {
    Key key;
    const char* name;
  } cases[] = {
      {PlainKey('a'), "a"},
      {PlainKey(' '), "Space"},
      {PlainKey(8), "Backspace"},
      {PlainKey(13), "Enter"},
      {PlainKey(27), "Esc"},
      {PlainKey(11), "Ctrl-K"},
      {PlainKey(28), "Ctrl-\\"},
      {PlainKey(127), "Ctrl-Backspace"},
      {PlainKey(0xE1), "\xE1"},
      {ExtendedKey(key::kUp), "Up"},
      {ExtendedKey(0x3B), "F1"},
      {ExtendedKey(0x56), "Shift-F3"},
      {ExtendedKey(0x71), "Alt-F10"},
      {ExtendedKey(0x10), "Alt-Q"},
      {ExtendedKey(0x81), "Alt-0"},
      {ExtendedKey(key::kCtrlSpace), "Ctrl-Space"},
      {ExtendedKey(0x01), "?"},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyName(c.key), c.name) << c.name;
}

TEST(KeyNames, EveryNameGivesItsKeyBack) {
  for (int extended = 0; extended < 2; ++extended) {
    // Plain codes start at 1, as a 0 byte introduces an extended key.
    for (int code = extended ? 0 : 1; code < 256; ++code) {
      const Key key{static_cast<std::uint8_t>(code), extended == 1};
      const std::string name = KeyName(key);
      if (name == "?") continue;
      // Two keys sharing a name would fail here, since KeyFromName can return just one of them.
      EXPECT_EQ(KeyFromName(name), key) << name;
    }
  }
}

TEST(KeyNames, OtherSpellings) {
  // Ctrl with a letter gives its place in the alphabet: H is 8, which KeyName calls Backspace.
  EXPECT_EQ(KeyFromName("Ctrl-h"), PlainKey(8));
  EXPECT_EQ(KeyFromName("Alt-q"), ExtendedKey(0x10));
  EXPECT_EQ(KeyFromName("Ctrl-F1"), ExtendedKey(0x5E));
  EXPECT_EQ(KeyFromName("Ctrl-F"), PlainKey(6));
  for (const char* unknown : {"", "F0", "F11", "F01x", "Shift-F", "Ctrl-", "Ctrl-@", "Ctrl-1", "Alt-!", "Hyper-X"})
    EXPECT_EQ(KeyFromName(unknown), std::nullopt) << unknown;
}

}  // namespace
}  // namespace pc
