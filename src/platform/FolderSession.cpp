#include "platform/FolderSession.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#if defined(__x86_64__)
#include <nmmintrin.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <new>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/FileCalls.h"
#include "platform/FileIo.h"
#include "platform/FolderLock.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"

namespace fb {

namespace {

// A thread's scopes: a game on the game thread defers only its own syncs.
thread_local int gDeferredSyncScopes = 0;

bool Durable() { return gDeferredSyncScopes == 0; }

std::string Lower(std::string_view name) {
  std::string key(name);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

// Whether `Lower(name)` is `key`, without making the lowered copy: a file not
// in the folder is looked for among every name the folder lists.
bool FolderSessionLowersTo(std::string_view name, std::string_view key) {
  if (name.size() != key.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != key[i]) return false;
  }
  return true;
}

void CloseQuietly(int fd) {
  if (fd >= 0) sys::Close(fd);
}

// An operation ends with a dozen files open, mostly on neighbouring
// descriptors: each unbroken run of them is closed in one call. Every number
// of a run is one of the operation's own descriptors, so no other file of
// the process is in it.
void CloseEvery(std::vector<int>& fds) {
  std::erase_if(fds, [](int fd) { return fd < 0; });
  std::sort(fds.begin(), fds.end());
  for (std::size_t first = 0; first < fds.size();) {
    std::size_t last = first;
    while (last + 1 < fds.size() && fds[last + 1] == fds[last] + 1) ++last;
    if (last == first || sys::CloseRange(static_cast<unsigned>(fds[first]), static_cast<unsigned>(fds[last])) != 0)
      for (std::size_t i = first; i <= last; ++i) sys::Close(fds[i]);
    first = last + 1;
  }
}

int OpenCounted(const fs::path& path, int flags) {
  if (flags & O_CREAT) BeforeFileChange();
  return sys::Open(path.c_str(), flags);
}

}  // namespace

const FolderReadBytes::File* FolderReadBytes::Find(std::string_view name) const {
  const auto file = files.find(Lower(name));
  return file == files.end() ? nullptr : &file->second;
}

// A folder opened once, so that its files are opened by name alone rather
// than by a path the system walks again for each of them. Opened for
// reading, it is also listed through the same descriptor.
class OpenFolder {
 public:
  explicit OpenFolder(const fs::path& folder) : folder_(folder) {
    fd_ = sys::Open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    listable_ = fd_ >= 0;
    // A folder that may be searched but not read still opens its files.
    if (fd_ < 0 && errno == EACCES) fd_ = sys::Open(folder.c_str(), O_PATH | O_DIRECTORY);
  }
  ~OpenFolder() { CloseQuietly(fd_); }
  int Fd() const { return fd_; }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  // The descriptor becomes the caller's to close.
  int Release() { return std::exchange(fd_, -1); }

  // The folder's names; nullopt when it cannot be listed. `inode` takes the
  // folder's inode number as its listing names it.
  std::optional<std::vector<std::string>> List(std::optional<ino_t>* inode = nullptr) const {
    if (!listable_) return sys::ListFolder(folder_);
    ino_t listed = 0;
    auto names = sys::ListFolder(fd_, &listed);
    if (inode != nullptr && listed != 0) *inode = listed;
    return names;
  }

  // Which folder this is, under whatever spelling: known without a call when
  // its listing named the inode it had when the program first listed it (a
  // folder put in its place since has another), asked of the system
  // otherwise. All zeros for a folder that is not there.
  FolderIdentity Identity(std::optional<ino_t> listedInode) const {
    if (listable_ && listedInode) {
      const Facts facts = Known();
      if (facts.identity.inode == *listedInode) return facts.identity;
    }
    struct stat st {};
    const int found = fd_ >= 0 ? sys::Status(fd_, &st) : sys::Status(folder_.c_str(), &st);
    if (found != 0) return FolderIdentity{};
    const FolderIdentity identity{st.st_dev, st.st_ino};
    if (listable_) {
      const std::lock_guard lock(KnownMutex());
      if (const auto it = KnownFacts().find(folder_); it != KnownFacts().end()) it->second.identity = identity;
    }
    return identity;
  }

  // A folder that could not be opened (missing, or not a folder) has no
  // files: every open then fails as the whole path would.
  int Open(const std::string& name, int flags) const {
    if (fd_ < 0) return OpenCounted(folder_ / name, flags);
    if (flags & O_CREAT) BeforeFileChange();
    return sys::OpenAt(fd_, name.c_str(), flags);
  }
  void Unlink(const std::string& name) const {
    BeforeFileChange();
    if (fd_ < 0)
      sys::Unlink((folder_ / name).c_str());
    else
      sys::UnlinkAt(fd_, name.c_str());
  }

 private:
  struct Facts {
    FolderIdentity identity;
  };
  static std::mutex& KnownMutex() {
    static std::mutex mutex;
    return mutex;
  }
  static std::map<fs::path, Facts>& KnownFacts() {
    static std::map<fs::path, Facts> known;
    return known;
  }

  // Asked of the system once for each folder the program lists: a season's
  // saves list the same folders game after game. Its identity serves the
  // commits that follow.
  Facts Known() const {
    {
      const std::lock_guard lock(KnownMutex());
      if (const auto it = KnownFacts().find(folder_); it != KnownFacts().end()) return it->second;
    }
    Facts facts;
    struct stat st {};
    if (sys::Status(fd_, &st) == 0) facts.identity = FolderIdentity{st.st_dev, st.st_ino};
    const std::lock_guard lock(KnownMutex());
    KnownFacts().emplace(folder_, facts);
    return facts;
  }

  fs::path folder_;
  int fd_ = -1;
  bool listable_ = false;
};

namespace {

// A file of the folder as a message would name it: its path is made only
// for a message given, since making it costs more than most of the calls
// that might fail.
struct FolderSessionFileName {
  const fs::path& folder;
  std::string_view name;
  fs::path Path() const { return folder / name; }
};

// Reads as ReadAt does; a read the system makes whole at once, as it makes
// most, needs no name for a message.
std::size_t FolderSessionReadAt(int fd, std::uint8_t* out, std::size_t size, std::uint64_t offset,
                                const FolderSessionFileName& file) {
  if (size == 0) return 0;
  const ssize_t n = sys::ReadAt(fd, out, size, static_cast<off_t>(offset));
  if (n == 0) return 0;
  const std::size_t got = n > 0 ? static_cast<std::size_t>(n) : 0;
  if (got == size) return size;
  return got + ReadAt(fd, out + got, size - got, offset + got, file.Path());
}

// Reads as ReadAt does, and learns in the same call whether the file ends
// where the read does: one byte past it is asked for too. Returns how many
// of the `size` were read, and sets `ends` when the file ends within them or
// right after them.
std::size_t FolderSessionReadProbing(int fd, std::uint8_t* out, std::size_t size, std::uint64_t offset,
                                     const FolderSessionFileName& file, bool& ends) {
  std::uint8_t probe = 0;
  iovec parts[2] = {{out, size}, {&probe, 1}};
  ssize_t n = 0;
  do {
    n = sys::ReadAt(fd, parts, 2, static_cast<off_t>(offset));
  } while (n < 0 && errno == EINTR);
  if (n < 0) throw FileError(file.Path(), "Could not read (" + ErrnoText() + ")");
  const auto got = static_cast<std::size_t>(n);
  if (got > size) {
    ends = false;
    return size;
  }
  // Nothing read at all says only that the file ends at or before `offset`.
  if (got == size || got == 0) {
    ends = got > 0 || offset == 0;
    return got;
  }
  // Cut short before the end of what was asked: the rest is read as any read.
  const std::size_t rest = ReadAt(fd, out + got, size - got, offset + got, file.Path());
  ends = got + rest < size;
  return got + rest;
}

void Truncate(int fd, std::uint64_t length, const FolderSessionFileName& file) {
  BeforeFileChange();
  if (sys::Truncate(fd, static_cast<off_t>(length)) != 0)
    throw FileError(file.Path(), "Could not set the length (" + ErrnoText(errno) + ")");
}

// The journal, as this program writes it (all numbers little-endian):
//   "FBJ2", the entry count (4 bytes), then each entry:
//     kind (1 byte: 1 = bytes written at an offset, 2 = the whole file, its
//     length set to the entry's), the length of the file's name (2 bytes),
//     the name as spelled on disk, the offset (8 bytes), the length (8 bytes)
//     and the bytes;
//   then the checksum (8 bytes) of everything before it and "FBJ2" again;
//   then, where it was written straight to the disk, fewer zeros than a
//   block of 4096 bytes holds, padding it to whole blocks.
// Only a journal whose checksum and closing mark are there was finished; one
// without them was cut off while it was written and is dropped.
//
// The checksum of "FBJ2" is the CRC-32C of the bytes (in the low four bytes
// of its eight), which the processor works out in one instruction for eight
// bytes. A journal left by an older copy of the program ("FBJ1", the same
// entries closed by JournalChecksum) is still finished.
constexpr std::string_view kJournalMark = "FBJ2";
constexpr std::string_view kFolderSessionOldJournalMark = "FBJ1";
// No file of a league comes near this length; an entry that would write past
// it is not one this program made, and applied it would fail at every
// opening (an end past the largest file offset) or make a vast sparse file.
constexpr std::uint64_t kMostJournalledFileEnd = std::uint64_t{1} << 32;
constexpr std::uint8_t kRangeEntry = 1;
constexpr std::uint8_t kWholeEntry = 2;

void PutNumber(std::vector<std::uint8_t>& out, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Kind, the name's length, the offset and the length.
constexpr std::size_t kJournalEntryHead = 1 + 2 + 8 + 8;
// A head no longer than this, as every head of a name of a few dozen
// characters is, goes into a journal's blocks as this many bytes whatever
// its length, and the heads after it and the changed bytes are written over
// what it put past its end: a copy of its own length went through the
// library's dispatch on the size, which the heads and the pieces between
// them sent one way and the other in turn. The heads' room reaches this far
// past the last head, and the blocks past the journal's end.
constexpr std::size_t kJournalHeadCopy = 64;
// The most buffers one call takes (the system's IOV_MAX).
constexpr std::size_t kMostWriteParts = 1024;
// A single commit's stretches of one file at most this far apart go to it in
// one write, the bytes between as they stand: a page the system touches
// anyway costs little more for being written whole.
constexpr std::size_t kMostWrittenGap = 4096;
// In a run of saves a write is a call of its own, whatever its length, and
// the changes are written as they are: records further apart than this cost
// more to copy, hash and write between them than the call saved.
constexpr std::size_t kMostJoinedGapInARun = 32 * 1024;

// Writes `parts` one after another from the start of the file, in as few
// calls as the system allows.
void WriteParts(int fd, std::vector<iovec> parts, const FolderSessionFileName& file) {
  std::uint64_t offset = 0;
  std::size_t first = 0;
  while (first < parts.size()) {
    const auto count = static_cast<int>(std::min(parts.size() - first, kMostWriteParts));
    BeforeFileChange();
    const ssize_t n = sys::WriteAt(fd, parts.data() + first, count, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw FileError(file.Path(), "Could not write (" + ErrnoText(n < 0 ? errno : EIO) + ")");
    offset += static_cast<std::uint64_t>(n);
    auto left = static_cast<std::size_t>(n);
    while (first < parts.size() && left >= parts[first].iov_len) {
      left -= parts[first].iov_len;
      ++first;
    }
    if (left > 0) {
      parts[first].iov_base = static_cast<std::uint8_t*>(parts[first].iov_base) + left;
      parts[first].iov_len -= left;
    }
  }
}

// A journal that a commit waits on is written straight to the disk, past
// the system's cache of the file: cached, its pages were filled only to be
// written out at once and dropped again with the journal, which cost the
// kernel more than the write itself. A direct write takes whole blocks from
// a buffer aligned to one, so the journal is laid out in such a buffer and
// padded after its closing mark with fewer zeros than a block holds.
constexpr std::size_t kJournalBlock = 4096;

// The buffer a thread lays its journals out in, kept from one commit to the
// next: made anew each time, its pages would be faulted in again at every
// commit.
class FolderSessionJournalBlocks {
 public:
  std::uint8_t* Take(std::size_t size) {
    if (size > size_) {
      constexpr std::size_t kGrain = 64 * 1024;
      const std::size_t wanted = (size + kGrain - 1) / kGrain * kGrain;
      bytes_.reset(static_cast<std::uint8_t*>(::operator new(wanted, std::align_val_t{kJournalBlock})));
      size_ = wanted;
    }
    return bytes_.get();
  }

 private:
  struct Free {
    void operator()(std::uint8_t* bytes) const { ::operator delete(bytes, std::align_val_t{kJournalBlock}); }
  };
  std::unique_ptr<std::uint8_t, Free> bytes_;
  std::size_t size_ = 0;
};

// Writes the journal's blocks from the start of the file. A file system (or
// a disk whose blocks are larger than the journal's) that refuses the direct
// write takes the same bytes through its cache.
void WriteJournalBlocks(int fd, const std::uint8_t* bytes, std::size_t size, bool direct,
                        const FolderSessionFileName& file) {
  std::size_t written = 0;
  while (written < size) {
    BeforeFileChange();
    const ssize_t n = sys::WriteAt(fd, bytes + written, size - written, static_cast<off_t>(written));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EINVAL && direct) {
      direct = false;
      if (sys::DropStatusFlags(fd) != 0) throw FileError(file.Path(), "Could not write (" + ErrnoText(errno) + ")");
      continue;
    }
    if (n <= 0) throw FileError(file.Path(), "Could not write (" + ErrnoText(n < 0 ? errno : EIO) + ")");
    written += static_cast<std::size_t>(n);
  }
}

struct JournalEntry {
  std::uint8_t kind = 0;
  std::string name;
  std::uint64_t offset = 0;
  std::span<const std::uint8_t> bytes;
};

// CRC-32C (the Castagnoli polynomial, reflected; starts from and ends with
// all bits flipped), as the SSE4.2 instruction computes it.
constexpr std::uint32_t kFolderSessionCrcPolynomial = 0x82F63B78u;

constexpr std::array<std::uint32_t, 256> FolderSessionCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t crc = i;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1u) != 0 ? kFolderSessionCrcPolynomial : 0u);
    table[i] = crc;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kFolderSessionCrcTable = FolderSessionCrcTable();

std::uint32_t FolderSessionCrcByBytes(std::uint32_t crc, const std::uint8_t* bytes, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) crc = kFolderSessionCrcTable[(crc ^ bytes[i]) & 0xFFu] ^ (crc >> 8);
  return crc;
}

