#include "platform/FileIo.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/FileCalls.h"
#include "platform/RecordFile.h"

namespace fb {

namespace {
std::string ErrnoText() { return std::strerror(errno); }
}  // namespace

std::size_t ReadAt(int fd, std::uint8_t* out, std::size_t size, std::uint64_t offset,
                   const std::filesystem::path& path) {
  std::size_t done = 0;
  while (done < size) {
    ++FileCalls().reads;
    const ssize_t n = ::pread(fd, out + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError(path, "Could not read (" + ErrnoText() + ")");
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

void WriteAt(int fd, const std::uint8_t* in, std::size_t size, std::uint64_t offset,
             const std::filesystem::path& path) {
  std::size_t done = 0;
  while (done < size) {
    BeforeFileChange();
    ++FileCalls().writes;
    const ssize_t n = ::pwrite(fd, in + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError(path, "Could not write (" + ErrnoText() + ")");
    }
    done += static_cast<std::size_t>(n);
  }
}

std::vector<std::uint8_t> ReadToEnd(int fd, const std::filesystem::path& path) {
  std::vector<std::uint8_t> out;
  std::uint8_t chunk[65536];
  for (;;) {
    ++FileCalls().reads;
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError(path, "Could not read (" + ErrnoText() + ")");
    }
    if (n == 0) return out;
    out.insert(out.end(), chunk, chunk + n);
  }
}

}  // namespace fb
