#pragma once
// Positional access to fixed-record files and whole-file replacement.
// Every call opens, reads or writes, and closes the file again, so no file
// stays open between two operations of the program.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

namespace fs = std::filesystem;

// An I/O failure with the file it concerns; callers report it through the
// Prompt service and leave their state as it was.
class FileError : public std::runtime_error {
 public:
  FileError(const fs::path& path, const std::string& what);
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Length in bytes; a missing file counts as length 0, as the loaders expect.
std::uintmax_t FileLength(const fs::path& path);

// Reads `count` records of `recordLength` bytes starting at the 1-based
// `firstRecord`. Records (or parts of records) past the end of the file, and
// a missing file, read as zero bytes.
std::vector<std::uint8_t> ReadRecords(const fs::path& path, int recordLength, int firstRecord, int count);
void ReadRecord(const fs::path& path, int recordLength, int recordNumber, std::span<std::uint8_t> out);

// Writes whole records in place, creating the file when missing; a write past
// the end extends the file, the gap reading as zeros.
void WriteRecords(const fs::path& path, int recordLength, int firstRecord, std::span<const std::uint8_t> bytes);
void WriteRecord(const fs::path& path, int recordLength, int recordNumber, std::span<const std::uint8_t> bytes);

// Whole files. ReadWholeFile gives nullopt for a missing file. `maxBytes` is
// the most the file can hold: a damaged or foreign file of gigabytes would
// take seconds to read and could exhaust memory, so a longer file throws
// FileError before anything is allocated, and so does a read that runs out
// of memory.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const fs::path& path, std::uintmax_t maxBytes);

// True when the file at `path` holds exactly `bytes`; a missing or
// unreadable file does not.
bool FileHolds(const fs::path& path, std::span<const std::uint8_t> bytes);

// Writes a temporary file in the same folder and renames it over `path`, so a
// failure at any point leaves the old file untouched.
void ReplaceFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes);
void ReplaceFileAtomically(const fs::path& path, std::string_view text);

// Adds `text` at the end of the file, creating it when missing. A write that
// fails part-way is cut back off, so the file is either as before or holds
// the whole text.
void AppendToFile(const fs::path& path, std::string_view text);

// Writes `bytes` at byte `offset` in one write, creating the file when
// missing. A write that fails part-way cuts the file back to its old length,
// so an append is either whole or not there at all.
void WriteAtCuttingBack(const fs::path& path, std::uintmax_t offset, std::span<const std::uint8_t> bytes);

// Shortens or extends a file to `length` bytes (extension reads as zeros).
void ResizeFile(const fs::path& path, std::uintmax_t length);

}  // namespace fb
