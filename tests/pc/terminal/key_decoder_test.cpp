#include "pc/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pc {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct SequenceCase {
  const char* what;
  TerminalFamily family;
  std::string input;  // raw terminal bytes, all arriving at once
  Bytes expected;     // BIOS bytes
};

constexpr auto kXterm = TerminalFamily::kXterm;
constexpr auto kLinux = TerminalFamily::kLinuxConsole;

// What xterm and tmux (the same bytes, measured), screen and the Linux
// console send, and the BIOS bytes the program must receive.
const SequenceCase kSequences[] = {
    {"Up (cursor keys in application mode)", kXterm, "\x1bOA", {0, 0x48}},
    {"Down", kXterm, "\x1bOB", {0, 0x50}},
    {"Right", kXterm, "\x1bOC", {0, 0x4D}},
    {"Left", kXterm, "\x1bOD", {0, 0x4B}},
    {"Left (normal cursor mode)", kXterm, "\x1b[D", {0, 0x4B}},
    {"Home tmux", kXterm, "\x1b[1~", {0, 0x47}},
    {"End tmux", kXterm, "\x1b[4~", {0, 0x4F}},
    {"Home xterm", kXterm, "\x1bOH", {0, 0x47}},
    {"End xterm", kXterm, "\x1b[F", {0, 0x4F}},
    {"PgUp", kXterm, "\x1b[5~", {0, 0x49}},
    {"PgDn", kXterm, "\x1b[6~", {0, 0x51}},
    {"Del", kXterm, "\x1b[3~", {0, 0x53}},
    {"F1", kXterm, "\x1bOP", {0, 0x3B}},
    {"F4", kXterm, "\x1bOS", {0, 0x3E}},
    {"F5", kXterm, "\x1b[15~", {0, 0x3F}},
    {"F6", kXterm, "\x1b[17~", {0, 0x40}},
    {"F10", kXterm, "\x1b[21~", {0, 0x44}},
    {"F1 old xterm", kXterm, "\x1b[11~", {0, 0x3B}},
    {"Shift-F1", kXterm, "\x1b[1;2P", {0, 0x54}},
    {"Shift-F3", kXterm, "\x1b[1;2R", {0, 0x56}},
    {"Shift-F6", kXterm, "\x1b[17;2~", {0, 0x59}},
    {"Shift-F10", kXterm, "\x1b[21;2~", {0, 0x5D}},
    {"Ctrl-F1", kXterm, "\x1b[1;5P", {0, 0x5E}},
    {"Alt-F10", kXterm, "\x1b[21;3~", {0, 0x71}},
    {"Ctrl-Left", kXterm, "\x1b[1;5D", {0, 0x73}},
    {"Ctrl-Right", kXterm, "\x1b[1;5C", {0, 0x74}},
    {"Ctrl-Home", kXterm, "\x1b[1;5H", {0, 0x77}},
    {"Ctrl-End", kXterm, "\x1b[1;5F", {0, 0x75}},
    {"Ctrl-PgUp", kXterm, "\x1b[5;5~", {0, 0x84}},
    {"Ctrl-PgDn", kXterm, "\x1b[6;5~", {0, 0x76}},
    {"Ctrl-Shift-Left counts as Ctrl-Left", kXterm, "\x1b[1;6D", {0, 0x73}},
    {"Shift-Left is Left, as the BIOS gives it", kXterm, "\x1b[1;2D", {0, 0x4B}},
    {"Ctrl-Up: no BIOS code, dropped", kXterm, "\x1b[1;5A", {}},
    {"Alt-Left: no BIOS code, dropped", kXterm, "\x1b[1;3D", {}},
    {"F11: no BIOS code, dropped", kXterm, "\x1b[23~", {}},
    {"Shift-Tab", kXterm, "\x1b[Z", {0, 0x0F}},
    {"Alt-q", kXterm, "\x1bq", {0, 0x10}},
    {"Alt-Shift-Q", kXterm, "\x1bQ", {0, 0x10}},
    {"Alt-w", kXterm, "\x1bw", {0, 0x11}},
    {"Alt-s", kXterm, "\x1bs", {0, 0x1F}},
    {"Alt-g", kXterm, "\x1bg", {0, 0x22}},
    {"Alt-m", kXterm, "\x1bm", {0, 0x32}},
    {"Alt-1", kXterm, "\x1b" "1", {0, 0x78}},
    {"Alt-0", kXterm, "\x1b" "0", {0, 0x81}},
    {"Alt-. has no BIOS code", kXterm, "\x1b.", {}},
    {"Alt-Enter has no BIOS code", kXterm, "\x1b\r", {}},
    {"keypad Enter", kXterm, "\x1bOM", {13}},
    {"keypad 7", kXterm, "\x1bOw", {'7'}},
    {"Enter", kXterm, "\r", {13}},
    {"Ctrl-J stays apart from Enter", kXterm, "\n", {10}},
    {"Tab", kXterm, "\t", {9}},
    {"Backspace (7F)", kXterm, "\x7f", {8}},
    {"Ctrl-H", kXterm, "\x08", {8}},
    {"Ctrl-K", kXterm, "\x0b", {0x0B}},
    {"Ctrl-U", kXterm, "\x15", {0x15}},
    {"Ctrl-C, Ctrl-S, Ctrl-Q, Ctrl-Z", kXterm, "\x03\x13\x11\x1a", {3, 19, 17, 26}},
    {"Ctrl-Space", kXterm, std::string("\0", 1), {0, 3}},
    {"text", kXterm, "Ab 1", {'A', 'b', ' ', '1'}},
    {"keys back to back", kXterm, "\x1bOPx\x1b[1;5Dy", {0, 0x3B, 'x', 0, 0x73, 'y'}},
    {"Esc Esc q: a lone Esc, then Alt-q", kXterm, "\x1b\x1bq", {27, 0, 0x10}},
    // Unknown sequences are skipped up to their final byte, not typed.
    {"unknown CSI letter", kXterm, "\x1b[1;2Xa", {'a'}},
    {"private CSI (a terminal report)", kXterm, "\x1b[?1;2cb", {'b'}},
    {"unknown tilde number", kXterm, "\x1b[99~c", {'c'}},
    {"focus event", kXterm, "\x1b[Id", {'d'}},
    {"bracketed paste marks", kXterm, "\x1b[200~hi\x1b[201~", {0, 0xF0, 'h', 'i', 0, 0xF1}},
    {"CSI with intermediate byte", kXterm, "\x1b[2 qe", {'e'}},
    {"sequence cut by a control byte", kXterm, "\x1b[1;\r", {13}},
    {"sequence cut by a new Esc", kXterm, "\x1b[1;\x1bOA", {0, 0x48}},
    // UTF-8 input maps back to the PC character set.
    {"e acute", kXterm, "\xc3\xa9", {0x82}},
    {"box corner", kXterm, "\xe2\x95\x94", {0xC9}},
    {"smiley", kXterm, "\xe2\x98\xba", {0x01}},
    {"middle dot", kXterm, "\xc2\xb7", {0xFA}},
    {"a character the set lacks is dropped", kXterm, "x\xe2\x82\xacy", {'x', 'y'}},
    {"xterm's 8-bit Alt-q arrives as a real letter", kXterm, "\xc3\xb1", {0xA4}},
    {"malformed UTF-8 dropped", kXterm, "\xc3z\x80w", {'z', 'w'}},
    {"4-byte character the set lacks", kXterm, "\xf0\x9f\x98\x80k", {'k'}},
    {"Alt with a non-ASCII letter is dropped", kXterm, "\x1b\xc3\xa9", {}},
    // The Linux console.
    {"Linux F1", kLinux, "\x1b[[A", {0, 0x3B}},
    {"Linux F5", kLinux, "\x1b[[E", {0, 0x3F}},
    {"Linux F6", kLinux, "\x1b[17~", {0, 0x40}},
    {"Linux Shift-F1", kLinux, "\x1b[23~", {0, 0x54}},
    {"Linux Shift-F3", kLinux, "\x1b[25~", {0, 0x56}},
    {"Linux Shift-F10", kLinux, "\x1b[34~", {0, 0x5D}},
    {"Linux Home", kLinux, "\x1b[1~", {0, 0x47}},
    {"Linux Up", kLinux, "\x1b[A", {0, 0x48}},
    {"Linux Shift-Tab", kLinux, "\x1b\t", {0, 0x0F}},
    {"Linux unknown function key", kLinux, "\x1b[[Zq", {'q'}},
};

