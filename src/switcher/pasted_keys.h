// Pasted text is never taken for the keys of a menu or a question: a pasted
// "3" and line end would otherwise choose and install a configuration, and a
// pasted "y" answer a question. The terminal marks a paste's begin and end;
// what comes between them is passed over without a beep.
#pragma once

#include "pc/key_codes.h"
#include "pc/key_value.h"

namespace switcher {

struct PastedKeys {
  bool inside = false;  // between a paste's begin and its end

  // True when the key is a mark or pasted, and so no key of the menu's own.
  bool Skip(pc::Key key) {
    if (key.extended && key.code == pc::key::kPasteBegin) {
      inside = true;
      return true;
    }
    if (key.extended && key.code == pc::key::kPasteEnd) {
      inside = false;
      return true;
    }
    return inside;
  }
};

}  // namespace switcher
