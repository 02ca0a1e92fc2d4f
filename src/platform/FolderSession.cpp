#include "platform/FolderSession.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "platform/FileCalls.h"
#include "platform/FileIo.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"

namespace fb {

namespace {

// A thread's scopes: a game on the game thread defers only its own syncs.
thread_local int gDeferredSyncScopes = 0;

bool Durable() { return gDeferredSyncScopes == 0; }

std::string ErrnoText(int error) { return std::strerror(error); }

std::string Lower(std::string_view name) {
  std::string key(name);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

void CloseQuietly(int fd) {
  if (fd >= 0) ::close(fd);
}

int OpenCounted(const fs::path& path, int flags) {
  if (flags & O_CREAT) BeforeFileChange();
  ++FileCalls().opens;
  return ::open(path.c_str(), flags | O_CLOEXEC, 0644);
}

}  // namespace

// A folder opened once, so that its files are opened by name alone rather
// than by a path the system walks again for each of them.
class OpenFolder {
 public:
  explicit OpenFolder(const fs::path& folder) : folder_(folder) {
    ++FileCalls().opens;
    fd_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  }
  ~OpenFolder() { CloseQuietly(fd_); }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  // A folder that could not be opened (missing, or not a folder) has no
  // files: every open then fails as the whole path would.
  int Open(const std::string& name, int flags) const {
    if (fd_ < 0) return OpenCounted(folder_ / name, flags);
    if (flags & O_CREAT) BeforeFileChange();
    ++FileCalls().opens;
    return ::openat(fd_, name.c_str(), flags | O_CLOEXEC, 0644);
  }
  void Unlink(const std::string& name) const {
    BeforeFileChange();
    ++FileCalls().writes;
    if (fd_ < 0)
      ::unlink((folder_ / name).c_str());
    else
      ::unlinkat(fd_, name.c_str(), 0);
  }

 private:
  fs::path folder_;
  int fd_ = -1;
};

namespace {

void Truncate(int fd, std::uint64_t length, const fs::path& path) {
  BeforeFileChange();
  ++FileCalls().writes;
  if (::ftruncate(fd, static_cast<off_t>(length)) != 0)
    throw FileError(path, "Could not set the length (" + ErrnoText(errno) + ")");
}

// The journal, as this program writes it (all numbers little-endian):
//   "FBJ1", the entry count (4 bytes), then each entry:
//     kind (1 byte: 1 = bytes written at an offset, 2 = the whole file, its
//     length set to the entry's), the length of the file's name (2 bytes),
//     the name as spelled on disk, the offset (8 bytes), the length (8 bytes)
//     and the bytes;
//   then the checksum (8 bytes) of everything before it and "FBJ1" again.
// Only a journal whose hash and closing mark are there was finished; one
// without them was cut off while it was written and is dropped.
constexpr std::string_view kJournalMark = "FBJ1";
constexpr std::uint8_t kRangeEntry = 1;
constexpr std::uint8_t kWholeEntry = 2;

void PutNumber(std::vector<std::uint8_t>& out, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

struct JournalEntry {
  std::uint8_t kind = 0;
  std::string name;
  std::uint64_t offset = 0;
  std::span<const std::uint8_t> bytes;
};

class JournalReader {
 public:
  explicit JournalReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // The entries of a finished journal; nullopt for a torn or foreign one.
  std::optional<std::vector<JournalEntry>> Entries() {
    const std::size_t trailer = 8 + kJournalMark.size();
    if (bytes_.size() < kJournalMark.size() + 4 + trailer) return std::nullopt;
    const auto body = bytes_.first(bytes_.size() - trailer);
    if (!Mark(0) || !Mark(bytes_.size() - kJournalMark.size())) return std::nullopt;
    pos_ = body.size();
    if (Number(8) != JournalChecksum(body)) return std::nullopt;
    pos_ = kJournalMark.size();
    const std::uint64_t count = Number(4);
    std::vector<JournalEntry> entries;
    for (std::uint64_t i = 0; i < count; ++i) {
      JournalEntry e;
      if (!Fits(1 + 2, body.size())) return std::nullopt;
      e.kind = static_cast<std::uint8_t>(Number(1));
      const auto nameLength = static_cast<std::size_t>(Number(2));
      if (!Fits(nameLength + 16, body.size())) return std::nullopt;
      e.name.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), nameLength);
      pos_ += nameLength;
      e.offset = Number(8);
      const std::uint64_t length = Number(8);
      if ((e.kind != kRangeEntry && e.kind != kWholeEntry) || !IsSafeBareName(e.name) || length > body.size() ||
          !Fits(static_cast<std::size_t>(length), body.size()))
        return std::nullopt;
      e.bytes = bytes_.subspan(pos_, static_cast<std::size_t>(length));
      pos_ += static_cast<std::size_t>(length);
      entries.push_back(std::move(e));
    }
    if (pos_ != body.size()) return std::nullopt;
    return entries;
  }