// The length of each of the three stretches a long piece is hashed as.
constexpr std::size_t kFolderSessionCrcStretch = 2048;

#if defined(__x86_64__)
std::uint64_t FolderSessionWordAt(const std::uint8_t* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// Advancing a CRC register over zero bytes is linear: over a stretch of
// kFolderSessionCrcStretch zero bytes it is four table look-ups, one a byte
// of the register.
constexpr std::array<std::array<std::uint32_t, 256>, 4> FolderSessionCrcShiftTable() {
  std::array<std::uint32_t, 32> column{};
  for (int bit = 0; bit < 32; ++bit) {
    std::uint32_t crc = std::uint32_t{1} << bit;
    for (std::size_t i = 0; i < kFolderSessionCrcStretch; ++i) crc = kFolderSessionCrcTable[crc & 0xFFu] ^ (crc >> 8);
    column[static_cast<std::size_t>(bit)] = crc;
  }
  std::array<std::array<std::uint32_t, 256>, 4> table{};
  for (std::size_t k = 0; k < 4; ++k)
    for (std::uint32_t b = 1; b < 256; ++b)
      table[k][b] = table[k][b & (b - 1)] ^ column[8 * k + static_cast<std::size_t>(__builtin_ctz(b))];
  return table;
}

constexpr std::array<std::array<std::uint32_t, 256>, 4> kFolderSessionCrcShift = FolderSessionCrcShiftTable();

std::uint32_t FolderSessionCrcOverZeros(std::uint32_t crc) {
  return kFolderSessionCrcShift[0][crc & 0xFFu] ^ kFolderSessionCrcShift[1][(crc >> 8) & 0xFFu] ^
         kFolderSessionCrcShift[2][(crc >> 16) & 0xFFu] ^ kFolderSessionCrcShift[3][crc >> 24];
}

// Word by word, each word read by the instruction itself: a word copied out
// of a wider load first costs more than the checksum. Each word waits for
// the one before it, so a long piece is taken as three stretches side by
// side, each from a register of its own, joined by shifting the first two
// over the stretches after them. With kCopy the words hashed are also
// copied to their place in `out`, so that a journal laid out in one buffer is
// copied in the pass that hashes it: 32 bytes at a time, in two wide loads
// and stores, where each word's own load and store took two instructions
// beside its checksum's, which reads the word again from where it lies.
template <bool kCopy>
__attribute__((target("sse4.2"))) std::uint32_t FolderSessionCrcByWords(std::uint32_t crc, const std::uint8_t* bytes,
                                                                        std::size_t size, std::uint8_t* out) {
  // By the word's place in the piece, which is also its place in `out`: one
  // index register then addresses both, where a pointer into the piece had
  // its distance from the start worked out again for every store.
  const auto word = [bytes](std::size_t at) { return FolderSessionWordAt(bytes + at); };
  const auto copy = [bytes, out](std::size_t at, std::size_t size) {
    if constexpr (kCopy) std::memcpy(out + at, bytes + at, size);
  };
  std::uint64_t wide = crc;
  std::size_t i = 0;
  constexpr std::size_t kStretch = kFolderSessionCrcStretch;
  for (; i + 3 * kStretch <= size; i += 3 * kStretch) {
    std::uint64_t wideB = 0;
    std::uint64_t wideC = 0;
    for (std::size_t a = i; a < i + kStretch; a += 32) {
      const std::size_t b = a + kStretch;
      const std::size_t c = b + kStretch;
      copy(a, 32);
      copy(b, 32);
      copy(c, 32);
      wide = _mm_crc32_u64(wide, word(a));
      wideB = _mm_crc32_u64(wideB, word(b));
      wideC = _mm_crc32_u64(wideC, word(c));
      wide = _mm_crc32_u64(wide, word(a + 8));
      wideB = _mm_crc32_u64(wideB, word(b + 8));
      wideC = _mm_crc32_u64(wideC, word(c + 8));
      wide = _mm_crc32_u64(wide, word(a + 16));
      wideB = _mm_crc32_u64(wideB, word(b + 16));
      wideC = _mm_crc32_u64(wideC, word(c + 16));
      wide = _mm_crc32_u64(wide, word(a + 24));
      wideB = _mm_crc32_u64(wideB, word(b + 24));
      wideC = _mm_crc32_u64(wideC, word(c + 24));
    }
    const std::uint32_t ab =
        FolderSessionCrcOverZeros(static_cast<std::uint32_t>(wide)) ^ static_cast<std::uint32_t>(wideB);
    wide = FolderSessionCrcOverZeros(ab) ^ static_cast<std::uint32_t>(wideC);
  }
  for (; i + 64 <= size; i += 64) {
    copy(i, 64);
    wide = _mm_crc32_u64(wide, word(i));
    wide = _mm_crc32_u64(wide, word(i + 8));
    wide = _mm_crc32_u64(wide, word(i + 16));
    wide = _mm_crc32_u64(wide, word(i + 24));
    wide = _mm_crc32_u64(wide, word(i + 32));
    wide = _mm_crc32_u64(wide, word(i + 40));
    wide = _mm_crc32_u64(wide, word(i + 48));
    wide = _mm_crc32_u64(wide, word(i + 56));
  }
  for (; i + 8 <= size; i += 8) {
    copy(i, 8);
    wide = _mm_crc32_u64(wide, word(i));
  }
  // The last bytes, fewer than eight, four, two and one at a time: the
  // instructions take their bytes in the order they lie, as one a byte does.
  auto narrow = static_cast<std::uint32_t>(wide);
  if (size - i >= 4) {
    std::uint32_t w;
    std::memcpy(&w, bytes + i, sizeof w);
    if constexpr (kCopy) std::memcpy(out + i, &w, sizeof w);
    narrow = _mm_crc32_u32(narrow, w);
    i += 4;
  }
  if (size - i >= 2) {
    std::uint16_t w;
    std::memcpy(&w, bytes + i, sizeof w);
    if constexpr (kCopy) std::memcpy(out + i, &w, sizeof w);
    narrow = _mm_crc32_u16(narrow, w);
    i += 2;
  }
  if (i < size) {
    if constexpr (kCopy) out[i] = bytes[i];
    narrow = _mm_crc32_u8(narrow, bytes[i]);
  }
  return narrow;
}

bool FolderSessionHasCrcInstruction() {
  static const bool has = __builtin_cpu_supports("sse4.2");
  return has;
}
#endif

// The journal's checksum, fed piece by piece as the commit writes them.
class FolderSessionCrc {
 public:
  // From this length on most of a piece is taken three stretches at a time.
  static constexpr std::size_t kLongPiece = 3 * kFolderSessionCrcStretch;

  void Add(std::span<const std::uint8_t> bytes) {
#if defined(__x86_64__)
    if (FolderSessionHasCrcInstruction()) {
      crc_ = FolderSessionCrcByWords<false>(crc_, bytes.data(), bytes.size(), nullptr);
      return;
    }
#endif
    crc_ = FolderSessionCrcByBytes(crc_, bytes.data(), bytes.size());
  }
  // The same, the bytes copied to `out` as they are hashed.
  void AddCopying(std::span<const std::uint8_t> bytes, std::uint8_t* out) {
#if defined(__x86_64__)
    if (FolderSessionHasCrcInstruction()) {
      crc_ = FolderSessionCrcByWords<true>(crc_, bytes.data(), bytes.size(), out);
      return;
    }
#endif
    std::memcpy(out, bytes.data(), bytes.size());
    crc_ = FolderSessionCrcByBytes(crc_, out, bytes.size());
  }
  std::uint64_t Finish() const { return crc_ ^ 0xFFFFFFFFu; }

 private:
  std::uint32_t crc_ = 0xFFFFFFFFu;
};

std::uint64_t FolderSessionCrcOf(std::span<const std::uint8_t> bytes) {
  FolderSessionCrc crc;
  crc.Add(bytes);
  return crc.Finish();
}

class JournalReader {
 public:
  explicit JournalReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // The entries of a finished journal; nullopt for a torn or foreign one.
  std::optional<std::vector<JournalEntry>> Entries() {
    // Zeros after the closing mark pad a journal written straight to the
    // disk; no mark ends in one, so they are never part of a journal.
    std::size_t end = bytes_.size();
    while (end > 0 && bytes_.size() - end < kJournalBlock - 1 && bytes_[end - 1] == 0) --end;
    bytes_ = bytes_.first(end);
    const std::size_t trailer = 8 + kJournalMark.size();
    if (bytes_.size() < kJournalMark.size() + 4 + trailer) return std::nullopt;
    const auto body = bytes_.first(bytes_.size() - trailer);
    const bool current = Mark(0, kJournalMark) && Mark(bytes_.size() - kJournalMark.size(), kJournalMark);
    const bool old = Mark(0, kFolderSessionOldJournalMark) &&
                     Mark(bytes_.size() - kJournalMark.size(), kFolderSessionOldJournalMark);
    if (!current && !old) return std::nullopt;
    pos_ = body.size();
    if (Number(8) != (current ? FolderSessionCrcOf(body) : JournalChecksum(body))) return std::nullopt;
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
          !Fits(static_cast<std::size_t>(length), body.size()) || e.offset > kMostJournalledFileEnd - length)
        return std::nullopt;
      e.bytes = bytes_.subspan(pos_, static_cast<std::size_t>(length));
      pos_ += static_cast<std::size_t>(length);
      entries.push_back(std::move(e));
    }
    if (pos_ != body.size()) return std::nullopt;
    return entries;
  }

 private:
  bool Mark(std::size_t at, std::string_view mark) const {
    return std::equal(mark.begin(), mark.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at));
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

