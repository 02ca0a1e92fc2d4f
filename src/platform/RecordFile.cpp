/*
 * Reads and writes files by byte position or as a whole, holding a descriptor only for the length
 * of one call. Record numbers are checked and turned into byte offsets before the shared read and
 * write helpers run. Each function that changes a file takes the folder's write guard first and
 * declares the descriptor after it, so the descriptor is closed before the guard is released.
 * Failures surface as FileError, while arguments out of range throw std::invalid_argument before
 * any file is opened.
 */
#include "platform/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include "platform/FileCalls.h"
#include "platform/FileIo.h"
#include "platform/FolderLock.h"

namespace fb {

FileError::FileError(const fs::path& path, const std::string& what)
    : std::runtime_error(what + ": " + path.string()), path_(path) {}

namespace {

// A bare name such as "a.dat" has an empty parent path, so "." stands for the current folder.
fs::path FolderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

// Owns a descriptor for the length of one operation.
class Descriptor {
 public:
  // The constructor does not throw when the open fails: callers test Ok() and read errno straight
  // away, since a missing file is an error for some and a normal case for others.
  Descriptor(const fs::path& path, int flags) : path_(path) {
    if (flags & O_CREAT) BeforeFileChange();
    fd_ = sys::Open(path.c_str(), flags);
  }
  ~Descriptor() {
    if (fd_ >= 0) sys::Close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  bool Ok() const { return fd_ >= 0; }
  // close() reports write-back errors; a caller that wrote checks it.
  void CloseChecked() {
    // The member is cleared before closing, so the destructor cannot close the same number a
    // second time, even when this throws.
    const int fd = fd_;
    fd_ = -1;
    if (sys::Close(fd) != 0) throw FileError(path_, "Could not finish writing (" + ErrnoText() + ")");
  }

 private:
  fs::path path_;
  int fd_ = -1;
};

// Record numbers start at 1. A 0 would become -1 in the offset calculation and then a huge
// unsigned offset, so it is refused here.
void CheckRecordArgs(int recordLength, int firstRecord) {
  if (recordLength <= 0 || firstRecord < 1) throw std::invalid_argument("record number or length out of range");
}

}  // namespace

std::uintmax_t FileLength(const fs::path& path) {
  struct stat st {};
  // Any failed status call, and anything that is not a regular file, such as a folder, also counts
  // as length 0.
  if (sys::Status(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return static_cast<std::uintmax_t>(st.st_size);
}

std::vector<std::uint8_t> ReadRecords(const fs::path& path, int recordLength, int firstRecord, int count) {
  CheckRecordArgs(recordLength, firstRecord);
  // The vector starts out as zeros, which is what a missing file returns. A negative count is
  // taken as 0.
  std::vector<std::uint8_t> out(static_cast<std::size_t>(recordLength) * static_cast<std::size_t>(std::max(count, 0)));
  Descriptor fd(path, O_RDONLY);
  if (!fd.Ok()) {
    if (errno == ENOENT) return out;
    throw FileError(path, "Could not open (" + ErrnoText() + ")");
  }
  // Record 3 of length 100 starts at byte (3 - 1) * 100 = 200. Both factors are widened before
  // multiplying, so the product is not limited to the range of int.
  ReadAt(fd.Get(), out.data(), out.size(),
         static_cast<std::uint64_t>(firstRecord - 1) * static_cast<std::uint64_t>(recordLength), path);
  return out;
}

void ReadRecord(const fs::path& path, int recordLength, int recordNumber, std::span<std::uint8_t> out) {
  CheckRecordArgs(recordLength, recordNumber);
  std::fill(out.begin(), out.end(), std::uint8_t{0});
  Descriptor fd(path, O_RDONLY);
  if (!fd.Ok()) {
    if (errno == ENOENT) return;
    throw FileError(path, "Could not open (" + ErrnoText() + ")");
  }
  // The smaller of buffer and record is read: a longer buffer keeps its zeros past the record, and
  // a shorter one gets only the record's beginning.
  const auto size = std::min<std::size_t>(out.size(), static_cast<std::size_t>(recordLength));
  ReadAt(fd.Get(), out.data(), size,
         static_cast<std::uint64_t>(recordNumber - 1) * static_cast<std::uint64_t>(recordLength), path);
}

void WriteRecords(const fs::path& path, int recordLength, int firstRecord, std::span<const std::uint8_t> bytes) {
  CheckRecordArgs(recordLength, firstRecord);
  // With length 100, 250 bytes are refused before the file is created. An empty span passes and
  // still creates a missing file.
  if (bytes.size() % static_cast<std::size_t>(recordLength) != 0)
    throw std::invalid_argument("write of a partial record");
  const FolderWriteGuard guard(FolderOf(path));
  Descriptor fd(path, O_WRONLY | O_CREAT);
  if (!fd.Ok()) throw FileError(path, "Could not open for writing (" + ErrnoText() + ")");
  WriteAt(fd.Get(), bytes.data(), bytes.size(),
          static_cast<std::uint64_t>(firstRecord - 1) * static_cast<std::uint64_t>(recordLength), path);
  fd.CloseChecked();
}

void WriteRecord(const fs::path& path, int recordLength, int recordNumber, std::span<const std::uint8_t> bytes) {
  // The record number is left to WriteRecords to check.
  if (bytes.size() != static_cast<std::size_t>(recordLength)) throw std::invalid_argument("record of the wrong length");
  WriteRecords(path, recordLength, recordNumber, bytes);
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const fs::path& path, std::uintmax_t maxBytes) {
  Descriptor fd(path, O_RDONLY);
  if (!fd.Ok()) {
    // Only a missing file gives nullopt; other open failures throw, so a caller cannot mistake an
    // unreadable file for an absent one.
    if (errno == ENOENT) return std::nullopt;
    throw FileError(path, "Could not open (" + ErrnoText() + ")");
  }
  return ReadToEnd(fd.Get(), path, maxBytes);
}

bool FileHolds(const fs::path& path, std::span<const std::uint8_t> bytes) {
  try {
    // A longer file is refused before it is read.
    const auto held = ReadWholeFile(path, bytes.size());
    // The four-iterator form compares lengths too, so a file that is shorter than the bytes gives
    // false.
    return held && std::equal(held->begin(), held->end(), bytes.begin(), bytes.end());
  } catch (const FileError&) {
    return false;
  }
}

void ReplaceFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
  const fs::path folder = FolderOf(path);
  const FolderWriteGuard guard(folder);
  // A unique temporary name keeps two writers of one folder apart.
  std::random_device rd;
  const fs::path temp = folder / ("." + path.filename().string() + "." + std::to_string(rd()) + ".tmp");
  {
    // O_EXCL makes the open fail if the name is already taken, so another writer's temporary file
    // is never overwritten.
    Descriptor fd(temp, O_WRONLY | O_CREAT | O_EXCL);
    if (!fd.Ok()) throw FileError(temp, "Could not create (" + ErrnoText() + ")");
    try {
      // No fsync: the rename already guarantees that a failure of the program
      // never leaves half a file, and syncing every save would make an
      // autoplayed season wait on the disk after each game.
      WriteAt(fd.Get(), bytes.data(), bytes.size(), 0, temp);
      // Closing before the rename lets a late write error remove the temporary file while the old
      // file is still in place.
      fd.CloseChecked();
    } catch (...) {
      sys::Unlink(temp.c_str());
      throw;
    }
  }
  BeforeFileChange();
  if (sys::Rename(temp.c_str(), path.c_str()) != 0) {
    // The reason is saved before the unlink, which may change errno.
    const std::string why = ErrnoText();
    sys::Unlink(temp.c_str());
    throw FileError(path, "Could not replace (" + why + ")");
  }
}

void ReplaceFileAtomically(const fs::path& path, std::string_view text) {
  ReplaceFileAtomically(path,
                        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void AppendToFile(const fs::path& path, std::string_view text) {
  const FolderWriteGuard guard(FolderOf(path));
  Descriptor fd(path, O_WRONLY | O_CREAT | O_APPEND);
  if (!fd.Ok()) throw FileError(path, "Could not open for writing (" + ErrnoText() + ")");
  struct stat st {};
  // The length is taken before the first write, as the point to cut back to.
  if (sys::Status(fd.Get(), &st) != 0) throw FileError(path, "Could not read the length (" + ErrnoText() + ")");
  std::size_t done = 0;
  while (done < text.size()) {
    BeforeFileChange();
    // A write may take fewer bytes than asked: if 4 of 10 go out, the next round sends the 6 from
    // position 4. An interrupted call is retried, and a result of 0 counts as failure so the loop
    // cannot spin forever.
    const ssize_t n = sys::Write(fd.Get(), text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const std::string why = n < 0 ? ErrnoText() : std::string("nothing written");
      // Best effort: the write's own failure is what the caller hears of.
      [[maybe_unused]] const int cut = sys::Truncate(fd.Get(), st.st_size);
      throw FileError(path, "Could not write (" + why + ")");
    }
    done += static_cast<std::size_t>(n);
  }
  fd.CloseChecked();
}

void WriteAtCuttingBack(const fs::path& path, std::uintmax_t offset, std::span<const std::uint8_t> bytes) {
  const FolderWriteGuard guard(FolderOf(path));
  Descriptor fd(path, O_WRONLY | O_CREAT);
  if (!fd.Ok()) throw FileError(path, "Could not open for writing (" + ErrnoText() + ")");
  struct stat st {};
  if (sys::Status(fd.Get(), &st) != 0) throw FileError(path, "Could not read the length (" + ErrnoText() + ")");
  try {
    WriteAt(fd.Get(), bytes.data(), bytes.size(), offset, path);
    // The close may be what fails, and the descriptor is gone by then, so the handler cuts the
    // file by path. With an old length of 100, a failed append at offset 100 is cut back to 100.
    fd.CloseChecked();
  } catch (const FileError&) {
    // Best effort: the write's own failure is what the caller hears of.
    [[maybe_unused]] const int cut = sys::Truncate(path.c_str(), st.st_size);
    throw;
  }
}

void ResizeFile(const fs::path& path, std::uintmax_t length) {
  const FolderWriteGuard guard(FolderOf(path));
  Descriptor fd(path, O_WRONLY | O_CREAT);
  if (!fd.Ok()) throw FileError(path, "Could not open for writing (" + ErrnoText() + ")");
  BeforeFileChange();
  if (sys::Truncate(fd.Get(), static_cast<off_t>(length)) != 0)
    throw FileError(path, "Could not resize (" + ErrnoText() + ")");
  fd.CloseChecked();
}

}  // namespace fb
