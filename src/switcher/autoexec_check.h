// The checks of an AUTOEXEC (batch) file, line by line (see start_file_check.h).
#pragma once

#include <vector>

#include "switcher/check_rules.h"

namespace switcher::check {

void CheckAutoexecLines(const std::vector<SourceLine>& lines, FindingSink& sink, DriveLookup& drive,
                        Environment& environment);

}  // namespace switcher::check
