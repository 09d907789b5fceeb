// The CONFIG.SYS directives the DOS versions of the period know: MS-DOS,
// PC DOS, DR-DOS and FreeDOS, their menu directives included.
#pragma once

#include <string_view>

namespace switcher {

// The directive in upper case.
bool IsKnownDirective(std::string_view upperName);

// Directives whose value names a file that is loaded or run.
bool IsLoadingDirective(std::string_view upperName);

}  // namespace switcher
