/*
 * Builds the small grids shown over the field from a const Game and works out where they go.
 * BuildFieldInsets checks sides and formations first, because the fill functions index lineups and
 * tables with them, then fills the lineup and tired grids under separate choices. In each grid,
 * rows and players grow in step, so a row number finds its player. PlaceFieldInsets never sees the
 * game: it turns measurements and row counts into rectangles.
 */
#include "gamescreen/FieldInsets.h"

#include <algorithm>
#include <cmath>

#include "engine/Game.h"
#include "engine/PlayBox.h"
#include "roster/EffectiveRatings.h"
#include "roster/LineupAutofill.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

std::string InsetTrimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  // All-blank text has to leave here, since npos is no valid start for substr.
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

bool InsetLineman(std::string_view position) {
  const std::string p = InsetTrimmed(position);
  return p == "C" || p == "T" || p == "G" || p == "C-G" || p == "G-T" || p == "OL" || p == "C-T";
}

// 10 stays "10"; 11 and above become "10+".
std::string InsetTenPlus(int value) { return value > 10 ? "10+" : std::to_string(value); }

// Halves go up: 98.5 gives 99, 98.4 gives 98.
int InsetHalfUp(double value) { return static_cast<int>(std::floor(value + 0.5)); }

// The second name without a closing "(A)" or "(N)".
std::string InsetHeader(const PlaySide& side) {
  std::string name = InsetTrimmed(side.team.nickname);
  // The length test comes before the cut of three characters, and the second trim drops the blank
  // left in front of the bracket.
  if (name.size() >= 3 && (name.ends_with("(A)") || name.ends_with("(N)")))
    name = InsetTrimmed(name.substr(0, name.size() - 3));
  return name;
}

// The fixed cells carry the body's two colours swapped, so the header stands out from the rows.
void InsetRoadColours(const PlaySide& side, InsetGrid& grid) {
  grid.cellBack = side.misc.secondaryColorCopy;
  grid.cellText = side.misc.primaryColorCopy;
  grid.fixedBack = side.misc.primaryColorCopy;
  grid.fixedText = side.misc.secondaryColorCopy;
}

// The name with "*" for a hurt or misplaced player and his meter while
// he is tired.
std::string InsetName(const PlaySide& side, int player, bool misplaced) {
  std::string name = InsetTrimmed(side.lastNames[player]);
  if (side.playsOut[player] > 0 || misplaced) name += "*";
  // From 99.5 up the meter would round to 100, so it is left off; 99.4 shows "(99)".
  const double meter = side.fatigueMeter[player];
  if (meter < 99.5) name += "(" + std::to_string(InsetHalfUp(meter)) + ")";
  return name;
}

// The kick boxes, where no unit of eleven lines up for a scrimmage down;
// the tired players stay listed at a try.
bool KickInsetBox(PlayBoxCode box, bool tiredInsets) {
  return IsSpecialTeamsBox(box) && !(tiredInsets && box == PlayBoxCode::ExtraPoint);
}

void FillDefenseInset(const Game& game, bool uniforms, InsetGrid& grid) {
  const PlaySide& side = game.Defense();
  const int formation = game.defense.DefenseFormation;
  // The effective formation supplies the position labels only; the lineup and the ratings go by
  // the formation as called.
  const int base = EffectiveDefenseFormationOf(side.plan, formation);
  InsetRoadColours(side, grid);
  grid.rows.push_back({"", InsetHeader(side), ""});
  grid.players.push_back(0);
  for (int s = 1; s <= 11; ++s) {
    std::array<std::string, 3> row;
    row[0] =
        std::string(kFormationTables.defenseSlotPositions[static_cast<std::size_t>(base)][static_cast<std::size_t>(s)]);
    if (s == game.coverage.FreeSafetySlot) row[0] = "FS";
    const int p = side.defenseLineups[formation][s];
    // A lineup entry out of range keeps its row and position label, with name and figure blank and
    // player 0, so the grid still has eleven slots.
    if (p >= 1 && p <= kMaxPlayerSlot) {
      const EffectiveRatings r = ComputeDefenderRatings(side, p, formation, s);
      row[1] = InsetName(side, p, !r.inPosition);
      row[2] = uniforms ? std::to_string(side.players[p].player.uniformNumber) : InsetTenPlus(r.EffectiveTotalDefense);
    }
    grid.rows.push_back(row);
    grid.players.push_back(p >= 1 && p <= kMaxPlayerSlot ? p : 0);
  }
  grid.shown = true;
}

