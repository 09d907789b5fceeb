// The link from one line record to another. Records live in the text
// store's region, 8-byte aligned, so a link holds the distance to its target
// in 8-byte units (region_distance.h): four bytes instead of a pointer's
// eight, and still read and written as a TextLine*. A distance of 0 (a
// record's link to itself) means nil.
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
    units_ = line == nullptr ? 0 : UnitsFrom(this, line);
    return *this;
  }

  TextLine* get() const { return units_ == 0 ? nullptr : reinterpret_cast<TextLine*>(AddressAt(this, units_)); }
  operator TextLine*() const { return get(); }
  TextLine* operator->() const { return get(); }

 private:
  std::int32_t units_ = 0;
};

}  // namespace editor
