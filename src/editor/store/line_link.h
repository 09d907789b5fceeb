// The link from one line record to another. Records live in the text
// store's region, 8-byte aligned, so a link holds the distance to its target
// in 8-byte units, counted from the start of the record that holds it: four
// bytes instead of a pointer's eight, and still read and written as a
// TextLine*. A distance of 0 (a record's link to itself) means nil.
#pragma once

#include <cstdint>

namespace editor {

struct TextLine;

class LineLink {
 public:
  LineLink() = default;
  // A link means something only inside its record: it is never copied, only
  // assigned from another link's target.
  LineLink(const LineLink&) = delete;
  LineLink& operator=(const LineLink& other) { return *this = other.get(); }

  LineLink& operator=(TextLine* line) {
    units_ = line == nullptr ? 0
                             : static_cast<std::int32_t>(
                                   (static_cast<std::intptr_t>(reinterpret_cast<std::uintptr_t>(line)) -
                                    static_cast<std::intptr_t>(Record())) >>
                                   kUnitShift);
    return *this;
  }

  TextLine* get() const {
    if (units_ == 0) return nullptr;
    return reinterpret_cast<TextLine*>(Record() + static_cast<std::intptr_t>(units_) * kUnit);
  }
  operator TextLine*() const { return get(); }
  TextLine* operator->() const { return get(); }

 private:
  // Distances are whole units, so the shift divides exactly.
  static constexpr std::intptr_t kUnit = 8;
  static constexpr int kUnitShift = 3;
  std::uintptr_t Record() const { return reinterpret_cast<std::uintptr_t>(this) & ~std::uintptr_t{kUnit - 1}; }

  std::int32_t units_ = 0;
};

}  // namespace editor
