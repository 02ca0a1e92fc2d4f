/*
 * Turns a game's statistics into milestone records and appends them to the season's log.
 * BigGamesOf goes through the player slots of both sides and then the teams, with NewRecord
 * supplying the common fields; StageBigGames encodes the list and passes it to the FolderSession.
 * Sides and slots count from 1, and 3 - side is the opponent. GameDateText is copied into each
 * record as it is made, so it must be set beforehand.
 */
#include "postgame/BigGames.h"

#include <algorithm>
#include <limits>

#include "engine/Game.h"
#include "platform/FolderSession.h"
#include "platform/RecordCodec.h"
#include "postgame/FixedColumnText.h"

namespace fb {

namespace {

// Equals the width of the Description field at offset 26.
constexpr std::size_t kDescriptionWidth = 30;

struct TextField {
  int offset;
  int width;
};
// Must stay in step with the text fields in BigGameRecord::Describe. Left out are bytes 10-11 and
// 68-69, which hold the two integers, and 18-25, which belong to no field.
constexpr std::array<TextField, 6> kTextFields{{{0, 10}, {12, 3}, {15, 3}, {26, 30}, {56, 12}, {70, 10}}};

// Saturates instead of wrapping: 40000 is stored as 32767.
std::int16_t Figure(long long value) {
  return static_cast<std::int16_t>(
      std::clamp<long long>(value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// The text fields start out blank, as the log has always stored them; the
// bytes no field names stay 0.
BigGameRecord NewRecord(const Game& game, std::string name, long long figure, std::string category) {
  BigGameRecord r;
  for (const TextField& f : kTextFields) std::fill_n(r.stored.begin() + f.offset, f.width, std::uint8_t{' '});
  r.Name = std::move(name);
  r.Figure = Figure(figure);
  r.Category = std::move(category);
  r.DateText = game.tables.GameDateText;
  return r;
}

std::string Blank(long long value) { return LeadingBlankNumber(value); }
std::string Trimmed(long long value) { return PlainNumber(value); }

// The slot's player must belong to this side's team and have a game counted. At least one of the
// six counts must also be non-zero; yardage alone does not qualify him.
bool LookedAt(const PlaySide& side, int teamNumber, int slot) {
  const PlayerStatLine& g = side.gameStats[slot];
  if (side.players[slot].player.teamNumber != teamNumber || g.games == 0) return false;
  return g.sacks != 0 || g.interceptions != 0 || g.tackles != 0 || g.passAttempts != 0 || g.rushingAttempts != 0 ||
         g.receptions != 0;
}

// The thresholds are tested independently, so one player can add several records: 120 rushing and
// 105 receiving yards give RUSH100 and then REC100.
void AddPlayerMilestones(const Game& game, int side, int slot, std::vector<BigGameRecord>& out) {
  const PlaySide& own = game.Side(side);
  const PlaySide& opponent = game.Side(3 - side);
  const PlayerStatLine& g = own.gameStats[slot];
  auto add = [&](long long figure, std::string description, std::string category) {
    BigGameRecord r = NewRecord(game, own.players[slot].player.shortName, figure, std::move(category));
    r.TeamAbbreviation = own.team.abbreviation;
    r.OpponentAbbreviation = opponent.team.abbreviation;
    r.Description = std::move(description);
    out.push_back(std::move(r));
  };

  if (g.rushingYards > 99)
    add(g.rushingYards,
        Blank(g.rushingAttempts) + "-" + Trimmed(g.rushingYards) + " " + Blank(g.rushingTouchdowns) + " Td", "RUSH100");
  if (g.receivingYards > 99) {
    std::string line =
        Blank(g.receptions) + "-" + Trimmed(g.receivingYards) + " " + Blank(g.receivingTouchdowns) + " Td";
    // An extra blank lines up one-digit reception counts with two-digit ones; the result is then
    // cut to the field's width.
    if (g.receptions < 10) line = " " + line;
    add(g.receivingYards, line.substr(0, kDescriptionWidth), "REC100");
  }
  if (g.passingYards > 299)
    add(g.passingYards,
        Blank(g.passAttempts) + "-" + Trimmed(g.completions) + "-" + Trimmed(g.passingYards) + " " +
            Blank(g.passingTouchdowns) + " Td",
        "PASS300");
  if (g.tackles > 9) add(g.tackles, Blank(g.sacks) + " Sacks " + Blank(g.stuffs) + " Stuffs", "TACKLE10");
  if (g.interceptions > 1)
    add(g.interceptions,
        Blank(g.interceptions) + "-" + Trimmed(g.interceptionReturnYards) + " " +
            Blank(g.interceptionReturnTouchdowns) + " Td",
        "INT2");
  if (g.sacks > 1) add(g.sacks, Blank(g.sacks) + "-" + Trimmed(g.sackYards), "SACK2");
}

// YardageTally holds the yards lost to sacks: 250 passing yards with 18 lost make 232. The cast
// comes first so that the subtraction is done in the wider type.
long long NetPassYards(const Game& game, int side) {
  return static_cast<long long>(game.tables.TeamPassYards[side]) - game.tables.YardageTally[side];
}

long long TotalYards(const Game& game, int side) { return game.tables.TeamRushYards[side] + NetPassYards(game, side); }

// The blanks keep the two figures in their columns for totals of two and
// three digits.
std::string YardsLine(const Game& game, int side) {
  const long long rushing = game.tables.TeamRushYards[side];
  const long long passing = NetPassYards(game, side);
  std::string line = Blank(rushing) + " Rushing " + " ";
  if (rushing < 100) line = " " + line;
  if (passing < 100) line += " ";
  return line + Blank(passing) + " Passing";
}

void AddTeamMilestones(const Game& game, int side, std::vector<BigGameRecord>& out) {
  const int other = 3 - side;
  // The record names `side`, but its figure and yards line come from `figuresOf`. If side 1 holds
  // side 2 to 150 yards, side 1's city is logged with 150 and side 2's yardage. TeamAbbreviation
  // stays empty.
  auto add = [&](int figuresOf, std::string category) {
    BigGameRecord r =
        NewRecord(game, game.Side(side).team.city.substr(0, 10), TotalYards(game, figuresOf), std::move(category));
    r.OpponentAbbreviation = game.Side(other).team.abbreviation;
    r.Description = YardsLine(game, figuresOf);
    out.push_back(std::move(r));
  };
  // Both tests can hold for one side: a game of 420 yards against 180 gives the first team two
  // records and the other none.
  if (TotalYards(game, side) > 399) add(side, "OFFENSE400");
  if (TotalYards(game, other) < 200) add(other, "DEFENSE200");
}

}  // namespace

std::vector<BigGameRecord> BigGamesOf(const Game& game) {
  std::vector<BigGameRecord> records;
  for (int side = 1; side <= 2; ++side)
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
      if (LookedAt(game.Side(side), game.SideTeamNumber[side], slot)) AddPlayerMilestones(game, side, slot, records);
  for (int side = 1; side <= 2; ++side) AddTeamMilestones(game, side, records);
  return records;
}

void StageBigGames(FolderSession& season, const std::vector<BigGameRecord>& records) {
  // Without milestones the log is not touched at all.
  if (records.empty()) return;
  // A length that is not a whole number of records is rounded to the
  // nearest record, so a short torn tail is written over.
  const std::uintmax_t length = season.Length(kBigGameFileName);
  // A length of 190 gives (190 + 40) / 80 = 2, so writing starts at 160 and covers the 30 stray
  // bytes. At 200 the half rounds up to 3, and writing starts at 240.
  const std::uintmax_t whole = (length + BigGameRecord::kLength / 2) / BigGameRecord::kLength;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(records.size() * BigGameRecord::kLength);
  for (const BigGameRecord& r : records) {
    const auto encoded = EncodeRecord(r);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  }
  season.Write(kBigGameFileName, whole * BigGameRecord::kLength, bytes);
}

}  // namespace fb
