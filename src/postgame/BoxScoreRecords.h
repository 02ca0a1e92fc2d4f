/*
 * Maps the fixed-length records of the box score image to structs with decoded fields. Each
 * struct's Describe names the position, width and kind of its fields to the Io object it is given,
 * so the layout is written down once per record. Those positions count from the start of the
 * record, while the kBox...At constants count from the start of the image: side 2's `timeoutsLeft`
 * is byte 100 + 100 + 3 = 203. Except in the drive grid row, positions are literals, so a changed
 * width or array size moves nothing after it and can overlap the next field. The counts of scoring
 * lines, drive chart lines and grid rows sit in BoxGameState, apart from the regions they belong
 * to.
 */
#pragma once
// The records of the box score file. The file has no header of its own: it is
// read and written through several record lengths, so every region sits at a
// fixed byte range of one 225,000-byte image (the saved game adds its resume
// records behind it). The offsets below are those of the image.

#include <array>
#include <cstdint>
#include <string>

#include "platform/RecordCodec.h"
#include "store/PlayerGameRecord.h"

namespace fb {

// The drive grid ends exactly here: 200,000 + 250 rows x 100 bytes = 225,000. A longer grid would
// run into whatever the saved game puts behind the image.
inline constexpr std::size_t kBoxScoreFileLength = 225000;

// Where each region of the image begins.
inline constexpr std::size_t kBoxHeaderAt = 0;
// Side s begins at 100 + (s - 1) x 100, so side 2 takes bytes 200 to 299 and ends where the game
// state record begins.
inline constexpr std::size_t kBoxTeamLineAt = 100;  // side 1, then side 2
inline constexpr std::size_t kBoxGameStateAt = 300;
inline constexpr std::size_t kBoxScoringLinesAt = 400;
inline constexpr std::size_t kBoxTeamMiscAt = 42000;  // visitor, then home
inline constexpr std::size_t kBoxPlayerStatsAt = 44000;
// This is a whole number of call log records from the start (50 x 1500 = 75,000), and six such
// records fit before the drive chart at 85,000.
inline constexpr std::size_t kBoxCallLogsAt = 75000;
inline constexpr std::size_t kBoxDriveChartAt = 85000;
inline constexpr std::size_t kBoxPlayerGameRecordsAt = 100000;
inline constexpr std::size_t kBoxSummaryAt = 140000;
inline constexpr std::size_t kBoxTextAt = 150000;
inline constexpr std::size_t kBoxDriveGridAt = 200000;

inline constexpr int kBoxTextLineWidth = 100;
inline constexpr int kBoxScoringLineCount = 30;
inline constexpr int kBoxDriveChartLineCount = 50;
inline constexpr int kBoxCallLogRecordLength = 1500;
inline constexpr int kBoxPlayerGameRecordLength = PlayerGameRecord::kLength;
// At 100 bytes a line the text fills 150,000 to 194,999, and the 50 further lines that readers
// scan end exactly at the drive grid. The summary's film table is sized from this count too, and
// raising it would overlap `filmPlayCount`.
inline constexpr int kBoxTextLineCount = 450;
// Readers scan records 1501 - 2000 for the box text's end.
inline constexpr int kBoxTextScanLineCount = 500;
inline constexpr int kBoxDriveGridRowCount = 250;
inline constexpr int kBoxHighlightCount = 36;
inline constexpr int kBoxInjuryReportLineCount = 30;
inline constexpr int kBoxInjuryLogLineCount = 30;
inline constexpr int kBoxFilmIndexPlays = 50;
// Sizes the film table in the summary, not the grid, whose region ends after 250 rows. With
// element 0 the table takes 301 bytes, 5105 to 5405, and the date follows at 5406.
inline constexpr int kBoxDriveGridFilmRows = 300;
// The same number makes the box score's text header say "Championship" instead of "Playoff".
inline constexpr int kHighestPlayoffGameNumber = 15;

// Four bytes of the summary hold this mark; files of the earlier layouts,
// whose box text lies elsewhere, lack it.
inline constexpr std::uint8_t kSummaryMark = 99;
// The last byte of the game state record; files without it are of an
// earlier layout.
inline constexpr std::uint8_t kBoxFormatMark = 1;

// Record 1: the score text and the situation the file was written in.
struct BoxHeader {
  static constexpr int kLength = 100;
  static constexpr int kBytesUsed = 100;
  // One byte for each position of the record, so it also has room for positions that Describe
  // gives no field, such as byte 71 here.
  std::array<std::uint8_t, kLength> stored{};

