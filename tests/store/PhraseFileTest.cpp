/*
 * Checks the phrase table, 200 phrase ids with 20 variants each, and its file of 4000 unstructured
 * 30-byte texts. Files are written by hand at offsets from OffsetOf, loaded, and compared with
 * expected texts or with the bytes a save produces. Loading is not a plain copy: variant 1 comes
 * from the built-in text, and other records are trimmed and may fall back to it. The tests also
 * cover how a file name is resolved inside the program folder and what a failed call leaves
 * behind.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "store/PhraseFile.h"
#include "support/ByteImage.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// 200 ids x 20 variants x 30 bytes, 120000 in all.
constexpr std::size_t kPhraseFileTestFileLength = 4000 * 30;

// Ids and variants count from 1. Id 2, variant 1 follows the twenty variants of id 1 and so starts
// at 20 x 30 = 600.
std::size_t OffsetOf(int id, int variant) { return static_cast<std::size_t>((id - 1) * 20 + variant - 1) * 30; }

std::string Builtin(int id) { return std::string(BuiltInPhrase(id)); }

// Saves into a folder of its own and hands back a copy of the bytes, so a caller can look at the
// writer's output without touching the file it loaded from.
std::vector<std::uint8_t> SavedBytes(const PhraseTable& table) {
  test::TempFolder folder;
  ScriptedPrompt prompt;
  EXPECT_TRUE(SavePbpPhraseFile(folder.Path(), "DEvid.UDi", table, prompt));
  return *ReadWholeFile(folder / "DEvid.UDi", test::kAnyTestFileLength);
}

TEST(PhraseFile, RecordLayoutAndNumbers) {
  EXPECT_EQ(PhraseRecord::kLength, 30);
  const auto probe = ProbeLayout<PhraseRecord>();
  ASSERT_EQ(probe.Fields().size(), 1u);
  EXPECT_EQ(probe.Fields()[0].offset, 0);
  EXPECT_EQ(probe.Fields()[0].width, 30);
  EXPECT_EQ(probe.Fields()[0].kind, FieldKind::Text);

  struct Case {
    int id, variant, record;
  };
  // For example, id 162, variant 7 is (162 - 1) x 20 + 7 = record 3227.
  for (const auto& c : {Case{1, 1, 1}, Case{1, 20, 20}, Case{2, 1, 21}, Case{162, 7, 3227}, Case{200, 20, 4000}})
    EXPECT_EQ(PhraseRecordNumber(c.id, c.variant), c.record) << c.id << "/" << c.variant;
  // Without a range check, variant 21 of id 1 would quietly land on record 21, the first variant
  // of id 2.
  EXPECT_THROW(PhraseRecordNumber(1, 21), std::out_of_range);
  EXPECT_THROW(PhraseRecordNumber(201, 1), std::out_of_range);
}

TEST(PhraseFile, MissingOrZeroFileGivesTheBuiltInTextEverywhere) {
  PhraseTable defaults;
  for (int id : {1, 100, 165, 200})
    for (int v : {1, 2, 20}) EXPECT_EQ(defaults.Variant(id, v), Builtin(id)) << id << "/" << v;

  test::TempFolder program;
  ScriptedPrompt prompt;
  PhraseTable table;
  // A text that differs from the built-in one, so the load has to reset the table, not merely
  // leave it alone. It is planted again before the second load.
  table.Variant(3, 4) = "something else";
  ASSERT_TRUE(LoadPbpPhraseFile(program.Path(), "DEvid.UDi", table, prompt));
  EXPECT_EQ(table, defaults);

  ReplaceFileAtomically(program / "DEvid.UDi", std::vector<std::uint8_t>(kPhraseFileTestFileLength, 0));
  table.Variant(3, 4) = "something else";
  ASSERT_TRUE(LoadPbpPhraseFile(program.Path(), "DEvid.UDi", table, prompt));
  EXPECT_EQ(table, defaults);
  EXPECT_TRUE(prompt.History().empty());
}

TEST(PhraseFile, ReadsHandWrittenFileAndWritesItBackByteForByte) {
  test::ByteImage file(kPhraseFileTestFileLength);
  for (int id = 1; id <= 200; ++id) {
    // Variant 1 has to hold the built-in text: a load puts that in whatever the file says, and any
    // other text would not be written back as it was.
    file.Text(OffsetOf(id, 1), 30, Builtin(id));
    for (int v = 2; v <= 20; ++v)
      file.Text(OffsetOf(id, v), 30, id == 165 ? "trap" : "id " + std::to_string(id) + " variant " + std::to_string(v));
  }
  // Fills the 30 bytes to the last, leaving no padding to trim.
  file.Text(OffsetOf(200, 20), 30, "exactly thirty characters long");
  test::TempFolder program;
  ReplaceFileAtomically(program / "DEvid.UDi", file.Bytes());

  ScriptedPrompt prompt;
  PhraseTable table;
  ASSERT_TRUE(LoadPbpPhraseFile(program.Path(), "DEvid.UDi", table, prompt));
  EXPECT_EQ(table.Variant(1, 1), "tackled by");
  EXPECT_EQ(table.Variant(1, 2), "id 1 variant 2");
  EXPECT_EQ(table.Variant(192, 9), "id 192 variant 9") << "ids the editor hides are read all the same";
  EXPECT_EQ(table.Variant(165, 5), "trap") << "a short record falls back to the built-in text";
  EXPECT_EQ(table.Variant(200, 20), "exactly thirty characters long");

  EXPECT_EQ(SavedBytes(table), file.Bytes());
  EXPECT_TRUE(prompt.History().empty());
}

TEST(PhraseFile, RecordsAreTrimmedAndShortOnesFallBack) {
  struct Case {
    int id, variant;
    const char* stored;
    std::string loaded;
  };
  // Length is judged after trimming: "abcde" with 5 characters stays, "abcd" falls back, and so
  // does "  ab  ", which has 6 bytes but 2 characters. The wording fix applies to id 162 alone and
  // needs the whole trimmed text to match, so the longer text and the one under id 161 stay as
  // stored.
  const std::vector<Case> cases = {
      {5, 2, "wow", Builtin(5)},
      {6, 3, "abcd", Builtin(6)},
      {7, 4, "abcde", "abcde"},
      {8, 5, "   padded text ", "padded text"},
      {9, 6, "  ab  ", Builtin(9)},
      {1, 1, "another tackle text", "tackled by"},
      {162, 7, "not a inch", "not an inch"},
      {162, 3, "   not a inch", "not an inch"},
      {162, 4, "not a inch at all", "not a inch at all"},
      {161, 2, "not a inch", "not a inch"},
  };
  test::ByteImage file(kPhraseFileTestFileLength);
  for (const auto& c : cases) file.Text(OffsetOf(c.id, c.variant), 30, c.stored);
  test::TempFolder program;
  ReplaceFileAtomically(program / "DEvid.UDi", file.Bytes());

  ScriptedPrompt prompt;
  PhraseTable table;
  ASSERT_TRUE(LoadPbpPhraseFile(program.Path(), "DEvid.UDi", table, prompt));
  for (const auto& c : cases)
    EXPECT_EQ(table.Variant(c.id, c.variant), c.loaded) << c.id << "/" << c.variant << " \"" << c.stored << "\"";
}

TEST(PhraseFile, EditedVariantOneIsSavedButNeverLoaded) {
  test::TempFolder program;
  ScriptedPrompt prompt;
  PhraseTable table;
  table.Variant(1, 1) = "brought down by";
  // Longer than a record, so the save must cut it at 30 bytes and not run into variant 3.
  table.Variant(1, 2) = "a text well over thirty characters long";
  ASSERT_TRUE(SavePbpPhraseFile(program.Path(), "DEvid.UDi", table, prompt));
  const auto bytes = *ReadWholeFile(program / "DEvid.UDi", test::kAnyTestFileLength);
  ASSERT_EQ(bytes.size(), kPhraseFileTestFileLength);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 30), "brought down by" + std::string(15, ' '));
  EXPECT_EQ(std::string(bytes.begin() + 30, bytes.begin() + 60), "a text well over thirty charac");

  ASSERT_TRUE(LoadPbpPhraseFile(program.Path(), "DEvid.UDi", table, prompt));
  // The file holds the edited text, as checked above, but a load takes variant 1 from the built-in
  // table again.
  EXPECT_EQ(table.Variant(1, 1), "tackled by");
  EXPECT_EQ(table.Variant(1, 2), "a text well over thirty charac");
}

TEST(PhraseFile, LoadSaveLoadSaveIsStable) {
  std::vector<std::uint8_t> noise(kPhraseFileTestFileLength);
  // A fixed seed makes the same bytes on each run. About a quarter or more of them are blanks,
  // which gives the loader records to trim.
  std::mt19937 gen(5);
  for (auto& b : noise) b = static_cast<std::uint8_t>(gen() % 4 == 0 ? ' ' : 'a' + gen() % 26);
  test::TempFolder program;
  ReplaceFileAtomically(program / "DEvid.UDi", noise);

  ScriptedPrompt prompt;
  PhraseTable first;
  ASSERT_TRUE(LoadPbpPhraseFile(program.Path(), "DEvid.UDi", first, prompt));
  ASSERT_TRUE(SavePbpPhraseFile(program.Path(), "DEvid.UDi", first, prompt));
  // The first save is the reference, not the noise: trimming and the built-in variant 1 already
  // change the contents once. A second pass must change nothing more.
  const auto once = *ReadWholeFile(program / "DEvid.UDi", test::kAnyTestFileLength);
  PhraseTable second;
  ASSERT_TRUE(LoadPbpPhraseFile(program.Path(), "DEvid.UDi", second, prompt));
  EXPECT_EQ(second, first);
  ASSERT_TRUE(SavePbpPhraseFile(program.Path(), "DEvid.UDi", second, prompt));
  EXPECT_EQ(*ReadWholeFile(program / "DEvid.UDi", test::kAnyTestFileLength), once);
}

TEST(PhraseFile, ShippedCopyIsWhatTheWriterWritesForTheBuiltInTable) {
  const auto shipped = ReadWholeFile(InstalledDataFolder() / "FBpbp", test::kAnyTestFileLength);
  ASSERT_TRUE(shipped.has_value());
  EXPECT_GT(shipped->size(), 1000u) << "start-up only restores from a shipped copy over 1000 bytes";
  // Ties the installed file to the built-in texts: whoever edits a built-in phrase has to
  // regenerate FBpbp too, or this fails.
  EXPECT_EQ(*shipped, SavedBytes(PhraseTable{}));

  ScriptedPrompt prompt;
  PhraseTable table;
  table.Variant(10, 10) = "changed";
  ASSERT_TRUE(LoadPbpPhraseFile(InstalledDataFolder(), kShippedPhraseFileName, table, prompt));
  EXPECT_EQ(table, PhraseTable{});
}

TEST(PhraseFile, FileNameIsMatchedWithoutCaseAndKeptInsideTheProgramFolder) {
  test::TempFolder program;
  test::ByteImage file(kPhraseFileTestFileLength);
  file.Text(OffsetOf(2, 2), 30, "flattened by");
  ReplaceFileAtomically(program / "devid.udi", file.Bytes());

  ScriptedPrompt prompt;
  // Case, surrounding blanks and folder parts, with either kind of slash, are ignored, so each of
  // these names reaches the devid.udi written above.
  for (const char* name : {"DEvid.UDi", "  DEvid.UDi  ", "C:\\Tolvane\\DEvid.UDi", "../../DEvid.UDi"}) {
    PhraseTable table;
    ASSERT_TRUE(LoadPbpPhraseFile(program.Path(), name, table, prompt)) << name;
    EXPECT_EQ(table.Variant(2, 2), "flattened by") << name;
  }
  PhraseTable table;
  ASSERT_TRUE(SavePbpPhraseFile(program.Path(), "DEVID.UDI", table, prompt));
  EXPECT_FALSE(std::filesystem::exists(program / "DEVID.UDI")) << "the existing spelling is rewritten";
  EXPECT_TRUE(prompt.History().empty());

  // Nothing usable as a file name is left of these once blanks and folder parts are gone. Load and
  // save both refuse, which makes the 4 x 2 = 8 messages counted below.
  for (const char* name : {"", "   ", "..", "C:\\Tolvane\\"}) {
    PhraseTable kept;
    kept.Variant(4, 4) = "kept text";
    EXPECT_FALSE(LoadPbpPhraseFile(program.Path(), name, kept, prompt)) << name;
    EXPECT_EQ(kept.Variant(4, 4), "kept text") << name;
    EXPECT_FALSE(SavePbpPhraseFile(program.Path(), name, kept, prompt)) << name;
  }
  EXPECT_EQ(prompt.History().size(), 8u);
  EXPECT_EQ(prompt.History()[0].title, "Play By Play Descriptions");
}

TEST(PhraseFile, FailuresAreReportedAndChangeNothing) {
  test::TempFolder program;
  // A folder under the file's name exists but cannot be read as a file. That must count as a
  // failure, unlike a missing file, which gives the built-in table.
  std::filesystem::create_directory(program / "DEvid.UDi");  // unreadable as a file
  ScriptedPrompt prompt;
  PhraseTable table;
  table.Variant(4, 4) = "kept text";
  EXPECT_FALSE(LoadPbpPhraseFile(program.Path(), "DEvid.UDi", table, prompt));
  EXPECT_EQ(table.Variant(4, 4), "kept text");

  const auto gone = program / "no-such-folder";
  // Saving must not create the missing folder on the way.
  EXPECT_FALSE(SavePbpPhraseFile(gone, "DEvid.UDi", table, prompt));
  EXPECT_FALSE(std::filesystem::exists(gone));
  EXPECT_EQ(prompt.History().size(), 2u);
}

}  // namespace
}  // namespace fb
