#pragma once
// Files that hold one record as record 1 (the program set-up, the league
// rules, the playoffs). Whatever a file holds past its record is kept, since
// older and newer versions may keep data there.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"

namespace fb {

// What the data past the record of other versions may take, generously: a
// file longer than this is not one of these files.
template <class R>
inline constexpr std::uintmax_t kMaxFirstRecordFileLength = std::uintmax_t{64} * R::kLength + (std::uintmax_t{1} << 20);

// Record 1 of `path`; a missing or short file reads as zeros. Throws
// FileError.
template <class R>
R ReadFirstRecord(const fs::path& path) {
  std::array<std::uint8_t, R::kLength> bytes{};
  ReadRecord(path, R::kLength, 1, bytes);
  return DecodeRecord<R>(bytes);
}

// Replaces record 1 of `path` through a whole-file replacement, so a failure
// leaves the old file whole; a missing or short file is extended with zeros.
// Throws FileError.
template <class R>
void WriteFirstRecord(const fs::path& path, const R& record) {
  const std::vector<std::uint8_t> held =
      ReadWholeFile(path, kMaxFirstRecordFileLength<R>).value_or(std::vector<std::uint8_t>{});
  std::vector<std::uint8_t> bytes = held;
  if (bytes.size() < static_cast<std::size_t>(R::kLength)) bytes.resize(static_cast<std::size_t>(R::kLength), 0);
  const auto encoded = EncodeRecord(record);
  std::copy(encoded.begin(), encoded.end(), bytes.begin());
  // Loaders write their record back after every read: one that holds what
  // the file holds is left alone, so a league that takes no writes opens
  // without a failed save.
  if (bytes == held) return;
  ReplaceFileAtomically(path, bytes);
}

}  // namespace fb
