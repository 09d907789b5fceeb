// The names of keys, both ways, for key scripts and for showing keys: a
// single character stands for itself; "Enter", "Esc", "Tab", "Backspace",
// "Space", "Ctrl-Backspace"; "Ctrl-A" to "Ctrl-Z"; "F1" to "F10" with
// "Shift-", "Ctrl-" or "Alt-" before them; "Alt-" with a letter or digit;
// the cursor keys "Up", "Home", "PgDn", "Ins", "Ctrl-Left", "Shift-Tab"...;
// "Paste-Begin" and "Paste-End", the marks around pasted text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pc/key_value.h"

namespace pc {

// The key of a name; nothing for a name no key has.
std::optional<Key> KeyFromName(std::string_view name);

// The name of a key, one KeyFromName gives back the key for ("Ctrl-K",
// "Alt-Q", "Shift-F3", "a"; a backspace is "Backspace", not "Ctrl-H");
// "?" for an extended key without a name, "Ctrl-" and the character 64
// above it for the other control codes.
std::string KeyName(Key key);

}  // namespace pc
