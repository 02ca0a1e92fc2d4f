#pragma once
// The fields of a record message at their offsets, listed once per message
// in a `Fields(io, record)` template that both directions run: the writer
// packs a record into its message, the reader takes it apart and notes the
// first field a peer filled with what the field cannot hold (a control
// character in a text, a letter where a digit is due, a real that is not
// finite).

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "net/NetText.h"
#include "platform/RecordCodec.h"

namespace fb {

class NetRecordIo {
 public:
  // Writing into `message` (already the message's length) or reading from it.
  NetRecordIo(std::string& message, bool writing) : message_(message), writing_(writing) {}

  bool Writing() const { return writing_; }
  // The first damaged field, empty when every field read well.
  const std::string& Fault() const { return fault_; }

  // A byte field; writing clamps to 0..255.
  void Byte(int offset, int& value, const char* name) {
    if (!Fits(offset, 1, name)) return;
    auto& c = reinterpret_cast<unsigned char&>(message_[static_cast<std::size_t>(offset)]);
    if (writing_) {
      c = static_cast<unsigned char>(std::clamp(value, 0, 255));
    } else {
      value = c;
    }
  }
  template <std::size_t N>
  void Bytes(int offset, std::array<int, N>& values, const char* name) {
    for (std::size_t i = 0; i < N; ++i) Byte(offset + static_cast<int>(i), values[i], name);
  }
  // A 16-bit integer; writing clamps to its range.
  void Integer(int offset, int& value, const char* name) {
    if (!Fits(offset, 2, name)) return;
    auto* p = reinterpret_cast<std::uint8_t*>(message_.data()) + offset;
    if (writing_) {
      StoreInteger(p, static_cast<std::int16_t>(std::clamp(value, -32768, 32767)));
    } else {
      value = LoadInteger(p);
    }
  }
  // A 32-bit integer.
  void Long(int offset, std::int32_t& value, const char* name) {
    if (!Fits(offset, 4, name)) return;
    auto* p = reinterpret_cast<std::uint8_t*>(message_.data()) + offset;
    if (writing_) {
      StoreLong(p, value);
    } else {
      value = LoadLong(p);
    }
  }
  void Real(int offset, double& value, const char* name) {
    if (!Fits(offset, 8, name)) return;
    auto* p = reinterpret_cast<std::uint8_t*>(message_.data()) + offset;
    if (writing_) {
      StoreDouble(p, std::isfinite(value) ? value : 0.0);
    } else {
      value = LoadDouble(p);
      if (!std::isfinite(value)) Damaged(name);
    }
  }
  // Text, blank-padded; read trimmed on the right. Writing cuts to the
  // width and turns control characters into blanks.
  // A text held by a type that must see every change (a call word, which
  // keeps its number beside the text).
  template <class Word>
    requires(!std::is_same_v<Word, std::string>)
  void Text(int offset, int width, Word& value, const char* name) {
    std::string text = value;
    Text(offset, width, text, name);
    if (!writing_) value = std::move(text);
  }
  void Text(int offset, int width, std::string& value, const char* name) {
    if (!Fits(offset, width, name)) return;
    const auto at = static_cast<std::size_t>(offset);
    const auto w = static_cast<std::size_t>(width);
    if (writing_) {
      std::string field = value.substr(0, std::min(value.size(), w));
      for (char& c : field)
        if (NetIsControl(c)) c = ' ';
      field.resize(w, ' ');
      message_.replace(at, w, field);
      return;
    }
    const std::string_view raw = std::string_view(message_).substr(at, w);
    if (!NetTextClean(raw)) Damaged(name);
    std::size_t end = raw.size();
    while (end > 0 && (raw[end - 1] == ' ' || raw[end - 1] == '\0')) --end;
    value = std::string(raw.substr(0, end));
  }
  // A one-character field: one of `allowed` (a blank is always allowed and
  // reads as "").
  void Letter(int offset, std::string& value, std::string_view allowed, const char* name) {
    Text(offset, 1, value, name);
    if (!writing_ && !value.empty() && allowed.find(value[0]) == std::string_view::npos) Damaged(name);
  }
  // "Y" or "N" for a yes-no value; reading takes a blank as no.
  void YesNo(int offset, bool& value, const char* name) {
    std::string letter = value ? "Y" : "N";
    Letter(offset, letter, "YN", name);
    if (!writing_) value = letter == "Y";
  }
  void Damaged(const char* name) {
    if (fault_.empty()) fault_ = name;
  }
  // A value out of its range after reading.
  void Require(bool ok, const char* name) {
    if (!writing_ && !ok) Damaged(name);
  }

 private:
  bool Fits(int offset, int width, const char* name) {
    if (offset < 0 || width < 0 || static_cast<std::size_t>(offset + width) > message_.size()) {
      Damaged(name);
      return false;
    }
    return true;
  }

  std::string& message_;
  bool writing_;
  std::string fault_;
};

}  // namespace fb