// FNV-1a over 8-byte words, the checksum of journals that older copies of
// the program wrote ("FBJ1").
class JournalHasher {
 public:
  void Add(std::span<const std::uint8_t> bytes) {
    std::size_t i = 0;
    if (carried_ > 0) {
      while (carried_ < sizeof carry_ && i < bytes.size()) carry_[carried_++] = bytes[i++];
      if (carried_ < sizeof carry_) return;
      Word(carry_);
      carried_ = 0;
    }
    for (; i + 8 <= bytes.size(); i += 8) Word(bytes.data() + i);
    for (; i < bytes.size(); ++i) carry_[carried_++] = bytes[i];
  }
  std::uint64_t Finish() const {
    std::uint64_t hash = hash_;
    for (std::size_t i = 0; i < carried_; ++i) hash = (hash ^ carry_[i]) * kPrime;
    return hash;
  }

 private:
  static constexpr std::uint64_t kPrime = 1099511628211ull;
  void Word(const std::uint8_t* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    hash_ = (hash_ ^ word) * kPrime;
  }
  std::uint64_t hash_ = 14695981039346656037ull;
  std::uint8_t carry_[8] = {};
  std::size_t carried_ = 0;
};

// The files one commit changed, in one folder.
struct ChangedFiles {
  std::span<const int> fds;
  const fs::path* folder = nullptr;
};

// Before a journal goes, what it describes must be on the disk, or a power
// failure could keep the removal and lose the changes. Each file changed is
// synced, all of them in one call through the thread's ring where it holds
// one. Without a ring, one sync of a folder's file system stands for its
// files, a call in place of one per file: it writes out whatever else on
// that file system waits to be written, which a ring's syncs leave alone.
void SyncChangedFiles(std::span<const ChangedFiles> groups) {
  if (!Durable()) return;
  const auto failed = [](const fs::path& folder, int error) {
    return FileError(folder, "Could not write (" + ErrnoText(error) + ")");
  };
  std::vector<sys::BatchedSync> syncs;
  std::vector<std::size_t> groupOf;
  for (std::size_t g = 0; g < groups.size(); ++g)
    for (const int fd : groups[g].fds) {
      syncs.push_back({.fd = fd});
      groupOf.push_back(g);
    }
  if (syncs.empty()) return;
  if (syncs.size() == 1) {
    if (sys::DataSync(syncs.front().fd) != 0) throw failed(*groups[groupOf.front()].folder, errno);
    return;
  }
  sys::SyncInOneCall(syncs);
  std::vector<bool> left(groups.size(), false);
  for (std::size_t i = 0; i < syncs.size(); ++i) {
    if (syncs[i].result == sys::BatchedSync::kNotMade)
      left[groupOf[i]] = true;
    else if (syncs[i].result < 0)
      throw failed(*groups[groupOf[i]].folder, -syncs[i].result);
  }
  for (std::size_t g = 0; g < groups.size(); ++g)
    if (left[g] && sys::SyncFileSystem(groups[g].fds.front()) != 0) throw failed(*groups[g].folder, errno);
}

void SyncChangedFiles(std::span<const int> fds, const fs::path& folder) {
  const ChangedFiles files[] = {{fds, &folder}};
  SyncChangedFiles(files);
}

const std::string kJournal(kJournalFileName);

// A copy of the program that holds a folder makes its lock file there: a
// folder this operation listed without one was held by no copy, so its
// commit is not checked against the lock again. A copy that takes the folder
// in the moment since is met by the next operation's listing.
bool MayBeHeld(const std::optional<std::vector<std::string>>& listing) {
  return !listing || std::find(listing->begin(), listing->end(), kFolderLockFileName) != listing->end();
}

// A commit journals what one operation changes, a team save or the saves at
// the end of a game: at most a few megabytes. A commit that would write more
// is refused before it starts, so a journal far longer is not one this
// program wrote; it is refused and left for the user to look at.
constexpr std::uintmax_t kMaxJournalLength = std::uintmax_t{256} << 20;

// True when a journal was there, applied or dropped.
bool FinishInterruptedCommitIn(const OpenFolder& opened, const fs::path& folder,
                               const std::vector<std::string>* listing = nullptr) {
  // A folder listed a moment ago without a journal is not asked again.
  if (listing != nullptr && std::find(listing->begin(), listing->end(), kJournal) == listing->end()) return false;
  const fs::path journal = folder / kJournal;
  int fd = opened.Open(kJournal, O_RDONLY);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return false;  // no journal, or no folder at all
    throw FileError(journal, "Could not open (" + ErrnoText(errno) + ")");
  }
  // The journal of a commit of this program still under way, on another
  // thread or prepared by another operation of this one, is that commit's.
  const std::unique_ptr<FolderCommitTurn> turn = FolderCommitTurn::TryTake(opened.Identity(std::nullopt));
  CloseQuietly(fd);
  if (!turn) return true;
  // The journal found before the turn was taken may be one whose commit has
  // finished and removed it since: only a journal still there is finished.
  fd = opened.Open(kJournal, O_RDONLY);
  if (fd < 0) {
    if (errno == ENOENT) return true;
    throw FileError(journal, "Could not open (" + ErrnoText(errno) + ")");
  }
  // The journal of another copy of the program may be one whose commit is
  // still under way: it is left to that copy.
  std::optional<FolderWriteGuard> alone;
  try {
    alone.emplace(opened.Fd(), folder, FolderWriteGuard::Access::Alone);
  } catch (const FileError&) {
    CloseQuietly(fd);
    return true;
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
        if (e.kind == kWholeEntry) Truncate(target, e.bytes.size(), {folder, e.name});
      }
      std::vector<int> fds;
      fds.reserve(files.size());
      for (const auto& [name, open] : files) fds.push_back(open);
      SyncChangedFiles(fds, folder);
    } catch (...) {
      for (const auto& [name, open] : files) CloseQuietly(open);
      throw;
    }
    for (const auto& [name, open] : files) CloseQuietly(open);
  }
  opened.Unlink(kJournal);
  return true;
}

}  // namespace

void FinishInterruptedCommit(const fs::path& folder) { FinishInterruptedCommitIn(OpenFolder(folder), folder); }

std::uint64_t JournalChecksum(std::span<const std::uint8_t> bytes) {
  JournalHasher hasher;
  hasher.Add(bytes);
  return hasher.Finish();
}

FolderSession::FolderSession(fs::path folder)
    : folder_(std::move(folder)),
      opened_(std::make_unique<OpenFolder>(folder_)),
      pieces_(std::exchange(SparePieces(), {})) {
  // One listing first answers both whether a journal was left and which
  // files are missing, so that no file that is not there is asked for by
  // name: a season's first saves make several, a team load meets missing
  // optional files, and a case-blind copy of a folder is read as well.
  listing_ = opened_->List(&listedInode_);
  // A journal may have made files the listing does not hold.
  if (FinishInterruptedCommitIn(*opened_, folder_, listing_ ? &*listing_ : nullptr)) listing_.reset();
}

FolderSession::~FolderSession() {
  if (pieces_.capacity() > SparePieces().capacity()) {
    pieces_.clear();
    SparePieces() = std::move(pieces_);
  }
  std::vector<int> fds = std::move(spentFds_);
  for (auto& [key, file] : files_) fds.push_back(file.fd);
  fds.push_back(opened_->Release());
  CloseEvery(fds);
}

