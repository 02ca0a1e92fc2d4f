// A journal left in a season folder (the folder may come from another
// machine) as the next opening of the folder finds it: a journal that was
// finished and describes writes inside the folder is applied exactly, any
// other is dropped with every file left as it was; either way the journal is
// gone afterwards, unless the opening says that it could not finish it.
//
// The input's first byte chooses whether it is the journal as it stands or
// the journal's body, closed here with its checksum and mark (of the old
// format or the new one), so that the fuzzer reaches the entries of
// finished journals as well as torn ones.

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "platform/FolderSession.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"

namespace fb::fuzz::journal {
namespace {

constexpr const char* kName = "journal";
// The format a commit writes, closed by a CRC-32C, and the old one, closed
// by JournalChecksum; each opens and closes with its own mark.
constexpr std::string_view kMark = "FBJ2";
constexpr std::string_view kOldMark = "FBJ1";
// The model below keeps every file in memory; an entry reaching past this
// is checked for its outcome only.
constexpr std::uint64_t kModelledEnd = std::uint64_t{64} << 10;

using Folder = std::map<std::string, Bytes>;

// The files the folder holds before the opening.
Folder StartingFiles() { return {{"SKED", Bytes(600, 'S')}, {"TEAMS", Bytes(420, 'T')}, {"BOX1.BOX", Bytes(30, 'B')}}; }

std::uint64_t Number(Input bytes, std::size_t at, int width) {
  std::uint64_t value = 0;
  for (int i = 0; i < width; ++i) value |= std::uint64_t{bytes[at + static_cast<std::size_t>(i)]} << (8 * i);
  return value;
}

// CRC-32C bit by bit, as its definition gives it.
std::uint64_t Crc32c(Input bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::uint8_t b : bytes) {
    crc ^= b;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1u) != 0 ? 0x82F63B78u : 0u);
  }
  return crc ^ 0xFFFFFFFFu;
}

std::uint64_t ChecksumFor(std::string_view mark, Input body) {
  return mark == kMark ? Crc32c(body) : JournalChecksum(body);
}

struct Outcome {
  bool finished = false;  // the journal is one to apply
  bool modelled = true;   // `after` holds what applying it gives
  Folder after;
};

// The journal's format as its reader documents it, read here on its own.
Outcome Expected(Input journal, const Folder& before) {
  Outcome out;
  out.after = before;
  // Fewer zeros than a block holds may pad a journal after its mark.
  std::size_t padding = 0;
  while (padding < 4095 && padding < journal.size() && journal[journal.size() - 1 - padding] == 0) ++padding;
  journal = journal.first(journal.size() - padding);
  const std::size_t trailer = 8 + kMark.size();
  if (journal.size() < kMark.size() + 4 + trailer) return out;
  const auto marked = [&](std::string_view mark) {
    const auto at = [&](std::size_t from) { return std::equal(mark.begin(), mark.end(), journal.begin() + from); };
    return at(0) && at(journal.size() - mark.size());
  };
  const std::size_t bodyEnd = journal.size() - trailer;
  const std::string_view mark = marked(kMark) ? kMark : kOldMark;
  if (!marked(mark)) return out;
  if (Number(journal, bodyEnd, 8) != ChecksumFor(mark, journal.first(bodyEnd))) return out;
  std::size_t pos = kMark.size();
  const std::uint64_t count = Number(journal, pos, 4);
  pos += 4;
  Folder after = before;
  bool modelled = true;
  for (std::uint64_t i = 0; i < count; ++i) {
    if (bodyEnd - pos < 3) return out;
    const auto kind = journal[pos];
    const auto nameLength = static_cast<std::size_t>(Number(journal, pos + 1, 2));
    pos += 3;
    if (bodyEnd - pos < nameLength + 16) return out;
    const std::string name(reinterpret_cast<const char*>(journal.data() + pos), nameLength);
    pos += nameLength;
    const std::uint64_t offset = Number(journal, pos, 8);
    const std::uint64_t length = Number(journal, pos + 8, 8);
    pos += 16;
    if ((kind != 1 && kind != 2) || !IsSafeBareName(name) || length > bodyEnd - pos ||
        offset > (std::uint64_t{1} << 32) - length)
      return out;
    const Input bytes = journal.subspan(pos, static_cast<std::size_t>(length));
    pos += static_cast<std::size_t>(length);
    if (offset + length > kModelledEnd) {
      modelled = false;
      continue;
    }
    Bytes& file = after[name];
    if (file.size() < offset + length) file.resize(static_cast<std::size_t>(offset + length), 0);
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
    if (kind == 2) file.resize(static_cast<std::size_t>(length));
  }
  if (pos != bodyEnd) return out;
  after.erase(std::string(kJournalFileName));
  out.finished = true;
  out.modelled = modelled;
  out.after = std::move(after);
  return out;
}

