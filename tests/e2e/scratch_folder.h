// A temporary folder of a test's own, removed with the object, and the
// files a test lays out in it (stand-in programs among them).
#pragma once

#include <string>

namespace e2e {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return path_; }
  // Path() + "/" + relative.
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }
  // Writes the file (folders made as needed) and gives its path; an
  // executable one can be run as a program.
  std::string Write(const std::string& relative, const std::string& content, bool executable = false) const;

 private:
  std::string path_;
};

}  // namespace e2e
