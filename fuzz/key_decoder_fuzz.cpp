// The terminal key decoder on any input: raw bytes, with the byte FFh
// starting a command to the decoder (a key name, a decoded character, the
// escape timeout). Every byte is taken, each step gives at most one key,
// extended keys come whole as 0 and a scan code, and after the
// timeout nothing is held.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "pc/terminal/key_decoder.h"

namespace {

// What the decoder gave since the last look: 0 only ever followed by a
// scan code, and no more than limit bytes.
void CheckOutput(pc::KeyDecoder& decoder, std::size_t limit) {
  std::vector<std::uint8_t> bytes = decoder.TakeAll();
  FUZZ_CHECK(bytes.size() <= limit);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != 0) continue;
    FUZZ_CHECK(i + 1 < bytes.size() && bytes[i + 1] != 0);
    ++i;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  pc::KeyDecoder decoder(data[0] & 1 ? pc::TerminalFamily::kLinuxConsole : pc::TerminalFamily::kXterm);
  std::size_t at = 1;
  while (at < size) {
    std::uint8_t byte = data[at++];
    if (byte != 0xFF || at == size) {
      decoder.FeedByte(byte);
      // One byte in finishes at most one key.
      CheckOutput(decoder, 2);
      continue;
    }
    switch (data[at++] % 4) {
      case 0:
        decoder.Timeout();
        FUZZ_CHECK(!decoder.Holding());
        CheckOutput(decoder, 2);
        break;
      case 1: {  // a key name, up to a NUL or 32 bytes
        std::string name;
        while (at < size && data[at] != 0 && name.size() < 32) name += static_cast<char>(data[at++]);
        decoder.FeedKeyName(name);
        FUZZ_CHECK(!decoder.Holding());
        CheckOutput(decoder, 2);
        break;
      }
      case 2: {  // a character from the next three bytes
        char32_t character = 0;
        for (int i = 0; i < 3 && at < size; ++i) character = character << 8 | data[at++];
        decoder.FeedChar(character);
        CheckOutput(decoder, 2);
        break;
      }
      default:
        decoder.FeedByte(0xFF);
        CheckOutput(decoder, 2);
        break;
    }
  }
  decoder.Timeout();
  FUZZ_CHECK(!decoder.Holding());
  CheckOutput(decoder, 2);
  return 0;
}
