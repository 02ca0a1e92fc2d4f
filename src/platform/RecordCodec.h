#pragma once
// One codec for every fixed-record file. A record type lists its fields once,
// in a static `Describe(io, record)` template, and the same list serves the
// reader, the writer and the layout checks of the tests.
//
// Field kinds and widths follow the files' own conventions: text n bytes
// (single-byte Windows-1252, blank-padded), Integer 2 bytes, Long 4, Single 4,
// Double 8, all little-endian and signed; byte is unsigned 8-bit.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

enum class FieldKind { Byte, Integer, Long, Single, Double, Text };

// The files are little-endian: on a little-endian machine a field is its
// bytes in memory, moved in one load or store of its width rather than
// assembled byte by byte, which the compiler turned into shifts and masks
// (and, over a run of fields, into vector shuffles) where a plain move does.
inline constexpr bool kFieldsAsInMemory = std::endian::native == std::endian::little;

inline std::int16_t LoadInteger(const std::uint8_t* p) {
  if constexpr (kFieldsAsInMemory) {
    std::int16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}
inline std::int32_t LoadLong(const std::uint8_t* p) {
  if constexpr (kFieldsAsInMemory) {
    std::int32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                   (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
}
inline float LoadSingle(const std::uint8_t* p) { return std::bit_cast<float>(LoadLong(p)); }
inline double LoadDouble(const std::uint8_t* p) {
  std::uint64_t v = 0;
  if constexpr (kFieldsAsInMemory)
    std::memcpy(&v, p, sizeof v);
  else
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return std::bit_cast<double>(v);
}
inline void StoreInteger(std::uint8_t* p, std::int16_t v) {
  if constexpr (kFieldsAsInMemory) {
    std::memcpy(p, &v, sizeof v);
    return;
  }
  const auto u = static_cast<std::uint16_t>(v);
  p[0] = static_cast<std::uint8_t>(u);
  p[1] = static_cast<std::uint8_t>(u >> 8);
}
inline void StoreLong(std::uint8_t* p, std::int32_t v) {
  if constexpr (kFieldsAsInMemory) {
    std::memcpy(p, &v, sizeof v);
    return;
  }
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}
inline void StoreSingle(std::uint8_t* p, float v) { StoreLong(p, std::bit_cast<std::int32_t>(v)); }
inline void StoreDouble(std::uint8_t* p, double v) {
  const auto u = std::bit_cast<std::uint64_t>(v);
  if constexpr (kFieldsAsInMemory) {
    std::memcpy(p, &u, sizeof u);
    return;
  }
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

// Blank (0x20) and NUL are the only bytes that clear to zero without bit 5.
inline constexpr std::uint64_t kPaddingFreeBits = ~0x2020202020202020ULL;
inline bool IsPadding(std::uint8_t b) { return (b & 0xDFU) == 0; }

// The bits of the eight bytes at `p` that are set in no padding byte.
inline std::uint64_t TextBits(const std::uint8_t* p) {
  std::uint64_t word = 0;
  std::memcpy(&word, p, 8);
  return word & kPaddingFreeBits;
}
// How many of the eight bytes at the word's place run up to its last byte
// that is not padding; `text` is TextBits of them and not 0.
inline std::size_t TextBytesInWord(std::uint64_t text) {
  if constexpr (std::endian::native == std::endian::little)
    return static_cast<std::size_t>(std::bit_width(text) + 7) / 8;
  else
    return 8 - static_cast<std::size_t>(std::countr_zero(text)) / 8;
}

// A text field in memory drops the blank (and, in a never-written record, NUL)
// padding on the right; leading blanks are kept because a few fields compare
// them. Eight bytes are tested at a time, fields being mostly padding, and
// the text's last byte is found within its word without a test per byte: a
// trim byte by byte mispredicted a branch at the end of nearly every name.
inline std::string_view TextView(const std::uint8_t* p, int width) {
  auto n = static_cast<std::size_t>(std::max(width, 0));
  if (n < 8) {
    while (n > 0 && IsPadding(p[n - 1])) --n;
    return std::string_view(reinterpret_cast<const char*>(p), n);
  }
  for (; n >= 8; n -= 8)
    if (const std::uint64_t text = TextBits(p + n - 8); text != 0)
      return std::string_view(reinterpret_cast<const char*>(p), n - 8 + TextBytesInWord(text));
  // The first n bytes are left, and the field's first word holds them: the
  // bytes of it past them are padding.
  const std::uint64_t text = n == 0 ? 0 : TextBits(p);
  return std::string_view(reinterpret_cast<const char*>(p), text == 0 ? 0 : TextBytesInWord(text));
}
inline bool AllPadding(const std::uint8_t* p, std::size_t n) {
  if (n < 8) {
    for (std::size_t i = 0; i < n; ++i)
      if (!IsPadding(p[i])) return false;
    return true;
  }
  // The last word may overlap the one before it.
  std::uint64_t text = TextBits(p + n - 8);
  for (std::size_t i = 0; i + 8 < n; i += 8) text |= TextBits(p + i);
  return text == 0;
}
// Whether the bytes of a field `room` wide from `from` on are all padding.
// A field a word wide or more is read in whole words, the last ending at
// its end, each word's bytes before `from` masked off: how many words are
// read is the field's width, known where a record's field list is inlined,
// so no test turns on where the text in it ends, which varies from one
// record to the next.
inline bool PaddedFrom(const std::uint8_t* field, std::size_t from, std::size_t room) {
  if (room < 8) return AllPadding(field + from, room - from);
  std::uint64_t found = 0;
  const auto take = [&](std::size_t at) {
    std::uint64_t word = 0;
    std::memcpy(&word, field + at, 8);
    // Worked out without a test: the bytes of the word before `from`, none
    // to all eight, and a mask that shifts all eight away in two steps.
    const std::size_t before = (from - at) & (std::size_t{0} - static_cast<std::size_t>(from > at));
    const std::size_t skip = std::min<std::size_t>(before, 8);
    const std::uint64_t kept = (~std::uint64_t{0} << (4 * skip)) << (4 * skip);
    found |= word & kPaddingFreeBits & kept;
  };
  for (std::size_t at = 0; at + 8 < room; at += 8) take(at);
  take(room - 8);
  return found == 0;
}
inline std::string LoadText(const std::uint8_t* p, int width) { return std::string(TextView(p, width)); }
inline void StoreText(std::uint8_t* p, int width, std::string_view v) {
  // A field whose value has not changed keeps its stored bytes, padding
  // included, so that reading and writing a record is byte-exact even for
  // records written by other programs with NUL padding. The stored text
  // equals the value when it starts with it, is padding after it, and the
  // value itself does not end in padding (trimming would take it).
  const auto room = static_cast<std::size_t>(std::max(width, 0));
  const auto n = std::min(v.size(), room);
  if (v.size() <= room && (v.empty() || !IsPadding(static_cast<std::uint8_t>(v.back()))) && PaddedFrom(p, n, room) &&
      (n == 0 || std::memcmp(p, v.data(), n) == 0))
    return;
  if (n > 0) std::memcpy(p, v.data(), n);
  std::memset(p + n, ' ', room - n);
}

// Kept out of line, so that the field accessors stay small enough to be
// inlined into each record's field list.
[[noreturn, gnu::cold]] void ThrowFieldOutsideRecord();

class RecordReader {
 public:
  explicit RecordReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  void Byte(int offset, std::uint8_t& v) const { v = bytes_[At(offset, 1)]; }
  void Integer(int offset, std::int16_t& v) const { v = LoadInteger(&bytes_[At(offset, 2)]); }
  void Long(int offset, std::int32_t& v) const { v = LoadLong(&bytes_[At(offset, 4)]); }
  void Single(int offset, float& v) const { v = LoadSingle(&bytes_[At(offset, 4)]); }
  void Double(int offset, double& v) const { v = LoadDouble(&bytes_[At(offset, 8)]); }
  // A text that already holds the field's value (a record read over the one
  // before it, or an empty field into an empty text) is left alone.
  void Text(int offset, int width, std::string& v) const {
    const std::string_view text = TextView(&bytes_[At(offset, width)], width);
    if (v.size() != text.size() || (!text.empty() && std::memcmp(v.data(), text.data(), text.size()) != 0))
      v.assign(text);
  }

  // The array forms take every stored element, element 0 of a one-based
  // table included, so a table's bytes on disk do not depend on how the
  // program indexes it.
  void Bytes(int offset, std::span<std::uint8_t> v) const {
    std::memcpy(v.data(), &bytes_[At(offset, static_cast<int>(v.size()))], v.size());
  }
  // The arrays are tested once, whole, and taken in one move where a
  // field is its bytes in memory.
  void Integers(int offset, std::span<std::int16_t> v) const { Numbers(offset, v, LoadInteger); }
  void Longs(int offset, std::span<std::int32_t> v) const { Numbers(offset, v, LoadLong); }
  void Doubles(int offset, std::span<double> v) const { Numbers(offset, v, LoadDouble); }
  void Texts(int offset, int width, std::span<std::string> v) const {
    for (std::size_t i = 0; i < v.size(); ++i) Text(offset + static_cast<int>(i) * width, width, v[i]);
  }
  // Lines that keep their characters in a block of their own, not as
  // strings: they take each line's text through Set(i, text).
  template <class Lines>
  requires requires(Lines& lines) { lines.Set(std::size_t{0}, lines.Line(0)); }
  void Texts(int offset, int width, Lines& v) const {
    for (std::size_t i = 0; i < v.size(); ++i)
      v.Set(i, TextView(&bytes_[At(offset + static_cast<int>(i) * width, width)], width));
  }

 private:
  std::size_t At(int offset, int width) const {
    // A field outside its record is a fault in a layout table, never in a
    // file; the layout tests catch it before it ships.
    if (offset < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(width) > bytes_.size())
      ThrowFieldOutsideRecord();
    return static_cast<std::size_t>(offset);
  }
  template <class T, class Load>
  void Numbers(int offset, std::span<T> v, Load load) const {
    const std::uint8_t* p = bytes_.data() + At(offset, static_cast<int>(sizeof(T) * v.size()));
    if constexpr (kFieldsAsInMemory) {
      if (!v.empty()) std::memcpy(v.data(), p, sizeof(T) * v.size());
    } else {
      for (std::size_t i = 0; i < v.size(); ++i) v[i] = load(p + sizeof(T) * i);
    }
  }
  std::span<const std::uint8_t> bytes_;
};

// A writer over a record whose length is known while compiling (`Extent`)
// needs no bounds test at its fields: each field's offset is a constant in
// the record's field list, so the compiler settles the test. `RecordWriter`
// takes any length and tests each field as it is written.
template <std::size_t Extent = std::dynamic_extent>
class BasicRecordWriter {
 public:
  explicit BasicRecordWriter(std::span<std::uint8_t, Extent> bytes) : bytes_(bytes) {}

  void Byte(int offset, const std::uint8_t& v) { bytes_[At(offset, 1)] = v; }
  void Integer(int offset, const std::int16_t& v) { StoreInteger(&bytes_[At(offset, 2)], v); }
  void Long(int offset, const std::int32_t& v) { StoreLong(&bytes_[At(offset, 4)], v); }
  void Single(int offset, const float& v) { StoreSingle(&bytes_[At(offset, 4)], v); }
  void Double(int offset, const double& v) { StoreDouble(&bytes_[At(offset, 8)], v); }
  void Text(int offset, int width, const std::string& v) { StoreText(&bytes_[At(offset, width)], width, v); }

  void Bytes(int offset, std::span<const std::uint8_t> v) {
    std::memcpy(&bytes_[At(offset, static_cast<int>(v.size()))], v.data(), v.size());
  }
  // The arrays are tested once, whole.
  void Integers(int offset, std::span<const std::int16_t> v) { Numbers(offset, v, StoreInteger); }
  void Longs(int offset, std::span<const std::int32_t> v) { Numbers(offset, v, StoreLong); }
  void Doubles(int offset, std::span<const double> v) { Numbers(offset, v, StoreDouble); }
  void Texts(int offset, int width, std::span<const std::string> v) {
    for (std::size_t i = 0; i < v.size(); ++i) Text(offset + static_cast<int>(i) * width, width, v[i]);
  }
  // Lines kept in a block of their own, each read through Line(i).
  template <class Lines>
  requires requires(Lines& lines) { lines.Set(std::size_t{0}, lines.Line(0)); }
  void Texts(int offset, int width, const Lines& v) {
    for (std::size_t i = 0; i < v.size(); ++i)
      StoreText(&bytes_[At(offset + static_cast<int>(i) * width, width)], width, v.Line(i));
  }

 private:
  std::size_t At(int offset, int width) const {
    if (offset < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(width) > bytes_.size())
      ThrowFieldOutsideRecord();
    return static_cast<std::size_t>(offset);
  }
  template <class T, class Store>
  void Numbers(int offset, std::span<const T> v, Store store) {
    std::uint8_t* p = bytes_.data() + At(offset, static_cast<int>(sizeof(T) * v.size()));
    if constexpr (kFieldsAsInMemory) {
      if (!v.empty()) std::memcpy(p, v.data(), sizeof(T) * v.size());
    } else {
      for (std::size_t i = 0; i < v.size(); ++i) store(p + sizeof(T) * i, v[i]);
    }
  }
  std::span<std::uint8_t, Extent> bytes_;
};
using RecordWriter = BasicRecordWriter<>;

// Collects the fields of a layout so that tests can check offsets, widths and
// overlaps against the documented tables without reading a file.
struct FieldSpan {
  int offset;
  int width;
  FieldKind kind;
};

class LayoutProbe {
 public:
  template <class T>
  void Byte(int offset, T&) {
    Add(offset, 1, FieldKind::Byte);
  }
  template <class T>
  void Integer(int offset, T&) {
    Add(offset, 2, FieldKind::Integer);
  }
  template <class T>
  void Long(int offset, T&) {
    Add(offset, 4, FieldKind::Long);
  }
  template <class T>
  void Single(int offset, T&) {
    Add(offset, 4, FieldKind::Single);
  }
  template <class T>
  void Double(int offset, T&) {
    Add(offset, 8, FieldKind::Double);
  }
  template <class T>
  void Text(int offset, int width, T&) {
    Add(offset, width, FieldKind::Text);
  }
  template <class A>
  void Bytes(int offset, A& a) {
    for (std::size_t i = 0; i < a.size(); ++i) Add(offset + static_cast<int>(i), 1, FieldKind::Byte);
  }
  template <class A>
  void Integers(int offset, A& a) {
    for (std::size_t i = 0; i < a.size(); ++i) Add(offset + static_cast<int>(2 * i), 2, FieldKind::Integer);
  }
  template <class A>
  void Longs(int offset, A& a) {
    for (std::size_t i = 0; i < a.size(); ++i) Add(offset + static_cast<int>(4 * i), 4, FieldKind::Long);
  }
  template <class A>
  void Doubles(int offset, A& a) {
    for (std::size_t i = 0; i < a.size(); ++i) Add(offset + static_cast<int>(8 * i), 8, FieldKind::Double);
  }
  template <class A>
  void Texts(int offset, int width, A& a) {
    for (std::size_t i = 0; i < a.size(); ++i) Add(offset + static_cast<int>(i) * width, width, FieldKind::Text);
  }

  const std::vector<FieldSpan>& Fields() const { return fields_; }
  // Offset of the first field at `offset`, or nullptr; handy in tests that
  // check a documented offset and kind.
  const FieldSpan* At(int offset) const {
    for (const auto& f : fields_)
      if (f.offset == offset) return &f;
    return nullptr;
  }

 private:
  void Add(int offset, int width, FieldKind kind) { fields_.push_back({offset, width, kind}); }
  std::vector<FieldSpan> fields_;
};

// Walks a layout while the program is being compiled. A field that reaches
// past the bytes its record uses, or shares a byte with another field, stops
// the build: the compiler's trace names the offending `Add(offset, width)`.
template <int BytesUsed>
class LayoutBoundsCheck {
 public:
  constexpr void Byte(int offset, const auto&) { Add(offset, 1); }
  constexpr void Integer(int offset, const auto&) { Add(offset, 2); }
  constexpr void Long(int offset, const auto&) { Add(offset, 4); }
  constexpr void Single(int offset, const auto&) { Add(offset, 4); }
  constexpr void Double(int offset, const auto&) { Add(offset, 8); }
  constexpr void Text(int offset, int width, const auto&) { Add(offset, width); }
  constexpr void Bytes(int offset, const auto& a) { Add(offset, static_cast<int>(a.size())); }
  constexpr void Integers(int offset, const auto& a) { Add(offset, 2 * static_cast<int>(a.size())); }
  constexpr void Longs(int offset, const auto& a) { Add(offset, 4 * static_cast<int>(a.size())); }
  constexpr void Doubles(int offset, const auto& a) { Add(offset, 8 * static_cast<int>(a.size())); }
  constexpr void Texts(int offset, int width, const auto& a) { Add(offset, width * static_cast<int>(a.size())); }

 private:
  constexpr void Add(int offset, int width) {
    if (offset < 0 || width < 1 || offset + width > BytesUsed) throw "record field outside the bytes its record uses";
    for (int i = offset; i < offset + width; ++i) {
      if (used_[static_cast<std::size_t>(i)]) throw "two record fields share a byte";
      used_[static_cast<std::size_t>(i)] = true;
    }
  }
  std::array<bool, static_cast<std::size_t>(BytesUsed)> used_{};
};

// A record type R provides:
//   static constexpr int kLength;     // bytes per record on disk
//   static constexpr int kBytesUsed;  // leading bytes its fields may occupy
//   std::array<std::uint8_t, kLength> stored;  // the bytes as last read
//   template <class Io, class Self> static constexpr void Describe(Io&, Self&);
// `stored` keeps every byte that no field names, so that a record read and
// written again is byte-exact whatever its unused bytes hold.
template <class R>
consteval bool RecordLayoutFits() {
  static_assert(R::kBytesUsed >= 1 && R::kBytesUsed <= R::kLength, "a record uses at most its own length");
  R r{};
  LayoutBoundsCheck<R::kBytesUsed> check;
  R::Describe(check, r);
  return true;
}

// What the layout tests sweep: every record type the program reads, writes or
// probes puts itself in this list when the program starts, so a new record
// cannot be left out of the sweep.
struct RegisteredRecord {
  std::string name;
  int length = 0;
  int bytesUsed = 0;
  LayoutProbe (*probe)() = nullptr;
  // Decodes the bytes and encodes the result again.
  std::vector<std::uint8_t> (*roundTrip)(std::span<const std::uint8_t>) = nullptr;
};

std::vector<RegisteredRecord>& RegisteredRecords();

template <class R>
std::string RecordTypeName() {
  // "... [with R = TeamRecord; ...]" is what gcc puts here, "... [R =
  // fb::TeamRecord]" what clang does: both name the record alike.
  const std::string_view text = __PRETTY_FUNCTION__;
  const auto start = text.find("R = ");
  if (start == std::string_view::npos) return std::string(text);
  const auto end = text.find_first_of(";]", start);
  std::string_view name = text.substr(start + 4, end - start - 4);
  if (name.starts_with("fb::")) name.remove_prefix(4);
  return std::string(name);
}

template <class R>
R DecodeRecord(std::span<const std::uint8_t> bytes);
template <class R>
std::array<std::uint8_t, R::kLength> EncodeRecord(const R& r);
template <class R>
LayoutProbe ProbeLayout();

template <class R>
struct RecordRegistration {
  // clang cannot build libstdc++'s strings at compile time, so a clang build
  // (the fuzzers') leaves the layout check to gcc's build and to the test
  // that sweeps every registered record at run time.
#if !defined(__clang__)
  static_assert(RecordLayoutFits<R>());
#endif
  static inline const bool registered = [] {
    RegisteredRecords().push_back(RegisteredRecord{RecordTypeName<R>(), R::kLength, R::kBytesUsed, &ProbeLayout<R>,
                                                   [](std::span<const std::uint8_t> bytes) {
                                                     const auto out = EncodeRecord(DecodeRecord<R>(bytes));
                                                     return std::vector<std::uint8_t>(out.begin(), out.end());
                                                   }});
    return true;
  }();
};

template <class R>
R DecodeRecord(std::span<const std::uint8_t> bytes) {
  static_cast<void>(&RecordRegistration<R>::registered);
  R r{};
  const auto n = std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(R::kLength));
  if (n > 0) std::memcpy(r.stored.data(), bytes.data(), n);
  std::memset(r.stored.data() + n, 0, static_cast<std::size_t>(R::kLength) - n);
  RecordReader reader(r.stored);
  R::Describe(reader, r);
  return r;
}

template <class R>
std::array<std::uint8_t, R::kLength> EncodeRecord(const R& r) {
  static_cast<void>(&RecordRegistration<R>::registered);
  auto out = r.stored;
  BasicRecordWriter<R::kLength> writer(out);
  R::Describe(writer, r);
  return out;
}

template <class R>
LayoutProbe ProbeLayout() {
  static_cast<void>(&RecordRegistration<R>::registered);
  R r{};
  LayoutProbe probe;
  R::Describe(probe, r);
  return probe;
}

}  // namespace fb