TEST(KeyDecoderTest, SequencesBecomeBiosBytes) {
  for (const SequenceCase& c : kSequences) {
    KeyDecoder decoder(c.family);
    decoder.FeedBytes(c.input);
    EXPECT_FALSE(decoder.Holding()) << c.what;
    EXPECT_EQ(decoder.TakeAll(), c.expected) << c.what;
  }
}

TEST(KeyDecoderTest, EscIsLoneOnlyAfterTheTimeout) {
  KeyDecoder decoder;
  decoder.FeedByte(27);
  EXPECT_TRUE(decoder.Holding());
  EXPECT_FALSE(decoder.HasKey());
  decoder.Timeout();
  EXPECT_FALSE(decoder.Holding());
  EXPECT_EQ(decoder.TakeAll(), (Bytes{27}));

  // Esc Esc, typed slowly: two lone Escs.
  decoder.FeedByte(27);
  decoder.Timeout();
  decoder.FeedByte(27);
  decoder.Timeout();
  EXPECT_EQ(decoder.TakeAll(), (Bytes{27, 27}));

  // Esc then a letter within the timeout is Alt.
  decoder.FeedByte(27);
  decoder.FeedByte('t');
  decoder.Timeout();  // nothing held any more: no effect
  EXPECT_EQ(decoder.TakeAll(), (Bytes{0, 0x14}));
}

