/*
 * Answers by exact comparison with two fixed tables whether a CONFIG.SYS directive is known and
 * whether its value names a file to load. The tables are searched independently, so a new loading
 * directive must be entered in both.
 */
#include "switcher/config_directives.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace switcher {

namespace {

// Sorted, for a binary search.
constexpr std::string_view kKnown[] = {
    "ACCDATE", "ANYDOS", "BREAK", "BUFFERS", "BUFFERSHIGH", "CALL", "CHAIN", "CLS", "COMMENT", "COUNTRY",
    "CPOS", "DEBLOCK", "DEVICE", "DEVICEHIGH", "DOS", "DOSDATA", "DRIVPARM", "ECHO", "EECHO", "ERROR", "EXIT",
    "FASTOPEN", "FCBS", "FCBSHIGH", "FILES", "FILESHIGH", "GOSUB", "GOTO", "HIBUFFERS", "HIDEVICE", "HIDOS",
    "HIINSTALL", "HISTORY", "IDLEHALT", "INCLUDE", "INSTALL", "INSTALLHIGH", "KEYBUF", "LASTDRIVE",
    "LASTDRIVEHIGH", "MENU", "MENUCOLOR", "MENUDEFAULT", "MENUITEM", "MULTITRACK", "NUMLOCK", "REM", "RETURN",
    "SCREEN", "SET", "SHELL", "SHELLHIGH", "STACKS", "STACKSHIGH", "SUBMENU", "SWITCH", "SWITCHAR",
    "SWITCHES", "TASKMAX", "TIMEOUT", "VERIFY", "VERSION",
};

// Order is free here, but the size must match the list: a spare element would be an empty name,
// and IsLoadingDirective would accept "".
constexpr std::array<std::string_view, 8> kLoading = {
    "DEVICE", "DEVICEHIGH", "HIDEVICE", "HIINSTALL", "INSTALL", "INSTALLHIGH", "SHELL", "SHELLHIGH",
};

}  // namespace

bool IsKnownDirective(std::string_view upperName) {
  // An entry out of order stops the build; the binary search could otherwise miss names that are
  // in the table.
  static_assert(std::is_sorted(std::begin(kKnown), std::end(kKnown)));
  return std::binary_search(std::begin(kKnown), std::end(kKnown), upperName);
}

bool IsLoadingDirective(std::string_view upperName) {
  return std::find(kLoading.begin(), kLoading.end(), upperName) != kLoading.end();
}

}  // namespace switcher
