#include "platform/FileCalls.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/io_uring.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace fb {

namespace {
FileChangeHook gFileChangeHook = nullptr;
std::atomic<bool> gUseWriteRing{true};
std::atomic<DirectWrites> gDirectWrites{DirectWrites::Taken};

// As a file system that takes no direct writes answers such an opening: the
// file is made as asked, and the opening then fails.
int RefusedDirectOpening(int folder, const char* name, int flags, mode_t mode) {
  const int fd = ::openat(folder, name, (flags & ~O_DIRECT) | O_CLOEXEC, mode);
  if (fd < 0) return fd;
  ::close(fd);
  errno = EINVAL;
  return -1;
}
}  // namespace

FileCallCounts& FileCalls() {
  thread_local FileCallCounts counts;
  return counts;
}

void SetFileChangeHookForTests(FileChangeHook hook) { gFileChangeHook = hook; }

void BeforeFileChange() {
  if (gFileChangeHook) gFileChangeHook();
}

void UseWriteRingForTests(bool use) { gUseWriteRing.store(use, std::memory_order_relaxed); }

void SetDirectWritesForTests(DirectWrites answer) { gDirectWrites.store(answer, std::memory_order_relaxed); }

namespace sys {

int Open(const char* path, int flags, mode_t mode) {
  ++FileCalls().opens;
  if ((flags & O_DIRECT) != 0 && gDirectWrites.load(std::memory_order_relaxed) == DirectWrites::RefusedAtOpening)
    return RefusedDirectOpening(AT_FDCWD, path, flags, mode);
  return ::open(path, flags | O_CLOEXEC, mode);
}

int OpenAt(int folder, const char* name, int flags, mode_t mode) {
  ++FileCalls().opens;
  if ((flags & O_DIRECT) != 0 && gDirectWrites.load(std::memory_order_relaxed) == DirectWrites::RefusedAtOpening)
    return RefusedDirectOpening(folder, name, flags, mode);
  return ::openat(folder, name, flags | O_CLOEXEC, mode);
}

int Close(int fd) {
  ++FileCalls().closes;
  return ::close(fd);
}

int CloseRange(unsigned first, unsigned last) {
  ++FileCalls().closes;
  return ::close_range(first, last, 0);
}

ssize_t Read(int fd, void* out, std::size_t size) {
  ++FileCalls().reads;
  return ::read(fd, out, size);
}

ssize_t ReadAt(int fd, void* out, std::size_t size, off_t offset) {
  ++FileCalls().reads;
  return ::pread(fd, out, size, offset);
}

ssize_t Write(int fd, const void* in, std::size_t size) {
  ++FileCalls().writes;
  return ::write(fd, in, size);
}

ssize_t WriteAt(int fd, const void* in, std::size_t size, off_t offset) {
  ++FileCalls().writes;
  if (gDirectWrites.load(std::memory_order_relaxed) == DirectWrites::RefusedAtWrite &&
      (::fcntl(fd, F_GETFL) & O_DIRECT) != 0) {
    errno = EINVAL;
    return -1;
  }
  return ::pwrite(fd, in, size, offset);
}

ssize_t ReadAt(int fd, const iovec* parts, int count, off_t offset) {
  ++FileCalls().reads;
  return ::preadv(fd, parts, count, offset);
}

ssize_t WriteAt(int fd, const iovec* parts, int count, off_t offset) {
  ++FileCalls().writes;
  return ::pwritev(fd, parts, count, offset);
}

namespace {

// Bumped in a child the process forks: a ring made before the fork is shared
// with the parent, and the child makes its own.
std::atomic<unsigned> gForks{0};

// One submission ring a thread keeps for its commits' writes. Closing a ring
// has the system post work back to each thread that used it, which cuts
// short a folder listing that thread is reading at that moment: the ring
// stays until the thread ends, away from the descriptors of the operations.
class WriteRing {
 public:
  // The most writes one submission holds; more go in further calls.
  static constexpr unsigned kEntries = 64;
  // Setting a ring up takes five calls: it is worth it for a commit of more
  // writes than that.
  static constexpr std::size_t kFewestWritesToMakeIt = 6;

