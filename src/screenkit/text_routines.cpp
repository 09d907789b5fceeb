// Text routines: padding, fitting with the → mark, trimming, and decimal
// numbers both ways.
#include <charconv>
#include <cstdint>

#include "screenkit/screen_kit.h"

namespace screenkit {

namespace {

// The → of the PC character set: marks a text cut to fit.
constexpr char kCutMark = 26;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string ScreenKit::Pad_Text(std::string_view text, int n, char ch) {
  if (n <= 0) return {};
  std::string out(text.substr(0, static_cast<std::size_t>(n)));
  out.resize(static_cast<std::size_t>(n), ch);
  return out;
}

// A text that fits is filled with blanks on the right. A longer one keeps
// its first n - 1 characters before → (left, and both) or its last n - 1
// behind → (right).
std::string ScreenKit::Fit_Text(std::string_view text, int n, Side side) {
  if (n <= 0) return {};
  std::size_t width = static_cast<std::size_t>(n);
  if (text.size() <= width) return Pad_Text(text, n, ' ');
  if (side == Side::kRight) return kCutMark + std::string(text.substr(text.size() - (width - 1)));
  return std::string(text.substr(0, width - 1)) + kCutMark;
}

std::string ScreenKit::Trim_Text(std::string_view text, Side side, char ch) {
  std::size_t first = 0;
  std::size_t last = text.size();
  if (side != Side::kRight)
    while (first < last && text[first] == ch) ++first;
  if (side != Side::kLeft)
    while (last > first && text[last - 1] == ch) --last;
  return std::string(text.substr(first, last - first));
}

std::string ScreenKit::Number_Text(long number) { return std::to_string(number); }

// Grammar: blanks, an optional sign, one or more digits, optionally a full
// stop followed by one or more digits, blanks. Anything else reads as 0.
double ScreenKit::Text_Number(std::string_view text) {
  std::string_view t = text;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  std::size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  std::size_t digitsStart = i;
  while (i < t.size() && IsDigit(t[i])) ++i;
  if (i == digitsStart) return 0;
  if (i < t.size() && t[i] == '.') {
    std::size_t fractionStart = ++i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    if (i == fractionStart) return 0;
  }
  if (i != t.size()) return 0;
  // from_chars reads the unsigned part independently of the locale.
  double value = 0;
  std::string_view number = t.substr(digitsStart);
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size()) return 0;
  return negative ? -value : value;
}

}  // namespace screenkit