FolderSession::OpenFile& FolderSession::Open(std::string_view name) {
  const std::string key = Lower(name);
  if (const auto it = files_.find(key); it != files_.end()) {
    OpenDeferred(it->second);
    return it->second;
  }
  OpenFile file;
  file.diskName = std::string(name);
  const auto listed = [&]() -> const std::string* {
    const auto exact = std::find(listing_->begin(), listing_->end(), file.diskName);
    if (exact != listing_->end()) return &*exact;
    const auto match = std::find_if(listing_->begin(), listing_->end(),
                                    [&](const std::string& entry) { return FolderSessionLowersTo(entry, key); });
    return match != listing_->end() ? &*match : nullptr;
  };
  int fd = -1;
  if (listing_) {
    // Once the folder is listed, a file it does not hold is not asked for:
    // the operation holds the folder, and what it creates it knows.
    if (const std::string* found = listed()) {
      file.diskName = *found;
      fd = opened_->Open(file.diskName, O_RDWR);
    } else {
      errno = ENOENT;
    }
  } else {
    fd = opened_->Open(file.diskName, O_RDWR);
    if (fd < 0 && errno == ENOENT) {
      // Files copied from a system that ignores case may be spelled
      // otherwise; the folder is listed once for the whole operation.
      listing_ = opened_->List().value_or(std::vector<std::string>{});
      if (const std::string* found = listed()) {
        file.diskName = *found;
        fd = opened_->Open(file.diskName, O_RDWR);
      } else {
        errno = ENOENT;
      }
    }
  }
  if (fd < 0 && errno == ENOENT) file.diskLength = 0;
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

void FolderSession::OpenDeferred(OpenFile& file) {
  if (!file.deferred) return;
  file.deferred = false;
  const int fd = opened_->Open(file.diskName, O_RDWR);
  if (fd >= 0) {
    file.fd = fd;
    return;
  }
  file.writable = false;
  if (errno == ENOENT) {
    file.exists = false;
    file.diskLength = 0;
    return;
  }
  file.openError = errno;
  file.fd = opened_->Open(file.diskName, O_RDONLY);
}

std::shared_ptr<const FolderReadBytes> FolderSession::KeepReadBytes(std::size_t mark) const {
  auto kept = std::make_shared<FolderReadBytes>();
  kept->folder = folder_;
  for (std::size_t i = mark; i < readLog_.size(); ++i) {
    const ReadLogEntry& e = readLog_[i];
    const auto it = files_.find(e.key);
    if (it == files_.end() ||
        std::any_of(changes_.begin(), changes_.end(), [&](const Change& c) { return c.key == e.key; }))
      continue;
    // Bytes a commit of this operation wrote over are no longer known.
    const DiskRange* range = KnownRange(it->second, e.offset, e.size);
    if (range == nullptr) continue;
    FolderReadBytes::File& file = kept->files[e.key];
    file.diskName = it->second.diskName;
    file.length = it->second.diskLength;
    // The read's own buffer is shared, not copied: it is never written again.
    file.stretches.push_back(FolderReadBytes::Stretch{
        e.offset, range->buffer, range->bytes.subspan(static_cast<std::size_t>(e.offset - range->offset), e.size)});
  }
  return kept;
}

void FolderSession::CompareWith(std::shared_ptr<const FolderReadBytes> earlier) {
  if (earlier && earlier->folder == folder_) earlier_.push_back(std::move(earlier));
}

const FolderReadBytes::File* FolderSession::EarlierFile(const std::string& key) const {
  for (const auto& earlier : earlier_)
    if (const auto it = earlier->files.find(key); it != earlier->files.end()) return &it->second;
  return nullptr;
}

const std::uint8_t* FolderSession::EarlierBytes(const std::string& key, std::uint64_t offset,
                                                std::size_t size) const {
  for (const auto& earlier : earlier_) {
    const auto it = earlier->files.find(key);
    if (it == earlier->files.end()) continue;
    for (const auto& s : it->second.stretches)
      if (s.offset <= offset && offset + size <= s.offset + s.bytes.size())
        return s.bytes.data() + static_cast<std::size_t>(offset - s.offset);
  }
  return nullptr;
}

bool FolderSession::DropAsEarlierRead(Change& change) {
  if (earlier_.empty()) return false;
  if (change.image) {
    const std::vector<std::uint8_t>& image = *change.image;
    for (const auto& earlier : earlier_) {
      const auto it = earlier->files.find(change.key);
      if (it == earlier->files.end() || it->second.length != image.size()) continue;
      for (const auto& s : it->second.stretches)
        if (s.offset == 0 && s.bytes.size() >= image.size() && std::equal(image.begin(), image.end(), s.bytes.begin())) {
          DropImage(change);
          return true;
        }
    }
    return false;
  }
  std::erase_if(change.ranges, [&](const Range& r) {
    const std::uint8_t* before = EarlierBytes(change.key, r.offset, r.bytes.size());
    return before != nullptr && std::equal(r.bytes.begin(), r.bytes.end(), before);
  });
  return change.ranges.empty();
}

bool FolderSession::ChangedSinceEarlierRead(const Change& change) const {
  // Each range left differs from what the earlier operation read, so the
  // disk, which holds that unless another writer changed it meanwhile, is
  // not read only to find the same. A read would still join two ranges into
  // one write, but that read is the call the join saves; with three or more
  // ranges the join saves more than it costs.
  if (earlier_.empty() || change.image || change.ranges.empty() || change.ranges.size() > 2) return false;
  return std::all_of(change.ranges.begin(), change.ranges.end(), [&](const Range& r) {
    return EarlierBytes(change.key, r.offset, r.bytes.size()) != nullptr;
  });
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
  if (files_.find(key) == files_.end()) {
    if (const FolderReadBytes::File* earlier = EarlierFile(key)) {
      // Named as the earlier operation found it; opened only if the change
      // turns out not to stand as that operation read it.
      OpenFile file;
      file.diskName = earlier->diskName;
      file.exists = true;
      file.writable = true;
      file.deferred = true;
      files_.emplace(key, std::move(file));
    } else {
      Open(name);
    }
  }
  // A save stages some twenty files: each step the list grew by moved every
  // change staged before.
  constexpr std::size_t kLikelyChanges = 32;
  if (changes_.capacity() == 0) changes_.reserve(kLikelyChanges);
  changes_.push_back(Change{key, std::nullopt, {}});
  return changes_.back();
}

std::uintmax_t FolderSession::DiskLength(OpenFile& file) {
  if (!file.exists) return 0;
  if (file.diskLength) return *file.diskLength;
  if (file.fd < 0) throw FileError(folder_ / file.diskName, "Could not open (" + ErrnoText(file.openError) + ")");
  struct stat st {};
  if (sys::Status(file.fd, &st) != 0)
    throw FileError(folder_ / file.diskName, "Could not read (" + ErrnoText(errno) + ")");
  file.diskLength = static_cast<std::uintmax_t>(st.st_size);
  return *file.diskLength;
}

const FolderSession::DiskRange* FolderSession::KnownRange(const OpenFile& file, std::uint64_t offset,
                                                          std::size_t size) {
  for (const auto& r : file.diskBytes)
    if (r.offset <= offset && offset + size <= r.offset + r.bytes.size()) return &r;
  return nullptr;
}

const std::uint8_t* FolderSession::KnownBytes(const OpenFile& file, std::uint64_t offset, std::size_t size) {
  const DiskRange* r = KnownRange(file, offset, size);
  return r == nullptr ? nullptr : r->bytes.data() + static_cast<std::size_t>(offset - r->offset);
}

std::uintmax_t FolderSession::Length(std::string_view name) {
  const Change* change = FindChange(Lower(name));
  if (change && change->image) return change->image->size();
  std::uintmax_t length = DiskLength(Open(name));
  if (change)
    for (const auto& r : change->ranges) length = std::max<std::uintmax_t>(length, r.offset + r.bytes.size());
  return length;
}

std::uintmax_t FolderSession::LengthUpTo(std::string_view name, std::uintmax_t most) {
  if (FindChange(Lower(name)) == nullptr) {
    const OpenFile& file = Open(name);
    if (file.exists && !file.diskLength)
      for (const auto& r : file.diskBytes)
        if (r.offset + r.bytes.size() >= most) return most;
  }
  return std::min(Length(name), most);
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
    if (const std::uint8_t* known = KnownBytes(file, offset, out.size())) {
      std::copy(known, known + out.size(), out.begin());
      read = out.size();
      readLog_.push_back(ReadLogEntry{Lower(name), offset, read});
    } else {
      // A file of known length is not read past its end: that read would
      // only find the end.
      std::size_t wanted = out.size();
      if (file.diskLength)
        wanted = static_cast<std::size_t>(
            std::min<std::uint64_t>(wanted, *file.diskLength > offset ? *file.diskLength - offset : 0));
      if (wanted > 0 && !file.diskLength) {
        // Whether the file goes on past the read is learnt with it, so that
        // a commit that replaces the file need not ask for its length.
        bool ends = false;
        read = FolderSessionReadProbing(file.fd, out.data(), wanted, offset, {folder_, file.diskName}, ends);
        if (ends) file.diskLength = offset + read;
      } else if (wanted > 0) {
        read = FolderSessionReadAt(file.fd, out.data(), wanted, offset, {folder_, file.diskName});
      }
      // A read cut short found the end: the operation holds the folder, so
      // the file stays that long. A read that found nothing at all may have
      // started past the end, which lies somewhere before it.
      if (read < wanted && (read > 0 || offset == 0)) file.diskLength = offset + read;
      // The commit compares what it would write with these bytes rather than
      // reading them again; a read cut short by the end still holds the
      // file's bytes up to it.
      if (read > 0) {
        std::shared_ptr<std::uint8_t[]> buffer = std::make_shared_for_overwrite<std::uint8_t[]>(read);
        std::copy(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(read), buffer.get());
        file.diskBytes.push_back(DiskRange{offset, buffer, {buffer.get(), read}});
        readLog_.push_back(ReadLogEntry{Lower(name), offset, read});
      }
    }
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

std::optional<std::span<const std::uint8_t>> FolderSession::ReadWholeForLook(std::string_view name,
                                                                             std::uintmax_t maxBytes,
                                                                             std::vector<std::uint8_t>& room) {
  std::string key = Lower(name);
  if (FindChange(key) == nullptr) {
    OpenFile& file = Open(name);
    if (file.exists && file.fd >= 0 && file.diskLength && *file.diskLength > 0) {
      const auto length = static_cast<std::size_t>(*file.diskLength);
      CheckWholeFileLength(length, maxBytes, folder_ / file.diskName);
      if (const std::uint8_t* known = KnownBytes(file, 0, length)) {
        // Logged as the read that copies them.
        readLog_.push_back(ReadLogEntry{std::move(key), 0, length});
        return std::span<const std::uint8_t>(known, length);
      }
    }
  }
  auto bytes = ReadWhole(name, maxBytes);
  if (!bytes) return std::nullopt;
  room = std::move(*bytes);
  return std::span<const std::uint8_t>(room);
}

void FolderSession::ReadAhead(std::string_view name, std::size_t likelyLength) {
  if (likelyLength == 0 || FindChange(Lower(name)) != nullptr) return;
  OpenFile& file = Open(name);
  if (!file.exists || file.fd < 0 || file.diskLength || KnownBytes(file, 0, likelyLength) != nullptr) return;
  std::shared_ptr<std::uint8_t[]> buffer = std::make_shared_for_overwrite<std::uint8_t[]>(likelyLength);
  bool ends = false;
  const std::size_t read =
      FolderSessionReadProbing(file.fd, buffer.get(), likelyLength, 0, {folder_, file.diskName}, ends);
  if (ends) file.diskLength = read;
  if (read == 0) return;
  // Logged as the whole read will log it: bytes an earlier operation read
  // are kept by the read, not by this one.
  file.diskBytes.push_back(DiskRange{0, buffer, {buffer.get(), read}});
}

std::span<const std::uint8_t> FolderSession::ReadForLook(std::string_view name, std::uint64_t offset,
                                                         std::size_t size, std::vector<std::uint8_t>& room) {
  const auto copied = [&]() -> std::span<const std::uint8_t> {
    room.resize(size);
    Read(name, offset, room);
    return room;
  };
  std::string key = Lower(name);
  if (size == 0 || FindChange(key) != nullptr) return copied();
  OpenFile& file = Open(name);
  if (!file.exists || file.fd < 0) return copied();
  if (const std::uint8_t* known = KnownBytes(file, offset, size)) {
    readLog_.push_back(ReadLogEntry{std::move(key), offset, size});
    return {known, size};
  }
  // Bytes past a known end read as zeros, which the disk does not hold.
  if (file.diskLength && *file.diskLength < offset + size) return copied();
  std::shared_ptr<std::uint8_t[]> buffer = std::make_shared_for_overwrite<std::uint8_t[]>(size);
  const FolderSessionFileName named{folder_, file.diskName};
  std::size_t read = 0;
  if (file.diskLength) {
    read = FolderSessionReadAt(file.fd, buffer.get(), size, offset, named);
  } else {
    bool ends = false;
    read = FolderSessionReadProbing(file.fd, buffer.get(), size, offset, named, ends);
    if (ends) file.diskLength = offset + read;
  }
  if (read < size && (read > 0 || offset == 0)) file.diskLength = offset + read;
  if (read == 0) {
    room.assign(size, 0);
    return room;
  }
  readLog_.push_back(ReadLogEntry{std::move(key), offset, read});
  const auto& bytes = file.diskBytes.emplace_back(DiskRange{offset, buffer, {buffer.get(), read}}).bytes;
  if (read == size) return {bytes.data(), size};
  room.assign(bytes.begin(), bytes.end());
  room.resize(size, 0);
  return room;
}

void FolderSession::Write(std::string_view name, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  Change& change = ChangeFor(name);
  if (change.image) {
    auto& image = *change.image;
    change.written.reset();
    if (image.size() < offset + bytes.size()) image.resize(static_cast<std::size_t>(offset + bytes.size()), 0);
    std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
    return;
  }
  // Records written one after another, again, or beside earlier ones become
  // one write: the staged ranges never overlap or touch, so each stretch of
  // the file is written once, and the newer bytes win where they overlap.
  auto& ranges = change.ranges;
  const std::uint64_t end = offset + bytes.size();
  const auto joins = [&](const Range& r) { return r.Touches(offset, end); };
  std::uint64_t from = offset;
  std::uint64_t to = end;
  std::size_t joined = 0;
  Range* appendTo = nullptr;
  for (auto& r : ranges)
    if (joins(r)) {
      ++joined;
      if (r.offset + r.bytes.size() == offset) appendTo = &r;
      from = std::min(from, r.offset);
      to = std::max<std::uint64_t>(to, r.offset + r.bytes.size());
    }
  if (joined == 0) {
    ranges.push_back(Range{offset, std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
    return;
  }
  if (joined == 1 && appendTo != nullptr) {
    appendTo->bytes.insert(appendTo->bytes.end(), bytes.begin(), bytes.end());
    return;
  }
  Range merged{from, std::vector<std::uint8_t>(static_cast<std::size_t>(to - from))};
  for (const auto& r : ranges)
    if (joins(r))
      std::copy(r.bytes.begin(), r.bytes.end(), merged.bytes.begin() + static_cast<std::ptrdiff_t>(r.offset - from));
  std::copy(bytes.begin(), bytes.end(), merged.bytes.begin() + static_cast<std::ptrdiff_t>(offset - from));
  std::erase_if(ranges, joins);
  ranges.push_back(std::move(merged));
}

void FolderSession::Write(std::string_view name, std::uint64_t offset, std::vector<std::uint8_t>&& bytes) {
  Change& change = ChangeFor(name);
  if (!change.image) {
    const std::uint64_t end = offset + bytes.size();
    const bool joins =
        std::any_of(change.ranges.begin(), change.ranges.end(), [&](const Range& r) { return r.Touches(offset, end); });
    if (!joins) {
      change.ranges.push_back(Range{offset, std::move(bytes)});
      return;
    }
  }
  Write(name, offset, std::span<const std::uint8_t>(bytes));
}

void FolderSession::ReplaceWhole(std::string_view name, std::span<const std::uint8_t> bytes) {
  Change& change = ChangeFor(name);
  change.image.emplace(bytes.begin(), bytes.end());
  change.ranges.clear();
  change.written.reset();
}

void FolderSession::AdoptWhole(std::string_view name, std::vector<std::uint8_t>&& bytes) {
  Change& change = ChangeFor(name);
  change.image = std::move(bytes);
  change.ranges.clear();
  change.written.reset();
}

void FolderSession::ZerosOutside(std::string_view name, std::vector<std::pair<std::size_t, std::size_t>> written) {
  Change* change = FindChange(Lower(name));
  if (change == nullptr || !change->image) return;
  const std::size_t size = change->image->size();
  std::size_t end = 0;
  for (const auto& [from, to] : written) {
    if (from < end || to < from || to > size) return;
    end = to;
  }
  // Widened to whole blocks of the comparison, the stretches take in zeros
  // alone, which differ from nothing; the blocks are then compared at once,
  // not their ends byte by byte, and stretches sharing a block become one.
  constexpr std::size_t kBlock = 64;
  std::vector<std::pair<std::size_t, std::size_t>> blocks;
  for (const auto& [from, to] : written) {
    if (from == to) continue;
    const std::size_t first = from / kBlock * kBlock;
    const std::size_t last = std::min(size, (to + kBlock - 1) / kBlock * kBlock);
    if (!blocks.empty() && blocks.back().second >= first)
      blocks.back().second = last;
    else
      blocks.emplace_back(first, last);
  }
  change->written = std::move(blocks);
}

void FolderSession::SkipComparing(std::string_view name) {
  if (Change* change = FindChange(Lower(name))) change->compare = false;
}

void FolderSession::KeepImage(std::string_view name) {
  if (Change* change = FindChange(Lower(name)); change != nullptr && change->image) change->keepImage = true;
}

std::optional<std::vector<std::uint8_t>> FolderSession::TakeKeptImage(std::string_view name) {
  const std::string key = Lower(name);
  const auto kept = std::find_if(keptImages_.begin(), keptImages_.end(), [&](const auto& k) { return k.first == key; });
  if (kept == keptImages_.end()) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> image = std::move(kept->second);
  keptImages_.erase(kept);
  return image;
}

void FolderSession::DropImage(Change& change) {
  if (change.keepImage) keptImages_.emplace_back(change.key, std::move(*change.image));
  change.image.reset();
}

void FolderSession::Discard() { changes_.clear(); }

FolderSession::JournalHeads FolderSession::BuildJournal() {
  std::size_t count = 0;
  std::size_t headsLength = kJournalMark.size() + 4;
  std::size_t length = headsLength + 8 + kJournalMark.size();
  for (const auto& c : changes_) {
    const std::string& diskName = files_.at(c.key).diskName;
    const std::size_t nameLength = diskName.size();
    // The opening that finishes a journal refuses one that writes this far.
    const auto checkEnd = [&](std::uint64_t offset, std::size_t size) {
      if (offset + size > kMostJournalledFileEnd)
        throw FileError(folder_ / diskName, "The file would grow past " + std::to_string(kMostJournalledFileEnd) +
                                                " bytes, more than a league's file can hold");
    };
    count += c.pieceCount;
    for (const Piece& p : PiecesOf(c)) {
      checkEnd(p.offset, p.size);
      headsLength += kJournalEntryHead + nameLength;
      length += kJournalEntryHead + nameLength + p.size;
    }
  }
  // A journal the reader would refuse must never be written: a kill after it
  // would leave the folder unopenable. Such a commit is refused whole first.
  if (length > kMaxJournalLength)
    throw FileError(folder_ / kJournal, "The changes come to " + std::to_string(length) +
                                            " bytes, more than one save may write (" +
                                            std::to_string(kMaxJournalLength) + "); nothing was changed");
  // The journal's own bytes: the mark and the count, then each entry's head
  // in order. The changed bytes that follow each head are written from where
  // the changes hold them, not copied into one buffer first.
  // A commit journals hundreds of stretches: the heads are laid into room
  // made for them all at once, a byte at a time with no check of the room.
  // Every byte of the room is written over, so it is not first set to zeros.
  // A name of a short length is put as a whole 32 bytes from a copy padded
  // to that, in two stores whatever its length: its copy of its own length
  // was a loop, a byte a time, for every stretch; the room reaches past the
  // last head for the last name's stores and for the head's whole copy into
  // the blocks, and what a name's stores put past it is written over by the
  // rest of its head and the heads after.
  constexpr std::size_t kShortName = 32;
  static_assert(kJournalHeadCopy >= kShortName);
  JournalHeads out{std::make_unique_for_overwrite<std::uint8_t[]>(headsLength + kJournalHeadCopy), headsLength};
  std::uint8_t* at = out.bytes.get();
  const auto put = [&at]<int kWidth>(std::uint64_t value, std::integral_constant<int, kWidth>) {
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(at, &value, kWidth);
      at += kWidth;
    } else {
      for (int i = 0; i < kWidth; ++i) *at++ = static_cast<std::uint8_t>(value >> (8 * i));
    }
  };
  at = std::copy(kJournalMark.begin(), kJournalMark.end(), at);
  put(count, std::integral_constant<int, 4>{});
  for (const auto& c : changes_) {
    const std::string& name = files_.at(c.key).diskName;
    std::array<std::uint8_t, kShortName> padded{};
    const bool shortName = name.size() <= kShortName;
    if (shortName) std::memcpy(padded.data(), name.data(), name.size());
    for (const Piece& p : PiecesOf(c)) {
      *at++ = p.whole ? kWholeEntry : kRangeEntry;
      put(name.size(), std::integral_constant<int, 2>{});
      if (shortName) {
        std::memcpy(at, padded.data(), kShortName);
        at += name.size();
      } else {
        at = std::copy(name.begin(), name.end(), at);
      }
      put(p.offset, std::integral_constant<int, 8>{});
      put(p.size, std::integral_constant<int, 8>{});
    }
  }
  return out;
}

FolderSession::OpenFile& FolderSession::OpenToApply(const Change& change) {
  OpenFile& file = files_.at(change.key);
  OpenDeferred(file);
  if (file.fd < 0) {
    // A file made whole starts empty, whoever made it meanwhile.
    file.fd = opened_->Open(file.diskName, O_RDWR | O_CREAT | (change.image ? O_TRUNC : 0));
    if (change.image)
      file.diskLength = 0;
    else
      file.diskLength.reset();
    if (file.fd < 0) throw FileError(folder_ / file.diskName, "Could not create (" + ErrnoText(errno) + ")");
    file.exists = true;
    file.writable = true;
  }
  // What was learnt of the file no longer holds once it is written.
  file.diskBytes.clear();
  return file;
}

void FolderSession::GatherWrites(std::vector<sys::BatchedWrite>& writes,
                                 std::vector<const OpenFile*>& writtenFiles) {
  // Journalled pieces of one buffer a short way apart go to the file in one
  // write: the bytes between stand on disk as they are written (or are the
  // zeros of a file made anew).
  for (const auto& c : changes_) {
    const OpenFile& file = OpenToApply(c);
    const std::span<const Piece> pieces = PiecesOf(c);
    for (std::size_t i = 0; i < pieces.size();) {
      const Piece& first = pieces[i];
      std::uint64_t end = first.offset + first.size;
      for (++i; i < pieces.size() && pieces[i].buffer == first.buffer && pieces[i].offset - end <= kMostWrittenGap;
           ++i)
        end = pieces[i].offset + pieces[i].size;
      // A file made whole is made empty when opened: an empty piece writes nothing.
      if (end == first.offset) continue;
      writes.push_back({.fd = file.fd,
                        .in = first.bytes,
                        .size = static_cast<std::size_t>(end - first.offset),
                        .offset = static_cast<off_t>(first.offset)});
      writtenFiles.push_back(&file);
    }
  }
}

void FolderSession::ApplyAll(FolderSession* other) {
  // A commit writes a dozen ranges to a dozen files: once every file is
  // open, the writes go to the system together where it takes them so (with
  // those of a commit finished beside it). Not in a run of saves: ext4 takes
  // no buffered write without blocking, so the ring hands the lot to a
  // kernel worker, and the thread waits until that worker gets a core, which
  // the run's games keep busy. A call a write costs such a run less wall
  // time.
  // At most a write a piece.
  std::vector<sys::BatchedWrite> writes;
  std::vector<const OpenFile*> writtenFiles;
  const std::size_t most = pieces_.size() + (other != nullptr ? other->pieces_.size() : 0);
  writes.reserve(most);
  writtenFiles.reserve(most);
  GatherWrites(writes, writtenFiles);
  const std::size_t mine = writes.size();
  if (other != nullptr) other->GatherWrites(writes, writtenFiles);
  if (Durable()) sys::WriteInOneCall(writes);
  const std::span<sys::BatchedWrite> all(writes);
  const std::span<const OpenFile* const> files(writtenFiles);
  FinishWrites(all.first(mine), files.first(mine));
  if (other != nullptr) other->FinishWrites(all.subspan(mine), files.subspan(mine));
}

void FolderSession::FinishWrites(std::span<sys::BatchedWrite> writes, std::span<const OpenFile* const> writtenFiles) {
  for (std::size_t i = 0; i < writes.size(); ++i) {
    sys::BatchedWrite& w = writes[i];
    // The file is named for a message only where its write falls short.
    if (w.result == sys::BatchedWrite::kNotMade && w.size > 0) {
      BeforeFileChange();
      w.result = sys::WriteAt(w.fd, w.in, w.size, w.offset);
    }
    const std::size_t made = w.result > 0 ? static_cast<std::size_t>(w.result) : 0;
    if (made < w.size)
      WriteAt(w.fd, static_cast<const std::uint8_t*>(w.in) + made, w.size - made,
              static_cast<std::uint64_t>(w.offset) + made, folder_ / writtenFiles[i]->diskName);
  }
  for (const auto& c : changes_) {
    OpenFile& file = files_.at(c.key);
    if (c.image) {
      // A file no longer than its new image already ends where the image does.
      if (!file.diskLength || *file.diskLength > c.image->size())
        Truncate(file.fd, c.image->size(), {folder_, file.diskName});
      file.diskLength = c.image->size();
    } else if (file.diskLength) {
      for (const auto& r : c.ranges)
        file.diskLength = std::max<std::uintmax_t>(*file.diskLength, r.offset + r.bytes.size());
    }
  }
}

namespace {

// Room for bytes a read fills before anything looks at them: a vector would
// first set every byte to zero, which costs as much as comparing them.
class FolderSessionReadRoom {
 public:
  std::uint8_t* Take(std::size_t size) {
    if (size > size_) {
      bytes_.reset(new std::uint8_t[size]);
      size_ = size;
    }
    return bytes_.get();
  }

 private:
  std::unique_ptr<std::uint8_t[]> bytes_;
  std::size_t size_ = 0;
};

// Of `blocks` whole blocks of 64 bytes from `at`, those where `mine` differs
// from `disk` (from zeros with kZeros): block i's number goes to `found`, and
// to `masks` a mask with bit k set where its byte k differs. Returns how many.
template <bool kZeros>
std::size_t FolderSessionDifferences(const std::uint8_t* mine, const std::uint8_t* disk, std::size_t at,
                                     std::size_t blocks, std::uint32_t* found, std::uint64_t* masks) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < blocks; ++i, at += 64) {
#if defined(__SSE2__)
    std::uint64_t equal = 0;
    for (std::size_t k = 0; k < 64; k += 16) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mine + at + k));
      const __m128i b = kZeros ? _mm_setzero_si128() : _mm_loadu_si128(reinterpret_cast<const __m128i*>(disk + at + k));
      equal |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)))) << k;
    }
    const std::uint64_t differ = ~equal;