TEST(KeyDecoderTest, TimeoutEndsPartialSequences) {
  struct Case {
    std::string input;
    Bytes expected;
  };
  const Case cases[] = {
      {"\x1bO", {0, 0x18}},  // Esc O and no more: Alt-O
      {"\x1b[", {}},         // Alt-[ has no BIOS code
      {"\x1b[1;5", {}},      // a sequence cut short is dropped, not typed
      {"\xe2\x95", {}},      // half a UTF-8 character
  };
  for (const Case& c : cases) {
    KeyDecoder decoder;
    decoder.FeedBytes(c.input);
    EXPECT_TRUE(decoder.Holding()) << c.input;
    decoder.Timeout();
    EXPECT_FALSE(decoder.Holding()) << c.input;
    EXPECT_EQ(decoder.TakeAll(), c.expected) << c.input;
    decoder.FeedByte('z');  // and the decoder goes on normally
    EXPECT_EQ(decoder.TakeAll(), (Bytes{'z'})) << c.input;
  }
}

// A sequence longer than any key's is dropped whole: its bytes are neither
// kept nor typed, and the key after it comes through.
TEST(KeyDecoderTest, OverLongSequenceIsDroppedWhole) {
  const std::string longest = "1;5;" + std::string(KeyDecoder::kMaxSequenceParams - 4, '0');
  struct Case {
    std::string input;
    Bytes expected;
  } cases[] = {
      {"\x1b[" + longest + "D" + "z", {0, 0x73, 'z'}},  // the longest that is still read: Ctrl-Left
      {"\x1b[" + longest + "0D" + "z", {'z'}},
      {"\x1b[" + std::string(1000000, '7') + "~" + "z", {'z'}},
      {"\x1b[" + std::string(1000000, '7') + "\x1b[A", {0, 0x48}},  // a new sequence ends it
      {"\x1bO" + std::string(100, ';') + "P" + "z", {'z'}},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder;
    decoder.FeedBytes(c.input);
    EXPECT_FALSE(decoder.Holding()) << c.input.substr(0, 30);
    EXPECT_EQ(decoder.TakeAll(), c.expected) << c.input.substr(0, 30);
  }
  // Cut off with no final byte, the timeout ends it.
  KeyDecoder decoder;
  decoder.FeedBytes("\x1b[" + std::string(100000, '1'));
  EXPECT_TRUE(decoder.Holding());
  decoder.Timeout();
  decoder.FeedByte('7');
  EXPECT_EQ(decoder.TakeAll(), (Bytes{'7'}));
}