void FillOffenseInset(const Game& game, bool uniforms, InsetGrid& grid) {
  const PlaySide& side = game.Offense();
  const int formation = game.offense.OffenseFormation;
  InsetRoadColours(side, grid);
  grid.rows.push_back({"", InsetHeader(side), ""});
  grid.players.push_back(0);
  for (int s = 1; s <= 11; ++s) {
    std::array<std::string, 3> row;
    const int p = side.offenseLineups[formation][s];
    const bool player = p >= 1 && p <= kMaxPlayerSlot;
    // Run for an empty slot too, with a blank position, because the result also names the table
    // the slot's label comes from.
    const SlotFit fit =
        CheckOffensiveSlotFit(side.plan, formation, s, player ? side.players[p].player.offensePosition : "");
    const std::string expected = std::string(
        kFormationTables
            .offenseSlotPositions[static_cast<std::size_t>(fit.slotTableFormation)][static_cast<std::size_t>(s)]);
    row[0] = expected;
    if (player) {
      const PlayerRatingsRecord& own = side.players[p].ratings;
      const bool out = side.playsOut[p] > 0;
      double run = own.runBlockRating;
      double pass = own.passBlockRating;
      // A hurt player blocks at 80 percent: a rating of 9 counts as 7.2.
      if (out) run *= 0.8, pass *= 0.8;
      // Slots 1..5 show receiving and 7..11 blocking. Slot 6 falls in neither branch, so its cell
      // stays blank unless uniform numbers are shown.
      if (s <= 5) {
        row[2] = InsetTenPlus(own.receivingRating);
        if (InsetTrimmed(expected) == "TE" && InsetLineman(side.players[p].player.offensePosition)) {
          // A lineman at tight end is rated as a blocker at three quarters: run 8 and pass 7 give
          // 6 and 5, whose whole-number average is 5, shown as "5-Bk".
          const int value = (InsetHalfUp(0.75 * run) + InsetHalfUp(0.75 * pass)) / 2;
          row[2] = std::to_string(std::min(10, value)) + "-Bk";
        }
      } else if (s >= 7) {
        // In position the ratings are cut to whole numbers, so 7.2 counts as 7; out of position
        // they are scaled and rounded instead.
        int runWhole = static_cast<int>(run);
        int passWhole = static_cast<int>(pass);
        if (!fit.inPosition) {
          // Centre costs a misplaced man a further tenth: run 8 becomes 5.4 and rounds to 5, where
          // another line slot would give 6.
          const double centre = InsetTrimmed(expected) == "C" ? 0.9 : 1.0;
          runWhole = InsetHalfUp(0.75 * run * centre);
          passWhole = InsetHalfUp(0.75 * pass * centre);
        }
        row[2] = InsetTenPlus((runWhole + passWhole) / 2);
      }
      row[1] = InsetName(side, p, !fit.inPosition);
      // Written last so that the number replaces whichever rating was worked out above.
      if (uniforms) row[2] = std::to_string(side.players[p].player.uniformNumber);
    }
    grid.rows.push_back(row);
    grid.players.push_back(player ? p : 0);
  }
  grid.shown = true;
}

void FillTiredInset(const Game& game, int sideNumber, int level, InsetGrid& grid) {
  const PlaySide& side = game.Side(sideNumber);
  grid.cellBack = side.misc.secondaryColorCopy;
  grid.cellText = side.misc.primaryColorCopy;
  grid.fixedBack = side.misc.primaryColorCopy;
  grid.fixedText = side.misc.secondaryColorCopy;
  grid.rows.push_back({"", side.team.city, ""});
  grid.players.push_back(0);
  struct Row {
    std::string name;
    std::string meter;
    int player;
  };
  // Rows are gathered apart from the grid so that sorting cannot move the header, and each carries
  // its player so the two vectors still match afterwards.
  std::vector<Row> rows;
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    const PlayerRecord& r = side.players[p].player;
    if (r.teamNumber == kNoTeam || r.teamNumber == kNoTeamAlternate || r.teamNumber != side.teamNumber) continue;
    const bool outToday = side.gameStats[p].games > 0 && side.gameStats[p].injuryMarker == 1;
    const double meter = side.fatigueMeter[p];
    // Hurt or sidelined players are left out however low their meter. The half point matches the
    // rounding: at level 90, 89.4 shows as 89% and is listed, while 89.5 would show as 90% and is
    // not.
    if (side.playsOut[p] != 0 || r.injuryGames != 0 || outToday || meter >= level - 0.5) continue;
    rows.push_back({r.fullName, std::to_string(InsetHalfUp(meter)) + "%", p});
  }
  // Sorted by the meter's text, as the grid's own sort orders it.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.meter < b.meter; });
  for (const Row& row : rows) {
    grid.rows.push_back({"", row.name, row.meter});
    grid.players.push_back(row.player);
  }
  // The header alone does not make the grid worth showing.
  grid.shown = !rows.empty();
}

}  // namespace

