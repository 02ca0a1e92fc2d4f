/*
 * Turns single read and write calls, which may move fewer bytes than asked or be interrupted, into
 * whole transfers, and any other failure into a FileError with the system's text. ReadAt and
 * WriteAt work at given offsets and leave the descriptor's position alone, while ReadToEnd starts
 * from that position and moves it. The length limit is one check, made on the expected size first
 * and again as bytes arrive.
 */
#include "platform/FileIo.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/FileCalls.h"
#include "platform/RecordFile.h"

namespace fb {

// A short read goes on where it stopped: if 60 of 100 bytes at offset 1000 arrive, the next call
// asks for 40 at 1060.
std::size_t ReadAt(int fd, std::uint8_t* out, std::size_t size, std::uint64_t offset,
                   const std::filesystem::path& path) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = sys::ReadAt(fd, out + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError(path, "Could not read (" + ErrnoText() + ")");
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

// Returns only once all `size` bytes are written; when it throws, the bytes of earlier calls stay
// in the file.
void WriteAt(int fd, const std::uint8_t* in, std::size_t size, std::uint64_t offset,
             const std::filesystem::path& path) {
  std::size_t done = 0;
  while (done < size) {
    BeforeFileChange();
    const ssize_t n = sys::WriteAt(fd, in + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError(path, "Could not write (" + ErrnoText() + ")");
    }
    done += static_cast<std::size_t>(n);
  }
}

void CheckWholeFileLength(std::uintmax_t length, std::uintmax_t maxBytes, const std::filesystem::path& path) {
  if (length > maxBytes)
    throw FileError(path, "The file is " + std::to_string(length) + " bytes long, more than the " +
                              std::to_string(maxBytes) + " bytes it can hold");
}

std::vector<std::uint8_t> ReadToEnd(int fd, const std::filesystem::path& path, std::uintmax_t maxBytes) {
  struct stat st {};
  if (sys::Status(fd, &st) != 0) throw FileError(path, "Could not read (" + ErrnoText() + ")");
  const off_t position = sys::Seek(fd, 0, SEEK_CUR);
  // Pipes and devices have no length to check; the limit is then kept while
  // reading.
  const bool sized = S_ISREG(st.st_mode) && position >= 0;
  // A position at or past the end gives 0, which keeps a negative difference from becoming a huge
  // unsigned size.
  const std::uintmax_t expected =
      sized && st.st_size > position ? static_cast<std::uintmax_t>(st.st_size - position) : 0;
  CheckWholeFileLength(expected, maxBytes, path);
  try {
    // The expected bytes go straight into their place; only what a file
    // gains while it is read passes through the chunk.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(expected));
    std::size_t filled = 0;
    std::uint8_t chunk[65536];
    for (;;) {
      // Once the expected bytes are in, `filled` equals `out.size()`, so chunks append at the
      // right place. The read that finds the end goes through the chunk too.
      const bool inPlace = filled < out.size();
      const ssize_t n =
          inPlace ? sys::Read(fd, out.data() + filled, out.size() - filled) : sys::Read(fd, chunk, sizeof chunk);
      if (n < 0) {
        if (errno == EINTR) continue;
        throw FileError(path, "Could not read (" + ErrnoText() + ")");
      }
      if (n == 0) {
        // Cuts off the zeroed tail when the file turned out shorter than its status said.
        out.resize(filled);
        return out;
      }
      // A file that grows while it is read is held to the same limit.
      CheckWholeFileLength(filled + static_cast<std::size_t>(n), maxBytes, path);
      if (!inPlace) out.insert(out.end(), chunk, chunk + n);
      filled += static_cast<std::size_t>(n);
    }
  } catch (const std::bad_alloc&) {
    throw FileError(path, "Not enough memory to read the file's " + std::to_string(expected) + " bytes");
  } catch (const std::length_error&) {
    // A vector asked for more than its `max_size()` throws this instead of `bad_alloc`.
    throw FileError(path, "Not enough memory to read the file's " + std::to_string(expected) + " bytes");
  }
}

}  // namespace fb
