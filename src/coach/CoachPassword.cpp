#include "coach/CoachPassword.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "platform/TextTrim.h"

namespace fb {

namespace {

// OWASP's 2023 figure for PBKDF2-HMAC-SHA256. The count is stored with each
// hash, so raising it later leaves older hashes readable.
// A damaged or hostile record must not make one check run for minutes.
constexpr std::uint32_t kMaxIterations = 10000000;

using Salt = std::array<std::uint8_t, CoachRecord::kPasswordSaltBytes>;
using Digest = std::array<std::uint8_t, CoachRecord::kPasswordDigestBytes>;

// What the lock compares: the entry trimmed, cut to the field's width, and
// trimmed again (the cut may end on a blank, which the old text field would
// have dropped).
std::string_view EffectivePassword(std::string_view typed) {
  return TrimBlanks(TrimBlanks(typed).substr(0, kCoachPasswordWidth));
}

bool Derive(std::string_view password, const Salt& salt, std::uint32_t iterations, Digest& out) {
  return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                           static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha256(),
                           static_cast<int>(out.size()), out.data()) == 1;
}

bool StoreHash(CoachRecord& record, std::string_view password, std::uint32_t iterations) {
  Salt salt{};
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) return false;
  Digest digest{};
  if (!Derive(password, salt, iterations, digest)) return false;
  record.passwordHashMarker = CoachRecord::kPasswordHashMarker;
  record.passwordIterations = static_cast<std::int32_t>(iterations);
  record.passwordSalt = salt;
  record.passwordDigest = digest;
  OPENSSL_cleanse(digest.data(), digest.size());
  return true;
}

void EraseHash(CoachRecord& record) {
  record.passwordHashMarker = 0;
  record.passwordIterations = 0;
  record.passwordSalt.fill(0);
  record.passwordDigest.fill(0);
}

}  // namespace

bool SetCoachPassword(CoachRecord& record, std::string_view typed, std::uint32_t iterations) {
  if (!StoreHash(record, EffectivePassword(typed), iterations)) return false;
  record.lockPassword.clear();
  record.lockFlag = CoachRecord::kLocked;
  return true;
}

void ClearCoachPassword(CoachRecord& record) {
  EraseHash(record);
  record.lockPassword.clear();
  record.lockFlag = 0;
}

bool CheckCoachPassword(const CoachRecord& record, std::string_view typed) {
  // Not cut to the field's width: an entry longer than what was stored is
  // not the stored password.
  const std::string_view entry = TrimBlanks(typed);
  if (record.passwordHashMarker != CoachRecord::kPasswordHashMarker) {
    // Nothing stored: the lock holds an empty password.
    return entry.empty() && TrimBlanks(record.lockPassword).empty();
  }
  const auto iterations = static_cast<std::uint32_t>(record.passwordIterations);
  if (iterations == 0 || iterations > kMaxIterations) return false;
  Digest digest{};
  if (!Derive(entry, record.passwordSalt, iterations, digest)) return false;
  const bool same = CRYPTO_memcmp(digest.data(), record.passwordDigest.data(), digest.size()) == 0;
  OPENSSL_cleanse(digest.data(), digest.size());
  return same;
}

bool SealCoachPassword(CoachRecord& record, std::uint32_t iterations) {
  if (TrimBlanks(record.lockPassword).empty()) {
    record.lockPassword.clear();
    return false;
  }
  if (!StoreHash(record, EffectivePassword(record.lockPassword), iterations)) return false;
  OPENSSL_cleanse(record.lockPassword.data(), record.lockPassword.size());
  record.lockPassword.clear();
  return true;
}

}  // namespace fb
