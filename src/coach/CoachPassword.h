#pragma once
// The coach lock's password. The record never keeps the password itself: it
// keeps a salted PBKDF2-HMAC-SHA256 hash in bytes of CoachRecord that nothing
// else uses, and the 12-character password text stays blank.
//
// Layout inside CoachRecord (disk offsets):
//   986       marker kPasswordHashMarker when a hash is stored
//   987..990  PBKDF2 iterations, little-endian 32-bit
//   991..1006 salt, 16 bytes
//   1007..1038 hash, 32 bytes
// Everything after 1038 is left as it was read.

#include <cstdint>
#include <string_view>

#include "store/TeamRecords.h"

namespace fb {

constexpr std::uint8_t kPasswordHashMarker = 0xA7;  // a hash follows
constexpr int kPasswordHashOffset = 986;
constexpr int kPasswordIterationsOffset = 987;
constexpr int kPasswordSaltOffset = 991;
constexpr int kPasswordSaltBytes = 16;
constexpr int kPasswordDigestOffset = 1007;
constexpr int kPasswordDigestBytes = 32;
constexpr int kPasswordLayoutEnd = kPasswordDigestOffset + kPasswordDigestBytes;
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
