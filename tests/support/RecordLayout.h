#pragma once
// Layout checks shared by the tests of every record type. The sweep over all
// registered records (RecordSweepTest) checks bounds, overlaps and byte-exact
// round trips; a record's own tests check its documented offsets with these.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <vector>

#include "platform/RecordCodec.h"

namespace fb::test {

inline std::vector<FieldSpan> SortedFields(const LayoutProbe& probe) {
  auto fields = probe.Fields();
  std::sort(fields.begin(), fields.end(), [](const FieldSpan& a, const FieldSpan& b) { return a.offset < b.offset; });
  return fields;
}

// Fields inside the used bytes, none sharing a byte with another.
inline void ExpectSoundLayout(const LayoutProbe& probe, int bytesUsed) {
  const auto fields = SortedFields(probe);
  ASSERT_FALSE(fields.empty());
  EXPECT_GE(fields.front().offset, 0);
  EXPECT_LE(fields.back().offset + fields.back().width, bytesUsed);
  for (std::size_t i = 1; i < fields.size(); ++i)
    EXPECT_LE(fields[i - 1].offset + fields[i - 1].width, fields[i].offset) << "overlap at " << fields[i].offset;
}

template <class R>
void ExpectSoundLayout() {
  ExpectSoundLayout(ProbeLayout<R>(), R::kBytesUsed);
}

template <class R>
std::set<int> CoveredBytes() {
  std::set<int> covered;
  const LayoutProbe probe = ProbeLayout<R>();
  for (const auto& f : probe.Fields())
    for (int i = 0; i < f.width; ++i) covered.insert(f.offset + i);
  return covered;
}

struct DocumentedField {
  int offset;
  FieldKind kind;
  int width;
};

template <class R>
void ExpectFields(const std::vector<DocumentedField>& expected) {
  const auto probe = ProbeLayout<R>();
  for (const auto& e : expected) {
    const FieldSpan* f = probe.At(e.offset);
    ASSERT_NE(f, nullptr) << "no field at " << e.offset;
    EXPECT_EQ(f->kind, e.kind) << "at " << e.offset;
    EXPECT_EQ(f->width, e.width) << "at " << e.offset;
  }
}

template <class R>
void ExpectField(int offset, FieldKind kind, int width) {
  ExpectFields<R>({{offset, kind, width}});
}

// Decoding the bytes and encoding the result gives the very same bytes.
template <class R>
void ExpectByteExact(std::span<const std::uint8_t> bytes) {
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(R::kLength));
  const auto out = EncodeRecord(DecodeRecord<R>(bytes));
  EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin()));
}

}  // namespace fb::test
