// DOS names on any bytes, taken apart and mapped onto a host folder: a name
// that parses has sound components and one canonical spelling, and the
// host path of any name lies inside the drive's folder.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz_check.h"
#include "pc/host/host_dos.h"
#include "pc/names/dos_path.h"

namespace {

namespace fs = std::filesystem;

// A drive with a few folders and files, made once for the whole run and
// removed at its end; the inputs only read it.
class Drive {
 public:
  Drive() {
    std::string pattern = (fs::temp_directory_path() / "bootflip-fuzz-XXXXXX").string();
    FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
    root_ = fs::path(pattern).lexically_normal();
    fs::create_directories(root_ / "BOOTFLIP");
    fs::create_directories(root_ / "dos" / "Sub");
    for (const char* file : {"CONFIG.SYS", "BOOTFLIP/BootFlip.MNU", "dos/Sub/a.txt"}) {
      FILE* made = std::fopen((root_ / file).c_str(), "w");
      FUZZ_CHECK(made != nullptr);
      std::fclose(made);
    }
  }
  ~Drive() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  const fs::path& Root() const { return root_; }

 private:
  fs::path root_;
};

const Drive& TheDrive() {
  static const Drive drive;
  return drive;
}

bool Forbidden(unsigned char c) {
  return c < 0x20 || c == 0x7F || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|' ||
         c == '\\' || c == '/';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string name(reinterpret_cast<const char*>(data), size);
  pc::DosPath path = pc::ParseDosPath(name);
  std::optional<std::string> canonical = pc::CanonicalDosName(name);
  if (path.status == pc::DosPath::Status::kOk) {
    std::string spelled;
    for (const std::string& part : path.components) {
      FUZZ_CHECK(!part.empty() && part != "." && part != "..");
      for (unsigned char c : part) FUZZ_CHECK(!Forbidden(c));
      spelled += "\\" + pc::UpperDos(part);
    }
    FUZZ_CHECK(canonical && *canonical == (spelled.empty() ? "\\" : spelled));
  }
  if (canonical) {
    FUZZ_CHECK(canonical->front() == '\\');
    // The root ("." spells it) has no name of its own to spell again.
    if (*canonical != "\\") FUZZ_CHECK(pc::CanonicalDosName(*canonical) == canonical);
  }

  const fs::path& root = TheDrive().Root();
  pc::HostDos dos(pc::HostDosOptions{root, std::nullopt});
  if (std::optional<fs::path> host = dos.HostPath(name)) {
    FUZZ_CHECK(path.status == pc::DosPath::Status::kOk);
    fs::path inside = host->lexically_relative(root);
    FUZZ_CHECK(!inside.empty());
    for (const fs::path& part : inside) FUZZ_CHECK(part != "..");
    FUZZ_CHECK(host->lexically_normal() == *host || inside == ".");
  }
  // Opening reads nothing and changes nothing; it must only not fail badly.
  pc::DosHandle handle = -1;
  if (dos.Open(name, handle) == pc::kDosOk) dos.Close(handle);
  return 0;
}
