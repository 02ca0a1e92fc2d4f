#pragma once
// What a commit wrote to its files, as its journal lists it: the journal is
// read at the first change to a file after it was finished. Each entry is
// one stretch of one file, so a test sees which stretches a commit changed
// without counting system calls; stretches of a file a short way apart may
// go to it in one write.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileCalls.h"
#include "platform/FolderSession.h"
#include "platform/RecordFile.h"

namespace fb::test {

struct JournalledWrite {
  bool whole = false;  // the file replaced whole
  std::string name;
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
};

// The entries of a finished journal's bytes; nullopt while it is unfinished.
inline std::optional<std::vector<JournalledWrite>> JournalEntries(std::vector<std::uint8_t> bytes) {
  // A journal written straight to the disk is padded with zeros after its mark.
  for (int padding = 0; padding < 4095 && !bytes.empty() && bytes.back() == 0; ++padding) bytes.pop_back();
  const auto number = [&](std::size_t at, int width) {
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i) value |= std::uint64_t{bytes[at + static_cast<std::size_t>(i)]} << (8 * i);
    return value;
  };
  constexpr std::size_t kTrailer = 8 + 4;
  if (bytes.size() < 4 + 4 + kTrailer) return std::nullopt;
  const std::string mark(bytes.end() - 4, bytes.end());
  if (mark != "FBJ2" && mark != "FBJ1") return std::nullopt;
  std::vector<JournalledWrite> entries;
  std::size_t at = 8;
  for (std::uint64_t k = number(4, 4); k > 0; --k) {
    JournalledWrite w;
    w.whole = bytes[at] == 2;
    const auto nameLength = static_cast<std::size_t>(number(at + 1, 2));
    w.name.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at + 3),
                  bytes.begin() + static_cast<std::ptrdiff_t>(at + 3 + nameLength));
    at += 3 + nameLength;
    w.offset = number(at, 8);
    w.length = number(at + 8, 8);
    at += 16 + static_cast<std::size_t>(w.length);
    entries.push_back(std::move(w));
  }
  return entries;
}

// Runs `commit` in `folder` and returns the entries of the journal it
// wrote; nullopt when it wrote none (nothing changed).
inline std::optional<std::vector<JournalledWrite>> JournalOf(const std::filesystem::path& folder,
                                                             const std::function<void()>& commit) {
  static std::filesystem::path journal;
  static std::optional<std::vector<JournalledWrite>> seen;
  journal = folder / std::string(kJournalFileName);
  seen.reset();
  SetFileChangeHookForTests([] {
    if (seen || !std::filesystem::exists(journal)) return;
    if (const auto bytes = ReadWholeFile(journal, std::uintmax_t{256} << 20)) seen = JournalEntries(*bytes);
  });
  try {
    commit();
  } catch (...) {
    SetFileChangeHookForTests(nullptr);
    throw;
  }
  SetFileChangeHookForTests(nullptr);
  return seen;
}

}  // namespace fb::test
