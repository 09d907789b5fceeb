// The fixed set of word characters shared by word movement, Delete word and
// Mark word.
#pragma once

#include <cstdint>

namespace editor {

// Digits, letters, the underscore, " % ; ? @ | and the codes 128 to 254.
bool IsWordCharacter(std::uint8_t ch);

}  // namespace editor
