#include "store/ScheduleFile.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <span>
#include <variant>

#include "platform/FolderSession.h"
#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"

namespace fb {

namespace {

constexpr const char* kScheduleMessageTitle = "Schedule";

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

// The games of an old 15-byte file, whose whole content is `oldBytes`, as
// current-format records; nullopt when the file holds more games than an old
// schedule ever did.
std::optional<std::vector<ScheduleGame>> ConvertOldGames(std::span<const std::uint8_t> oldBytes) {
  const int count = CountScheduleRecords(oldBytes.size(), ScheduleGameOld::kLength);
  if (count > kMaxOldFormatGames) return std::nullopt;
  std::vector<ScheduleGame> converted;
  converted.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const auto offset = static_cast<std::size_t>(i) * ScheduleGameOld::kLength;
    const auto available = std::min<std::size_t>(ScheduleGameOld::kLength, oldBytes.size() - offset);
    converted.push_back(ConvertOldScheduleGame(DecodeRecord<ScheduleGameOld>(oldBytes.subspan(offset, available))));
  }
  return converted;
}

std::string TooManyOldGames(std::span<const std::uint8_t> oldBytes) {
  return std::to_string(CountScheduleRecords(oldBytes.size(), ScheduleGameOld::kLength)) + " games in the old format";
}

// Where ScheduleGame's layout keeps the format marker (an Integer).
constexpr std::size_t kScheduleFileMarkerAt = 11;

// Whether current-format record `record` (0-based) carries the format marker.
// Only the marker is read: every game's save checks the whole file, and a
// decode of each record's texts made that check a tenth of the save.
bool CarriesFormatMarker(std::span<const std::uint8_t> bytes, std::size_t record) {
  const std::size_t offset = record * ScheduleGame::kLength;
  if (offset >= bytes.size()) return false;
  // A record cut short reads as zeros past the end, as its decode would.
  const auto byteAt = [&](std::size_t i) -> unsigned { return offset + i < bytes.size() ? bytes[offset + i] : 0u; };
  const auto marker =
      static_cast<std::int16_t>(byteAt(kScheduleFileMarkerAt) | (byteAt(kScheduleFileMarkerAt + 1) << 8));
  return marker == kScheduleFormatMarker;
}

enum class ScheduleFormat { Current, Old };

// Every whole current-format record carries the marker, or none does: a
// flipped bit in one record must not make the file pass for 23 old "games" a
// record. A final partial record is not held to it: it was cut short. Gives
// why the file fits neither format when it does not.
std::variant<ScheduleFormat, std::string> DecideFormat(std::span<const std::uint8_t> bytes) {
  const std::size_t whole = bytes.size() / ScheduleGame::kLength;
  std::size_t carrying = 0;
  std::size_t firstLacking = 0;
  for (std::size_t r = 0; r < whole; ++r) {
    if (CarriesFormatMarker(bytes, r))
      ++carrying;
    else if (firstLacking == 0)
      firstLacking = r + 1;
  }
  if (whole > 0 && carrying == whole) return ScheduleFormat::Current;
  if (whole == 0 && CarriesFormatMarker(bytes, 0)) return ScheduleFormat::Current;
  if (carrying > 0)
    return "its game " + std::to_string(firstLacking) + " has lost the current format's mark that " +
           std::to_string(carrying) + " of its " + std::to_string(whole) + " games carry";
  // The old program wrote whole records only.
  if (bytes.size() % ScheduleGameOld::kLength != 0)
    return "it is " + std::to_string(bytes.size()) + " bytes long, not a whole number of " +
           std::to_string(ScheduleGameOld::kLength) + "-byte games of the old format";
  return ScheduleFormat::Old;
}

// A byte of a damaged file may be anything: it is shown as a letter only
// when it is one.
std::string StatusText(const std::string& status) {
  if (status.empty()) return "blank";
  const auto code = static_cast<unsigned char>(status[0]);
  if (code < 0x80 && std::isgraph(code) != 0) return "\"" + status + "\"";
  return "the byte " + std::to_string(code);
}

// Why a save would leave the game out; empty when it keeps it.
std::string WhyDropped(const ScheduleGame& game, const TeamCityTable& teamCities) {
  if (game.GameStatus != kGameTeamEmpty && !IsWrittenStatus(game.GameStatus))
    return "its status is " + StatusText(game.GameStatus) + ", which no schedule uses";
  if (game.Week < kFirstScheduleWeek || game.Week > kLastScheduleWeek)
    return "its week is " + std::to_string(game.Week) + ", outside weeks " + std::to_string(kFirstScheduleWeek) +
           " to " + std::to_string(kLastScheduleWeek);
  if (!SlotHasCity(teamCities, game.VisitorTeam))
    return "its visitor, team " + std::to_string(game.VisitorTeam) + ", is not in the league";
  if (!SlotHasCity(teamCities, game.HomeTeam))
    return "its home team, team " + std::to_string(game.HomeTeam) + ", is not in the league";
  if (game.GameStatus == kGameTeamEmpty) return "its status is \"E\", which a save leaves out";
  return {};
}

// Lists the games as read that a save would drop and asks whether it may,
// setting `mayDrop` to the answer; false when there was nothing to ask.
bool MayDropDamagedGames(const fs::path& path, const std::vector<ScheduleGame>& games, const TeamCityTable& teamCities,
                         Prompt& prompt, bool& mayDrop) {
  constexpr int kListed = 10;
  std::string lines;
  int damaged = 0;
  for (std::size_t g = 0; g < games.size(); ++g) {
    const std::string why = WhyDropped(games[g], teamCities);
    if (why.empty()) continue;
    if (++damaged <= kListed) lines += "game " + std::to_string(g + 1) + " of the schedule is damaged: " + why + "\n";
  }
  mayDrop = true;
  if (damaged == 0) return false;
  if (damaged > kListed) lines += "and " + std::to_string(damaged - kListed) + " more damaged games\n";
  mayDrop = prompt.AskYesNo("The schedule file " + path.string() +
                                " holds games that saving the schedule would leave out:\n" + lines +
                                "\nLeave them out when the schedule is next saved? No keeps the schedule file as it "
                                "is and the schedule is not saved; the question comes again when the league is "
                                "next opened.",
                            kScheduleMessageTitle);
  return true;
}

// Tells one file's bytes, under its path, from another's.
std::uint64_t Fingerprint(const fs::path& path, std::span<const std::uint8_t> bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  const auto mix = [&](std::uint8_t b) { hash = (hash ^ b) * 1099511628211ull; };
  for (const char c : path.string()) mix(static_cast<std::uint8_t>(c));
  for (const std::uint8_t b : bytes) mix(b);
  return hash | 1;  // never 0, which stands for no file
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
  const std::uint64_t answeredFile = schedule.AnsweredFile;
  const bool heldBefore = schedule.SaveHeld;
  std::uint64_t fileFingerprint = 0;
  schedule.ScheduleGames.clear();
  schedule.ScheduleGameCountAtLoad = 0;
  schedule.Loaded = false;
  schedule.SaveHeld = false;
  std::vector<ScheduleGame> games;
  try {
    const auto bytes = ReadWholeFile(path, kMaxScheduleFileLength).value_or(std::vector<std::uint8_t>{});
    fileFingerprint = Fingerprint(path, bytes);
    const auto format = DecideFormat(bytes);
    if (const auto* why = std::get_if<std::string>(&format)) {
      prompt.Inform("The schedule file " + path.string() + " is damaged: " + *why +
                        ". It fits neither the current format nor the old one, so the schedule was not loaded "
                        "and the file was left as it is.",
                    kScheduleMessageTitle);
      return false;
    }
    if (std::get<ScheduleFormat>(format) == ScheduleFormat::Old) {
      auto converted = ConvertOldGames(bytes);
      if (!converted) {
        prompt.Inform("The schedule file " + path.string() + " is not in a format this program can read (" +
                          TooManyOldGames(bytes) + "). The schedule was not loaded.",
                      kScheduleMessageTitle);
        return false;
      }
      games = std::move(*converted);
    } else {
      const int count = CountScheduleRecords(bytes.size(), ScheduleGame::kLength);
      if (count > kMaxScheduleGames) {
        prompt.Inform("The schedule file " + path.string() + " holds " + std::to_string(count) +
                          " games, more than a schedule can have. The schedule was not loaded.",
                      kScheduleMessageTitle);
        return false;
      }
      games.reserve(static_cast<std::size_t>(count));
      for (int i = 0; i < count; ++i) {
        const auto offset = static_cast<std::size_t>(i) * ScheduleGame::kLength;
        const auto available = std::min<std::size_t>(ScheduleGame::kLength, bytes.size() - offset);
        games.push_back(DecodeRecord<ScheduleGame>(std::span(bytes).subspan(offset, available)));
      }
    }
  } catch (const FileError& e) {
    prompt.Inform(std::string("The schedule could not be read.\n") + e.what(), kScheduleMessageTitle);
    return false;
  }
  bool mayDrop = true;
  if (fileFingerprint == answeredFile) {
    mayDrop = !heldBefore;
  } else if (!MayDropDamagedGames(path, games, teamCities, prompt, mayDrop)) {
    fileFingerprint = 0;
  }
  schedule.AnsweredFile = fileFingerprint;
  schedule.ScheduleGames = std::move(games);
  MarkEmptyTeamGames(teamCities, schedule);
  schedule.ScheduleGameCountAtLoad = schedule.ScheduleGameCount();
  schedule.Loaded = true;
  schedule.SaveHeld = !mayDrop;
  return true;
}

void StageScheduleInCurrentFormat(FolderSession& folder) {
  // Read at every game's save, and only looked at: the bytes the session
  // holds are not copied.
  std::vector<std::uint8_t> room;
  const auto bytes = folder.ReadWholeForLook(kScheduleFileName, kMaxScheduleFileLength, room);
  if (!bytes || bytes->empty()) return;
  const auto format = DecideFormat(*bytes);
  if (const auto* why = std::get_if<std::string>(&format))
    throw FileError(folder.PathOf(kScheduleFileName), "The schedule file is damaged: " + *why);
  if (std::get<ScheduleFormat>(format) == ScheduleFormat::Current) return;
  const auto converted = ConvertOldGames(*bytes);
  if (!converted)
    throw FileError(folder.PathOf(kScheduleFileName),
                    "The schedule file is not in a format this program can read (" + TooManyOldGames(*bytes) + ")");
  folder.ReplaceWhole(kScheduleFileName, EncodeGames(*converted));
}

bool SaveSchedule(const fs::path& leagueFolder, const TeamCityTable& teamCities, Schedule& schedule, Prompt& prompt) {
  if (!schedule.Loaded) {
    prompt.Inform("The schedule was not loaded, so it is not saved: the schedule file is left as it is.",
                  kScheduleMessageTitle);
    return false;
  }
  if (schedule.SaveHeld) {
    prompt.Inform(
        "The schedule holds damaged games that were kept when it was loaded, so it is not saved: the "
        "schedule file is left as it is.",
        kScheduleMessageTitle);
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
    prompt.Inform(std::string("The schedule could not be saved.\n") + e.what(), kScheduleMessageTitle);
    return false;
  }
  return true;
}

}  // namespace fb
