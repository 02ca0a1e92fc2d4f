#include "store/ScheduleFile.h"

#include <algorithm>
#include <span>

#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"

namespace fb {

namespace {

constexpr const char* kMessageTitle = "Schedule";

bool SlotHasCity(const TeamCityTable& teamCities, int slot) {
  return slot >= 1 && slot <= kTeamSlotCount && !teamCities[slot].empty();
}

void MarkEmptyTeamGames(const TeamCityTable& teamCities, Schedule& schedule) {
  for (auto& game : schedule.ScheduleGames)
    if (!SlotHasCity(teamCities, game.VisitorTeam) || !SlotHasCity(teamCities, game.HomeTeam))
      game.GameStatus = kGameTeamEmpty;
}

bool IsWrittenStatus(const std::string& status) {
  return status == kGamePlayed || status == kGameUnplayed || status == kGamePlayNext;
}

std::vector<std::uint8_t> EncodeGames(std::span<const ScheduleGame> games) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(games.size() * ScheduleGame::kLength);
  for (const auto& game : games) {
    const auto record = EncodeRecord(game);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

// Converts an old 15-byte file, whose whole content is `oldBytes`, in place.
// Returns false, with the table left empty and the file untouched, when the
// file holds more games than an old schedule ever did.
bool ConvertOldScheduleFile(const fs::path& path, std::span<const std::uint8_t> oldBytes, Prompt& prompt) {
  const int count = CountScheduleRecords(oldBytes.size(), ScheduleGameOld::kLength);
  if (count == 0) return true;  // a missing or empty file stays as it is
  if (count > kMaxOldFormatGames) {
    prompt.Inform("The schedule file " + path.string() + " is not in a format this program can read (" +
                      std::to_string(count) + " games in the old format). The schedule was not loaded.",
                  kMessageTitle);
    return false;
  }
  std::vector<ScheduleGame> converted;
  converted.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const auto offset = static_cast<std::size_t>(i) * ScheduleGameOld::kLength;
    const auto available = std::min<std::size_t>(ScheduleGameOld::kLength, oldBytes.size() - offset);
    converted.push_back(ConvertOldScheduleGame(DecodeRecord<ScheduleGameOld>(oldBytes.subspan(offset, available))));
  }
  ReplaceFileAtomically(path, EncodeGames(converted));
  return true;
}

// The format marker of current-format record `record` (1-based); 0 when the
// file ends before it.
std::int16_t FormatMarkerOf(std::span<const std::uint8_t> bytes, int record) {
  const auto offset = static_cast<std::size_t>(record - 1) * ScheduleGame::kLength;
  if (offset >= bytes.size()) return 0;
  const auto available = std::min<std::size_t>(ScheduleGame::kLength, bytes.size() - offset);
  return DecodeRecord<ScheduleGame>(bytes.subspan(offset, available)).ScheduleFormatMarker;
}

// Why a file whose first record lacks the current format's marker cannot be
// an old-format file either; empty when it can. Converting a current file by
// mistake would rewrite every 15 bytes of it as a game, so any doubt refuses.
std::string WhyNotOldFormat(std::span<const std::uint8_t> bytes) {
  // The old program wrote whole records only.
  if (bytes.size() % ScheduleGameOld::kLength != 0)
    return "it is " + std::to_string(bytes.size()) + " bytes long, not a whole number of " +
           std::to_string(ScheduleGameOld::kLength) + "-byte games of the old format";
  // Those bytes are a week and a team number in an old file, and no week
  // reaches the marker's low byte, so only a current file can carry it there.
  if (FormatMarkerOf(bytes, 2) == kScheduleFormatMarker)
    return "its first game has lost the current format's mark that the games after it carry";
  return {};
}

}  // namespace

int CountScheduleRecords(std::uintmax_t fileLength, int recordLength) {
  // Whole part of (length / recordLength + 0.75), in integers so that an
  // exact quarter is never lost to rounding.
  const auto unit = static_cast<std::uintmax_t>(recordLength);
  return static_cast<int>((4 * fileLength + 3 * unit) / (4 * unit));
}

ScheduleGame ConvertOldScheduleGame(const ScheduleGameOld& old) {
  // A converted game stores its four leader lines and its injury note as
  // blanks, where a new record would hold zeros; read back, they are empty.
  ScheduleGame blank;
  for (std::string* text : {&blank.RushingLeaderLine, &blank.ReceivingLeaderLine, &blank.PassingLeaderLine,
                            &blank.ReservedLeaderLine, &blank.InjuryNote})
    text->assign(ScheduleGame::kLineWidth, ' ');
  ScheduleGame game = DecodeRecord<ScheduleGame>(EncodeRecord(blank));
  game.GameStatus = old.GameStatus;
  game.Week = old.Week;
  game.VisitorTeam = old.VisitorTeam;
  game.VisitorCoach = old.VisitorCoach;
  game.HomeTeam = old.HomeTeam;
  game.HomeCoach = old.HomeCoach;
  game.ScoreText = old.ScoreText;
  game.ScheduleFormatMarker = kScheduleFormatMarker;
  return game;
}

bool LoadSchedule(const fs::path& leagueFolder, const TeamCityTable& teamCities, Schedule& schedule, Prompt& prompt) {
  const auto path = ResolveInFolder(leagueFolder, kScheduleFileName);
  schedule.ScheduleGames.clear();
  schedule.ScheduleGameCountAtLoad = 0;
  schedule.Loaded = false;
  try {
    auto bytes = ReadWholeFile(path, kMaxScheduleFileLength).value_or(std::vector<std::uint8_t>{});
    if (FormatMarkerOf(bytes, 1) != kScheduleFormatMarker) {
      if (const std::string why = WhyNotOldFormat(bytes); !why.empty()) {
        prompt.Inform("The schedule file " + path.string() + " is damaged: " + why +
                          ". It fits neither the current format nor the old one, so the schedule was not loaded "
                          "and the file was left as it is.",
                      kMessageTitle);
        return false;
      }
      if (!ConvertOldScheduleFile(path, bytes, prompt)) return false;
      bytes = ReadWholeFile(path, kMaxScheduleFileLength).value_or(std::vector<std::uint8_t>{});
    }

    const int count = CountScheduleRecords(bytes.size(), ScheduleGame::kLength);
    if (count > kMaxScheduleGames) {
      prompt.Inform("The schedule file " + path.string() + " holds " + std::to_string(count) +
                        " games, more than a schedule can have. The schedule was not loaded.",
                    kMessageTitle);
      return false;
    }
    std::vector<ScheduleGame> games;
    games.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      const auto offset = static_cast<std::size_t>(i) * ScheduleGame::kLength;
      const auto available = std::min<std::size_t>(ScheduleGame::kLength, bytes.size() - offset);
      games.push_back(DecodeRecord<ScheduleGame>(std::span(bytes).subspan(offset, available)));
    }
    schedule.ScheduleGames = std::move(games);
  } catch (const FileError& e) {
    schedule.ScheduleGames.clear();
    prompt.Inform(std::string("The schedule could not be read.\n") + e.what(), kMessageTitle);
    return false;
  }
  MarkEmptyTeamGames(teamCities, schedule);
  schedule.ScheduleGameCountAtLoad = schedule.ScheduleGameCount();
  schedule.Loaded = true;
  return true;
}

