// Undo and redo of every step, with the input's bytes as the choices of the
// texts and the editing commands (tests/support/undo_script.h): undoing all
// must give back the first texts exactly, redoing all the edited ones.
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "choice_source.h"
#include "fuzz_check.h"
#include "undo_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  support::ByteChoices choices(std::string_view(reinterpret_cast<const char*>(data), size));
  // Actions until the input is used up.
  const auto failure = support::RunUndoScript(choices, static_cast<int>(size), nullptr,
                                              [&choices] { return !choices.Exhausted(); });
  if (failure) std::fprintf(stderr, "%s\n", failure->c_str());
  FUZZ_CHECK(!failure);
  return 0;
}