  ~WriteRing() { Drop(); }

  // True once the thread holds a ring it may use, made now when `writes`
  // are worth its cost.
  bool Ready(std::size_t writes) {
    if (fd_ >= 0 && madeAtFork_ == gForks.load(std::memory_order_relaxed)) return true;
    // Inherited from the parent: left to it, maps and all.
    if (fd_ >= 0) {
      fd_ = -1;
      rings_ = nullptr;
      entries_ = nullptr;
    }
    if (refused_ || writes < kFewestWritesToMakeIt) return false;
    return Make();
  }
  void Drop() {
    if (fd_ < 0) return;
    ::munmap(entries_, entryBytes_);
    ::munmap(rings_, ringBytes_);
    ::close(fd_);
    fd_ = -1;
  }
  // False when the system stopped taking the ring; what it did not write
  // keeps kNotMade or its error.
  bool Write(std::span<BatchedWrite> writes);
  // As Write; each sync stands alone, and more than the ring holds are left
  // not made.
  bool Sync(std::span<BatchedSync> syncs);

 private:
  bool Make();
  // Hands `count` entries, no more than the ring holds, to the system in as
  // few calls as it takes them, each call counted as a call of `kind`, and
  // reaps their results: `fill(i, entry)` fills entry i, `done(i, result)`
  // takes what became of it. False when the system stopped taking the ring.
  template <class Fill, class Done>
  bool SubmitAndReap(unsigned count, std::uint64_t FileCallCounts::*kind, Fill fill, Done done);
  unsigned* At(std::uint32_t offset) const { return reinterpret_cast<unsigned*>(rings_ + offset); }