// Bracketed paste: the text between "Esc [ 200 ~" and "Esc [ 201 ~" comes
// between the two marks as typed characters, line ends as Enter and Tab
// kept; no control byte or sequence in it acts as a key.
TEST(KeyDecoderTest, PastedTextComesBetweenMarksAsItsCharacters) {
  constexpr std::uint8_t kBegin = 0xF0, kEnd = 0xF1;
  struct Case {
    const char* what;
    std::string input;
    Bytes expected;
  };
  const Case cases[] = {
      {"plain text", "\x1b[200~ab\x1b[201~", {0, kBegin, 'a', 'b', 0, kEnd}},
      {"CR, LF and CR LF are one line end each", "\x1b[200~a\rb\nc\r\nd\r\r\x1b[201~",
       {0, kBegin, 'a', 13, 'b', 13, 'c', 13, 'd', 13, 13, 0, kEnd}},
      {"indentation and Tab are kept", "\x1b[200~  x\r\ty\x1b[201~", {0, kBegin, ' ', ' ', 'x', 13, 9, 'y', 0, kEnd}},
      {"control bytes do nothing", "\x1b[200~a\x0b\x19\x15\x7f\x08" "b\x1b[201~", {0, kBegin, 'a', 'b', 0, kEnd}},
      {"a sequence in the text is not a key", "\x1b[200~a\x1b[Ab\x1bOP\x1b[201~",
       {0, kBegin, 'a', '[', 'A', 'b', 'O', 'P', 0, kEnd}},
      {"a near end mark is text", "\x1b[200~\x1b[201x\x1b[20~\x1b[201~",
       {0, kBegin, '[', '2', '0', '1', 'x', '[', '2', '0', '~', 0, kEnd}},
      {"Esc Esc before the end mark", "\x1b[200~\x1b\x1b[201~", {0, kBegin, 0, kEnd}},
      {"UTF-8 characters", "\x1b[200~\xc3\xa9\xe2\x95\x90\x1b[201~", {0, kBegin, 0x82, 0xCD, 0, kEnd}},
      {"keys after the end are keys", "\x1b[200~a\x1b[201~\x1b[A\x0b", {0, kBegin, 'a', 0, kEnd, 0, 0x48, 0x0b}},
      {"an end mark without a begin is nothing", "a\x1b[201~b", {'a', 'b'}},
      {"an empty paste", "\x1b[200~\x1b[201~", {0, kBegin, 0, kEnd}},
  };
  for (const Case& c : cases) {
    for (const bool byteByByte : {false, true}) {
      KeyDecoder decoder;
      if (byteByByte) {
        for (char b : c.input) decoder.FeedByte(static_cast<std::uint8_t>(b));
      } else {
        decoder.FeedBytes(c.input);
      }
      EXPECT_FALSE(decoder.Holding()) << c.what;
      EXPECT_FALSE(decoder.Pasting()) << c.what;
      EXPECT_EQ(decoder.TakeAll(), c.expected) << c.what;
    }
  }
}

