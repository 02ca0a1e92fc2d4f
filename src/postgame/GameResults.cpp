/*
 * Turns a finished game into the records a season keeps of it. `GameResultRecordsOf` and the Book
 * functions only fill structures in memory; the Stage functions hand bytes to the `FolderSession`,
 * so a booking reaches the season only when the matching Stage call follows. The game number has
 * to be taken from the length of "SCORES" before the two records are appended, because afterwards
 * the same sum gives the next game's number. The schedule's leader and note lines come from walks
 * over both teams' players, in which the earlier player keeps his place on equal figures.
 */
#include "postgame/GameResults.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "platform/FolderSession.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "postgame/ClampedFields.h"
#include "postgame/FixedColumnText.h"

namespace fb {

namespace {

constexpr int kResultsSides = 2;
constexpr const char* kImportedMarkPlayed = "N";
constexpr int kFinalBracketGame = kBracketGames;
// Bracket games 1..14 feed the next round two by two: 1 and 2 feed 9, 13 and
// 14 feed the final.
constexpr int kFirstRoundGames = 8;

// Stops at 255, where a plain increment of the byte would wrap round to 0 and wipe out the record.
void RaiseByOne(std::uint8_t& count) {
  if (count < 255) ++count;
}

int ResultsOtherSide(int side) { return side == 1 ? 2 : 1; }

// Side 2 wins only when the visitor scored less: a tie goes to the visitor.
int WinningSide(const Game& game) { return game.situation.Score[1] < game.situation.Score[2] ? 2 : 1; }

bool InternetGame(const GameEnvironment& env) { return env.program.HostSide > 0 || env.program.InternetHost; }

// Null unless the game was started from the schedule and its 1-based index lies within the list.
// The pointer goes into the league's own vector, so it holds only as long as that vector is not
// resized.
const ScheduleGame* StartedFromSchedule(const Game& game, const GameEnvironment& env) {
  const PerGameTables& t = game.tables;
  if (t.ScheduleGameFlag != "Y" || t.CurrentGameIndex <= 0) return nullptr;
  const auto& games = env.league.schedule.ScheduleGames;
  if (t.CurrentGameIndex > static_cast<int>(games.size())) return nullptr;
  return &games[static_cast<std::size_t>(t.CurrentGameIndex - 1)];
}

// A game from outside the schedule has no week of its own, so the home team's games played stand
// in: a 4-3-1 record gives week 8.
std::uint8_t WeekOf(const Game& game, const GameEnvironment& env) {
  if (const ScheduleGame* scheduled = StartedFromSchedule(game, env)) return scheduled->Week;
  const TeamRecord& home = game.Side(2).team;
  return ClampedByte(home.won + home.lost + home.tied);
}

// Visits the players of both sides who belong to their side's team, side 1
// before side 2 and slot 1 before 75.
template <class Visit>
void ForEachTeamPlayer(const Game& game, Visit visit) {
  for (int side = 1; side <= kResultsSides; ++side) {
    const PlaySide& ps = game.Side(side);
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      // A slot whose player carries another team number is passed over, so neither a leader line
      // nor a note can come from him.
      if (ps.players[slot].player.teamNumber != game.SideTeamNumber[side]) continue;
      visit(ps, slot);
    }
  }
}

// The first player with the strictly largest figure above 0, as his line.
template <class Figure, class Line>
std::optional<std::string> LeaderLine(const Game& game, Figure figure, Line line) {
  const PlaySide* best = nullptr;
  int bestSlot = 0;
  int bestFigure = 0;
  ForEachTeamPlayer(game, [&](const PlaySide& ps, int slot) {
    const int value = figure(ps.gameStats[slot]);
    // Starting from 0 and asking for more keeps out players with no yards or a loss. With 84 yards
    // for the visitor's slot 20 and 84 for the home side's slot 5, the visitor stays, being
    // visited first.
    if (value <= bestFigure) return;
    best = &ps;
    bestSlot = slot;
    bestFigure = value;
  });
  if (best == nullptr) return std::nullopt;
  return best->lastNames[bestSlot] + " " + line(best->gameStats[bestSlot]);
}

// Brings its own leading blank, so that a player without touchdowns adds nothing at all to the
// line: 18 carries for 92 yards read "18-92", with one touchdown "18-92 1 Td".
std::string TouchdownsText(int touchdowns) {
  return touchdowns > 0 ? " " + PlainNumber(touchdowns) + " Td" : std::string();
}

std::string RushingText(const PlayerStatLine& s) {
  return PlainNumber(s.rushingAttempts) + "-" + PlainNumber(s.rushingYards) + TouchdownsText(s.rushingTouchdowns);
}

std::string ReceivingText(const PlayerStatLine& s) {
  return PlainNumber(s.receptions) + "-" + PlainNumber(s.receivingYards) + TouchdownsText(s.receivingTouchdowns);
}

// Attempts come before completions here: 30 passes, 18 caught, for 245 yards with two touchdowns
// and one interception give "30-18-245 2 Td 1 Int".
std::string PassingText(const PlayerStatLine& s) {
  std::string text = PlainNumber(s.passAttempts) + "-" + PlainNumber(s.completions) + "-" +
                     PlainNumber(s.passingYards) + TouchdownsText(s.passingTouchdowns);
  if (s.interceptionsThrown > 0) text += " " + PlainNumber(s.interceptionsThrown) + " Int";
  return text;
}

// The player's most remarkable figures in the order they are tried, each
// offered as offer(score, text), `text` making the note's text when called:
// of the hundred players' notes only the one that leads so far is ever
// written out.
template <class Offer>
void OfferNotes(const PlaySide& ps, int slot, Offer offer) {
  const PlayerStatLine& s = ps.gameStats[slot];
  const std::string& name = ps.lastNames[slot];
  const auto add = [&](bool holds, long long score, int figure, const char* suffix) {
    // The text maker refers to the parameters of `add`, which are gone once `add` returns, so
    // `offer` has to call it at once or not at all and must not keep it.
    if (holds) offer(score, [&] { return name + LeadingBlankNumber(figure) + suffix; });
  };
  // The scores put unlike figures on one scale: three fumbles (15) beat two interceptions (14),
  // and twelve tackles (11) beat an 85-yard run (6). Each condition lets through only figures
  // whose score is above 0.
  add(s.fumbles > 1, 5LL * s.fumbles, s.fumbles, " fumbles");
  add(s.interceptions > 1, 7LL * s.interceptions, s.interceptions, " ints");
  add(s.sacks > 1, NearestWhole(4.5 * s.sacks), s.sacks, " sacks");
  add(s.tackles > 9, s.tackles - 1LL, s.tackles, " tackles");
  add(s.longestRun > 79, s.longestRun - 79LL, s.longestRun, " yd run");
  add(s.longestPass > 79, s.longestPass - 79LL, s.longestPass, " yd pass");
  add(s.longestInterceptionReturn > 79, s.longestInterceptionReturn - 79LL, s.longestInterceptionReturn, " yd Int");
  // Kick and punt returns count at most 12, however long: a 100-yard kick return would give 16 and
  // is held to 12, so three fumbles still come before it.
  add(s.longestKickReturn > 84, std::min(s.longestKickReturn - 84LL, 12LL), s.longestKickReturn, " yd KR");
  add(s.longestPuntReturn > 49, std::min(s.longestPuntReturn - 49LL, 12LL), s.longestPuntReturn, " yd PR");
  add(s.receptions > 9, s.receptions - 3LL, s.receptions, " catches");
  add(s.passingTouchdowns > 3, 3LL * s.passingTouchdowns - 3, s.passingTouchdowns, " TD passes");

  const int injuryLength = s.injuryMarker;
  const bool quarterback = ps.players[slot].player.offensePosition.starts_with("QB");
  // An injury is weighted by the thousand to come before the playing figures: a quarterback's
  // marker of 2 already gives 2000, against 18 for four sacks. Other players need a marker of at
  // least 6. The marker sets only the score; the number printed is `injuryGames` less one, so 4
  // reads "out 3".
  if (injuryLength > 5 || (quarterback && injuryLength >= 2)) {
    const int gamesLeft = ps.players[slot].player.injuryGames - 1;
    offer(1000LL * injuryLength, [&] { return ps.shortNames[slot] + " out " + PlainNumber(gamesLeft); });
  }
}

// The first note with the strictly largest score above 0.
std::optional<std::string> NoteLine(const Game& game) {
  long long bestScore = 0;
  std::string bestText;
  ForEachTeamPlayer(game, [&](const PlaySide& ps, int slot) {
    OfferNotes(ps, slot, [&](long long score, const auto& text) {
      // On equal scores the earlier offer stays, so the order of the calls in `OfferNotes` decides
      // within one player: two fumbles and eleven tackles both score 10, and the fumbles are
      // noted.
      if (score <= bestScore) return;
      bestScore = score;
      bestText = text();
    });
  });
  if (bestScore <= 0) return std::nullopt;
  return bestText;
}

// The bracket game the winner of `game` plays next; 0 after the final.
int NextBracketGame(int game) { return game < kFinalBracketGame ? kFirstRoundGames + (game + 1) / 2 : 0; }

}  // namespace