Folder Files(const std::filesystem::path& folder) {
  Folder files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name != kJournalFileName) files[name] = ReadFileBytes(entry.path());
  }
  return files;
}

Bytes Sealed(Input body, std::string_view mark) {
  Bytes journal(body.begin(), body.end());
  const std::uint64_t sum = ChecksumFor(mark, journal);
  for (int i = 0; i < 8; ++i) journal.push_back(static_cast<std::uint8_t>(sum >> (8 * i)));
  journal.insert(journal.end(), mark.begin(), mark.end());
  return journal;
}

void Run(Input input) {
  if (input.empty()) return;
  const std::string_view mark = (input[0] & 2) != 0 ? kOldMark : kMark;
  const Bytes journal = (input[0] & 1) != 0 ? Sealed(input.subspan(1), mark) : Bytes(input.begin() + 1, input.end());
  Scratch scratch;
  const auto& folder = scratch.Path();
  const Folder before = StartingFiles();
  for (const auto& [name, bytes] : before) WriteFileBytes(folder / name, bytes);
  const auto journalPath = folder / std::string(kJournalFileName);
  WriteFileBytes(journalPath, journal);

  const Outcome expected = Expected(journal, before);
  try {
    FolderSession opened(folder);
  } catch (const FileError&) {
    // Only a journal to apply may fail to apply; it stays for the next try.
    if (!expected.finished) Fail(kName, "a journal that was never finished failed the opening");
    if (!std::filesystem::exists(journalPath)) Fail(kName, "a journal that could not be applied was lost");
    return;
  }
  if (std::filesystem::exists(journalPath)) Fail(kName, "the journal outlived an opening that succeeded");
  if (!expected.finished && Files(folder) != before) Fail(kName, "a journal that was never finished changed files");
  if (expected.finished && expected.modelled && Files(folder) != expected.after)
    Fail(kName, "the files differ from what the journal describes");
}

void PutNumber(Bytes& out, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutEntry(Bytes& out, std::uint8_t kind, std::string_view name, std::uint64_t offset, const Bytes& bytes) {
  out.push_back(kind);
  PutNumber(out, name.size(), 2);
  out.insert(out.end(), name.begin(), name.end());
  PutNumber(out, offset, 8);
  PutNumber(out, bytes.size(), 8);
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// Journals as commits write them: records over a file, a whole new file and
// a file that grows; each as the body the target seals and as a finished
// journal, and one cut short.
std::vector<Bytes> Seeds(const SeedSource&) {
  const auto bodyMarked = [](std::string_view mark) {
    Bytes body(mark.begin(), mark.end());
    PutNumber(body, 3, 4);
    PutEntry(body, 1, "SKED", 120, Bytes(60, 'n'));
    PutEntry(body, 2, "SCORES", 0, Bytes(140, 's'));
    PutEntry(body, 1, "TEAMS", 420, Bytes(420, 't'));
    return body;
  };
  const auto chosen = [](std::uint8_t choice, const Bytes& rest) {
    Bytes input(rest.size() + 1, choice);
    std::copy(rest.begin(), rest.end(), input.begin() + 1);
    return input;
  };
  const Bytes body = bodyMarked(kMark);
  const Bytes oldBody = bodyMarked(kOldMark);
  const Bytes asWritten = chosen(0, Sealed(body, kMark));
  const Bytes torn(asWritten.begin(), asWritten.end() - 20);
  return {chosen(1, body), chosen(3, oldBody), asWritten, chosen(0, Sealed(oldBody, kOldMark)), torn};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::journal
