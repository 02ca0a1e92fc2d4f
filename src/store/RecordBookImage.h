#pragma once
// The record book as the bytes of its file "RECORDS", shared by the readers
// and writers of whole folders and of folder sessions.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "store/RecordBook.h"

namespace fb {

inline constexpr std::string_view kRecordBookFileName = "RECORDS";
inline constexpr std::size_t kRecordBookFileLength =
    static_cast<std::size_t>(kRecordBookRecords) * RecordBookEntry::kLength;

// A short image reads as zeros past its end; bytes past the last record are
// ignored.
RecordBook DecodeRecordBook(std::span<const std::uint8_t> bytes);
// The whole file.
std::vector<std::uint8_t> EncodeRecordBook(const RecordBook& book);

// Brings `image`, the file that holds `before`, up to `after`: only the
// entries that differ are encoded, and each is read back from its new bytes,
// so that `after` then holds exactly what a fresh decode of `image` gives.
void UpdateRecordBookImage(const RecordBook& before, RecordBook& after, std::span<std::uint8_t> image);

}  // namespace fb