TEST(KeyDecoderTest, PastedTextFromTheTerminalLibraryAndItsPauses) {
  constexpr std::uint8_t kBegin = 0xF0, kEnd = 0xF1;
  KeyDecoder decoder;
  decoder.FeedBytes("\x1b[200~");
  EXPECT_TRUE(decoder.Pasting());
  EXPECT_FALSE(decoder.Holding());
  // Characters the library decoded, and a key it found in the text, which
  // does not act.
  decoder.FeedChar(U'\u00e9');
  decoder.FeedKeyName("KEY_UP");
  decoder.FeedChar('x');
  // An Esc held when the input pauses was text (dropped) and the paste goes on.
  decoder.FeedBytes("\x1b[2");
  EXPECT_TRUE(decoder.Holding());
  decoder.Timeout();
  EXPECT_TRUE(decoder.Pasting());
  decoder.FeedChar('y');
  EXPECT_EQ(decoder.TakeAll(), (Bytes{0, kBegin, 0x82, 'x', '[', '2', 'y'}));
  // The end mark never comes: a stalled paste ends, keys act again.
  decoder.PasteStalled();
  EXPECT_FALSE(decoder.Pasting());
  decoder.FeedBytes("\x0b");
  EXPECT_EQ(decoder.TakeAll(), (Bytes{0, kEnd, 0x0b}));
  // Dropping keys (the terminal too small) keeps the marks.
  decoder.FeedBytes("\x1b[200~abc\x1b[201~d");
  decoder.DropKeys();
  EXPECT_EQ(decoder.TakeAll(), (Bytes{0, kBegin, 0, kEnd}));
}

TEST(KeyDecoderTest, ExtendedKeyComesAsZeroThenScanCode) {
  KeyDecoder decoder;
  decoder.FeedBytes("\x1b[3~");
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.TakeByte(), 0);
  ASSERT_TRUE(decoder.HasKey());  // the scan code is waiting at once
  EXPECT_EQ(decoder.TakeByte(), 0x53);
  EXPECT_FALSE(decoder.HasKey());
}

struct NameCase {
  TerminalFamily family;
  std::string name;
  Bytes expected;
};

TEST(KeyDecoderTest, TerminalLibraryKeyNames) {
  const NameCase cases[] = {
      {kXterm, "KEY_LEFT", {0, 0x4B}},     {kXterm, "KEY_RIGHT", {0, 0x4D}},
      {kXterm, "KEY_UP", {0, 0x48}},       {kXterm, "KEY_DOWN", {0, 0x50}},
      {kXterm, "KEY_HOME", {0, 0x47}},     {kXterm, "KEY_END", {0, 0x4F}},
      {kXterm, "KEY_PPAGE", {0, 0x49}},    {kXterm, "KEY_NPAGE", {0, 0x51}},
      {kXterm, "KEY_IC", {0, 0x52}},       {kXterm, "KEY_DC", {0, 0x53}},
      {kXterm, "KEY_BTAB", {0, 0x0F}},     {kXterm, "KEY_BACKSPACE", {8}},
      {kXterm, "KEY_ENTER", {13}},         {kXterm, "KEY_A1", {0, 0x47}},
      {kXterm, "KEY_C3", {0, 0x51}},       {kXterm, "KEY_B2", {}},
      {kXterm, "KEY_F(1)", {0, 0x3B}},     {kXterm, "KEY_F(10)", {0, 0x44}},
      {kXterm, "KEY_F(11)", {}},           {kXterm, "KEY_F(15)", {0, 0x56}},
      {kXterm, "KEY_F(18)", {0, 0x59}},    {kXterm, "KEY_F(25)", {0, 0x5E}},
      {kXterm, "KEY_F(49)", {0, 0x68}},    {kXterm, "KEY_F(99)", {}},
      {kXterm, "kLFT5", {0, 0x73}},        {kXterm, "kRIT5", {0, 0x74}},
      {kXterm, "kHOM5", {0, 0x77}},        {kXterm, "kEND5", {0, 0x75}},
      {kXterm, "kPRV5", {0, 0x84}},        {kXterm, "kNXT5", {0, 0x76}},
      {kXterm, "kUP5", {}},                {kXterm, "kLFT3", {}},
      {kXterm, "kUP", {0, 0x48}},          {kXterm, "KEY_SLEFT", {0, 0x4B}},
      {kXterm, "KEY_RESIZE", {}},          {kXterm, "kFOO5", {}},
      {kLinux, "KEY_F(11)", {0, 0x54}},    {kLinux, "KEY_F(13)", {0, 0x56}},
      {kLinux, "KEY_F(20)", {0, 0x5D}},    {kLinux, "KEY_F(21)", {}},
      // Numbers no key has: refused before they are computed with.
      {kXterm, "KEY_F(-2147483648)", {}},  {kLinux, "KEY_F(-2147483648)", {}},
      {kXterm, "KEY_F(2147483647)", {}},   {kXterm, "KEY_F(0)", {}},
      {kXterm, "KEY_F(-1)", {}},           {kXterm, "KEY_F()", {}},
      {kXterm, "KEY_F(", {}},              {kXterm, "KEY_F(58)", {0, 0x71}},
      {kXterm, "KEY_F(73)", {}},
  };
  for (const NameCase& c : cases) {
    KeyDecoder decoder(c.family);
    decoder.FeedKeyName(c.name);
    EXPECT_EQ(decoder.TakeAll(), c.expected) << c.name;
  }
}

