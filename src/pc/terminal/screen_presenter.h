// The frames that keep a terminal showing video memory: what the terminal
// shows and its state between frames, and the pace of the status rows.
// Pure: the time is given with each frame, the bytes are returned.
//
// A change confined to the status rows and the cursor's row (typing,
// cursor moves, a Down that scrolls) shows the cursor's row at once; the
// status rows in it are sent at most every kStatusIntervalMs and are due
// kStatusIntervalMs after they were last sent: the host's waits end then
// to send them. Every other change is sent whole, status rows with it.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "pc/terminal/frame_diff.h"
#include "pc/terminal/terminal_encoder.h"
#include "pc/video.h"

namespace pc {

class ScreenPresenter {
 public:
  // Ten a second are as many as anyone reads of a counting status line;
  // at a 25 ms key pace it is sent for every fourth key.
  static constexpr std::int64_t kStatusIntervalMs = 100;

  ScreenPresenter() { shown_.Forget(); }

  // Nothing the terminal shows is known any more; it is in this state.
  void Forget(const TerminalState& state);

  // The bytes that bring the terminal to video's cells and cursor at
  // nowMs, empty when it shows them already. With holdStatus, status rows
  // that may wait are left as they are.
  std::string Frame(const Video& video, const TerminalTraits& traits, std::int64_t nowMs, bool holdStatus);

  // When the status rows left waiting are due; nothing while none waits.
  std::optional<std::int64_t> HeldRowsDueMs() const;

 private:
  ShownScreen shown_;
  TerminalState state_;
  std::int64_t statusSentMs_ = std::numeric_limits<std::int64_t>::min() / 2;
  bool holding_ = false;
};

}  // namespace pc
