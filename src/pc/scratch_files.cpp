/*
 * Finds a free temporary name beside a target by trying numbered names in order. A name that
 * exists moves the search on; success or a different error ends it and is returned. CreateScratch
 * erases old scratch files first, LinkScratch does not.
 */
#include "pc/scratch_files.h"

namespace pc {

std::string ScratchName(std::string_view target, int n) { return std::string(target) + ".~BF" + std::to_string(n); }

void RemoveLeftovers(Dos& dos, std::string_view target) {
  for (int n = 1; n <= kScratchNames; ++n) dos.Erase(ScratchName(target, n));
  dos.TakeIoResult();
}

int CreateFirstFree(Dos& dos, const std::function<std::string(int n)>& nameOf, int count, DosHandle& handle,
                    std::string& created) {
  handle = -1;
  // Starting from "exists" lets the loop begin, and is what a count of 0 returns.
  int result = kDosFileExists;
  for (int n = 1; n <= count && result == kDosFileExists; ++n) {
    std::string name = nameOf(n);
    result = dos.CreateNew(name, handle);
    // On failure created keeps what the caller had in it.
    if (result == kDosOk) created = std::move(name);
  }
  return result;
}

int CreateScratch(Dos& dos, std::string_view target, DosHandle& handle, std::string& created) {
  RemoveLeftovers(dos, target);
  return CreateFirstFree(
      dos, [target](int n) { return ScratchName(target, n); }, kScratchNames, handle, created);
}

int LinkScratch(Dos& dos, std::string_view existing, std::string_view target, std::string& created) {
  int result = kDosFileExists;
  for (int n = 1; n <= kScratchNames && result == kDosFileExists; ++n) {
    std::string name = ScratchName(target, n);
    result = dos.Link(existing, name);
    if (result == kDosOk) created = std::move(name);
  }
  return result;
}

}  // namespace pc