FieldInsets BuildFieldInsets(const Game& game, InsetLineupChoice lineups, int fatigueChoice) {
  FieldInsets insets;
  const GameSituation& s = game.situation;
  if (s.OffenseSide < 1 || s.OffenseSide > 2 || s.DefenseSide < 1 || s.DefenseSide > 2 ||
      game.offense.OffenseFormation < 1 || game.offense.OffenseFormation > kOffenseFormationCount - 1 ||
      game.defense.DefenseFormation < 1 || game.defense.DefenseFormation > kDefenseFormationCount - 1) {
    insets.unchanged = true;
    return insets;
  }
  // Passing false means the exception for a try does not apply to the lineups.
  if (lineups != InsetLineupChoice::None && !KickInsetBox(s.PlayBoxState, false)) {
    const bool uniforms = lineups == InsetLineupChoice::Uniforms;
    FillDefenseInset(game, uniforms, insets.defense);
    FillOffenseInset(game, uniforms, insets.offense);
  }
  // Choice 1 gives level 100 and choice 100 gives level 1; with any other value both tired grids
  // stay hidden.
  if (fatigueChoice >= 1 && fatigueChoice <= 100 && !KickInsetBox(s.PlayBoxState, true)) {
    for (int side : {1, 2})
      FillTiredInset(game, side, 101 - fatigueChoice, insets.tired[static_cast<std::size_t>(side - 1)]);
  }
  return insets;
}

InsetPlaces PlaceFieldInsets(const InsetPlaceInput& in) {
  InsetPlaces out;
  out.fontPoints = InsetFontPoints(in.scaleY);
  const double width = 1788 * 0.9 * in.scaleX;
  const double row = in.rowHeight;
  // Room for the header and eleven slots, with a row and a half to spare.
  const double lineupHeight = 13.5 * row;
  const TwipRect& field = in.field;
  // The visitor's lineup inset stands at the left of the form or the field,
  // the home team's at the right.
  auto lineupLeft = [&](int side) {
    // Goes by side, not by inset, so a team keeps its edge of the screen whether it attacks or
    // defends.
    if (in.vertical) return side == 1 ? field.left : field.width - width;
    return side == 1 ? in.board.left : in.formWidth - in.board.left - width;
  };
  double lineupTop = field.top;
  // With the ball high on the screen the lineups go to the field's foot.
  if (in.vertical && in.ballTop <= 0.4 * in.formHeight) lineupTop = field.top + field.height - lineupHeight;
  for (std::size_t k = 0; k < 2; ++k)
    out.lineups[k] = {lineupLeft(in.lineupSides[k]), lineupTop, width, lineupHeight};

  const bool lineupsChosen = in.lineups != InsetLineupChoice::None;
  for (std::size_t k = 0; k < 2; ++k) {
    const int side = static_cast<int>(k) + 1;
    // Held between 3.5 and 5.5 rows. With rows of 200 twips, 1 row gives 700, 5 rows 1000 and 9
    // rows 1100, before the 100 added below.
    const double rows = std::clamp(in.tiredRows[k] * row, 3.5 * row, 5.5 * row);
    TwipRect& r = out.tired[k];
    r.width = width;
    r.height = std::round(rows) + 100;
    if (in.vertical) {
      // The two insets flank the middle of the field's width with 200 twips between them.
      r.left = side == 1 ? field.width / 2 - width - 100 : field.width / 2 + 100;
      if (in.lineups == InsetLineupChoice::None) {
        r.top = field.top;
      } else if (in.lineups == InsetLineupChoice::Ratings) {
        // The inset's foot rests on the field's top edge, clear of the lineups.
        r.top = field.top - r.height;
      } else {
        r.top = in.lastTiredTops[k].value_or(field.top);
      }
    } else if (lineupsChosen) {
      // Under the lineup inset of the same team.
      r.left = lineupLeft(side);
      // Both lineup insets share one top and height, so the first serves for either side.
      r.top = out.lineups[0].top + out.lineups[0].height + 30;
    } else {
      r.left = side == 1 ? 100 : field.width - width - 100;
      r.top = field.top;
    }
  }
  return out;
}

}  // namespace fb
