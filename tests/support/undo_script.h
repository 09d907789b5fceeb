// The undo property on the whole editor: two windows on two files of
// random lines, a stream of editing commands by their keys (the text
// store's invariants checked after every key), then every step of each text
// undone, which must give back its first text exactly, and redone, which
// must give back the edited text exactly. The tests drive it with seeded
// choices, the fuzz target with its input.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "choice_source.h"

namespace support {

// The first property that failed, described; nothing when all held. At
// most the given number of editing actions, fewer once more() is false;
// log, when given, gets them one a line.
std::optional<std::string> RunUndoScript(ChoiceSource& choices, int actions, std::string* log = nullptr,
                                         const std::function<bool()>& more = {});

}  // namespace support