  std::string scoreText;
  std::string playBoxState;
  std::string scheduleGameFlag;
  std::int16_t scheduleCursor = 0;
  std::int16_t currentGameIndex = 0;
  std::string gameType;
  std::string offensivePlayCall;
  std::string defensivePlayCall;
  std::uint8_t offenseSide = 0;
  std::uint8_t defenseSide = 0;
  std::uint8_t coinTossWinner = 0;
  std::int16_t stadiumIndex = 0;
  std::string windText;
  std::string precipitationText;
  std::int16_t temperature = 0;
  double windSpeed = 0;
  double weatherFactor = 0;
  std::string internetMark;
  std::string clockStopped;

  // Self is a template parameter so that a const record and a changeable one can both go through
  // this one list of fields.
  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Text(0, 20, r.scoreText);
    io.Text(20, 15, r.playBoxState);
    io.Text(35, 1, r.scheduleGameFlag);
    io.Integer(36, r.scheduleCursor);
    io.Integer(38, r.currentGameIndex);
    io.Text(40, 1, r.gameType);
    io.Text(41, 8, r.offensivePlayCall);
    io.Text(49, 8, r.defensivePlayCall);
    io.Byte(57, r.offenseSide);
    io.Byte(58, r.defenseSide);
    io.Byte(59, r.coinTossWinner);
    io.Integer(60, r.stadiumIndex);
    io.Text(62, 9, r.windText);
    io.Text(72, 8, r.precipitationText);
    io.Integer(80, r.temperature);
    io.Double(82, r.windSpeed);
    io.Double(90, r.weatherFactor);
    io.Text(98, 1, r.internetMark);
    io.Text(99, 1, r.clockStopped);
  }
};

// Records 2 and 3: one side's tallies of the game.
struct BoxTeamLine {
  static constexpr int kLength = 100;
  static constexpr int kBytesUsed = 100;
  // The note fills bytes 58 to 97, directly before the two call counts, so it cannot grow without
  // moving them.
  static constexpr int kInjuryNoteHalf = 40;
  std::array<std::uint8_t, kLength> stored{};

