// The link from one line record to another: the distance to its target in
// bytes (region_distance.h), four bytes instead of a pointer's eight, and
// still read and written as a TextLine*. A distance of 0 (a record's link to
// itself) means nil.
#pragma once

#include <cstdint>

#include "editor/store/region_distance.h"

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
    StoreDistance(bytes_, line == nullptr ? 0 : DistanceFrom(bytes_, line));
    return *this;
  }

  TextLine* get() const {
    const std::int32_t distance = LoadDistance(bytes_);
    return distance == 0 ? nullptr : reinterpret_cast<TextLine*>(AddressAt(bytes_, distance));
  }
  operator TextLine*() const { return get(); }
  TextLine* operator->() const { return get(); }

 private:
  std::uint8_t bytes_[4] = {};
};

}  // namespace editor
