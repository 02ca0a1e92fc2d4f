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

// One entry written over the bytes of its record, which keep what the
// entry's fields do not cover.
void EncodeRecordBookEntry(const RecordBookEntry& entry, std::span<std::uint8_t> record);

}  // namespace fb
