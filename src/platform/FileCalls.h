#pragma once
// The system calls of the program's file layer: the folder sessions, the
// record and whole-file helpers and the name lookups of this folder make
// every call through the wrappers below, so the counts are the calls the
// system sees, one for one, and a benchmark can say what an operation costs.
// Work outside that layer (creating folders, installing data, zip archives)
// is not counted.

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fb {

struct FileCallCounts {
  std::uint64_t opens = 0;  // files, folders, and a write ring with its maps
  std::uint64_t closes = 0;
  std::uint64_t reads = 0;   // reads, seeks and status queries
  std::uint64_t writes = 0;  // writes, truncations and removals
  std::uint64_t renames = 0;
  std::uint64_t syncs = 0;
  std::uint64_t scans = 0;  // reads of a folder's entries

  std::uint64_t Total() const { return opens + closes + reads + writes + renames + syncs + scans; }
};

// The counts since the program started; callers take differences.
FileCallCounts& FileCalls();

// Tests only: called before every call that changes a file, so a test can
// stop a process at each of them in turn. Null in the program.
using FileChangeHook = void (*)();
void SetFileChangeHookForTests(FileChangeHook hook);
void BeforeFileChange();
// Tests only: with false, writes a commit would hand over together are made
// one by one, as where the system offers no ring, so that a test can stop a
// process between them too.
void UseWriteRingForTests(bool use);
// Tests only: how the file system answers direct writes. Refused at the
// opening, the file is made and the opening then fails with EINVAL, as where
// the file system takes none; refused at the write, a write to a descriptor
// opened for them fails with EINVAL, as where the disk's blocks are larger
// than the write's.
enum class DirectWrites { Taken, RefusedAtOpening, RefusedAtWrite };
void SetDirectWritesForTests(DirectWrites answer);

// The counted calls; each returns what the system call returns and leaves
// errno as it left it.
namespace sys {
int Open(const char* path, int flags, mode_t mode = 0644);
int OpenAt(int folder, const char* name, int flags, mode_t mode = 0644);
int Close(int fd);
// Closes every descriptor from `first` to `last` in one call; -1 (errno
// ENOSYS or EINVAL) where the system cannot, and then none is closed.
int CloseRange(unsigned first, unsigned last);
ssize_t Read(int fd, void* out, std::size_t size);
ssize_t ReadAt(int fd, void* out, std::size_t size, off_t offset);
// Into several buffers one after another from `offset` in one call.
ssize_t ReadAt(int fd, const iovec* parts, int count, off_t offset);
ssize_t Write(int fd, const void* in, std::size_t size);
ssize_t WriteAt(int fd, const void* in, std::size_t size, off_t offset);
// Several buffers written one after another from `offset` in one call.
ssize_t WriteAt(int fd, const iovec* parts, int count, off_t offset);

// One write of a batch handed to the system together.
struct BatchedWrite {
  // Left in `result` by a write that was not made.
  static constexpr ssize_t kNotMade = -0x10000;
  int fd = -1;
  const void* in = nullptr;
  std::size_t size = 0;
  off_t offset = 0;
  // The bytes written, or the error negated, as the system gave them.
  ssize_t result = kNotMade;
};
// The writes made one after another in their order through a submission
// ring the thread keeps, in one call for the lot in place of a call each; a
// write that fails or falls short stops those after it. The thread's first
// ring costs five calls, and is made for a batch of more writes than that.
// Writes left not made, or made in part (all of them where the system
// offers no ring), are the caller's to make. Calls BeforeFileChange first.
void WriteInOneCall(std::span<BatchedWrite> writes);
// One file's data sync (fdatasync) in a batch handed to the system together.
struct BatchedSync {
  static constexpr int kNotMade = -0x10000;
  int fd = -1;
  // 0, or the error negated, as the system gave it; kNotMade where not made.
  int result = kNotMade;
};
// The syncs made side by side through the thread's submission ring, in one
// call for the lot, where the thread holds one already (its commits' writes
// made it). Syncs left not made (all of them without a ring) are the
// caller's to make.
void SyncInOneCall(std::span<BatchedSync> syncs);
off_t Seek(int fd, off_t offset, int whence);
int Status(int fd, struct stat* out);
int Status(const char* path, struct stat* out);
int Access(const char* path, int mode);
int Truncate(int fd, off_t length);
int Truncate(const char* path, off_t length);
// Drops O_DIRECT (and the other flags a descriptor's status may change) from `fd`.
int DropStatusFlags(int fd);
int Unlink(const char* path);
int UnlinkAt(int folder, const char* name);
int Rename(const char* from, const char* to);
int DataSync(int fd);
// Everything written to the file system that holds `fd` reaches the disk.
int SyncFileSystem(int fd);
void SyncAll();
// The names in `folder` ("." and ".." left out), read with counted calls;
// nullopt when it cannot be listed.
std::optional<std::vector<std::string>> ListFolder(const std::filesystem::path& folder);
// The same from a folder already open for reading, which stays open; it is
// read from its start, so it is listed once. Reads go on until one hands
// over nothing: a read that leaves room for more entries is not the end,
// since a signal or other work waiting for the thread cuts a read short after
// its first entry. `folderInode`, when given, takes the inode number the
// folder's "." entry names (left as it was when the listing holds none).
std::optional<std::vector<std::string>> ListFolder(int folderFd, ino_t* folderInode = nullptr);
}  // namespace sys

}  // namespace fb
