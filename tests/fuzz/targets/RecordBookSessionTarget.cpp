// "RECORDS" from outside, read through a folder session as the end of a game
// reads it: any bytes read as a book, the same book the folder reader makes;
// the book staged back reads the same again, and a whole file is written
// back byte for byte.

#include <algorithm>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/FolderSession.h"
#include "platform/Prompt.h"
#include "postgame/RecordBookUpdate.h"
#include "store/RecordBookImage.h"

namespace fb::fuzz::record_book_session {
namespace {

constexpr const char* kName = "recordbooksession";

void Run(Input input) {
  Scratch folder;
  WriteFileBytes(folder.Path() / std::string(kRecordBookFileName), input);
  FolderSession session(folder.Path());
  static RecordBook read;
  if (!ReadRecordBook(session, read)) Fail(kName, "a plain file could not be read");

  static RecordBook loaded;
  ScriptedPrompt prompt;
  if (!LoadLeagueRecords(folder.Path(), loaded, prompt)) Fail(kName, "the folder reader refused the file");
  if (loaded.Records() != read.Records()) Fail(kName, "the session and the folder reader disagree");

  StageRecordBook(session, read);
  const auto staged = session.Read(kRecordBookFileName, 0, kRecordBookFileLength);
  if (input.size() >= kRecordBookFileLength && !std::equal(staged.begin(), staged.end(), input.begin()))
    Fail(kName, "a whole file was not written back byte for byte");
  static RecordBook again;
  if (!ReadRecordBook(session, again) || again.Records() != read.Records())
    Fail(kName, "the staged book reads back differently");
  session.Discard();
}

std::vector<Bytes> Seeds(const SeedSource&) { return {EncodeRecordBook(RecordBook{}), Bytes(45, 0x41)}; }

const Registration kRegistered{{kName, Run, Seeds, 4}};

}  // namespace
}  // namespace fb::fuzz::record_book_session