  std::uint8_t teamSeasonGames = 0;
  std::uint8_t timeoutsLeft = 0;
  std::uint8_t audiblesLeft = 0;
  std::uint8_t sideTeamNumber = 0;
  std::string coachControl;
  std::uint8_t teamFumbles = 0;
  std::uint8_t teamRushAttempts = 0;
  // Yardage is signed because a side can lose more ground than it gains. The attempts beside it
  // are single unsigned bytes and stop at 255.
  std::int16_t teamRushYards = 0;
  std::uint8_t teamRushTDs = 0;
  std::uint8_t teamPassAttempts = 0;
  std::uint8_t teamCompletions = 0;
  std::int16_t teamPassYards = 0;
  std::uint8_t teamSacksTaken = 0;
  std::uint8_t teamInterceptionsThrown = 0;
  std::uint8_t teamTouchdownPasses = 0;
  std::uint8_t teamSafeties = 0;
  std::uint8_t thirdDownConversions = 0;
  std::uint8_t thirdDownAttempts = 0;
  std::int16_t teamNetOffense = 0;
  std::uint8_t penalties = 0;
  std::uint8_t penaltyYards = 0;
  // The "Sacked" row of the team statistics shows this tally behind the sacks taken: 3 sacks for
  // 21 yards print as "3-21".
  std::uint8_t sackYardsLost = 0;  // `YardageTally`
  std::uint8_t turnovers = 0;      // `FumbleTally`
  std::uint8_t firstDowns = 0;
  std::uint8_t score = 0;
  std::uint8_t teamPunts = 0;
  std::int16_t teamPuntYards = 0;
  std::uint8_t teamPuntReturns = 0;
  std::int16_t teamPuntReturnYards = 0;
  std::uint8_t teamKickReturns = 0;
  std::int16_t teamKickReturnYards = 0;
  std::uint8_t teamExtraPointAttempts = 0;
  std::uint8_t teamExtraPointsMade = 0;
  std::uint8_t teamFieldGoalAttempts = 0;
  std::uint8_t teamFieldGoalsMade = 0;
  // Quarter q is element q - 1 here, while the game's own table is read at q. Overtime is
  // therefore element 4, byte 50 of the record.
  std::array<std::uint8_t, 5> quarterScores{};  // quarters 1 - 4, then overtime
  // WriteTeamStatistics rounds the game's figure before printing it, halves to even, so 1834.5
  // seconds becomes 1834 and shows as 30:34.
  std::int32_t timeOfPossession = 0;            // whole seconds
  std::uint8_t fourthDownConversions = 0;
  std::uint8_t fourthDownAttempts = 0;
  std::uint8_t challengesLeft = 0;
  std::string injuryNoteHalf;
  std::uint8_t offenseCallCount = 0;
  std::uint8_t defenseCallCount = 0;

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    // Bytes 0, 1, 6, 21 and 22 have no field. The gaps must stay, since closing one would shift
    // the fields behind it away from where existing files hold them.
    io.Byte(2, r.teamSeasonGames);
    io.Byte(3, r.timeoutsLeft);
    io.Byte(4, r.audiblesLeft);
    io.Byte(5, r.sideTeamNumber);
    io.Text(7, 1, r.coachControl);
    io.Byte(8, r.teamFumbles);
    io.Byte(9, r.teamRushAttempts);
    io.Integer(10, r.teamRushYards);
    io.Byte(12, r.teamRushTDs);
    io.Byte(13, r.teamPassAttempts);
    io.Byte(14, r.teamCompletions);
    io.Integer(15, r.teamPassYards);
    io.Byte(17, r.teamSacksTaken);
    io.Byte(18, r.teamInterceptionsThrown);
    io.Byte(19, r.teamTouchdownPasses);
    io.Byte(20, r.teamSafeties);
    io.Byte(23, r.thirdDownConversions);
    io.Byte(24, r.thirdDownAttempts);
    io.Integer(25, r.teamNetOffense);
    io.Byte(27, r.penalties);
    io.Byte(28, r.penaltyYards);
    io.Byte(29, r.sackYardsLost);
    io.Byte(30, r.turnovers);
    io.Byte(31, r.firstDowns);
    io.Byte(32, r.score);
    io.Byte(33, r.teamPunts);
    io.Integer(34, r.teamPuntYards);
    io.Byte(36, r.teamPuntReturns);
    io.Integer(37, r.teamPuntReturnYards);
    io.Byte(39, r.teamKickReturns);
    io.Integer(40, r.teamKickReturnYards);
    io.Byte(42, r.teamExtraPointAttempts);
    io.Byte(43, r.teamExtraPointsMade);
    io.Byte(44, r.teamFieldGoalAttempts);
    io.Byte(45, r.teamFieldGoalsMade);
    io.Bytes(46, r.quarterScores);
    io.Long(51, r.timeOfPossession);
    io.Byte(55, r.fourthDownConversions);
    io.Byte(56, r.fourthDownAttempts);
    io.Byte(57, r.challengesLeft);
    io.Text(58, kInjuryNoteHalf, r.injuryNoteHalf);
    io.Byte(98, r.offenseCallCount);
    io.Byte(99, r.defenseCallCount);
  }
};

// Record 4: the rest of the situation, the weather and the game's place in
// the season.
struct BoxGameState {
  static constexpr int kLength = 100;
  static constexpr int kBytesUsed = 100;
  std::array<std::uint8_t, kLength> stored{};

