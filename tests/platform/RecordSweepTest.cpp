// Every record type the program reads or writes registers itself with the
// codec; this sweep holds each of them to the same rules, so a new record is
// checked without a line here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/RecordCodec.h"
#include "support/RecordLayout.h"

namespace fb {
namespace {

TEST(RecordSweep, TheRecordsOfEveryFileAreRegistered) {
  std::set<std::string> names;
  for (const auto& r : RegisteredRecords()) {
    EXPECT_TRUE(names.insert(r.name).second) << r.name << " registered twice";
  }
  // A few from every corner of the store, so a registration that stopped
  // working shows here and not as a sweep over nothing.
  for (const char* expected :
       {"TeamRecord", "CityRecord", "CoachRecord", "PlayerRecord", "TeamGamePlan", "ScheduleGame", "ScheduleGameOld",
        "ProgramSetupRecord", "LeagueRulesRecord", "Playoffs", "StadiumRecord", "FilmPlay"})
    EXPECT_TRUE(names.contains(expected)) << expected;
}

TEST(RecordSweep, FieldsLieInsideTheUsedBytesWithoutOverlap) {
  for (const auto& r : RegisteredRecords()) {
    SCOPED_TRACE(r.name);
    EXPECT_GE(r.length, r.bytesUsed);
    test::ExpectSoundLayout(r.probe(), r.bytesUsed);
  }
}

TEST(RecordSweep, ZerosAndArbitraryBytesSurviveARoundTrip) {
  std::mt19937 random(20170907);
  for (const auto& r : RegisteredRecords()) {
    SCOPED_TRACE(r.name);
    const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(r.length), 0);
    EXPECT_EQ(r.roundTrip(zeros), zeros);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(r.length));
    for (int pass = 0; pass < 3; ++pass) {
      std::generate(bytes.begin(), bytes.end(), [&] { return static_cast<std::uint8_t>(random()); });
      EXPECT_EQ(r.roundTrip(bytes), bytes) << "pass " << pass;
    }
  }
}

}  // namespace
}  // namespace fb
