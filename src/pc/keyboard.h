// The BIOS keyboard as the console unit sees it: one byte at a time; an
// extended key is 0 followed by its scan code, and once the 0 has been read
// the scan code is waiting at once.
#pragma once

#include <cstdint>

namespace pc {

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  virtual bool KeyPressed() = 0;
  // Waits for a key when none is waiting.
  virtual std::uint8_t ReadKey() = 0;
  // Bit 7 (Insert active) of the keyboard flag byte at 0040h:0017h.
  virtual bool InsertActive() = 0;
  virtual void SetInsertActive(bool active) = 0;
  // Ctrl-Break no longer ends the program.
  virtual void DisableBreakCheck() = 0;
  // Returns when a key is waiting or after timeoutMs (negative: no limit),
  // without using the processor meanwhile; the host shows the screen first.
  // The default returns at once, so a caller must poll again.
  virtual void AwaitKey(int timeoutMs) { (void)timeoutMs; }
};

}  // namespace pc