  std::string gameType;
  std::array<std::string, 2> coachControl;  // side 1, side 2
  std::uint8_t down = 0;
  std::uint8_t yardsToGo = 0;
  std::string twoMinuteWarningQ2;
  std::string twoMinuteWarningQ4;
  std::uint8_t scoringSummaryCount = 0;
  std::string gameStarted;
  std::uint8_t drivePlays = 0;
  std::int16_t driveYards = 0;
  std::int16_t driveSeconds = 0;
  std::uint8_t offenseFormation = 0;
  std::uint8_t defenseFormation = 0;
  std::uint8_t ballSpot = 0;
  std::string scheduleGameFlag;
  std::uint8_t quarter = 0;
  std::int16_t clockSeconds = 0;
  double weatherFactor = 0;
  // A whole number from 0 to 255, unlike the header record's double, so a speed such as 12.5 keeps
  // its fraction only there.
  std::uint8_t windSpeed = 0;
  std::uint8_t internetWeatherByte = 0;
  std::uint8_t secondHalfKickingSide = 0;
  std::uint8_t secondHalfReceivingSide = 0;
  std::uint8_t driveChartCount = 0;
  std::int16_t favouredSide = 0;
  std::int16_t pointSpread = 0;
  std::int16_t temperature = 0;
  // Six bytes here against nine in the header record, so a longer wind text fits whole only there.
  // Precipitation is the other way round, with twelve here against eight.
  std::string windText;
  std::string precipitationText;
  std::string playerOfGameName;
  std::uint8_t precipitationLevel = 0;
  std::uint8_t snowLevel = 0;
  std::uint8_t week = 0;
  // One byte is enough because the grid region holds 250 rows; a count above 255 would not fit.
  std::uint8_t driveGridRowCount = 0;
  std::int16_t currentGameIndex = 0;
  std::string internetMark;
  std::string playoffGameFlag;
  std::uint8_t playoffGameNumber = 0;
  std::uint8_t secondHalfChooser = 0;
  std::uint8_t boxFormatMark = 0;

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Text(0, 1, r.gameType);
    io.Texts(1, 1, r.coachControl);
    io.Byte(3, r.down);
    io.Byte(4, r.yardsToGo);
    io.Text(5, 1, r.twoMinuteWarningQ2);
    io.Text(6, 1, r.twoMinuteWarningQ4);
    io.Byte(7, r.scoringSummaryCount);
    io.Text(8, 1, r.gameStarted);
    io.Byte(9, r.drivePlays);
    io.Integer(10, r.driveYards);
    io.Integer(12, r.driveSeconds);
    io.Byte(19, r.offenseFormation);
    io.Byte(20, r.defenseFormation);
    io.Byte(21, r.ballSpot);
    io.Text(22, 1, r.scheduleGameFlag);
    io.Byte(25, r.quarter);
    io.Integer(26, r.clockSeconds);
    io.Double(36, r.weatherFactor);
    io.Byte(44, r.windSpeed);
    io.Byte(45, r.internetWeatherByte);
    io.Byte(46, r.secondHalfKickingSide);
    io.Byte(47, r.secondHalfReceivingSide);
    io.Byte(51, r.driveChartCount);
    io.Integer(52, r.favouredSide);
    io.Integer(54, r.pointSpread);
    io.Integer(56, r.temperature);
    io.Text(58, 6, r.windText);
    io.Text(64, 12, r.precipitationText);
    io.Text(76, 12, r.playerOfGameName);
    io.Byte(88, r.precipitationLevel);
    io.Byte(89, r.snowLevel);
    io.Byte(90, r.week);
    io.Byte(91, r.driveGridRowCount);
    io.Integer(92, r.currentGameIndex);
    io.Text(94, 1, r.internetMark);
    io.Text(95, 1, r.playoffGameFlag);
    io.Byte(96, r.playoffGameNumber);
    io.Byte(97, r.secondHalfChooser);
    io.Byte(99, r.boxFormatMark);
  }
};

// Record 15 of the 10000-byte view: film cross-references, injuries,
// highlights, starters and stars. Tables whose element 0 is unused are
// stored from element 0 all the same.
struct BoxSummary {
  static constexpr int kLength = 10000;
  static constexpr int kBytesUsed = 9403;
  static constexpr int kInjuryLineWidth = 40;
  static constexpr int kHighlightWidth = 55;
  static constexpr int kStarterWidth = 30;
  static constexpr int kInjuryLogWidth = 70;
  static constexpr int kFilmNameWidth = 40;
  std::array<std::uint8_t, kLength> stored{};

