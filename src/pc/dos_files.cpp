#include "pc/dos_files.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace pc {

namespace {

constexpr std::uint16_t kReadChunk = 4096;

}  // namespace

int WriteAll(Dos& dos, DosHandle handle, const void* bytes, std::size_t count) {
  const auto* at = static_cast<const std::uint8_t*>(bytes);
  while (count > 0) {
    auto chunk = static_cast<std::uint16_t>(std::min<std::size_t>(count, 0xFFF0));
    std::uint16_t written = 0;
    int result = dos.Write(handle, at, chunk, written);
    if (result != kDosOk) return result;
    if (written < chunk) return kDosWriteFailed;
    at += chunk;
    count -= chunk;
  }
  return kDosOk;
}

ReplaceOutcome ReplaceFile(Dos& dos, const std::string& dir, std::string_view name, const ContentWriter& writer) {
  const std::string target = dir + std::string(name);
  const std::string temporary = dir + std::string(kTemporaryName);
  DosHandle handle = -1;
  if (int result = dos.Create(temporary, handle); result != kDosOk) return {ReplaceOutcome::Kind::kCreateFailed, result};
  int result = writer(handle);
  int closed = dos.Close(handle);
  if (result == kDosOk) result = closed;
  if (result == kDosOk) result = dos.Rename(temporary, target);
  if (result != kDosOk) {
    dos.Erase(temporary);  // a leftover would do no harm; nothing to report
    return {ReplaceOutcome::Kind::kWriteFailed, result};
  }
  return {};
}

FileRead ReadWholeFile(Dos& dos, std::string_view name, std::size_t limit) {
  FileRead file;
  DosHandle handle = -1;
  file.opened = dos.OpenRead(name, handle);
  if (file.opened != kDosOk) return file;
  std::array<char, kReadChunk> buffer;
  while (file.bytes.size() < limit) {
    std::uint16_t got = 0;
    auto wanted = static_cast<std::uint16_t>(std::min<std::size_t>(buffer.size(), limit - file.bytes.size()));
    file.read = dos.Read(handle, buffer.data(), wanted, got);
    if (file.read != kDosOk || got == 0) break;
    file.bytes.append(buffer.data(), got);
  }
  dos.Close(handle);  // nothing was written; a failing close changes nothing
  return file;
}

bool NameIsFree(Dos& dos, std::string_view name) {
  DosHandle handle = -1;
  int opened = dos.OpenRead(name, handle);
  if (opened == kDosOk) dos.Close(handle);
  dos.TakeIoResult();
  return opened == kDosFileNotFound;
}

FileAccess ProbeFile(Dos& dos, std::string_view name) {
  DosHandle handle = -1;
  FileAccess access = FileAccess::kRefused;
  int opened = dos.Open(name, handle);
  if (opened == kDosOk) {
    dos.Close(handle);
    access = FileAccess::kWritable;
  } else if (opened == kDosFileNotFound || opened == kDosPathNotFound) {
    access = FileAccess::kMissing;
  } else if (dos.OpenRead(name, handle) == kDosOk) {
    dos.Close(handle);
    access = FileAccess::kReadOnly;
  }
  dos.TakeIoResult();
  return access;
}

}  // namespace pc
