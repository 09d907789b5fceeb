// The editors' test file as bytes: the generator of
// bench/editors/make_config_text.py (the same linear congruential sequence
// and choices, so both give the same bytes): CONFIG.SYS- and AUTOEXEC-like
// lines with CR LF, DEVICE about 300,000 times in 1,000,000 lines.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace bench {

class ConfigText {
 public:
  // The generator's state carries over between calls, so the reference bytes come from the first
  // call on a fresh object. Each line, the last included, ends in CR LF.
  std::string Make(int lines) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(lines) * 20);
    for (int i = 0; i < lines; ++i) {
      bytes += Line();
      bytes += "\r\n";
    }
    return bytes;
  }

 private:
  // The order and number of entries in these tables are part of the output: a draw is reduced by
  // the table's size and used as an index.
  static constexpr std::array<const char*, 2> kDrives{"C:", "D:"};
  static constexpr std::array<const char*, 10> kFolders{"DOS",  "WINDOWS", "UTIL", "NET",  "MOUSE",
                                                        "SB16", "CDROM",   "QEMM", "TEMP", "GAMES"};
  static constexpr std::array<const char*, 10> kDrivers{"HIMEM.SYS",   "EMM386.EXE", "SETVER.EXE", "ANSI.SYS",
                                                        "MSCDEX.EXE",  "OAKCDROM.SYS", "CTMOUSE.EXE", "SBCD.SYS",
                                                        "POWER.EXE",   "DISPLAY.SYS"};
  static constexpr std::array<const char*, 10> kWords{"BOOT", "MENU",   "SOUND", "CARD",    "MEMORY",
                                                      "DRIVER", "GAME", "SETUP", "NETWORK", "OLD"};
  static constexpr std::array<const char*, 8> kVariables{"TEMP", "TMP", "BLASTER", "PROMPT",
                                                         "DIRCMD", "COMSPEC", "MOUSE", "LANG"};

  // Returns 0 to n - 1; n must not be 0. The state wraps modulo 2^32, and the low 8 bits are
  // dropped because they repeat with short periods. From the seed the first state is 29677152,
  // shifted 115926, so Below(100) gives 26: a DEVICEHIGH line.
  std::uint32_t Below(std::uint32_t n) {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) % n;
  }
  template <std::size_t N>
  std::string Pick(const std::array<const char*, N>& from) {
    return from[Below(N)];
  }
  std::string Path() {
    // Drawn into a local first: C++ leaves the order of the operands of + open, and two draws in
    // one expression could swap and change the bytes. Line does the same.
    std::string drive = Pick(kDrives);
    return drive + "\\" + Pick(kFolders);
  }
  std::string Line() {
    const std::uint32_t kind = Below(100);
    // Kinds 0 to 19 and 20 to 29 both begin with DEVICE, which makes the 30 percent.
    if (kind < 20) {
      std::string p = Path();
      return "DEVICE=" + p + "\\" + Pick(kDrivers);
    }
    if (kind < 30) return "DEVICEHIGH=" + Pick(kDrivers);
    if (kind < 46) {
      std::string text = "REM";
      const std::uint32_t words = Below(3) + 1;
      for (std::uint32_t i = 0; i < words; ++i) text += " " + Pick(kWords);
      return text;
    }
    if (kind < 58) {
      std::string v = Pick(kVariables);
      return "SET " + v + "=" + Path();
    }
    if (kind < 66) {
      std::string a = Path();
      return "PATH " + a + ";" + Path();
    }
    if (kind < 78) {
      std::string p = Path();
      // Only the first five characters of the driver's name are kept: EMM386.EXE becomes
      // EMM38.COM.
      return "LH " + p + "\\" + Pick(kDrivers).substr(0, 5) + ".COM";
    }
    // 20 to 59; BUFFERS below runs from 10 to 39.
    if (kind < 86) return "FILES=" + std::to_string(20 + Below(40));
    if (kind < 94) return "BUFFERS=" + std::to_string(10 + Below(30));
    // The remaining 6 percent are empty lines, just CR LF in the file.
    return "";
  }

  std::uint32_t state_ = 1989;
};

}  // namespace bench