  // The four places of `kSummaryMark`.
  std::array<std::uint8_t, 4> marks{};
  // Side s is element s - 1. Side 2's lines start at element 30 of the table below however few
  // side 1 has, so each count applies within its own block of 30.
  std::array<std::uint8_t, 2> injuryReportCount{};
  // Element (side - 1) x 30 + (line - 1).
  std::array<std::string, 2 * kBoxInjuryReportLineCount> injuryReportLines;
  std::array<std::string, kBoxHighlightCount + 1> highlightTexts;
  std::uint8_t highlightCount = 0;
  std::string filmFileName;
  std::array<std::uint8_t, kBoxTextLineCount + 1> boxTextFilmIndex{};
  std::int16_t filmPlayCount = 0;
  std::array<std::uint8_t, kBoxFilmIndexPlays + 1> scoringPlayFilmIndex{};
  std::array<std::uint8_t, kBoxFilmIndexPlays + 1> driveChartFilmIndex{};
  std::array<std::uint8_t, 41> highlightFilmIndex{};
  std::array<std::uint8_t, kBoxDriveGridFilmRows + 1> driveGridFilmIndex{};
  std::string dateText;
  // Element (row - 1) x 2 + (side - 1).
  std::array<std::string, 22> offenseStarters;
  std::array<std::string, 22> defenseStarters;
  std::string hostTeamName;
  std::string versionText;
  std::uint8_t injuryLogCount = 0;
  std::array<std::string, kBoxInjuryLogLineCount> injuryLogLines;
  // Element (side - 1) x 3 + (rank - 1).
  std::array<std::uint8_t, 6> starSlots{};

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Byte(0, r.marks[0]);
    io.Bytes(1, r.injuryReportCount);
    io.Texts(3, kInjuryLineWidth, r.injuryReportLines);
    // Element 0 takes the first 55 bytes, so highlight 1 begins at 2458. The 37 elements end at
    // 4437, leaving 20 bytes without a field before the count.
    io.Texts(2403, kHighlightWidth, r.highlightTexts);
    io.Byte(4458, r.highlightCount);
    io.Text(4459, kFilmNameWidth, r.filmFileName);
    io.Bytes(4499, r.boxTextFilmIndex);
    io.Integer(4950, r.filmPlayCount);
    io.Bytes(4952, r.scoringPlayFilmIndex);
    io.Bytes(5003, r.driveChartFilmIndex);
    io.Bytes(5054, r.highlightFilmIndex);
    io.Bytes(5105, r.driveGridFilmIndex);
    io.Text(5406, 12, r.dateText);
    // The marks stand between the blocks, here before the starters, and later before the host team
    // name and the star slots. A file must therefore match this layout at several distant places.
    io.Byte(5418, r.marks[1]);
    // Visitor and home alternate within a row: row 3 of side 2 is element 2 x 2 + 1 = 5, at 5419 +
    // 5 x 30 = 5569.
    io.Texts(5419, kStarterWidth, r.offenseStarters);
    io.Texts(6079, kStarterWidth, r.defenseStarters);
    io.Byte(6739, r.marks[2]);
    io.Text(6740, 15, r.hostTeamName);
    io.Text(6755, 40, r.versionText);
    io.Byte(6795, r.injuryLogCount);
    io.Texts(6796, kInjuryLogWidth, r.injuryLogLines);
    io.Byte(8896, r.marks[3]);
    // Side 2's first star is element 3, byte 8900.
    io.Bytes(8897, r.starSlots);
  }
};

// One 100-byte row of the drive grid (record 9 of the 25000-byte view holds
// rows 1 - 250): the nine columns of `DriveGridRow`.
struct BoxDriveGridRow {
  static constexpr int kLength = 100;
  static constexpr int kBytesUsed = 100;
  // The widths must add up to kLength, 100. The columns then begin at 0, 5, 11, 17, 42, 45, 66, 73
  // and 94.
  static constexpr std::array<int, 9> kWidths{5, 6, 6, 25, 3, 21, 7, 21, 6};
  std::array<std::uint8_t, kLength> stored{};

  std::array<std::string, 9> columns;

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    // Positions are summed from the widths, so changing one width moves every column after it, and
    // rows already stored would be split in the wrong places.
    int offset = 0;
    for (std::size_t c = 0; c < kWidths.size(); ++c) {
      io.Text(offset, kWidths[c], r.columns[c]);
      offset += kWidths[c];
    }
  }
};

}  // namespace fb
