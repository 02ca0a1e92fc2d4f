#pragma once
// The season schedule: the file "SKED" of a season folder, one 350-byte
// record per game in week order. Older leagues stored 15-byte records; the
// loader converts such a file in memory and the next save writes it anew.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Prompt.h"
#include "store/TeamList.h"

namespace fb {

class FolderSession;

inline constexpr std::string_view kScheduleFileName = "SKED";

// Every record of the current format carries it; box score readers take a
// game with any other value as one whose box score has the older layout.
constexpr std::int16_t kScheduleFormatMarker = 2005;
// Record 1 of a current-format file carries "c" here.
constexpr std::uint8_t kScheduleRecordOneMarker = 'c';
// Set once the after-game standings pairs of a record are filled.
constexpr std::uint8_t kResultDetailMarker = 99;

// The table holds at most this many games.
constexpr int kMaxScheduleGames = 4000;
// Old 15-byte files never held more games than this; a longer one is more
// likely a current file whose first record was damaged than a real schedule.
constexpr int kMaxOldFormatGames = 2000;

constexpr int kFirstScheduleWeek = 1;
constexpr int kLastScheduleWeek = 50;

// `ScheduleStatusCode` values.
inline constexpr const char* kGameUnplayed = "U";
inline constexpr const char* kGamePlayNext = "N";
inline constexpr const char* kGamePlayed = "P";
inline constexpr const char* kGameTeamEmpty = "E";

struct ScheduleGame {
  static constexpr int kLength = 350;
  static constexpr int kBytesUsed = 342;
  // The four leader lines and the injury note.
  static constexpr int kLineWidth = 40;
  std::array<std::uint8_t, kLength> stored{};

  std::string GameStatus;
  std::uint8_t Week = 0;
  std::uint8_t VisitorTeam = 0;
  std::string VisitorCoach;
  std::uint8_t HomeTeam = 0;
  std::string HomeCoach;
  std::string ScoreText;  // visitor's points, "-", home's points; blank until played
  std::int16_t ScheduleFormatMarker = 0;
  std::string RushingLeaderLine;
  std::string ReceivingLeaderLine;
  std::string PassingLeaderLine;
  std::string ReservedLeaderLine;
  std::string InjuryNote;
  std::int16_t BoxNumber = 0;
  std::uint8_t ScheduleMarker = 0;
  std::uint8_t Weekday = 0;  // `WeekdayCode` 0..7
  std::uint8_t ResultDetailMarker = 0;
  std::array<std::uint8_t, 2> WinsAfterGame{};  // visitor, then home
  std::array<std::uint8_t, 2> LossesAfterGame{};
  std::array<std::uint8_t, 2> TiesAfterGame{};
  std::string ScheduleReserved;

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Text(0, 1, r.GameStatus);
    io.Byte(1, r.Week);
    io.Byte(2, r.VisitorTeam);
    io.Text(3, 1, r.VisitorCoach);
    io.Byte(4, r.HomeTeam);
    io.Text(5, 1, r.HomeCoach);
    io.Text(6, 5, r.ScoreText);
    io.Integer(11, r.ScheduleFormatMarker);
    io.Text(13, kLineWidth, r.RushingLeaderLine);
    io.Text(53, kLineWidth, r.ReceivingLeaderLine);
    io.Text(93, kLineWidth, r.PassingLeaderLine);
    io.Text(133, kLineWidth, r.ReservedLeaderLine);
    io.Text(173, kLineWidth, r.InjuryNote);
    io.Integer(213, r.BoxNumber);
    io.Byte(215, r.ScheduleMarker);
    io.Byte(216, r.Weekday);
    io.Byte(217, r.ResultDetailMarker);
    io.Bytes(218, r.WinsAfterGame);
    io.Bytes(220, r.LossesAfterGame);
    io.Bytes(222, r.TiesAfterGame);
    io.Text(224, 118, r.ScheduleReserved);
  }
};

// The 15-byte record of older leagues; its last four bytes are not carried
// over.
struct ScheduleGameOld {
  static constexpr int kLength = 15;
  static constexpr int kBytesUsed = 15;
  std::array<std::uint8_t, kLength> stored{};

