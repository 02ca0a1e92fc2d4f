// One-file records from outside: the record book, the playoffs, the address
// book, the draft log and the play-by-play phrase file.

#include "fuzz/FileReaderTarget.h"
#include "store/AddressBook.h"
#include "store/DraftLog.h"
#include "store/PhraseFile.h"
#include "store/PlayoffsFile.h"
#include "store/RecordBook.h"

namespace fb::fuzz::league_files {
namespace {

// The first string names the target and the braces list its files, so "recordbook" is exercised
// through a file called RECORDS. The load lambda must hand back the loader's result, while the
// save lambda returns nothing.
const Registration kRecordBook{FileReaderTarget<RecordBook>(
    "recordbook", {"RECORDS"},
    [](const auto& folder, RecordBook& book, Prompt& prompt) { return LoadLeagueRecords(folder, book, prompt); },
    [](const auto& folder, const RecordBook& book, Prompt& prompt) { SaveLeagueRecords(folder, book, prompt); })};

const Registration kPlayoffs{FileReaderTarget<Playoffs>(
    "playoffs", {"PLAYOFFS"},
    [](const auto& folder, Playoffs& playoffs, Prompt& prompt) { return LoadPlayoffs(folder, playoffs, prompt); },
    [](const auto& folder, const Playoffs& playoffs, Prompt& prompt) { SavePlayoffs(folder, playoffs, prompt); })};

const Registration kAddressBook{FileReaderTarget<AddressBook>(
    "addressbook", {"FBADDRESSBOOK"},
    [](const auto& folder, AddressBook& book, Prompt& prompt) { return LoadAddressBook(folder, book, prompt); },
    [](const auto& folder, const AddressBook& book, Prompt& prompt) { SaveAddressBook(folder, book, prompt); })};

// This record is listed under two file names. The load and save calls take only the folder, so
// neither name is passed to them.
const Registration kDraftLog{FileReaderTarget<DraftLog>(
    "draftlog", {"DraftLog", "DraftLogText"},
    [](const auto& folder, DraftLog& log, Prompt& prompt) { return LoadDraftLog(folder, log, prompt); },
    [](const auto& folder, const DraftLog& log, Prompt& prompt) { SaveDraftLog(folder, log, prompt); })};

// Unlike the four stores above, the phrase loader and saver take the file name as an argument. One
// constant serves the file list, the load and the save, so the three cannot drift apart.
constexpr const char* kPhraseFile = "FBpbp";

const Registration kPhrases{FileReaderTarget<PhraseTable>(
    "phrases", {kPhraseFile},
    [](const auto& folder, PhraseTable& table, Prompt& prompt) {
      return LoadPbpPhraseFile(folder, kPhraseFile, table, prompt);
    },
    [](const auto& folder, const PhraseTable& table, Prompt& prompt) {
      // This must use the name the load lambda uses, or the table would be saved to a different
      // file from the one read.
      SavePbpPhraseFile(folder, kPhraseFile, table, prompt);
    },
    4)};

}  // namespace
}  // namespace fb::fuzz::league_files