 private:
  bool Mark(std::size_t at) const {
    return std::equal(kJournalMark.begin(), kJournalMark.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at));
  }
  bool Fits(std::size_t size, std::size_t end) const { return pos_ <= end && size <= end - pos_; }
  std::uint64_t Number(int width) {
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i)
      value |= static_cast<std::uint64_t>(bytes_[pos_ + static_cast<std::size_t>(i)]) << (8 * i);
    pos_ += static_cast<std::size_t>(width);
    return value;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// Before a journal goes, what it describes must be on the disk, or a power
// failure could keep the removal and lose the changes.
void SyncFile(int fd, const fs::path& path) {
  if (!Durable() || fd < 0) return;
  ++FileCalls().syncs;
  if (::fdatasync(fd) != 0) throw FileError(path, "Could not write (" + ErrnoText(errno) + ")");
}

const std::string kJournal(kJournalFileName);

// A commit journals what one operation changes, a team save or the saves at
// the end of a game: at most a few megabytes. A journal far longer is not
// one this program wrote; it is refused and left for the user to look at.
constexpr std::uintmax_t kMaxJournalLength = std::uintmax_t{256} << 20;

void FinishInterruptedCommitIn(const OpenFolder& opened, const fs::path& folder) {
  const fs::path journal = folder / kJournal;
  const int fd = opened.Open(kJournal, O_RDONLY);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return;  // no journal, or no folder at all
    throw FileError(journal, "Could not open (" + ErrnoText(errno) + ")");
  }
  std::vector<std::uint8_t> bytes;
  try {
    bytes = ReadToEnd(fd, journal, kMaxJournalLength);
  } catch (...) {
    CloseQuietly(fd);
    throw;
  }
  CloseQuietly(fd);
  const auto entries = JournalReader(bytes).Entries();
  if (entries) {
    std::map<std::string, int> files;
    try {
      for (const auto& e : *entries) {
        int& target = files.try_emplace(e.name, -1).first->second;
        const fs::path path = folder / e.name;
        if (target < 0) target = opened.Open(e.name, O_RDWR | O_CREAT);
        if (target < 0) throw FileError(path, "Could not open for writing (" + ErrnoText(errno) + ")");
        WriteAt(target, e.bytes.data(), e.bytes.size(), e.offset, path);
        if (e.kind == kWholeEntry) Truncate(target, e.bytes.size(), path);
      }
      for (const auto& [name, open] : files) SyncFile(open, folder / name);
    } catch (...) {
      for (const auto& [name, open] : files) CloseQuietly(open);
      throw;
    }
    for (const auto& [name, open] : files) CloseQuietly(open);
  }
  opened.Unlink(kJournal);
}

}  // namespace

void FinishInterruptedCommit(const fs::path& folder) { FinishInterruptedCommitIn(OpenFolder(folder), folder); }

