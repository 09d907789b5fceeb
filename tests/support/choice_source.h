// Where randomized steps take their choices from: a seeded generator in the
// tests, the bytes of an input in a fuzzer, so that one step routine serves
// both and a fuzzer's finding replays exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string_view>

namespace support {

class ChoiceSource {
 public:
  virtual ~ChoiceSource() = default;
  // A number from low to high, both included (low when high < low).
  virtual int Pick(int low, int high) = 0;
};

class SeededChoices : public ChoiceSource {
 public:
  explicit SeededChoices(std::uint32_t seed) : rng_(seed) {}
  int Pick(int low, int high) override {
    if (high <= low) return low;
    return std::uniform_int_distribution<int>(low, high)(rng_);
  }

 private:
  std::mt19937 rng_;
};

// Takes each choice from the next bytes of the input; once the input is
// used up every choice is low.
class ByteChoices : public ChoiceSource {
 public:
  explicit ByteChoices(std::string_view bytes) : bytes_(bytes) {}
  int Pick(int low, int high) override;
  bool Exhausted() const { return at_ >= bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace support
