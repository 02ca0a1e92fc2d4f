/*
 * Checks the two files of a league's draft log: DraftLog, a 30000-byte state, and DraftLogText, 75
 * records of 5000 bytes with one round's pick texts in each. Loading reads both into one DraftLog
 * object and saving writes both back, including bytes that belong to no field. A marker byte 'c'
 * in the state decides whether it is taken as it stands or given the defaults of a new log.
 * Failures are reported through the prompt.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "store/DraftLog.h"
#include "support/ByteImage.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

TEST(DraftLog, StateLayout) {
  EXPECT_EQ(DraftState::kLength, 30000);
  const auto probe = ProbeLayout<DraftState>();
  struct Field {
    int offset, width;
    FieldKind kind;
  };
  // Seven single bytes come first. Pick owners then take 192 * 50 = 9600 bytes from 7, the made
  // flags another 9600 from 9607, and 192 team flags run from 19207 to 19398. The marker is at
  // 19399, and the 100-byte note ends the used part at 19500.
  for (const auto& f :
       {Field{0, 1, FieldKind::Byte}, Field{6, 1, FieldKind::Byte}, Field{7, 1, FieldKind::Byte},
        Field{9606, 1, FieldKind::Byte}, Field{9607, 1, FieldKind::Byte}, Field{19207, 1, FieldKind::Byte},
        Field{19398, 1, FieldKind::Byte}, Field{19399, 1, FieldKind::Byte}, Field{19400, 100, FieldKind::Text}}) {
    const auto* found = probe.At(f.offset);
    ASSERT_NE(found, nullptr) << f.offset;
    EXPECT_EQ(found->width, f.width) << f.offset;
    EXPECT_EQ(found->kind, f.kind) << f.offset;
  }
  EXPECT_EQ(probe.Fields().back().offset + probe.Fields().back().width, DraftState::kBytesUsed);
  // Every used byte is named exactly once.
  std::vector<int> cover(DraftState::kBytesUsed, 0);
  for (const auto& f : probe.Fields())
    for (int i = 0; i < f.width; ++i) ++cover.at(static_cast<std::size_t>(f.offset + i));
  EXPECT_TRUE(std::all_of(cover.begin(), cover.end(), [](int n) { return n == 1; }));

  // The index runs through the rounds of one position before the next position: (3 - 1) * 50 + (2
  // - 1) = 101. Owners and made flags share it, giving 7 + 101 = 108 and 9607 + 101 = 9708.
  EXPECT_EQ(DraftState::PickIndex(3, 2) + 7, 108u);
  EXPECT_EQ(DraftState::PickIndex(3, 2) + 9607, 9708u);
  // Positions end at 192 and rounds at 50, and one step past either limit throws.
  EXPECT_THROW(DraftState::PickIndex(193, 1), std::out_of_range);
  EXPECT_THROW(DraftState::PickIndex(1, 51), std::out_of_range);
}

TEST(DraftLog, PickTextLayout) {
  EXPECT_EQ(DraftPickTexts::kLength, 5000);
  const auto probe = ProbeLayout<DraftPickTexts>();
  // 192 pick texts of 25 bytes fill 4800, and the round's note is field 193. The last 100 bytes of
  // a 5000-byte record are unused.
  ASSERT_EQ(probe.Fields().size(), 193u);
  EXPECT_EQ(probe.Fields()[191].offset, 191 * 25);
  EXPECT_EQ(probe.Fields()[191].width, 25);
  EXPECT_EQ(probe.At(4800)->width, 100);
  EXPECT_EQ(4800 + 100, DraftPickTexts::kBytesUsed);
}

TEST(DraftLog, ReadsHandWrittenFilesAndWritesThemBackByteForByte) {
  test::TempFolder league;
  test::ByteImage state(30000);
  state.Byte(0, 20).Byte(1, 2).Byte(2, 7).Byte(3, 1).Byte(4, 3).Byte(5, 9).Byte(6, 4);
  state.Byte(108, 17);         // position 3, round 2
  state.Byte(9708, 1);         // made
  // Team numbers start at 1 and bytes at 0, so team 192 is at 19207 + 191 = 19398, just before the
  // marker.
  state.Byte(19207 + 191, 1);  // team 192 drafts by computer
  state.Byte(19399, 'c').Text(19400, 100, "spring draft");
  state.Fill(19500, 10, 0xEE);  // beyond the used part
  // The text file has room for 75 rounds, more than the 50 for which the state keeps owners and
  // made flags.
  test::ByteImage texts(75 * 5000);
  // Round r starts at (r - 1) * 5000 and position p at (p - 1) * 25 within it, so this text is at
  // 5000 + 50 = 5050. In memory it is rounds[1].PickTexts[2].
  texts.Text(5000 + 2 * 25, 25, "Rd2 #3 Smith QB");  // round 2, position 3
  texts.Text(74 * 5000 + 191 * 25, 25, "last pick");
  texts.Text(74 * 5000 + 4800, 100, "note");
  // These are the unused last bytes of the first round's record, which a save has to keep.
  texts.Fill(4900, 100, 0x5A);
  ReplaceFileAtomically(league / "DraftLog", state.Bytes());
  ReplaceFileAtomically(league / "DraftLogText", texts.Bytes());

  ScriptedPrompt prompt;
  DraftLog log;
  ASSERT_TRUE(LoadDraftLog(league.Path(), log, prompt));
  EXPECT_EQ(log.state.DraftListChoice, 20) << "an initialised log keeps its list choice";
  EXPECT_EQ(log.state.DraftMode, 2);
  EXPECT_EQ(log.state.DraftRounds, 7);
  EXPECT_EQ(log.state.DraftStyle, 1);
  EXPECT_EQ(log.state.DraftPause, 3);
  EXPECT_EQ(log.state.DraftReserved5, 9);
  EXPECT_EQ(log.state.PickOwner(3, 2), 17);
  EXPECT_EQ(log.state.PickMade(3, 2), 1);
  // The same numbers the other way round are a different pick, so swapped arguments would show
  // here.
  EXPECT_EQ(log.state.PickMade(2, 3), 0);
  EXPECT_EQ(log.state.GeneralManager(192), 1);
  EXPECT_EQ(log.state.DraftLogNote, "spring draft");
  EXPECT_EQ(log.rounds[1].PickTexts[2], "Rd2 #3 Smith QB");
  EXPECT_EQ(log.rounds[74].PickTexts[191], "last pick");
  EXPECT_EQ(log.rounds[74].RoundNote, "note");

  test::TempFolder copy;
  ASSERT_TRUE(SaveDraftLog(copy.Path(), log, prompt));
  EXPECT_EQ(*ReadWholeFile(copy / "DraftLog", test::kAnyTestFileLength), state.Bytes());
  EXPECT_EQ(*ReadWholeFile(copy / "DraftLogText", test::kAnyTestFileLength), texts.Bytes());
  EXPECT_TRUE(prompt.History().empty());
}

TEST(DraftLog, UninitialisedLogGetsNewLogDefaultsOnLoad) {
  test::TempFolder league;
  test::ByteImage state(30000);
  // The marker byte is left at zero, which makes this an uninitialised log. Loading then clears
  // the list choice and reserved byte 5 and sets the marker, but keeps the mode, reserved byte 6
  // and the pick owners.
  state.Byte(0, 5).Byte(1, 1).Byte(5, 8).Byte(6, 8).Byte(7, 3);
  ReplaceFileAtomically(league / "draftlog", state.Bytes());

  ScriptedPrompt prompt;
  DraftLog log;
  ASSERT_TRUE(LoadDraftLog(league.Path(), log, prompt));
  EXPECT_EQ(log.state.DraftLogMarker, 'c');
  EXPECT_EQ(log.state.DraftListChoice, 0);
  EXPECT_EQ(log.state.DraftReserved5, 0);
  EXPECT_EQ(log.state.DraftMode, 1);
  EXPECT_EQ(log.state.DraftReserved6, 8);
  EXPECT_EQ(log.state.PickOwner(1, 1), 3);
  EXPECT_EQ(FileLength(league / "draftlog"), 30000u) << "the defaults reach the file only with a save";
  EXPECT_EQ(ReadWholeFile(league / "draftlog", test::kAnyTestFileLength)->at(19399), 0);
}

TEST(DraftLog, MissingFilesLoadAsANewLogThatSavesStably) {
  test::TempFolder league;
  ScriptedPrompt prompt;
  DraftLog log;
  // A leftover value that loading must clear, since a missing file counts as a new log and not as
  // a reason to keep the old one.
  log.state.DraftRounds = 9;
  ASSERT_TRUE(LoadDraftLog(league.Path(), log, prompt));
  DraftLog expected;
  expected.state.DraftLogMarker = 'c';
  EXPECT_EQ(log, expected);

  ASSERT_TRUE(SaveDraftLog(league.Path(), log, prompt));
  const auto state = *ReadWholeFile(league / "DraftLog", test::kAnyTestFileLength);
  ASSERT_EQ(state.size(), 30000u);
  EXPECT_EQ(state[19399], 'c');
  // Just the marker differs from zero. The empty note is therefore written as zero bytes here, not
  // as spaces.
  EXPECT_EQ(std::count(state.begin(), state.end(), 0), 30000 - 1);
  const auto texts = *ReadWholeFile(league / "DraftLogText", test::kAnyTestFileLength);
  EXPECT_EQ(texts.size(), 75u * 5000u);

  DraftLog reloaded;
  ASSERT_TRUE(LoadDraftLog(league.Path(), reloaded, prompt));
  for (const auto& round : reloaded.rounds)
    for (const auto& text : round.PickTexts) ASSERT_EQ(text, "");
  // Saving what was just reloaded must give the same bytes, so opening and saving a log again and
  // again does not alter it.
  ASSERT_TRUE(SaveDraftLog(league.Path(), reloaded, prompt));
  EXPECT_EQ(*ReadWholeFile(league / "DraftLog", test::kAnyTestFileLength), state);
  EXPECT_EQ(*ReadWholeFile(league / "DraftLogText", test::kAnyTestFileLength), texts);
}

TEST(DraftLog, ArbitraryBytesSurviveLoadSaveLoadSave) {
  test::TempFolder league;
  std::mt19937 gen(11);
  std::vector<std::uint8_t> state(30000), texts(75 * 5000);
  for (auto& b : state) b = static_cast<std::uint8_t>(gen());
  for (auto& b : texts) b = static_cast<std::uint8_t>(gen());
  // Set after the noise, because a state without the marker would be given new-log defaults on
  // loading and could not come back byte for byte.
  state[19399] = 'c';
  ReplaceFileAtomically(league / "DraftLog", state);
  ReplaceFileAtomically(league / "DraftLogText", texts);

  ScriptedPrompt prompt;
  DraftLog log;
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_TRUE(LoadDraftLog(league.Path(), log, prompt));
    ASSERT_TRUE(SaveDraftLog(league.Path(), log, prompt));
    EXPECT_EQ(*ReadWholeFile(league / "DraftLog", test::kAnyTestFileLength), state) << "pass " << pass;
    EXPECT_EQ(*ReadWholeFile(league / "DraftLogText", test::kAnyTestFileLength), texts) << "pass " << pass;
  }
}

TEST(DraftLog, FailuresAreReportedAndChangeNothing) {
  test::TempFolder root;
  const auto gone = root / "deleted-season";
  ScriptedPrompt prompt;
  DraftLog log;
  log.state.DraftRounds = 4;

  EXPECT_FALSE(LoadDraftLog(gone, log, prompt));
  // A failed load leaves the log as it was, unlike the address book, which is emptied.
  EXPECT_EQ(log.state.DraftRounds, 4);
  EXPECT_FALSE(SaveDraftLog(gone, log, prompt));
  // One message for the load and one for the save.
  ASSERT_EQ(prompt.History().size(), 2u);
  EXPECT_EQ(prompt.History()[1].title, "Draft Log");
  EXPECT_FALSE(std::filesystem::exists(gone));
}

}  // namespace
}  // namespace fb
