// What the file routines need from the editor around each DOS call: the
// DOS itself and the reporting of a numbered message. Each call's status
// is checked where the call is made; nothing is left for a later check.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "editor/io/critical_error.h"
#include "editor/io/messages.h"
#include "pc/dos.h"

namespace editor {

struct FileCalls {
  pc::Dos& dos;
  std::function<void(int number)> report;

  // Reports a failed call: message 128 for a critical error, else the
  // result code as the message number. True on failure.
  bool Check(const pc::DosStatus& status) { return ReportFailure(IoResultWord(status), -1); }
  // Opens the name and closes it again: the open's result word (0 when the
  // file is there and can be opened).
  std::uint16_t TryOpen(std::string_view name) {
    pc::DosHandle handle = -1;
    const std::uint16_t opened = IoResultWord(dos.Open(name, handle));
    if (opened == 0) dos.Close(handle);
    return opened;
  }
  // Reports a failed step of the word: 128 for a critical error, else
  // `message` (or the result code itself when message is negative). True
  // when the word was a failure.
  bool ReportFailure(std::uint16_t word, int message) {
    if (word == 0) return false;
    if (IsCriticalError(word)) {
      report(kMessageCriticalError);
    } else {
      report(message >= 0 ? message : IoResultCode(word));
    }
    return true;
  }
};

}  // namespace editor