  std::string GameStatus;
  std::uint8_t Week = 0;
  std::uint8_t VisitorTeam = 0;
  std::string VisitorCoach;
  std::uint8_t HomeTeam = 0;
  std::string HomeCoach;
  std::string ScoreText;
  std::string Unused;

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Text(0, 1, r.GameStatus);
    io.Byte(1, r.Week);
    io.Byte(2, r.VisitorTeam);
    io.Text(3, 1, r.VisitorCoach);
    io.Byte(4, r.HomeTeam);
    io.Text(5, 1, r.HomeCoach);
    io.Text(6, 5, r.ScoreText);
    io.Text(11, 4, r.Unused);
  }
};

// Twice the games the table holds: a schedule a little too long is still
// read and refused by its count, a file far longer is refused unread.
inline constexpr std::uintmax_t kMaxScheduleFileLength = std::uintmax_t{2} * kMaxScheduleGames * ScheduleGame::kLength;

struct Schedule {
  // `ScheduleGames`; game g is element g - 1, so `ScheduleGameCount` is the
  // size.
  std::vector<ScheduleGame> ScheduleGames;
  int ScheduleGameCountAtLoad = 0;
  // Set by a load that succeeded, or by whoever builds a table of its own
  // (the schedule generator). A table never loaded, or whose load was
  // refused, is empty, and saving it would replace the file with nothing, so
  // saving is refused until then.
  bool Loaded = false;
  // Set by a load that met games a save would leave out (a status, week or
  // team no schedule uses) when the user chose to keep them: the file is
  // then not saved over, so it never holds fewer games than it was read with.
  bool SaveHeld = false;
  // A fingerprint of the file whose damaged games the user last answered
  // for, 0 when none: loading the same file again (every repaint of the news
  // page does) takes the same answer without asking twice.
  std::uint64_t AnsweredFile = 0;

  int ScheduleGameCount() const { return static_cast<int>(ScheduleGames.size()); }
};

// The number of records in a file of `fileLength` bytes: a final partial
// record counts when it holds at least a quarter of a record.
int CountScheduleRecords(std::uintmax_t fileLength, int recordLength);

// The record that an old 15-byte game becomes.
ScheduleGame ConvertOldScheduleGame(const ScheduleGameOld& old);

// Reads "SKED" of `leagueFolder` into `schedule`; an old-format file is
// converted in memory, and the load never writes. A game whose visitor or
// home slot has a blank city is marked "E". A missing file gives an empty
// schedule. The format is decided by every record: the file is current when
// each whole record carries kScheduleFormatMarker, and old when none does
// and its length is a whole number of old records. A file that cannot be
// read, that fits neither format whole, or that is too long to be a
// schedule, is reported through `prompt`; the table is then left empty,
// never half-filled, and the file is not touched. Returns false in that case.
//
// Games that a save would leave out are listed through `prompt` ("game N of
// the schedule is damaged: ...") with the question whether the next save may
// drop them; a "No" loads the schedule with `SaveHeld` set. The answer holds
// for later loads of the same file into the same table.
bool LoadSchedule(const std::filesystem::path& leagueFolder, const TeamCityTable& teamCities, Schedule& schedule,
                  Prompt& prompt);

// Before a record of "SKED" is written in place through `folder`: a file
// still in the old format (a load converts only in memory) is staged whole in
// the current format first, so that the record lands where that format keeps
// it. Throws FileError for a file that fits neither format, which no record
// may be written into.
void StageScheduleInCurrentFormat(FolderSession& folder);

// Writes the games of weeks 1..50 with status "P", "U" or "N", week by week
// in table order, as the whole new content of "SKED": surplus records of an
// older, longer schedule do not survive. Games whose visitor or home slot has
// a blank city are marked "E" in memory and left out. A failure, and a table
// whose save is held, is reported through `prompt`, leaves the old file whole
// and returns false.
bool SaveSchedule(const std::filesystem::path& leagueFolder, const TeamCityTable& teamCities, Schedule& schedule,
                  Prompt& prompt);

}  // namespace fb
