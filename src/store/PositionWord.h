#pragma once
// Positions and slot labels are a few letters, compared on every lineup check
// and ratings lookup of every snap: packed into one word, each comparison is
// one instruction. Texts longer than a word pack to a value no label or
// position has.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "store/PositionCodes.h"

namespace fb::position_word {

inline constexpr std::uint64_t kNoWord = ~std::uint64_t{0};

constexpr std::uint64_t PackBytes(const char* text, std::size_t size) {
  if (size > 8) return kNoWord;
  std::uint64_t word = 0;
  for (std::size_t k = 0; k < size; ++k)
    word |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[k])) << (8 * k);
  return word;
}

inline std::uint32_t Load32(const char* at) {
  std::uint32_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

inline std::uint64_t Byte(const char* text, std::size_t k) {
  return static_cast<std::uint64_t>(static_cast<unsigned char>(text[k])) << (8 * k);
}

// The same word as PackBytes without a loop: two overlapping reads put every
// byte at its own place on a little-endian machine.
inline std::uint64_t Pack(std::string_view text) {
  const std::size_t size = text.size();
  const char* t = text.data();
  if constexpr (std::endian::native != std::endian::little) return PackBytes(t, size);
  if (size > 8) return kNoWord;
  if (size >= 4) return Load32(t) | static_cast<std::uint64_t>(Load32(t + size - 4)) << (8 * (size - 4));
  if (size == 0) return 0;
  return Byte(t, 0) | Byte(t, size / 2) | Byte(t, size - 1);
}

// TrimBlanks by hand: a stored position is a few letters with at most a blank
// or two around them, so this beats the two library searches a general trim
// makes.
inline std::string_view TrimStoredBlanks(std::string_view text) {
  const char* t = text.data();
  std::size_t size = text.size();
  while (size > 0 && t[size - 1] == ' ') --size;
  while (size > 0 && *t == ' ') {
    ++t;
    --size;
  }
  return {t, size};
}

// The position as the fit checks and the ratings memo read it.
inline PackedPosition PackTrimmed(std::string_view text) {
  const std::string_view trimmed = TrimStoredBlanks(text);
  return {Pack(trimmed), trimmed.size()};
}

// The packed position kept for a player, or his text's own where none was
// kept.
inline PackedPosition KeptOrPacked(bool coded, const PackedPosition& kept, std::string_view text) {
  return coded ? kept : PackTrimmed(text);
}

}  // namespace fb::position_word
