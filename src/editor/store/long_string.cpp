#include "editor/store/long_string.h"

#include <algorithm>
#include <cstring>

#include "pc/charset.h"

namespace editor {

void UpcaseString(std::string& s) {
  for (char& ch : s) ch = static_cast<char>(pc::UpperCase(static_cast<std::uint8_t>(ch)));
}

void UpcaseSpan(std::span<std::uint8_t> buffer, int count) {
  if (count < 1 || buffer.empty()) return;
  const std::size_t end = std::min(static_cast<std::size_t>(count) + 1, buffer.size());
  for (std::size_t i = 0; i < end; ++i) buffer[i] = pc::UpperCase(buffer[i]);
}

std::uint8_t KeyToControl(std::uint8_t ch) {
  ch = pc::UpperCase(ch);
  return ch >= 'A' && ch <= 'Z' ? static_cast<std::uint8_t>(ch - 'A' + 1) : ch;
}

int FindForward(std::span<const std::uint8_t> buffer, int from, int to, std::string_view pattern) {
  const int n = static_cast<int>(pattern.size());
  if (n == 0 || buffer.size() < 2) return 0;
  // The range is held to the buffer's positions 1 to its last, in a wide
  // type so that no argument can overflow.
  const long long low = std::max(from, 1);
  const long long high = std::min<long long>(to, static_cast<long long>(buffer.size()) - 1);
  if (high - low + 1 < n) return 0;
  from = static_cast<int>(low);
  to = static_cast<int>(high);
  const auto* base = buffer.data();
  const auto first = static_cast<unsigned char>(pattern[0]);
  const auto final = static_cast<unsigned char>(pattern[n - 1]);
  const int lastStart = to - n + 1;
  int p = from;
  while (p <= lastStart) {
    const void* hit = std::memchr(base + p, first, static_cast<std::size_t>(lastStart - p + 1));
    if (hit == nullptr) return 0;
    p = static_cast<int>(static_cast<const std::uint8_t*>(hit) - base);
    // The first character is common in text (D of DEVICE in DOS, D:, ...):
    // the last one rules out most of its places before a full compare.
    if (base[p + n - 1] == final && std::memcmp(base + p + 1, pattern.data() + 1, static_cast<std::size_t>(n - 1)) == 0) {
      return p;
    }
    ++p;
  }
  return 0;
}

int FindBackward(std::span<const std::uint8_t> buffer, int last, std::string_view pattern) {
  const int n = static_cast<int>(pattern.size());
  if (n == 0 || buffer.size() < 2) return 0;
  last = std::min<long long>(last, static_cast<long long>(buffer.size()) - 1);
  if (last < n) return 0;
  const auto* base = buffer.data();
  const auto final = static_cast<std::uint8_t>(pattern[n - 1]);
  for (int end = last; end >= n; --end) {
    if (base[end] != final) continue;
    const int start = end - n + 1;
    if (std::memcmp(base + start, pattern.data(), static_cast<std::size_t>(n - 1)) == 0) return start;
  }
  return 0;
}

}  // namespace editor