int GameNumberFromResultsLength(std::uintmax_t length, double rounding) {
  // With the default rounding, 160 bytes give floor(2.5) + 1 = 3. A half game counts as a whole
  // one: 120 bytes also give 3, but with a rounding of 0 they give 2.
  const double games = std::floor(static_cast<double>(length) / (2.0 * GameResultRecord::kLength) + rounding);
  // The limit is one below the largest `int`, so that neither the cast nor the added 1 can
  // overflow.
  return static_cast<int>(std::min(games, static_cast<double>(std::numeric_limits<int>::max() - 1))) + 1;
}

// Both records tell the same game, each from its own side: a 17-24 game is 17 and 24 in the
// visitor's record, 24 and 17 in the home team's. `HomeTeamNumber` is side 2's team in both.
std::array<GameResultRecord, 2> GameResultRecordsOf(const Game& game, const GameEnvironment& env, int gameNumber) {
  std::array<GameResultRecord, 2> records{};
  const std::uint8_t week = WeekOf(game, env);
  const char* internetMark = InternetGame(env) ? "Y" : "N";
  for (int side = 1; side <= kResultsSides; ++side) {
    const int other = ResultsOtherSide(side);
    const TeamRecord& team = game.Side(side).team;
    GameResultRecord& r = records[static_cast<std::size_t>(side - 1)];
    r.TeamNumber = ClampedByte(game.SideTeamNumber[side]);
    r.OpponentNumber = ClampedByte(game.SideTeamNumber[other]);
    r.HomeTeamNumber = ClampedByte(game.SideTeamNumber[2]);
    r.Points = ClampedByte(game.situation.Score[side]);
    r.OpponentPoints = ClampedByte(game.situation.Score[other]);
    r.Side = static_cast<std::uint8_t>(side);
    r.Temperature = ClampedInteger(game.weather.Temperature);
    r.WindText = game.tables.WindText;
    r.PrecipitationText = game.tables.PrecipitationText;
    r.Wins = team.won;
    r.Losses = team.lost;
    r.Ties = team.tied;
    r.ImportedMark = kImportedMarkPlayed;
    r.GameNumber = ClampedInteger(gameNumber);
    r.Marker = kGameResultMarker;
    r.Week = week;
    r.InternetMark = internetMark;
  }
  return records;
}