TEST(KeyDecoderTest, EscBeforeARecognisedKeyIsAlt) {
  KeyDecoder decoder(kLinux);
  decoder.FeedByte(27);
  decoder.FeedKeyName("KEY_F(1)");  // the Linux console's Alt-F1
  EXPECT_EQ(decoder.TakeAll(), (Bytes{0, 0x68}));
  decoder.FeedByte(27);
  decoder.FeedKeyName("KEY_ENTER");  // Alt-Enter: nothing
  EXPECT_FALSE(decoder.Holding());
  EXPECT_EQ(decoder.TakeAll(), Bytes{});
}

TEST(KeyDecoderTest, CharactersFromTheTerminalLibrary) {
  KeyDecoder decoder;
  decoder.FeedChar(U'é');
  decoder.FeedChar(U'═');
  decoder.FeedChar(U'€');  // not in the set: dropped
  decoder.FeedChar(U'a');
  decoder.FeedChar(0x7F);
  EXPECT_EQ(decoder.TakeAll(), (Bytes{0x82, 0xCD, 'a', 8}));
  decoder.FeedChar(27);
  decoder.FeedChar(U'ä');  // Alt with a non-ASCII letter: nothing
  EXPECT_FALSE(decoder.Holding());
  EXPECT_EQ(decoder.TakeAll(), Bytes{});
}

TEST(KeyDecoderTest, InsTogglesTheInsertFlag) {
  KeyDecoder decoder;
  EXPECT_TRUE(decoder.InsertActive());
  decoder.FeedBytes("\x1b[2~");
  EXPECT_FALSE(decoder.InsertActive());
  decoder.FeedKeyName("KEY_IC");
  EXPECT_TRUE(decoder.InsertActive());
  decoder.FeedBytes("\x1b[3~x");  // other keys leave it alone
  EXPECT_TRUE(decoder.InsertActive());
  decoder.SetInsertActive(false);
  decoder.FeedBytes("\x1b[2~");
  EXPECT_TRUE(decoder.InsertActive());
  EXPECT_EQ(decoder.TakeAll(), (Bytes{0, 0x52, 0, 0x52, 0, 0x53, 'x', 0, 0x52}));
}

TEST(KeyDecoderTest, TerminalFamilyFromTerm) {
  EXPECT_EQ(TerminalFamilyOf("linux"), kLinux);
  EXPECT_EQ(TerminalFamilyOf("linux-16color"), kLinux);
  EXPECT_EQ(TerminalFamilyOf("xterm-256color"), kXterm);
  EXPECT_EQ(TerminalFamilyOf("tmux-256color"), kXterm);
  EXPECT_EQ(TerminalFamilyOf("screen"), kXterm);
  EXPECT_EQ(TerminalFamilyOf(""), kXterm);
}

}  // namespace
}  // namespace pc
