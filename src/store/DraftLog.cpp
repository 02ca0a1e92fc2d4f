/*
 * Reads and writes a draft as two files, one state record and 75 text records of 5000 bytes, and
 * maps 1-based positions, rounds and teams to array indexes. Loading reads both files before
 * changing the log, then gives a log without the marker its defaults in memory. Saving encodes
 * both before replacing either. A FileError in either direction becomes a message and a false
 * result.
 */
#include "store/DraftLog.h"

#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"

namespace fb {

namespace {

constexpr std::string_view kDraftLogMessageTitle = "Draft Log";

}  // namespace

std::size_t DraftState::PickIndex(int position, int round) {
  // Unchecked, round 51 would silently land on round 1 of the next position.
  if (position < 1 || position > kDraftPickPositions || round < 1 || round > kDraftRoundSlots)
    throw std::out_of_range("draft pick position or round out of range");
  // Each position owns 50 consecutive slots: position 3, round 2 gives 2 x 50 + 1 = 101, and the
  // last, position 192, round 50, gives 9599.
  return static_cast<std::size_t>((position - 1) * kDraftRoundSlots + (round - 1));
}

std::size_t DraftState::TeamIndex(int team) {
  if (team < 1 || team > kDraftTeams) throw std::out_of_range("draft team number out of range");
  return static_cast<std::size_t>(team - 1);
}

bool LoadDraftLog(const std::filesystem::path& leagueFolder, DraftLog& log, Prompt& prompt) {
  try {
    std::error_code ec;
    if (!std::filesystem::is_directory(leagueFolder, ec))
      throw FileError(leagueFolder, "The season folder does not exist");
    const auto stateBytes = ReadRecords(ResolveInFolder(leagueFolder, kDraftLogFileName), DraftState::kLength, 1, 1);
    const auto textBytes =
        ReadRecords(ResolveInFolder(leagueFolder, kDraftLogTextFileName), DraftPickTexts::kLength, 1, kDraftTextRounds);
    // Both files are read: nothing below can fail, so the log is filled in
    // place rather than through a copy of its 75 rounds.
    log.state = DecodeRecord<DraftState>(stateBytes);
    log.rounds.resize(kDraftTextRounds);
    // Record r starts at r x 5000, so round 3 (r = 2) is decoded from byte 10000.
    for (std::size_t r = 0; r < log.rounds.size(); ++r)
      log.rounds[r] = DecodeRecord<DraftPickTexts>(
          std::span(textBytes).subspan(r * DraftPickTexts::kLength, DraftPickTexts::kLength));

    // A log already marked keeps its stored list choice; the marker set here reaches the file only
    // with a later save.
    if (log.state.DraftLogMarker != kDraftLogMarker) {
      log.state.DraftListChoice = 0;
      log.state.DraftReserved5 = 0;
      log.state.DraftLogMarker = kDraftLogMarker;
    }
    return true;
  } catch (const FileError& e) {
    prompt.Inform(std::string("The draft log could not be read.\n") + e.what(), kDraftLogMessageTitle);
    return false;
  }
}

bool SaveDraftLog(const std::filesystem::path& leagueFolder, const DraftLog& log, Prompt& prompt) {
  const auto stateBytes = EncodeRecord(log.state);
  std::vector<std::uint8_t> textBytes;
  textBytes.reserve(static_cast<std::size_t>(kDraftTextRounds) * DraftPickTexts::kLength);
  // Writes 75 records whatever the log holds, as many as loading asks for; rounds beyond the 75th
  // are not written.
  for (int r = 0; r < kDraftTextRounds; ++r) {
    // A log built in memory may hold fewer rounds; the rest are written blank.
    const auto record = r < static_cast<int>(log.rounds.size()) ? EncodeRecord(log.rounds[static_cast<std::size_t>(r)])
                                                                : EncodeRecord(DraftPickTexts{});
    textBytes.insert(textBytes.end(), record.begin(), record.end());
  }
  try {
    ReplaceFileAtomically(ResolveInFolder(leagueFolder, kDraftLogFileName), stateBytes);
    ReplaceFileAtomically(ResolveInFolder(leagueFolder, kDraftLogTextFileName), textBytes);
    return true;
  } catch (const FileError& e) {
    prompt.Inform(std::string("The draft log could not be saved.\n") + e.what(), kDraftLogMessageTitle);
    return false;
  }
}

}  // namespace fb
