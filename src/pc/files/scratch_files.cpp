/*
 * Tries a target's few scratch names in order, to erase, create or link them, and lets each DOS
 * call itself tell whether a name is taken.
 */
#include "pc/files/scratch_files.h"

namespace pc {

std::string ScratchName(std::string_view target, int n) { return std::string(target) + ".~BF" + std::to_string(n); }

DosCritical RemoveLeftovers(Dos& dos, std::string_view target) {
  DosCritical met;
  // A name that cannot be erased is no failure here: CreateFirstFree passes over it as taken.
  for (int n = 1; n <= kScratchNames; ++n) met.Add(dos.Erase(ScratchName(target, n)).critical);
  return met;
}

DosStatus CreateFirstFree(Dos& dos, const std::function<std::string(int n)>& nameOf, int count, DosHandle& handle,
                          std::string& created) {
  handle = -1;
  // Starting as "exists" lets the loop begin, and is the answer when count is 0.
  DosStatus result = kDosFileExists;
  DosCritical met;
  // Only a taken name leads to the next; any other failure ends the search, with created left
  // untouched.
  for (int n = 1; n <= count && result == kDosFileExists; ++n) {
    std::string name = nameOf(n);
    result = dos.CreateNew(name, handle);
    met.Add(result.critical);
    if (result == kDosOk) created = std::move(name);
  }
  return {result.code, met};
}

DosStatus CreateScratch(Dos& dos, std::string_view target, DosHandle& handle, std::string& created) {
  const DosCritical removing = RemoveLeftovers(dos, target);
  return AfterCritical(removing, CreateFirstFree(
                                     dos, [target](int n) { return ScratchName(target, n); }, kScratchNames, handle,
                                     created));
}

DosStatus LinkScratch(Dos& dos, std::string_view existing, std::string_view target, std::string& created) {
  DosStatus result = kDosFileExists;
  DosCritical met;
  // Removes no leftovers itself, as that would erase a scratch file already made for target: if
  // that holds .~BF1, the link becomes .~BF2.
  for (int n = 1; n <= kScratchNames && result == kDosFileExists; ++n) {
    std::string name = ScratchName(target, n);
    result = dos.Link(existing, name);
    met.Add(result.critical);
    if (result == kDosOk) created = std::move(name);
  }
  return {result.code, met};
}

}  // namespace pc
