#include "coach/CoachPassword.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace fb {

namespace {

// OWASP's 2023 figure for PBKDF2-HMAC-SHA256. The count is stored with each
// hash, so raising it later leaves older hashes readable.
// A damaged or hostile record must not make one check run for minutes.
constexpr std::uint32_t kMaxIterations = 10000000;

using Salt = std::array<std::uint8_t, kPasswordSaltBytes>;
using Digest = std::array<std::uint8_t, kPasswordDigestBytes>;

std::size_t At(int diskOffset) { return static_cast<std::size_t>(diskOffset - kPasswordHashOffset); }

std::string_view Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

// What the lock compares: the entry trimmed, cut to the field's width, and
// trimmed again (the cut may end on a blank, which the old text field would
// have dropped).
std::string_view EffectivePassword(std::string_view typed) {
  return Trimmed(Trimmed(typed).substr(0, kCoachPasswordWidth));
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
  auto& bytes = record.settings986;
  bytes[At(kPasswordHashOffset)] = kPasswordHashMarker;
  for (int i = 0; i < 4; ++i) {
    bytes[At(kPasswordIterationsOffset) + static_cast<std::size_t>(i)] =
        static_cast<std::uint8_t>((iterations >> (8 * i)) & 0xFF);
  }
  std::copy(salt.begin(), salt.end(), bytes.begin() + static_cast<std::ptrdiff_t>(At(kPasswordSaltOffset)));
  std::copy(digest.begin(), digest.end(), bytes.begin() + static_cast<std::ptrdiff_t>(At(kPasswordDigestOffset)));
  OPENSSL_cleanse(digest.data(), digest.size());
  return true;
}

void EraseHash(CoachRecord& record) {
  auto& bytes = record.settings986;
  std::fill(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(At(kPasswordLayoutEnd)), std::uint8_t{0});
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
  const std::string_view entry = Trimmed(typed);
  const auto& bytes = record.settings986;
  if (bytes[At(kPasswordHashOffset)] != kPasswordHashMarker) {
    // Nothing stored: the lock holds an empty password.
    return entry.empty() && Trimmed(record.lockPassword).empty();
  }
  std::uint32_t iterations = 0;
  for (int i = 0; i < 4; ++i) {
    iterations |= static_cast<std::uint32_t>(bytes[At(kPasswordIterationsOffset) + static_cast<std::size_t>(i)])
                  << (8 * i);
  }
  if (iterations == 0 || iterations > kMaxIterations) return false;
  Salt salt{};
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(At(kPasswordSaltOffset)), salt.size(), salt.begin());
  Digest digest{};
  if (!Derive(entry, salt, iterations, digest)) return false;
  const bool same = CRYPTO_memcmp(digest.data(), bytes.data() + At(kPasswordDigestOffset), digest.size()) == 0;
  OPENSSL_cleanse(digest.data(), digest.size());
  return same;
}

bool SealCoachPassword(CoachRecord& record, std::uint32_t iterations) {
  if (Trimmed(record.lockPassword).empty()) {
    record.lockPassword.clear();
    return false;
  }
  if (!StoreHash(record, EffectivePassword(record.lockPassword), iterations)) return false;
  OPENSSL_cleanse(record.lockPassword.data(), record.lockPassword.size());
  record.lockPassword.clear();
  return true;
}

}  // namespace fb