  int fd_ = -1;
  bool refused_ = false;
  unsigned madeAtFork_ = 0;
  io_uring_params params_{};
  char* rings_ = nullptr;
  io_uring_sqe* entries_ = nullptr;
  std::size_t ringBytes_ = 0;
  std::size_t entryBytes_ = 0;
};

bool WriteRing::Make() {
  static const int watchingForks = ::pthread_atfork(nullptr, nullptr, [] { gForks.fetch_add(1); });
  if (watchingForks != 0) {
    refused_ = true;
    return false;
  }
  io_uring_params params{};
  ++FileCalls().opens;
  int fd = static_cast<int>(::syscall(__NR_io_uring_setup, kEntries, &params));
  // Kernels without rings, and containers that forbid them; older kernels
  // map the two rings apart and take the plain writes too.
  if (fd >= 0 && (params.features & IORING_FEAT_SINGLE_MMAP) == 0) {
    Close(fd);
    fd = -1;
  }
  if (fd < 0) {
    refused_ = true;
    return false;
  }
  // Moved above the numbers the operations use, so that their descriptors
  // keep lying side by side, each run closed in one call.
  constexpr int kLowestRingDescriptor = 256;
  ++FileCalls().opens;
  const int high = ::fcntl(fd, F_DUPFD_CLOEXEC, kLowestRingDescriptor);
  if (high >= 0) {
    Close(fd);
    fd = high;
  }
  ringBytes_ = std::max<std::size_t>(params.sq_off.array + params.sq_entries * sizeof(unsigned),
                                     params.cq_off.cqes + params.cq_entries * sizeof(io_uring_cqe));
  entryBytes_ = params.sq_entries * sizeof(io_uring_sqe);
  ++FileCalls().opens;
  void* rings = ::mmap(nullptr, ringBytes_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, IORING_OFF_SQ_RING);
  void* entries = MAP_FAILED;
  if (rings != MAP_FAILED) {
    ++FileCalls().opens;
    entries = ::mmap(nullptr, entryBytes_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, IORING_OFF_SQES);
  }
  if (entries == MAP_FAILED) {
    if (rings != MAP_FAILED) ::munmap(rings, ringBytes_);
    Close(fd);
    refused_ = true;
    return false;
  }
  fd_ = fd;
  params_ = params;
  rings_ = static_cast<char*>(rings);
  entries_ = static_cast<io_uring_sqe*>(entries);
  madeAtFork_ = gForks.load(std::memory_order_relaxed);
  return true;
}

template <class Fill, class Done>
bool WriteRing::SubmitAndReap(unsigned count, std::uint64_t FileCallCounts::*kind, Fill fill, Done done) {
  unsigned* const sqHead = At(params_.sq_off.head);
  unsigned* const sqTail = At(params_.sq_off.tail);
  const unsigned sqMask = *At(params_.sq_off.ring_mask);
  unsigned* const sqSlots = At(params_.sq_off.array);
  unsigned* const cqHead = At(params_.cq_off.head);
  unsigned* const cqTail = At(params_.cq_off.tail);
  const unsigned cqMask = *At(params_.cq_off.ring_mask);
  auto* const completions = reinterpret_cast<io_uring_cqe*>(rings_ + params_.cq_off.cqes);
  // Only this thread fills the ring: its own tail needs no ordering to read.
  unsigned tail = *sqTail;
  const unsigned first = tail;
  for (unsigned i = 0; i < count; ++i, ++tail) {
    const unsigned slot = tail & sqMask;
    io_uring_sqe& entry = entries_[slot];
    std::memset(&entry, 0, sizeof entry);
    fill(i, entry);
    entry.user_data = i;
    sqSlots[slot] = slot;
  }
  __atomic_store_n(sqTail, tail, __ATOMIC_RELEASE);
  unsigned reaped = 0;
  while (reaped < count) {
    const unsigned submitted = __atomic_load_n(sqHead, __ATOMIC_ACQUIRE) - first;
    ++(FileCalls().*kind);
    const long n =
        ::syscall(__NR_io_uring_enter, fd_, count - submitted, count - reaped, IORING_ENTER_GETEVENTS, nullptr, 0);
    const int error = n < 0 ? errno : 0;
    unsigned head = *cqHead;
    const unsigned end = __atomic_load_n(cqTail, __ATOMIC_ACQUIRE);
    for (; head != end; ++head) {
      const io_uring_cqe& completed = completions[head & cqMask];
      done(static_cast<std::size_t>(completed.user_data), completed.res);
      ++reaped;
    }
    __atomic_store_n(cqHead, head, __ATOMIC_RELEASE);
    if (error == 0 || error == EINTR || error == EAGAIN || error == EBUSY) continue;
    // Refused: once nothing of it is in flight, the ring goes, and what
    // it did not make is the caller's to make.
    if (reaped == __atomic_load_n(sqHead, __ATOMIC_ACQUIRE) - first) {
      Drop();
      refused_ = true;
      return false;
    }
  }
  return true;
}

bool WriteRing::Write(std::span<BatchedWrite> writes) {
  std::size_t next = 0;
  while (next < writes.size()) {
    const auto count = static_cast<unsigned>(std::min<std::size_t>(writes.size() - next, params_.sq_entries));
    const std::span<BatchedWrite> these = writes.subspan(next, count);
    const auto fill = [&](unsigned i, io_uring_sqe& entry) {
      const BatchedWrite& w = these[i];
      entry.opcode = IORING_OP_WRITE;
      entry.fd = w.fd;
      entry.addr = reinterpret_cast<std::uintptr_t>(w.in);
      entry.len = static_cast<std::uint32_t>(w.size);
      entry.off = static_cast<std::uint64_t>(w.offset);
      // Linked, each starts once the one before it has written all its
      // bytes, and a failure or a short write cancels the rest.
      if (i + 1 < count) entry.flags = IOSQE_IO_LINK;
    };
    const auto done = [&](std::size_t i, int result) { these[i].result = result; };
    if (!SubmitAndReap(count, &FileCallCounts::writes, fill, done)) return false;
    for (const BatchedWrite& w : these)
      if (w.result != static_cast<ssize_t>(w.size)) return true;
    next += count;
  }
  return true;
}

bool WriteRing::Sync(std::span<BatchedSync> syncs) {
  if (syncs.size() > params_.sq_entries) return true;
  const auto fill = [&](unsigned i, io_uring_sqe& entry) {
    entry.opcode = IORING_OP_FSYNC;
    entry.fd = syncs[i].fd;
    entry.fsync_flags = IORING_FSYNC_DATASYNC;
  };
  return SubmitAndReap(static_cast<unsigned>(syncs.size()), &FileCallCounts::syncs, fill,
                       [&](std::size_t i, int result) { syncs[i].result = result; });
}

// Longer writes are left to the caller: a ring's write takes at most this.
constexpr std::size_t kMostRingWriteBytes = 0x7ffff000;

WriteRing& ThreadRing() {
  thread_local WriteRing ring;
  return ring;
}

}  // namespace

void WriteInOneCall(std::span<BatchedWrite> writes) {
  for (const auto& w : writes)
    if (w.size > kMostRingWriteBytes) return;
  WriteRing& ring = ThreadRing();
  if (writes.size() < 2 || !gUseWriteRing.load(std::memory_order_relaxed) || !ring.Ready(writes.size())) return;
  BeforeFileChange();
  ring.Write(writes);
}

void SyncInOneCall(std::span<BatchedSync> syncs) {
  WriteRing& ring = ThreadRing();
  // Syncs alone never make a ring: the writes before them have, where
  // they were worth it.
  if (syncs.size() < 2 || !gUseWriteRing.load(std::memory_order_relaxed) || !ring.Ready(0)) return;
  ring.Sync(syncs);
}

off_t Seek(int fd, off_t offset, int whence) {
  ++FileCalls().reads;
  return ::lseek(fd, offset, whence);
}

int Status(int fd, struct stat* out) {
  ++FileCalls().reads;
  return ::fstat(fd, out);
}

int Status(const char* path, struct stat* out) {
  ++FileCalls().reads;
  return ::stat(path, out);
}

int Access(const char* path, int mode) {
  ++FileCalls().reads;
  return ::access(path, mode);
}

int DropStatusFlags(int fd) {
  ++FileCalls().reads;
  return ::fcntl(fd, F_SETFL, 0);
}

int Truncate(int fd, off_t length) {
  ++FileCalls().writes;
  return ::ftruncate(fd, length);
}

int Truncate(const char* path, off_t length) {
  ++FileCalls().writes;
  return ::truncate(path, length);
}

int Unlink(const char* path) {
  ++FileCalls().writes;
  return ::unlink(path);
}

int UnlinkAt(int folder, const char* name) {
  ++FileCalls().writes;
  return ::unlinkat(folder, name, 0);
}

int Rename(const char* from, const char* to) {
  ++FileCalls().renames;
  return ::rename(from, to);
}

int DataSync(int fd) {
  ++FileCalls().syncs;
  return ::fdatasync(fd);
}

int SyncFileSystem(int fd) {
  ++FileCalls().syncs;
  return ::syncfs(fd);
}

void SyncAll() {
  ++FileCalls().syncs;
  ::sync();
}

std::optional<std::vector<std::string>> ListFolder(int folderFd, ino_t* folderInode) {
  std::vector<std::string> names;
  alignas(dirent64) char buffer[32768];
  for (;;) {
    ++FileCalls().scans;
    const ssize_t n = ::getdents64(folderFd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    // A league's folder holds a few dozen files: room for them all is made
    // once, where growing the list moved every name made so far.
    std::size_t entries = 0;
    for (ssize_t at = 0; at < n; at += reinterpret_cast<const dirent64*>(buffer + at)->d_reclen) ++entries;
    names.reserve(names.size() + entries);
    for (ssize_t at = 0; at < n;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      const std::string_view name(entry->d_name);
      if (name == ".") {
        if (folderInode != nullptr) *folderInode = static_cast<ino_t>(entry->d_ino);
      } else if (name != "..") {
        names.emplace_back(name);
      }
      at += entry->d_reclen;
    }
  }
  return names;
}

std::optional<std::vector<std::string>> ListFolder(const std::filesystem::path& folder) {
  // Read straight from the descriptor: a directory stream would add status
  // and flag queries of its own that nothing here needs.
  const int fd = Open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return std::nullopt;
  auto names = ListFolder(fd);
  const int error = errno;
  Close(fd);
  errno = error;
  return names;
}

}  // namespace sys

}  // namespace fb
