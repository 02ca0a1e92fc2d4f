/*
 * Turns the state of the current play into display strings for both teams without changing the
 * game. BuildLineupGrids picks a filler for each side: the jobs list for both teams during a kick,
 * otherwise the offensive or defensive filler according to who has the ball. The two lineup
 * fillers walk slots 1 to 11 once, writing a row and adding that player's ratings to unit sums,
 * then turn the sums into summary texts through WithGrade and LetterGrade.
 */
#include "gamescreen/LineupGrids.h"

#include <cmath>

#include "engine/Game.h"
#include "gamescreen/FieldScene.h"
#include "roster/EffectiveRatings.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

std::string LineupTrimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

bool IsLinemanPosition(std::string_view position) {
  const std::string p = LineupTrimmed(position);
  return p == "C" || p == "T" || p == "G" || p == "C-G" || p == "G-T" || p == "OL" || p == "C-T";
}

std::string WithGrade(const char* label, const std::string& figures, double score) {
  return std::string(label) + figures + " " + LetterGrade(score);
}

std::string FatigueText(const PlaySide& side, int player, bool shown) {
  if (!shown) return {};
  const double meter = side.fatigueMeter[player];
  // A meter of 99.5 or more would round to 100%, so it is left blank; 99.4 still prints 99%.
  if (meter >= 99.5) return {};
  return std::to_string(static_cast<int>(std::floor(meter + 0.5))) + "%";
}

bool IsKickBox(PlayBoxCode box) {
  return box == PlayBoxCode::Kickoff || box == PlayBoxCode::KickReturn || box == PlayBoxCode::PuntReturn ||
         box == PlayBoxCode::FieldGoal;
}

void FillOffense(const Game& game, const PlaySide& side, bool fatigueShown, LineupGrid& grid) {
  const int formation = game.offense.OffenseFormation;
  // Returning here leaves the grid without rows or summary texts, though its team name and colours
  // are already set.
  if (formation < 1 || formation > kOffenseFormationCount) return;
  // The effective formation supplies the position labels, while the lineup is stored under the
  // called formation number, so the two indexes must not be swapped.
  const int base = EffectiveOffenseFormationOf(side, formation);
  int lineRun = 0, allRun = 0, linePass = 0, allPass = 0;
  for (int k = 1; k <= 11; ++k) {
    LineupGridRow row;
    row.position = std::string(kFormationTables.offenseSlotPositions[static_cast<std::size_t>(base)]
                                                                     [static_cast<std::size_t>(k)]);
    const int p = side.offenseLineups[formation][k];
    // An empty slot keeps its position label but adds nothing to the sums, and the divisors below
    // stay at 11, so a vacancy lowers the grades.
    if (p != 0) {
      const EffectiveRatings r = ComputeBlockerRatings(side, p, formation, k);
      allRun += r.EffectiveRunRating;
      allPass += r.EffectivePassRating;
      if (k >= 7) lineRun += r.EffectiveRunRating, linePass += r.EffectivePassRating;
      const bool out = side.playsOut[p] > 0;
      std::string rating;
      // Slots 1 to 5 show receiving, slots 7 to 11 a blocking average, and slot 6 gets a name
      // without a figure.
      if (k <= 5) {
        const PlayerRatingsRecord& own = side.players[p].ratings;
        rating = own.receivingRating > 10 ? "10+" : std::to_string(own.receivingRating);
        // A lineman standing at tight end is rated as a blocker instead: three quarters of each
        // block rating, rounded, then averaged and rounded down. Run 8 and pass 6 become 6 and 5,
        // giving 5-Bk; if he is out, both ratings first lose a fifth and the result is 4-Bk.
        if (row.position == "TE" && IsLinemanPosition(side.players[p].player.offensePosition)) {
          double run = own.runBlockRating, pass = own.passBlockRating;
          if (out) run *= 0.8, pass *= 0.8;
          const double value = std::floor((std::floor(0.75 * run + 0.5) + std::floor(0.75 * pass + 0.5)) / 2);
          rating = std::to_string(std::min(10, static_cast<int>(value))) + "-Bk";
        }
      } else if (k >= 7) {
        const double value = (r.EffectiveRunRating + r.EffectivePassRating) / 2.0;
        rating = value > 10 ? "10+" : GradeText(value);
      }
      row.player = LineupTrimmed(side.lastNames[p]) + " " + rating;
      if (out || !r.inPosition) row.player += "*";
      row.fatigue = FatigueText(side, p, fatigueShown);
    }
    grid.rows.push_back(row);
  }
  // Both sums are printed, but the letter rests on the line's alone: 45 gives 45 / 11 * 1.692 =
  // 6.92, a B.
  grid.run = WithGrade("Run: ", std::to_string(lineRun) + "-" + std::to_string(allRun), lineRun / 11.0 * 1.6923076923076923);
  // Here the line counts twice, by itself and within the total: 40 and 60 average 50, and 50 / 11
  // * 1.886 = 8.57, an A.
  grid.pass = WithGrade("Pass: ", std::to_string(linePass) + "-" + std::to_string(allPass),
                        (linePass + allPass) / 2.0 / 11 * 1.8857142857142857);
}