#else
    std::uint64_t differ = 0;
    for (std::size_t k = 0; k < 64; ++k)
      if (mine[at + k] != (kZeros ? 0 : disk[at + k])) differ |= std::uint64_t{1} << k;
#endif
    // Written always, kept only where the block differs: no branch to miss.
    found[count] = static_cast<std::uint32_t>(i);
    masks[count] = differ;
    count += differ != 0 ? 1 : 0;
  }
  return count;
}

// Stretches less than this far apart are taken as one: the bytes are
// compared 64 at a time, and two differences inside one such block are
// never further apart.
constexpr std::size_t kFolderSessionJoinedGap = 64;
// The end of no stretch: so far off that no difference joins it.
constexpr std::size_t kFolderSessionNoStretch = std::numeric_limits<std::size_t>::max() - kFolderSessionJoinedGap;

#if defined(__x86_64__)

// Where 32 bytes of `mine` from `offset` equal `disk` (zeros with kZeros).
template <bool kZeros>
__attribute__((target("avx2"), always_inline)) inline __m256i FolderSessionEqualWide(const std::uint8_t* mine,
                                                                                    const std::uint8_t* disk,
                                                                                    std::size_t offset) {
  const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mine + offset));
  const __m256i b =
      kZeros ? _mm256_setzero_si256() : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(disk + offset));
  return _mm256_cmpeq_epi8(a, b);
}

