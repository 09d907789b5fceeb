// The undo property on random texts in two windows and random key streams
// of editing commands (tests/support/undo_script.h), over many seeds.
#include <gtest/gtest.h>

#include "choice_source.h"
#include "undo_script.h"

namespace editor {
namespace {

TEST(UndoRandom, UndoingAllGivesBackTheTextsAndRedoingAllTheEditedOnes) {
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    support::SeededChoices choices(seed);
    const auto failure = support::RunUndoScript(choices, 300);
    EXPECT_FALSE(failure) << "seed " << seed << ": " << *failure;
  }
}

}  // namespace
}  // namespace editor
