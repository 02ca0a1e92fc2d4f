#include "platform/FileCalls.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace fb {

namespace {
FileChangeHook gFileChangeHook = nullptr;
}  // namespace

FileCallCounts& FileCalls() {
  thread_local FileCallCounts counts;
  return counts;
}

void SetFileChangeHookForTests(FileChangeHook hook) { gFileChangeHook = hook; }

void BeforeFileChange() {
  if (gFileChangeHook) gFileChangeHook();
}

namespace sys {

int Open(const char* path, int flags, mode_t mode) {
  ++FileCalls().opens;
  return ::open(path, flags | O_CLOEXEC, mode);
}

int OpenAt(int folder, const char* name, int flags, mode_t mode) {
  ++FileCalls().opens;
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

std::optional<std::vector<std::string>> ListFolder(int folderFd, bool fillsEachRead, ino_t* folderInode) {
  std::vector<std::string> names;
  alignas(dirent64) char buffer[32768];
  // The longest entry a read can hand over: its head, a name of 255 bytes
  // and its end, rounded up to 8 bytes.
  constexpr std::size_t kLongestEntry = (offsetof(dirent64, d_name) + 256 + 7) / 8 * 8;
  for (;;) {
    ++FileCalls().scans;
    const ssize_t n = ::getdents64(folderFd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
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
    if (fillsEachRead && static_cast<std::size_t>(n) + kLongestEntry <= sizeof buffer) break;
  }
  return names;
}

bool FillsEachListingRead(int fd) {
  struct statfs fs {};
  ++FileCalls().reads;
  if (::fstatfs(fd, &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC:  // ext2, ext3 and ext4 alike
    case TMPFS_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
      return true;
    default:
      return false;
  }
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