// A block's mask, bit k set where its byte k differs, from the two halves'
// equal bytes.
__attribute__((target("avx2"), always_inline)) inline std::uint64_t FolderSessionMaskWide(__m256i low, __m256i high) {
  return ~(std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(low))} |
           std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32);
}

// The differences of `blocks` whole blocks of 64 bytes from `at`, where
// `mine` differs from `disk` (from zeros with kZeros), joined to the open
// stretch [from, to) as the comparison of each block in turn would join
// them; `close(from, to)` takes each stretch that a later one does not join.
// Four blocks are compared at once: held against the disk, most of a file
// stands as it was, and in a new image most runs of four differ throughout
// (text) or not at all (zeros). Only four blocks that are neither are taken
// block by block; there whether a block differs goes either way, but worked
// out without a test, every block cost more than the test's misses. Each
// block's mask was kept first and the ones that differ joined after, which
// cost a save some 40,000 instructions more.
template <bool kZeros, class Close>
__attribute__((target("avx2"))) void FolderSessionScanWide(const std::uint8_t* mine, const std::uint8_t* disk,
                                                          std::size_t at, std::size_t blocks, std::size_t& from,
                                                          std::size_t& to, Close& close) {
  const auto open = [&](std::size_t first, std::size_t end) {
    if (to != kFolderSessionNoStretch) close(from, to);
    from = first;
    to = end;
  };
  // A block's mask, bit k set where its byte k differs, joined on: a block
  // with no bit set stands for a difference at `to`, which changes nothing.
  const auto join = [&](std::size_t block, std::uint64_t differ) {
    const bool any = differ != 0;
    const std::size_t first = any ? block + static_cast<std::size_t>(__builtin_ctzll(differ)) : to;
    const std::size_t end = any ? block + 64 - static_cast<std::size_t>(__builtin_clzll(differ)) : to;
    if (first - to >= kFolderSessionJoinedGap) [[unlikely]] {
      open(first, end);
      return;
    }
    to = end;
  };
  for (; blocks >= 4; blocks -= 4, at += 256) {
    const __m256i e0 = FolderSessionEqualWide<kZeros>(mine, disk, at);
    const __m256i e1 = FolderSessionEqualWide<kZeros>(mine, disk, at + 32);
    const __m256i e2 = FolderSessionEqualWide<kZeros>(mine, disk, at + 64);
    const __m256i e3 = FolderSessionEqualWide<kZeros>(mine, disk, at + 96);
    const __m256i e4 = FolderSessionEqualWide<kZeros>(mine, disk, at + 128);
    const __m256i e5 = FolderSessionEqualWide<kZeros>(mine, disk, at + 160);
    const __m256i e6 = FolderSessionEqualWide<kZeros>(mine, disk, at + 192);
    const __m256i e7 = FolderSessionEqualWide<kZeros>(mine, disk, at + 224);
    const __m256i all = _mm256_and_si256(_mm256_and_si256(_mm256_and_si256(e0, e1), _mm256_and_si256(e2, e3)),
                                         _mm256_and_si256(_mm256_and_si256(e4, e5), _mm256_and_si256(e6, e7)));
    if (static_cast<std::uint32_t>(_mm256_movemask_epi8(all)) == 0xFFFFFFFFU) continue;
    const __m256i any = _mm256_or_si256(_mm256_or_si256(_mm256_or_si256(e0, e1), _mm256_or_si256(e2, e3)),
                                        _mm256_or_si256(_mm256_or_si256(e4, e5), _mm256_or_si256(e6, e7)));
    if (_mm256_movemask_epi8(any) == 0) {
      // Every byte differs: the four blocks join one another.
      if (at - to >= kFolderSessionJoinedGap) open(at, at + 256);
      to = at + 256;
      continue;
    }
    join(at, FolderSessionMaskWide(e0, e1));
    join(at + 64, FolderSessionMaskWide(e2, e3));
    join(at + 128, FolderSessionMaskWide(e4, e5));
    join(at + 192, FolderSessionMaskWide(e6, e7));
  }
  for (; blocks > 0; --blocks, at += 64)
    join(at, FolderSessionMaskWide(FolderSessionEqualWide<kZeros>(mine, disk, at),
                                   FolderSessionEqualWide<kZeros>(mine, disk, at + 32)));
}

bool FolderSessionHasWideCompare() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

