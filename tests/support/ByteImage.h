#pragma once
// Builds the bytes of a record by hand, at explicit offsets, so that tests of
// a record layout do not check the codec against itself.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace fb::test {

class ByteImage {
 public:
  explicit ByteImage(std::size_t size) : bytes_(size, 0) {}

  ByteImage& Byte(std::size_t at, unsigned v) {
    bytes_.at(at) = static_cast<std::uint8_t>(v);
    return *this;
  }
  ByteImage& Integer(std::size_t at, int v) {
    const auto u = static_cast<std::uint16_t>(v);
    bytes_.at(at) = static_cast<std::uint8_t>(u & 0xFF);
    bytes_.at(at + 1) = static_cast<std::uint8_t>(u >> 8);
    return *this;
  }
  ByteImage& Long(std::size_t at, long v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (std::size_t i = 0; i < 4; ++i) bytes_.at(at + i) = static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF);
    return *this;
  }
  ByteImage& Double(std::size_t at, double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    for (std::size_t i = 0; i < 8; ++i) bytes_.at(at + i) = static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF);
    return *this;
  }
  // Blank-padded on the right, as the files store text.
  ByteImage& Text(std::size_t at, std::size_t width, std::string_view v) {
    for (std::size_t i = 0; i < width; ++i) bytes_.at(at + i) = i < v.size() ? static_cast<std::uint8_t>(v[i]) : ' ';
    return *this;
  }
  ByteImage& Fill(std::size_t at, std::size_t count, unsigned v) {
    for (std::size_t i = 0; i < count; ++i) bytes_.at(at + i) = static_cast<std::uint8_t>(v);
    return *this;
  }

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t>& Bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace fb::test
