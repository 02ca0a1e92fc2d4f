#pragma once
// Reading and writing an open descriptor whole, through interruptions and
// short transfers, with every call counted. Shared by the file helpers of
// this folder; a failure throws FileError naming `path`.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fb {

// Reads up to `size` bytes from `offset`; fewer at the end of the file.
// Returns how many were read.
std::size_t ReadAt(int fd, std::uint8_t* out, std::size_t size, std::uint64_t offset,
                   const std::filesystem::path& path);
void WriteAt(int fd, const std::uint8_t* in, std::size_t size, std::uint64_t offset, const std::filesystem::path& path);
// Everything from the descriptor's position to the end. A file holding more
// than `maxBytes` from there is refused before anything is allocated, and a
// read that runs out of memory throws FileError too.
std::vector<std::uint8_t> ReadToEnd(int fd, const std::filesystem::path& path, std::uintmax_t maxBytes);
// Throws the FileError that refuses `path` for being `length` bytes long when
// that is more than `maxBytes`.
void CheckWholeFileLength(std::uintmax_t length, std::uintmax_t maxBytes, const std::filesystem::path& path);
// The system's text for an error number, for a failed call's message: by
// default the last call's.
inline std::string ErrnoText(int error = errno) { return std::strerror(error); }

}  // namespace fb