void CheckGameResultsWhole(FolderSession& season) {
  constexpr std::uintmax_t kGameBytes = 2 * GameResultRecord::kLength;
  const std::uintmax_t length = season.Length(kGameResultsFileName);
  // An empty file passes. One of 200 bytes leaves 40 over, a single record without its partner,
  // and is refused.
  if (length % kGameBytes == 0) return;
  throw FileError(season.PathOf(kGameResultsFileName),
                  "The results file is " + std::to_string(length) + " bytes long, not a whole number of " +
                      std::to_string(kGameBytes) + "-byte games: it is damaged, and no game is booked into it");
}

void StageGameResults(FolderSession& season, const std::array<GameResultRecord, 2>& records) {
  std::array<std::uint8_t, 2 * GameResultRecord::kLength> bytes{};
  for (std::size_t k = 0; k < records.size(); ++k) {
    const auto encoded = EncodeRecord(records[k]);
    std::copy(encoded.begin(), encoded.end(), bytes.begin() + static_cast<std::ptrdiff_t>(k * encoded.size()));
  }
  // The offset is the present end of the file, so the records fall on a game boundary only if the
  // length is a multiple of 80; `CheckGameResultsWhole` has to come first.
  season.Write(kGameResultsFileName, season.Length(kGameResultsFileName), bytes);
}

