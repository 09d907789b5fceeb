// Scratch files beside a file being replaced. The new content of NAME (its
// whole name, extension included) is written to NAME.~BF1 in the same
// folder, or to NAME.~BF2 or NAME.~BF3 when the first is taken by something
// that cannot be erased. A scratch file is created only where no file has
// the name, so that no file of the user's is ever opened or emptied for it.
// A leftover of a replace that was cut off (a kill, a power cut) is known by
// its name alone and erased by the next replace, or load, of the same file.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "pc/dos.h"

namespace pc {

inline constexpr int kScratchNames = 3;

// Scratch name n (1 to kScratchNames) of target.
std::string ScratchName(std::string_view target, int n);

// Erases what a cut-off replace of target may have left: the critical
// error an erase raised, if any (the codes say nothing worth telling).
DosCritical RemoveLeftovers(Dos& dos, std::string_view target);

// Creates the first of count names (nameOf(1) to nameOf(count)) that no
// file has, never opening an existing file: the create's result, with the
// handle and the name created when 0. kDosFileExists when every name is
// taken. The status carries the last critical error any create raised.
DosStatus CreateFirstFree(Dos& dos, const std::function<std::string(int n)>& nameOf, int count, DosHandle& handle,
                    std::string& created);

// Removes the leftovers of target, then creates its first free scratch name
// (the status with the critical errors of both).
DosStatus CreateScratch(Dos& dos, std::string_view target, DosHandle& handle, std::string& created);

// Gives the existing file the first free scratch name of target as a
// second name (Link), target's leftovers being removed already: 0 with the
// name, or Link's result (with the last critical error of the links).
DosStatus LinkScratch(Dos& dos, std::string_view existing, std::string_view target, std::string& created);

}  // namespace pc
