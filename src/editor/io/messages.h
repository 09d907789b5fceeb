// The editor's numbered messages: every text of its message line except the
// brief help and a pending key sequence. Numbers below 256 coincide with the
// I/O result codes of file operations, so a failed operation reports its
// result code as the message number.
#pragma once

#include <string>

namespace editor {

struct Editor;

// Numbers the editor reports or shows (texts in the table).
inline constexpr int kMessageFileNotFound = 2;
inline constexpr int kMessagePathNotFound = 3;
inline constexpr int kMessageAccessDenied = 5;
inline constexpr int kMessageNoBlock = 26;
inline constexpr int kMessageInvalidMarker = 28;
inline constexpr int kMessageMarkerNotSet = 29;
inline constexpr int kMessageMarkerNotViewable = 30;
inline constexpr int kMessageCannotReadDevice = 34;
inline constexpr int kMessageInvalidInteger = 36;
inline constexpr int kMessageCommandAborted = 37;
inline constexpr int kMessageNotFound = 38;
inline constexpr int kMessageOnlyOneWindow = 56;
inline constexpr int kMessageDiskReadError = 100;
inline constexpr int kMessageDiskWriteError = 101;
inline constexpr int kMessageCannotEraseBackup = 103;
inline constexpr int kMessageCannotCreateBackup = 104;
inline constexpr int kMessageCriticalError = 128;
inline constexpr int kMessageShortWrite = 240;
inline constexpr int kMessageNewFile = 301;
inline constexpr int kMessageLinesSplit = 302;
inline constexpr int kMessagePressEsc = 305;
inline constexpr int kMessageSaveModified = 306;
inline constexpr int kMessageWriteBlockName = 310;
inline constexpr int kMessageGotoColumn = 311;
inline constexpr int kMessageGotoLine = 312;
inline constexpr int kMessageFindOptions = 318;
inline constexpr int kMessageOverwriteFile = 319;
inline constexpr int kMessageAddWindowName = 320;
inline constexpr int kMessageReadFileName = 321;
inline constexpr int kMessageSearchFor = 323;
inline constexpr int kMessageReading = 325;
inline constexpr int kMessageSearching = 326;
inline constexpr int kMessageWorking = 327;
inline constexpr int kMessageReplaceQuestionKeys = 329;
inline constexpr int kMessageReplaceOptions = 337;
inline constexpr int kMessageReplaceWith = 338;
inline constexpr int kMessageReplaceQuestion = 339;
inline constexpr int kMessageResizeWindow = 355;
inline constexpr int kMessageSaveAsName = 386;
inline constexpr int kMessageChangedOnDisk = 390;
inline constexpr int kMessageEditedElsewhere = 391;
inline constexpr int kMessageFileTooLarge = 400;
inline constexpr int kMessageFolderNotWritable = 401;
inline constexpr int kMessageDiskFull = 402;
inline constexpr int kMessageReadOnlyFile = 403;
inline constexpr int kMessageNotText = 404;
inline constexpr int kMessageRescueFile = 405;
inline constexpr int kMessageDiskFullCutShort = 406;

inline constexpr const char* kMessageFallback = " Message Text Not Found!";

// The text of message n followed by one blank; the fallback text and one
// blank when the table has no entry n.
std::string MessageText(int number);

// Empties the typeahead, sets errorFlag, shows message n with the request
// to press Esc and waits for Esc (other keys are read and dropped; an abort
// ends the wait too), then empties the typeahead again, sets cursorDirty and
// blanks the message-line buffer. The screen keeps the message until the
// next redraw.
void ReportError(Editor& editor, int number);

}  // namespace editor
