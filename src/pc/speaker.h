// The PC speaker.
#pragma once

namespace pc {

class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void Sound(int frequency) = 0;
  virtual void NoSound() = 0;
};

}  // namespace pc