bool SaveSchedule(const fs::path& leagueFolder, const TeamCityTable& teamCities, Schedule& schedule, Prompt& prompt) {
  if (!schedule.Loaded) {
    prompt.Inform("The schedule was not loaded, so it is not saved: the schedule file is left as it is.",
                  kMessageTitle);
    return false;
  }
  for (auto& game : schedule.ScheduleGames) game.ScheduleFormatMarker = kScheduleFormatMarker;
  MarkEmptyTeamGames(teamCities, schedule);

  std::vector<ScheduleGame> written;
  written.reserve(schedule.ScheduleGames.size());
  for (int week = kFirstScheduleWeek; week <= kLastScheduleWeek; ++week)
    for (const auto& game : schedule.ScheduleGames)
      if (game.Week == week && IsWrittenStatus(game.GameStatus)) written.push_back(game);

  try {
    // The schedule is saved as every autoplayed game starts, and the game
    // before has mostly written its own record already: a file that holds
    // the schedule as it stands is left alone.
    const fs::path path = ResolveInFolder(leagueFolder, kScheduleFileName);
    const std::vector<std::uint8_t> bytes = EncodeGames(written);
    if (!FileHolds(path, bytes)) ReplaceFileAtomically(path, bytes);
  } catch (const FileError& e) {
    prompt.Inform(std::string("The schedule could not be saved.\n") + e.what(), kMessageTitle);
    return false;
  }
  return true;
}

}  // namespace fb