void FillDefense(const Game& game, const PlaySide& side, bool fatigueShown, LineupGrid& grid) {
  const int formation = game.defense.DefenseFormation;
  if (formation < 1 || formation > kDefenseFormationCount) return;
  const int base = EffectiveDefenseFormationOf(side, formation);
  const int dl = kFormationTables.formationDLCount[static_cast<std::size_t>(base)];
  const int lb = kFormationTables.formationLBCount[static_cast<std::size_t>(base)];
  int runSum = 0, rushLine = 0, rushAll = 0, overall = 0;
  double cover = 0, coverRounded = 0;
  for (int k = 1; k <= 11; ++k) {
    LineupGridRow row;
    row.position = std::string(kFormationTables.defenseSlotPositions[static_cast<std::size_t>(base)]
                                                                     [static_cast<std::size_t>(k)]);
    const int p = side.defenseLineups[formation][k];
    if (p != 0) {
      const EffectiveRatings r = ComputeDefenderRatings(side, p, formation, k);
      runSum += r.EffectiveRunRating;
      rushAll += r.EffectivePassRush;
      if (k <= dl) rushLine += r.EffectivePassRush;
      // The first coverage sum takes the slots behind the linebackers plus anyone whose own pass
      // rush rating is 0; the second takes every slot behind the line.
      if (k > dl + lb || side.players[p].ratings.passRushRating == 0) cover += r.EffectivePassRating;
      if (k > dl) coverRounded += std::nearbyint(static_cast<double>(r.EffectivePassRating));
      overall += static_cast<int>(std::nearbyint(static_cast<double>(r.EffectiveTotalDefense)));
      row.player = LineupTrimmed(side.lastNames[p]) + " ";
      if (side.playsOut[p] > 0 || !r.inPosition) row.player += "*";
      row.player += r.EffectiveTotalDefense > 10 ? "10+" : std::to_string(r.EffectiveTotalDefense);
      row.fatigue = FatigueText(side, p, fatigueShown);
    }
    grid.rows.push_back(row);
  }
  grid.run = WithGrade("Run: ", std::to_string(runSum), runSum / 11.0 * 1.6923076923076923);
  // The rush text goes into the pass field and the coverage text into the sack field. The whole
  // team's rush weighs twice the line's: 12 and 15 give (12 + 30) / 3 / 11 * 6 = 7.64, an A-.
  grid.pass = WithGrade("Sack: ", std::to_string(rushLine) + "-" + std::to_string(rushAll),
                        (rushLine + 2.0 * rushAll) / 3 / 11 * 6);
  // The second sum carries six sevenths of the weight: 30 and 40 give 270 / 7 / 11 * 2.2 = 7.71,
  // an A-.
  grid.sack = WithGrade("Pass: ",
                        std::to_string(static_cast<int>(cover)) + "-" + std::to_string(static_cast<int>(coverRounded)),
                        (cover + 6 * coverRounded) / 7 / 11 * 2.2);
  grid.overall = WithGrade("Overall: ", std::to_string(overall), overall / 11.0);
}

void FillJobs(const PlaySide& side, LineupGrid& grid) {
  grid.specialTeams = true;
  const SpecialTeamsRoles& roles = side.roles;
  const std::array<std::pair<int, std::string>, 9> jobs{{{roles.kicker, " FG"},
                                                         {roles.kickoffKicker, " KO"},
                                                         {roles.punter, " P"},
                                                         {roles.returner, " PR"},
                                                         {roles.kickReturners[1], " KR 1"},
                                                         {roles.kickReturners[2], " KR 2"},
                                                         {roles.kickReturners[3], " KR 3"},
                                                         {roles.longSnapper, " LS"},
                                                         {roles.holder, " HLD"}}};
  for (const auto& [player, job] : jobs) {
    LineupGridRow row;
    // A job nobody holds still adds a blank row, so the other jobs keep their fixed places in the
    // list.
    if (player >= 1 && player <= kMaxPlayerSlot) {
      std::string name = side.shortNames[player];
      while (!name.empty() && name.back() == ' ') name.pop_back();
      row.position = name + job;
    }
    grid.rows.push_back(row);
  }
}

}  // namespace

std::string LetterGrade(double s) {
  struct Band {
    double least;
    const char* grade;
  };
  // The bands must stay in descending order because the first one reached wins: 7.9 misses 8 and
  // becomes an A-.
  static constexpr std::array<Band, 12> kBands{{{9, "A+"},
                                                {8, "A"},
                                                {7.5, "A-"},
                                                {7, "B+"},
                                                {6.5, "B"},
                                                {6, "B-"},
                                                {5.5, "C+"},
                                                {5, "C"},
                                                {4.5, "C-"},
                                                {4, "D+"},
                                                {3.5, "D"},
                                                {3, "D-"}}};
  for (const Band& band : kBands)
    if (s >= band.least) return band.grade;
  return "F";
}

LineupGrids BuildLineupGrids(const Game& game, bool fatigueMeterShown) {
  LineupGrids grids;
  const int offenseSide = game.situation.OffenseSide;
  // Without a valid side on offence neither team's role is known, so both grids keep their
  // defaults.
  if (offenseSide < 1 || offenseSide > 2) return grids;
  const bool kick = IsKickBox(game.situation.PlayBoxState);
  for (int side : {1, 2}) {
    const PlaySide& team = game.Side(side);
    LineupGrid& grid = grids.sides[static_cast<std::size_t>(side)];
    grid.teamName = LineupTrimmed(team.team.nickname);
    grid.back = team.misc.secondaryColor;
    grid.text = team.misc.primaryColor;
    if (kick) {
      FillJobs(team, grid);
    } else if (side == offenseSide) {
      FillOffense(game, team, fatigueMeterShown, grid);
    } else {
      FillDefense(game, team, fatigueMeterShown, grid);
    }
  }
  return grids;
}

}  // namespace fb