// Calls `stretch(from, to)` for each stretch of [0, size) where `mine`
// differs from `disk` (from zeros where `disk` is null), in order, joining
// stretches less than kFolderSessionJoinedGap apart. With `keepLast` the
// last byte counts as differing, so that the stretches reach the end. Only
// the bytes inside `looked` are compared: outside them `mine` is known to
// match. Which stretches are joined depends on where the differences lie
// alone, not on where the blocks compared start, so the stretches come out
// as a comparison of every byte would give them.
template <class Stretch>
void FolderSessionForEachDifference(const std::uint8_t* mine, const std::uint8_t* disk, std::size_t size,
                                    bool keepLast, std::span<const std::pair<std::size_t, std::size_t>> looked,
                                    Stretch&& stretch) {
  // The open stretch ends at `to`; with none open it ends so far off that no
  // difference joins it. A new image differs in nearly every block, and
  // each joins the stretch before it: that test is all such a block costs.
  constexpr std::size_t kNone = kFolderSessionNoStretch;
  std::size_t from = 0;
  std::size_t to = kNone;
  const auto differ = [&](std::size_t first, std::size_t end) {
    if (first - to < kFolderSessionJoinedGap) [[likely]] {
      to = end;
      return;
    }
    if (to != kNone) stretch(from, to);
    from = first;
    to = end;
  };
  constexpr std::size_t kBatch = 64;
  std::uint32_t found[kBatch];
  std::uint64_t masks[kBatch];
  for (const auto& [start, end] : looked) {
    const std::size_t whole = (end - start) / 64;
#if defined(__x86_64__)
    if (FolderSessionHasWideCompare()) {
      if (disk == nullptr)
        FolderSessionScanWide<true>(mine, disk, start, whole, from, to, stretch);
      else
        FolderSessionScanWide<false>(mine, disk, start, whole, from, to, stretch);
    } else
#endif
    for (std::size_t block = 0; block < whole; block += kBatch) {
      const std::size_t blocks = std::min(kBatch, whole - block);
      const std::size_t base = start + 64 * block;
      const std::size_t count = disk == nullptr ? FolderSessionDifferences<true>(mine, disk, base, blocks, found, masks)
                                                : FolderSessionDifferences<false>(mine, disk, base, blocks, found, masks);
      for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t mask = masks[i];
        const std::size_t at = base + 64 * std::size_t{found[i]};
        differ(at + static_cast<std::size_t>(__builtin_ctzll(mask)),
               at + 64 - static_cast<std::size_t>(__builtin_clzll(mask)));
      }
    }
    for (std::size_t at = start + 64 * whole; at < end; ++at)
      if (mine[at] != (disk != nullptr ? disk[at] : 0)) differ(at, at + 1);
  }
  if (keepLast && size > 0 && (to == kNone || to < size)) differ(size - 1, size);
  if (to != kNone) stretch(from, to);
}

}  // namespace

std::vector<FolderSession::Piece>& FolderSession::SparePieces() {
  static thread_local std::vector<Piece> spare;
  return spare;
}

void FolderSession::AddPiece(Change& change, const Piece& piece) {
  pieces_.push_back(piece);
  ++change.pieceCount;
}

void FolderSession::PieceTheRest() {
  for (auto& c : changes_) {
    if (c.pieceCount != 0) continue;
    c.firstPiece = pieces_.size();
    if (c.image) {
      AddPiece(c, Piece{0, c.image->data(), c.image->size(), true, 0});
      continue;
    }
    for (std::size_t i = 0; i < c.ranges.size(); ++i)
      AddPiece(c, Piece{c.ranges[i].offset, c.ranges[i].bytes.data(), c.ranges[i].bytes.size(), false, i});
  }
}

void FolderSession::DropUnchanged() {
  // Each file is read once at most, over the stretch its changes span, and
  // not at all where this operation has read its bytes already.
  constexpr std::uint64_t kMostSpanRead = 256 * 1024;
  FolderSessionReadRoom onDiskRoom;
  FolderSessionReadRoom ownRoom;
  // Where the bytes a change would write are known to stand on disk (or to
  // be zeros, in a file made anew), the journal takes only the stretches
  // that differ; a gap not much longer than an entry's head goes along.
  // Only a commit that waits on the disk gains by it: in a run of saves the
  // journal is not synced, and the comparisons would cost the run more than
  // the bytes they leave out.
  const bool trim = Durable();
  const std::size_t mostJoinedGap = trim ? kMostWrittenGap : kMostJoinedGapInARun;
  const auto cut = [this](Change& c, const std::uint8_t* mine, const std::uint8_t* disk, std::uint64_t offset,
                          std::size_t size, std::size_t buffer, bool made) {
    const std::pair<std::size_t, std::size_t> all{0, size};
    // A new image whose writer said where its zeros lie is compared
    // outside them alone.
    const std::span<const std::pair<std::size_t, std::size_t>> looked =
        made && c.written ? std::span(*c.written) : std::span(&all, 1);
    FolderSessionForEachDifference(mine, disk, size, made, looked, [&](std::size_t from, std::size_t to) {
      // A file made anew starts as the image's first stretch; those after it
      // lengthen it, and the gaps between read as zeros.
      if (made && c.pieceCount == 0 && from > 0) AddPiece(c, Piece{0, mine, 0, true, buffer});
      AddPiece(c, Piece{offset + from, mine + from, to - from, made && c.pieceCount == 0, buffer});
    });
  };
  // Made again by each try: what an earlier one cut may have been written
  // over since.
  pieces_.clear();
  for (auto& c : changes_) {
    c.firstPiece = pieces_.size();
    c.pieceCount = 0;
    if (DropAsEarlierRead(c)) continue;
    OpenFile& file = files_.at(c.key);
    OpenDeferred(file);
    if (trim && c.compare && c.image && !file.exists && !c.image->empty()) {
      cut(c, c.image->data(), nullptr, 0, c.image->size(), 0, true);
      continue;
    }
    if (!file.exists || file.fd < 0) continue;
    if (!c.compare || ChangedSinceEarlierRead(c)) {
      // Not compared with the disk: the journal still leaves out what
      // stands as an earlier operation read it.
      if (!trim || c.ranges.empty()) continue;
      bool cutAny = false;
      for (std::size_t i = 0; i < c.ranges.size(); ++i) {
        const Range& r = c.ranges[i];
        if (const std::uint8_t* before = EarlierBytes(c.key, r.offset, r.bytes.size())) {
          cut(c, r.bytes.data(), before, r.offset, r.bytes.size(), i, false);
          cutAny = true;
        } else {
          AddPiece(c, Piece{r.offset, r.bytes.data(), r.bytes.size(), false, i});
        }
      }
      if (!cutAny) {
        pieces_.resize(c.firstPiece);
        c.pieceCount = 0;
      }
      continue;
    }
    const FolderSessionFileName named{folder_, file.diskName};
    if (c.image) {
      const std::vector<std::uint8_t>& image = *c.image;
      if (DiskLength(file) != image.size()) continue;
      const std::uint8_t* known = KnownBytes(file, 0, image.size());
      if (known == nullptr) {
        std::uint8_t* onDisk = onDiskRoom.Take(image.size());
        if (FolderSessionReadAt(file.fd, onDisk, image.size(), 0, named) != image.size()) continue;
        known = onDisk;
      }
      if (std::equal(image.begin(), image.end(), known))
        DropImage(c);
      else if (trim)
        cut(c, image.data(), known, 0, image.size(), 0, false);
      continue;
    }
    std::uint64_t from = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t to = 0;
    for (const auto& r : c.ranges) {
      if (KnownBytes(file, r.offset, r.bytes.size()) != nullptr) continue;
      from = std::min(from, r.offset);
      to = std::max<std::uint64_t>(to, r.offset + r.bytes.size());
    }
    // Changes spread too far apart for one read are compared one by one.
    const bool spanned = from < to && to - from <= kMostSpanRead;
    std::size_t spanRead = 0;
    std::uint8_t* onDisk = nullptr;
    if (spanned) {
      std::size_t wanted = static_cast<std::size_t>(to - from);
      onDisk = onDiskRoom.Take(wanted);
      if (file.diskLength)
        wanted = static_cast<std::size_t>(
            std::min<std::uint64_t>(wanted, *file.diskLength > from ? *file.diskLength - from : 0));
      if (wanted > 0) spanRead = FolderSessionReadAt(file.fd, onDisk, wanted, from, named);
    }
    // The disk's bytes at [offset, offset + size), where this operation holds them.
    const auto onDiskAt = [&](std::uint64_t offset, std::size_t size) -> const std::uint8_t* {
      if (const std::uint8_t* known = KnownBytes(file, offset, size)) return known;
      if (spanned && offset >= from && offset + size <= from + spanRead)
        return onDisk + static_cast<std::size_t>(offset - from);
      return nullptr;
    };
    std::erase_if(c.ranges, [&](const Range& r) {
      const std::uint8_t* disk = onDiskAt(r.offset, r.bytes.size());
      if (disk == nullptr) {
        // Past what the span read found: the file ends before it.
        if (spanned) return false;
        std::uint8_t* own = ownRoom.Take(r.bytes.size());
        if (FolderSessionReadAt(file.fd, own, r.bytes.size(), r.offset, named) != r.bytes.size()) return false;
        disk = own;
      }
      return std::equal(r.bytes.begin(), r.bytes.end(), disk);
    });
    // Two teams' records in one league-wide file lie a few records apart:
    // a short stretch between two changes is written with them, as the disk
    // holds it, and the file takes one write where it took two.
    if (c.ranges.size() > 1) {
      std::sort(c.ranges.begin(), c.ranges.end(), [](const Range& a, const Range& b) { return a.offset < b.offset; });
      std::vector<Range> joined;
      for (auto& r : c.ranges) {
        if (!joined.empty()) {
          Range& last = joined.back();
          const std::uint64_t gapFrom = last.offset + last.bytes.size();
          const auto gap = static_cast<std::size_t>(r.offset - gapFrom);
          const std::uint8_t* between = gap <= mostJoinedGap ? onDiskAt(gapFrom, gap) : nullptr;
          if (between != nullptr) {
            last.bytes.insert(last.bytes.end(), between, between + gap);
            last.bytes.insert(last.bytes.end(), r.bytes.begin(), r.bytes.end());
            continue;
          }
        }
        joined.push_back(std::move(r));
      }
      c.ranges = std::move(joined);
    }
    if (!trim) continue;
    for (std::size_t i = 0; i < c.ranges.size(); ++i) {
      const Range& r = c.ranges[i];
      const std::uint8_t* disk = onDiskAt(r.offset, r.bytes.size());
      if (disk == nullptr) {
        AddPiece(c, Piece{r.offset, r.bytes.data(), r.bytes.size(), false, i});
        continue;
      }
      cut(c, r.bytes.data(), disk, r.offset, r.bytes.size(), i, false);
    }
  }
  std::erase_if(changes_, [](const Change& c) { return !c.image && c.ranges.empty(); });
  PieceTheRest();
}

