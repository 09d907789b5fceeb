// String routines shared by search, key decoding, prompts and the file
// reader: upper-casing, control-code folding, and pattern search inside a
// byte buffer addressed by 1-based positions (position 0 is the spare byte
// before the data).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace editor {

// The longest string the editor keeps.
inline constexpr std::size_t kMaxStringLength = 255;

inline bool IsEmptyString(std::string_view s) { return s.empty(); }
inline void ClearString(std::string& s) { s.clear(); }
// Letters a to z become A to Z; other bytes stay.
void UpcaseString(std::string& s);
// Letters a to z in positions 0 to count of the buffer become capitals
// (nothing for count < 1); positions past the buffer are never touched.
void UpcaseSpan(std::span<std::uint8_t> buffer, int count);
// a to z are made capitals, then A to Z give the control codes 1 to 26;
// every other byte comes back unchanged.
std::uint8_t KeyToControl(std::uint8_t ch);

// The first position p, from <= p and p + length - 1 <= to, where the
// pattern stands in the buffer; 0 if none or the pattern is empty. The range
// is limited to positions 1 to the buffer's last.
int FindForward(std::span<const std::uint8_t> buffer, int from, int to, std::string_view pattern);
// The start of the rightmost occurrence that ends at or before last and
// starts at 1 or later; 0 if none or the pattern is empty.
int FindBackward(std::span<const std::uint8_t> buffer, int last, std::string_view pattern);

}  // namespace editor
