#pragma once
// The coach lock's password. The record never keeps the password itself: it
// keeps a salted PBKDF2-HMAC-SHA256 hash in fields of CoachRecord that
// nothing else uses, and the 12-character password text stays blank.

#include <cstdint>
#include <string_view>

#include "store/TeamRecords.h"

namespace fb {

// The password field's width: a longer entry is stored as its first twelve
// characters, as the lock always has.
constexpr int kCoachPasswordWidth = 12;
// The work factor of a new hash. The count is stored with each hash, so it
// can be raised later without locking out an older record; tests pass a
// small count to stay fast.
constexpr std::uint32_t kCoachPasswordIterations = 600000;

// Stores the hash of the typed password (trimmed, then cut to its first 12
// characters) and switches the lock on. Returns false, changing nothing,
// when no random salt could be drawn.
bool SetCoachPassword(CoachRecord& record, std::string_view typed, std::uint32_t iterations = kCoachPasswordIterations);

// Erases the stored password and switches the lock off.
void ClearCoachPassword(CoachRecord& record);

// True when the typed entry, trimmed, is the stored password; an entry
// longer than 12 characters never is. The hashes are compared in constant
// time. A record with no
// password stored accepts only an empty entry; a damaged hash accepts none.
bool CheckCoachPassword(const CoachRecord& record, std::string_view typed);

// Turns a password still held in clear (a record written by an older
// version, or a field set directly) into the hash and blanks the text. Run
// on every load and before every save; returns true when it changed the
// record. A record in clear keeps its old text only when no salt could be
// drawn, so that the lock is never lost.
bool SealCoachPassword(CoachRecord& record, std::uint32_t iterations = kCoachPasswordIterations);

}  // namespace fb