void BookScheduleGame(const Game& game, ScheduleGame& record, int gameNumber) {
  const auto& score = game.situation.Score;
  record.GameStatus = kGamePlayed;
  record.ScoreText = PlainNumber(score[1]) + "-" + PlainNumber(score[2]);
  record.ResultDetailMarker = kResultDetailMarker;

  // This game's outcome is added here, so the teams' records must still be as they were before the
  // game, whereas `GameResultRecordsOf` copies them unraised and needs them after it. A visitor at
  // 5-3-0 who loses is entered as 5-4-0.
  for (int side = 1; side <= kResultsSides; ++side) {
    const TeamRecord& team = game.Side(side).team;
    const auto k = static_cast<std::size_t>(side - 1);
    record.WinsAfterGame[k] = team.won;
    record.LossesAfterGame[k] = team.lost;
    record.TiesAfterGame[k] = team.tied;
  }
  if (score[1] == score[2]) {
    RaiseByOne(record.TiesAfterGame[0]);
    RaiseByOne(record.TiesAfterGame[1]);
  } else {
    const int winner = score[1] > score[2] ? 1 : 2;
    RaiseByOne(record.WinsAfterGame[static_cast<std::size_t>(winner - 1)]);
    RaiseByOne(record.LossesAfterGame[static_cast<std::size_t>(ResultsOtherSide(winner) - 1)]);
  }

  // Where nobody has a figure above 0, the record keeps whatever text it came with; the same holds
  // for the other leader lines and the note.
  if (auto line = LeaderLine(
          game, [](const PlayerStatLine& s) { return int{s.rushingYards}; }, RushingText))
    record.RushingLeaderLine = std::move(*line);
  if (auto line = LeaderLine(
          game, [](const PlayerStatLine& s) { return int{s.receivingYards}; }, ReceivingText))
    record.ReceivingLeaderLine = std::move(*line);
  if (auto line = LeaderLine(
          game, [](const PlayerStatLine& s) { return int{s.passingYards}; }, PassingText))
    record.PassingLeaderLine = std::move(*line);
  if (auto note = NoteLine(game)) record.InjuryNote = std::move(*note);

  record.BoxNumber = ClampedInteger(gameNumber);
}

void StageScheduleGame(FolderSession& season, const ScheduleGame& record, int index) {
  if (index < 1) return;
  // Has to come before the write, because the offset counts in records of the current length and
  // would land inside the wrong record of an older file.
  StageScheduleInCurrentFormat(season);
  const auto offset = static_cast<std::uint64_t>(index - 1) * ScheduleGame::kLength;
  season.Write(kScheduleFileName, offset, EncodeRecord(record));
}

bool ReadPlayoffs(FolderSession& season, Playoffs& playoffs) {
  // Read into a buffer of its own, so that a failed read leaves the caller's `playoffs` as it was.
  std::array<std::uint8_t, Playoffs::kLength> record{};
  try {
    season.Read(kPlayoffsFileName, 0, record);
  } catch (const FileError&) {
    return false;
  }
  playoffs = DecodePlayoffs(record);
  return true;
}

void BookPlayoffGame(const Game& game, PlayoffRecord& bracket, int gameNumber) {
  const int g = game.tables.PlayoffGameNumber;
  if (g < 1 || g > kBracketGames) return;
  const std::uint8_t winner = ClampedByte(game.SideTeamNumber[WinningSide(game)]);
  bracket.PlayoffBoxNumbers[g] = ClampedInteger(gameNumber);
  bracket.PlayoffVisitorScores[g] = ClampedByte(game.situation.Score[1]);
  bracket.PlayoffHomeScores[g] = ClampedByte(game.situation.Score[2]);
  bracket.PlayoffWinners[g] = winner;

  // Only the settings 0 and 1 move the winner on here; with another value the result is entered
  // and the later rounds stay as they are.
  if (bracket.ReseedBetweenRounds != 0 && bracket.ReseedBetweenRounds != 1) return;
  const int next = NextBracketGame(g);
  if (next == 0) return;
  // A team number of 0 means the place is free. The winner booked first becomes the visitor and
  // the second the home team, so each game may be booked only once: a second call would put its
  // winner into the home place as well.
  if (bracket.PlayoffVisitorTeams[next] == 0) {
    bracket.PlayoffVisitorTeams[next] = winner;
  } else {
    bracket.PlayoffHomeTeams[next] = winner;
  }
}

// Record 1 is replaced whole, so `playoffs` has to carry the fields that booking leaves alone, as
// it does after `ReadPlayoffs`.
void StagePlayoffs(FolderSession& season, const Playoffs& playoffs) {
  season.Write(kPlayoffsFileName, 0, EncodeRecord(playoffs));
}

}  // namespace fb
