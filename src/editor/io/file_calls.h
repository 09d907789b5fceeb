// What the file routines need from the editor around each DOS call: the
// DOS itself, the result of the last call joined with any critical error,
// and the reporting of a numbered message. Every call's result is taken,
// so none is left pending for a later check.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "editor/io/messages.h"
#include "pc/dos.h"

namespace editor {

struct FileCalls {
  pc::Dos& dos;
  // The result word of the last call: low byte its I/O result code, high
  // byte the code of a critical error raised since the last check, 0 if none.
  std::function<std::uint16_t()> takeResult;
  std::function<void(int number)> report;

  // Takes the last result and reports a failure: message 128 for a critical
  // error, else the result code as the message number. True on failure.
  bool Check() { return ReportFailure(takeResult(), -1); }
  // Takes and drops the last result.
  void Drop() { takeResult(); }
  // Opens the name and closes it again: the open's result word (0 when the
  // file is there and can be opened).
  std::uint16_t TryOpen(std::string_view name) {
    pc::DosHandle handle = -1;
    dos.Open(name, handle);
    const std::uint16_t opened = takeResult();
    if (opened == 0) {
      dos.Close(handle);
      Drop();
    }
    return opened;
  }
  // Reports a failed step of the word: 128 for a critical error, else
  // `message` (or the result code itself when message is negative). True
  // when the word was a failure.
  bool ReportFailure(std::uint16_t word, int message) {
    if (word == 0) return false;
    if ((word >> 8) != 0) {
      report(kMessageCriticalError);
    } else {
      report(message >= 0 ? message : word & 0xFF);
    }
    return true;
  }
};

}  // namespace editor