std::uint64_t JournalChecksum(std::span<const std::uint8_t> bytes) {
  // FNV-1a over 8-byte words: a torn journal must not pass for a finished
  // one, and a save hashes a few hundred kilobytes, so it goes word by word.
  std::uint64_t hash = 14695981039346656037ull;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, sizeof word);
    hash = (hash ^ word) * 1099511628211ull;
  }
  for (; i < bytes.size(); ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

FolderSession::FolderSession(fs::path folder)
    : folder_(std::move(folder)), opened_(std::make_unique<OpenFolder>(folder_)) {
  FinishInterruptedCommitIn(*opened_, folder_);
}

FolderSession::~FolderSession() {
  for (auto& [key, file] : files_) CloseQuietly(file.fd);
}

FolderSession::OpenFile& FolderSession::Open(std::string_view name) {
  const std::string key = Lower(name);
  if (const auto it = files_.find(key); it != files_.end()) return it->second;
  OpenFile file;
  file.diskName = std::string(name);
  int fd = opened_->Open(file.diskName, O_RDWR);
  if (fd < 0 && errno == ENOENT) {
    // Files copied from a system that ignores case may be spelled otherwise;
    // the folder is listed once for the whole operation.
    if (!listing_) {
      listing_.emplace();
      ++FileCalls().scans;
      std::error_code ec;
      for (const auto& entry : fs::directory_iterator(folder_, ec))
        listing_->push_back(entry.path().filename().string());
    }
    const auto match =
        std::find_if(listing_->begin(), listing_->end(), [&](const std::string& entry) { return Lower(entry) == key; });
    if (match != listing_->end()) {
      file.diskName = *match;
      fd = opened_->Open(file.diskName, O_RDWR);
    } else {
      errno = ENOENT;
    }
  }
  if (fd >= 0) {
    file.fd = fd;
    file.exists = true;
    file.writable = true;
  } else if (errno != ENOENT) {
    // A file that cannot take writes (read-only, or a folder in its place)
    // may still be read; a commit that would change it is refused.
    file.openError = errno;
    file.exists = true;
    file.fd = opened_->Open(file.diskName, O_RDONLY);
  }
  return files_.emplace(key, std::move(file)).first->second;
}

fs::path FolderSession::PathOf(std::string_view name) { return folder_ / Open(name).diskName; }

bool FolderSession::Exists(std::string_view name) {
  const Change* change = FindChange(Lower(name));
  return change != nullptr || Open(name).exists;
}

FolderSession::Change* FolderSession::FindChange(const std::string& key) {
  const auto it = std::find_if(changes_.begin(), changes_.end(), [&](const Change& c) { return c.key == key; });
  return it == changes_.end() ? nullptr : &*it;
}

FolderSession::Change& FolderSession::ChangeFor(std::string_view name) {
  const std::string key = Lower(name);
  if (Change* change = FindChange(key)) return *change;
  Open(name);
  changes_.push_back(Change{key, std::nullopt, {}});
  return changes_.back();
}

std::uintmax_t FolderSession::DiskLength(OpenFile& file) {
  if (!file.exists) return 0;
  if (file.fd < 0) throw FileError(folder_ / file.diskName, "Could not open (" + ErrnoText(file.openError) + ")");
  struct stat st {};
  ++FileCalls().reads;
  if (::fstat(file.fd, &st) != 0) throw FileError(folder_ / file.diskName, "Could not read (" + ErrnoText(errno) + ")");
  return static_cast<std::uintmax_t>(st.st_size);
}

std::uintmax_t FolderSession::Length(std::string_view name) {
  const Change* change = FindChange(Lower(name));
  if (change && change->image) return change->image->size();
  std::uintmax_t length = DiskLength(Open(name));
  if (change)
    for (const auto& r : change->ranges) length = std::max<std::uintmax_t>(length, r.offset + r.bytes.size());
  return length;
}

void FolderSession::Read(std::string_view name, std::uint64_t offset, std::span<std::uint8_t> out) {
  const Change* change = FindChange(Lower(name));
  const auto overlay = [&](std::uint64_t at, std::span<const std::uint8_t> bytes) {
    const std::uint64_t from = std::max(at, offset);
    const std::uint64_t to = std::min<std::uint64_t>(at + bytes.size(), offset + out.size());
    if (from >= to) return;
    std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(from - at),
              bytes.begin() + static_cast<std::ptrdiff_t>(to - at),
              out.begin() + static_cast<std::ptrdiff_t>(from - offset));
  };
  if (change && change->image) {
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    overlay(0, *change->image);
    return;
  }
  OpenFile& file = Open(name);
  std::size_t read = 0;
  if (file.exists) {
    if (file.fd < 0) throw FileError(folder_ / file.diskName, "Could not open (" + ErrnoText(file.openError) + ")");
    read = ReadAt(file.fd, out.data(), out.size(), offset, folder_ / file.diskName);
  }
  // Past the end of the file, and in a missing file, the bytes read as zeros.
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(read), out.end(), std::uint8_t{0});
  if (change)
    for (const auto& r : change->ranges) overlay(r.offset, r.bytes);
}