void FolderSession::CheckCanCommit() {
  if (changes_.empty()) return;
  if (MayBeHeld(listing_)) {
    const FolderWriteGuard guard(opened_->Fd(), folder_);
  }
  CheckFilesTakeChanges();
  // A commit on its own learns this when it makes its journal, before any
  // file changes; asked here, it is known before another folder changes.
  if (sys::Access(folder_.c_str(), W_OK) != 0) throw FileError(folder_, "Could not write (" + ErrnoText(errno) + ")");
}

void FolderSession::CheckFilesTakeChanges() {
  // Every file must be able to take its changes before the first is made.
  for (const auto& c : changes_) {
    OpenFile& file = files_.at(c.key);
    OpenDeferred(file);
    if (file.exists && !file.writable)
      throw FileError(folder_ / file.diskName, "Could not open for writing (" + ErrnoText(file.openError) + ")");
  }
}

void FolderSession::Commit() {
  PrepareCommit();
  FinishCommit();
}

FolderIdentity FolderSession::Identity() const { return opened_->Identity(listedInode_); }

void FolderSession::TakeCommitTurnsWith(FolderSession& other) {
  if (turn_ || other.turn_) return;
  if (changes_.empty() || other.changes_.empty()) return;  // one commit alone takes its own turn
  const FolderIdentity mine = Identity();
  const FolderIdentity theirs = other.Identity();
  if (mine == theirs) {
    turn_ = std::make_unique<FolderCommitTurn>(mine);
    return;
  }
  if (mine < theirs) {
    turn_ = std::make_unique<FolderCommitTurn>(mine);
    other.turn_ = std::make_unique<FolderCommitTurn>(theirs);
  } else {
    other.turn_ = std::make_unique<FolderCommitTurn>(theirs);
    turn_ = std::make_unique<FolderCommitTurn>(mine);
  }
}

bool FolderSession::PrepareCommit(bool besideAnother) {
  if (changes_.empty()) {
    turn_.reset();
    return true;
  }
  if (!turn_) {
    const FolderIdentity folder = Identity();
    if (FolderCommitTurn::HeldByThisThread(folder)) {
      // Another operation of this thread has prepared its commit here.
      if (besideAnother) return false;
      throw FileError(folder_, "Nothing was saved: another save to the folder is under way");
    }
    turn_ = std::make_unique<FolderCommitTurn>(folder);
  }
  try {
    const bool prepared = PrepareInTurn(besideAnother);
    if (!journalWritten_) turn_.reset();
    return prepared;
  } catch (...) {
    turn_.reset();
    throw;
  }
}

bool FolderSession::PrepareInTurn(bool besideAnother) {
  // A save writes every record it holds, and most of them hold what the files
  // hold already: the journal and the files take only what changed, and a
  // save that changes nothing succeeds in a folder that takes no writes. The
  // disk is compared once no other commit of this program is changing it.
  DropUnchanged();
  if (changes_.empty()) return true;
  std::unique_ptr<FolderWriteGuard> guard;
  if (MayBeHeld(listing_)) guard = std::make_unique<FolderWriteGuard>(opened_->Fd(), folder_);
  CheckFilesTakeChanges();
  // Refused here, before the journal is made, when it would be too long.
  const JournalHeads heads = BuildJournal();
  const bool durable = Durable();
  // In a run of saves the journal is not synced: it goes through the cache
  // from where the changes hold its bytes, with nothing copied.
  std::uint8_t* blocks = nullptr;
  std::size_t length = heads.size + 8 + kJournalMark.size();
  std::size_t blocksLength = 0;
  if (durable) {
    for (const auto& c : changes_)
      for (const Piece& p : PiecesOf(c)) length += p.size;
    blocksLength = (length + kJournalBlock - 1) / kJournalBlock * kJournalBlock;
    static thread_local FolderSessionJournalBlocks room;
    blocks = room.Take(blocksLength + kJournalHeadCopy);
  }
  std::vector<iovec> parts;
  FolderSessionCrc hasher;
  std::size_t filled = 0;
  // The blocks before this are in the checksum.
  std::size_t hashed = 0;
  const auto piece = [&](const std::uint8_t* data, std::size_t size) {
    if (size == 0) return;
    if (blocks != nullptr) {
      // Most of the thousand pieces and heads are a few words long, and one
      // alone leaves its words in one chain waiting each for the one before:
      // they are copied as they come and hashed together, three stretches
      // side by side, once a long piece or the end follows them. A long one
      // is hashed as it is copied, in one pass.
      if (size < FolderSessionCrc::kLongPiece) {
        std::memcpy(blocks + filled, data, size);
      } else {
        hasher.Add({blocks + hashed, filled - hashed});
        hasher.AddCopying({data, size}, blocks + filled);
        hashed = filled + size;
      }
      filled += size;
      return;
    }
    parts.push_back(iovec{const_cast<std::uint8_t*>(data), size});
    hasher.Add({data, size});
  };
  std::size_t at = 0;
  const auto head = [&](std::size_t size) {
    const std::uint8_t* bytes = heads.bytes.get() + at;
    at += size;
    if (blocks != nullptr && size <= kJournalHeadCopy) {
      std::memcpy(blocks + filled, bytes, kJournalHeadCopy);
      filled += size;
      return;
    }
    piece(bytes, size);
  };
  head(kJournalMark.size() + 4);
  for (const auto& c : changes_) {
    const std::size_t headSize = kJournalEntryHead + files_.at(c.key).diskName.size();
    for (const Piece& p : PiecesOf(c)) {
      head(headSize);
      piece(p.bytes, p.size);
    }
  }
  if (blocks != nullptr) hasher.Add({blocks + hashed, filled - hashed});
  std::vector<std::uint8_t> trailer;
  PutNumber(trailer, hasher.Finish(), 8);
  trailer.insert(trailer.end(), kJournalMark.begin(), kJournalMark.end());
  if (blocks != nullptr) {
    std::memcpy(blocks + filled, trailer.data(), trailer.size());
    std::memset(blocks + length, 0, blocksLength - length);
  } else {
    parts.push_back(iovec{trailer.data(), trailer.size()});
  }

  const FolderSessionFileName journal{folder_, kJournalFileName};
  // Opened for synchronous writes, the journal is on the disk once written,
  // without a sync call of its own. No commit of this program is under way
  // here, so a journal already there is another copy's, or one a commit that
  // failed left: it may be complete, and only the next opening of the folder
  // may finish it. It is never written over.
  const int flags = O_WRONLY | O_CREAT | O_EXCL | (durable ? O_DSYNC : 0);
  int fd = opened_->Open(kJournal, flags | (blocks != nullptr ? O_DIRECT : 0));
  const bool direct = fd >= 0 && blocks != nullptr;
  if (fd < 0 && errno == EINVAL && blocks != nullptr) {
    // A file system that takes no direct writes refuses the opening once it
    // has made the file, and only where no journal was there before: what
    // stands there now is that empty file, or nothing.
    fd = opened_->Open(kJournal, O_WRONLY | O_CREAT | O_DSYNC);
    struct stat st {};
    if (fd >= 0 && (sys::Status(fd, &st) != 0 || st.st_size != 0)) {
      const int error = st.st_size != 0 ? EEXIST : errno;
      CloseQuietly(fd);
      fd = -1;
      errno = error;
    }
  }
  if (fd < 0 && errno == EEXIST) {
    if (besideAnother) return false;
    throw FileError(journal.Path(), "Could not create (an unfinished change to the folder is in the way; open the "
                                 "league again to finish it)");
  }
  if (fd < 0) throw FileError(journal.Path(), "Could not create (" + ErrnoText(errno) + ")");
  try {
    if (blocks != nullptr)
      WriteJournalBlocks(fd, blocks, blocksLength, direct, journal);
    else
      WriteParts(fd, std::move(parts), journal);
  } catch (...) {
    CloseQuietly(fd);
    // Nothing was changed yet: the journal goes, the files stay as they were.
    opened_->Unlink(kJournal);
    throw;
  }
  // Closed with the files once the operation ends.
  spentFds_.push_back(fd);
  journalWritten_ = true;
  commitGuard_ = std::move(guard);
  return true;
}

std::vector<int> FolderSession::ChangedFds() const {
  std::vector<int> fds;
  fds.reserve(changes_.size());
  for (const Change& c : changes_) fds.push_back(files_.at(c.key).fd);
  return fds;
}

void FolderSession::EndCommit() {
  opened_->Unlink(kJournal);
  journalWritten_ = false;
  for (Change& c : changes_)
    if (c.keepImage && c.image) DropImage(c);
  changes_.clear();
}

void FolderSession::FinishCommit() {
  // Let go of once the journal is removed, or the commit failed.
  const std::unique_ptr<FolderCommitTurn> turn = std::move(turn_);
  if (!journalWritten_) return;
  // Let go of once the files are written, or the commit failed.
  const std::unique_ptr<FolderWriteGuard> guard = std::move(commitGuard_);
  // From here the commit is decided: a failure leaves the journal, and the
  // next opening of the folder finishes the work.
  ApplyAll();
  SyncChangedFiles(ChangedFds(), folder_);
  EndCommit();
}

void FolderSession::FinishCommitWith(FolderSession& other) {
  if (!journalWritten_ || !other.journalWritten_) {
    FinishCommit();
    other.FinishCommit();
    return;
  }
  const std::unique_ptr<FolderCommitTurn> turn = std::move(turn_);
  const std::unique_ptr<FolderCommitTurn> otherTurn = std::move(other.turn_);
  const std::unique_ptr<FolderWriteGuard> guard = std::move(commitGuard_);
  const std::unique_ptr<FolderWriteGuard> otherGuard = std::move(other.commitGuard_);
  // Both journals are on the disk: from here both commits are decided, and a
  // failure leaves the journals for the next openings to finish. Neither
  // goes before both folders' files are on the disk.
  ApplyAll(&other);
  const std::vector<int> mine = ChangedFds();
  const std::vector<int> theirs = other.ChangedFds();
  const ChangedFiles both[] = {{mine, &folder_}, {theirs, &other.folder_}};
  SyncChangedFiles(both);
  EndCommit();
  other.EndCommit();
}

void FolderSession::AbandonCommit() {
  if (journalWritten_) opened_->Unlink(kJournal);
  journalWritten_ = false;
  commitGuard_.reset();
  turn_.reset();
  changes_.clear();
}

void FolderSession::CloseAlongWith(FolderSession& done) {
  spentFds_.insert(spentFds_.end(), done.spentFds_.begin(), done.spentFds_.end());
  done.spentFds_.clear();
  for (auto& [key, file] : done.files_) spentFds_.push_back(std::exchange(file.fd, -1));
  spentFds_.push_back(done.opened_->Release());
}

DeferredSyncScope::DeferredSyncScope(AtEnd atEnd) : atEnd_(atEnd) { ++gDeferredSyncScopes; }

DeferredSyncScope::~DeferredSyncScope() {
  if (--gDeferredSyncScopes == 0 && atEnd_ == AtEnd::Sync) sys::SyncAll();
}

}  // namespace fb