std::vector<std::uint8_t> FolderSession::Read(std::string_view name, std::uint64_t offset, std::size_t size) {
  std::vector<std::uint8_t> out(size);
  Read(name, offset, out);
  return out;
}

std::optional<std::vector<std::uint8_t>> FolderSession::ReadWhole(std::string_view name, std::uintmax_t maxBytes) {
  if (!Exists(name)) return std::nullopt;
  const std::uintmax_t length = Length(name);
  CheckWholeFileLength(length, maxBytes, PathOf(name));
  try {
    return Read(name, 0, static_cast<std::size_t>(length));
  } catch (const std::bad_alloc&) {
    throw FileError(PathOf(name), "Not enough memory to read the file's " + std::to_string(length) + " bytes");
  }
}

void FolderSession::Write(std::string_view name, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  Change& change = ChangeFor(name);
  if (change.image) {
    auto& image = *change.image;
    if (image.size() < offset + bytes.size()) image.resize(static_cast<std::size_t>(offset + bytes.size()), 0);
    std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
    return;
  }
  // Records written one after another become one write.
  if (!change.ranges.empty()) {
    Range& last = change.ranges.back();
    if (last.offset + last.bytes.size() == offset) {
      last.bytes.insert(last.bytes.end(), bytes.begin(), bytes.end());
      return;
    }
  }
  change.ranges.push_back(Range{offset, std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
}

void FolderSession::ReplaceWhole(std::string_view name, std::span<const std::uint8_t> bytes) {
  Change& change = ChangeFor(name);
  change.image.emplace(bytes.begin(), bytes.end());
  change.ranges.clear();
}

void FolderSession::Discard() { changes_.clear(); }

std::vector<std::uint8_t> FolderSession::BuildJournal() {
  // A game's journal runs to most of a megabyte: it is sized before it is
  // filled, so that it is never copied while it grows.
  constexpr std::size_t kEntryHead = 1 + 2 + 8 + 8;
  std::size_t count = 0;
  std::size_t length = kJournalMark.size() + 4 + 8 + kJournalMark.size();
  for (const auto& c : changes_) {
    const std::size_t nameLength = files_.at(c.key).diskName.size();
    if (c.image) {
      ++count;
      length += kEntryHead + nameLength + c.image->size();
    } else {
      count += c.ranges.size();
      for (const auto& r : c.ranges) length += kEntryHead + nameLength + r.bytes.size();
    }
  }
  std::vector<std::uint8_t> out(kJournalMark.begin(), kJournalMark.end());
  out.reserve(length);
  PutNumber(out, count, 4);
  const auto entry = [&](std::uint8_t kind, const std::string& name, std::uint64_t offset,
                         const std::vector<std::uint8_t>& bytes) {
    out.push_back(kind);
    PutNumber(out, name.size(), 2);
    out.insert(out.end(), name.begin(), name.end());
    PutNumber(out, offset, 8);
    PutNumber(out, bytes.size(), 8);
    out.insert(out.end(), bytes.begin(), bytes.end());
  };
  for (const auto& c : changes_) {
    const std::string& name = files_.at(c.key).diskName;
    if (c.image)
      entry(kWholeEntry, name, 0, *c.image);
    else
      for (const auto& r : c.ranges) entry(kRangeEntry, name, r.offset, r.bytes);
  }
  PutNumber(out, JournalChecksum(out), 8);
  out.insert(out.end(), kJournalMark.begin(), kJournalMark.end());
  return out;
}

void FolderSession::Apply(const Change& change) {
  OpenFile& file = files_.at(change.key);
  const fs::path path = folder_ / file.diskName;
  if (file.fd < 0) {
    file.fd = opened_->Open(file.diskName, O_RDWR | O_CREAT);
    if (file.fd < 0) throw FileError(path, "Could not create (" + ErrnoText(errno) + ")");
    file.exists = true;
    file.writable = true;
  }
  if (change.image) {
    WriteAt(file.fd, change.image->data(), change.image->size(), 0, path);
    Truncate(file.fd, change.image->size(), path);
  } else {
    for (const auto& r : change.ranges) WriteAt(file.fd, r.bytes.data(), r.bytes.size(), r.offset, path);
  }
}

void FolderSession::DropUnchanged() {
  std::vector<std::uint8_t> onDisk;
  const auto same = [&](OpenFile& file, std::uint64_t offset, const std::vector<std::uint8_t>& bytes, bool whole) {
    // One byte more for a whole file: a longer file is not the same.
    onDisk.resize(bytes.size() + (whole ? 1 : 0));
    const std::size_t n = ReadAt(file.fd, onDisk.data(), onDisk.size(), offset, folder_ / file.diskName);
    return n == bytes.size() && std::equal(bytes.begin(), bytes.end(), onDisk.begin());
  };
  for (auto& c : changes_) {
    OpenFile& file = files_.at(c.key);
    if (!file.exists || file.fd < 0) continue;
    if (c.image) {
      if (same(file, 0, *c.image, true)) c.image.reset();
    } else {
      std::erase_if(c.ranges, [&](const Range& r) { return same(file, r.offset, r.bytes, false); });
    }
  }
  std::erase_if(changes_, [](const Change& c) { return !c.image && c.ranges.empty(); });
}

void FolderSession::CheckCanCommit() {
  if (changes_.empty()) return;
  // Every file must be able to take its changes before the first is made.
  for (const auto& c : changes_) {
    const OpenFile& file = files_.at(c.key);
    if (file.exists && !file.writable)
      throw FileError(folder_ / file.diskName, "Could not open for writing (" + ErrnoText(file.openError) + ")");
  }
  ++FileCalls().reads;
  if (::access(folder_.c_str(), W_OK) != 0) throw FileError(folder_, "Could not write (" + ErrnoText(errno) + ")");
}

void FolderSession::Commit() {
  if (changes_.empty()) return;
  CheckCanCommit();
  // A save writes every record it holds, and most of them hold what the files
  // hold already: the journal and the files take only what changed.
  DropUnchanged();
  if (changes_.empty()) return;
  const std::vector<std::uint8_t> journal = BuildJournal();
  const fs::path journalPath = folder_ / std::string(kJournalFileName);
  const int fd = opened_->Open(kJournal, O_WRONLY | O_CREAT | O_TRUNC);
  if (fd < 0) throw FileError(journalPath, "Could not create (" + ErrnoText(errno) + ")");
  try {
    WriteAt(fd, journal.data(), journal.size(), 0, journalPath);
    if (Durable()) {
      ++FileCalls().syncs;
      if (::fdatasync(fd) != 0) throw FileError(journalPath, "Could not write (" + ErrnoText(errno) + ")");
    }
  } catch (...) {
    CloseQuietly(fd);
    // Nothing was changed yet: the journal goes, the files stay as they were.
    opened_->Unlink(kJournal);
    throw;
  }
  CloseQuietly(fd);

  // From here the commit is decided: a failure leaves the journal, and the
  // next opening of the folder finishes the work.
  for (const auto& c : changes_) Apply(c);
  for (const auto& c : changes_) SyncFile(files_.at(c.key).fd, folder_ / files_.at(c.key).diskName);
  opened_->Unlink(kJournal);
  changes_.clear();
}

DeferredSyncScope::DeferredSyncScope(AtEnd atEnd) : atEnd_(atEnd) { ++gDeferredSyncScopes; }

DeferredSyncScope::~DeferredSyncScope() {
  if (--gDeferredSyncScopes == 0 && atEnd_ == AtEnd::Sync) {
    ++FileCalls().syncs;
    ::sync();
  }
}

}  // namespace fb
