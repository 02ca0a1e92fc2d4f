/*
 * Scores the players and coaches of the chosen teams, keeps the best of each position in short
 * ranked lists and prints these as all-league teams and three rankings. For each team the build
 * step reads the record and roster, and each roster slot is then scored separately for offence,
 * defence and special teams. The scorers share nothing but the award lists, into which they insert
 * a score with a ready display text, so the report needs no rosters. Combined position codes are
 * settled by a random draw or a player setting before the insert.
 */
#include "reports/season/LeagueAwards.h"

#include <cmath>
#include <memory>

#include "platform/FolderSession.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "store/PasserRating.h"
#include "store/RandomDraw.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"

namespace fb {

namespace {

using AwardId = AwardListId;

// Places kept in each list, indexed by AwardListId like the labels below. Six means two players
// for each of the three teams, three means one, and the last three lists are plain rankings of 20.
// The report tests for a size of exactly 6 to choose its layout.
constexpr std::array<int, kAwardListCount> kAwardPlaces{3, 6, 6, 3, 3, 6, 6, 6, 6, 3, 6, 6, 6, 3, 3, 3, 3, 20, 20, 20};
constexpr std::array<const char*, kAwardListCount> kAwardLabels{" QB ", " RB ", " WR ", " TE ", "  C ", "  G ", "  T ",
                                                                " DT ", " DE ", "ILB ", "OLB ", " CB ", "  S ", "  K ",
                                                                "  P ", " KR ", " PR ", "",     "",     ""};
constexpr int kMvpPlaces = 20;

// To the nearest whole number, halves to the even neighbour.
double AwardRound(double v) { return std::nearbyint(v); }

std::int32_t AwardRounded(double v) { return static_cast<std::int32_t>(AwardRound(v)); }

std::string AwardTrimmed(const std::string& text) { return TrimRightBlanks(std::string(text)); }

// The plays a player was on the field for per game scale the games his
// blocking or his defence rating counts.
double ScaledGames(double games, double perGame, double lowest) {
  // With a lowest of 20, a player with 16 games and 35 plays per game falls in the third band: 16
  // * 0.6 = 9.6, so 10 games count. From 50 plays per game on, all 16 count.
  constexpr double kBand = 10;
  if (perGame < lowest) return AwardRound(games * 0.2);
  if (perGame < lowest + kBand) return AwardRound(games * 0.4);
  if (perGame < lowest + 2 * kBand) return AwardRound(games * 0.6);
  if (perGame < lowest + 3 * kBand) return AwardRound(games * 0.8);
  return games;
}

// Keeps a good rating on few throws from winning: a rating of 90 adds 9 points after 50 attempts
// but 292.5 after 400.
double PasserWeight(int attempts) {
  if (attempts <= 50) return 0.1;
  if (attempts <= 100) return 0.25;
  if (attempts <= 200) return 0.75;
  if (attempts <= 300) return 1.5;
  if (attempts <= 350) return 2.75;
  return 3.25;
}

int ListOfOffenceCode(const std::string& code) {
  if (code == "QB") return static_cast<int>(AwardId::QB);
  if (code == "RB") return static_cast<int>(AwardId::RB);
  if (code == "WR") return static_cast<int>(AwardId::WR);
  // HB shares the tight ends' list.
  if (code == "TE" || code == "HB") return static_cast<int>(AwardId::TE);
  if (code == "C") return static_cast<int>(AwardId::C);
  if (code == "G") return static_cast<int>(AwardId::G);
  if (code == "T") return static_cast<int>(AwardId::T);
  // No position list fits the code; the caller skips that insert but still enters the player in
  // the MVP list.
  return -1;
}

int ListOfDefenceCode(const std::string& code) {
  if (code == "DT") return static_cast<int>(AwardId::DT);
  if (code == "DE") return static_cast<int>(AwardId::DE);
  if (code == "ILB") return static_cast<int>(AwardId::ILB);
  if (code == "OLB") return static_cast<int>(AwardId::OLB);
  if (code == "CB") return static_cast<int>(AwardId::CB);
  if (code == "S") return static_cast<int>(AwardId::S);
  return -1;
}

void ScoreOffence(const TeamRecord& team, const PlayerBlock& b, const std::string& text, AwardLists& lists) {
  std::string code = AwardTrimmed(b.player.offensePosition);
  // No offensive position, so no candidate here; an empty roster slot also ends at this point.
  if (code.empty()) return;
  const PlayerStatLine& s = b.replaySeason;
  std::int32_t score = 1000 + 10 * b.lineStats.gameCounter;
  if (code == "QB") score = AwardRounded(score + ComputePasserRating(s) * PasserWeight(s.passAttempts));
  if (code != "C" && code != "G" && code != "T") {
    // Each step rounds before the next is added. Merging the steps into one sum could change a
    // score by a point and so the order of close players.
    score = AwardRounded(score + s.receivingYards / 5.0 + 2.0 * s.receivingTouchdowns);
    // Running counts far less for a quarterback: 70 yards add 10 points for others but 1.5 for
    // him, and a touchdown adds 1 instead of 4.
    if (code != "QB")
      score = AwardRounded(score + s.rushingYards / 7.0 + 4.0 * s.rushingTouchdowns);
    else
      score = AwardRounded(score + 0.15 * s.rushingYards / 7.0 + s.rushingTouchdowns);
    score -= s.fumbles;
    if (code == "QB") score += 2 * team.won;
  } else {
    double games = s.games;
    // The test for games above 0 protects the division.
    if (games > 0) games = ScaledGames(games, b.depth.offensivePlays[0] / games, 20);
    score += static_cast<std::int32_t>(games) * (b.ratings.runBlockRating + b.ratings.passBlockRating);
  }
  // The draw comes after the scoring, so it decides which position list the player enters but not
  // his score.
  if (code == "G-T")
    code = RollNumber(2) == 1 ? "T" : "G";
  else if (code == "C-T")
    code = RollNumber(2) == 1 ? "T" : "C";
  else if (code == "C-G")
    code = RollNumber(2) == 1 ? "C" : "G";
  if (const int list = ListOfOffenceCode(code); list >= 0)
    lists.lists[static_cast<std::size_t>(list)].Insert(score, text);
  lists[AwardId::OffensiveMvp].Insert(score, text);
}

void ScoreDefence(const TeamRecord& team, const PlayerBlock& b, const std::string& text, AwardLists& lists) {
  std::string code = AwardTrimmed(b.player.defensePosition);
  if (code.empty()) return;
  const PlayerStatLine& s = b.replaySeason;
  // The added 1 keeps the divisor above 0 for a team that hasn't played. After 16 games, 17 are
  // used, both for plays per game and as the games that count.
  double games = team.won + team.lost + team.tied + 1;
  games = ScaledGames(games, b.depth.defensivePlays[0] / games, 10);
  // The games multiply the rating, so playing time weighs heavily. At 25 plays per game, 17 games
  // scale to 10.
  std::int32_t score = static_cast<std::int32_t>(games) * b.ratings.totalDefenseRating;
  score = AwardRounded(score + 1.5 * s.sacks);
  score = AwardRounded(score + s.tackles / 7.0);
  score += 4 * s.interceptions + 7 * (s.interceptionReturnTouchdowns + s.fumbleReturnTouchdowns) + 2 * team.won +
           10 * b.lineStats.gameCounter;
  if (code == "DL")
    code = RollNumber(2) == 1 ? "DE" : "DT";
  else if (code == "LB")
    code = RollNumber(2) == 1 ? "ILB" : "OLB";
  else if (code == "DB")
    code = RollNumber(2) == 1 ? "S" : "CB";
  else if (code == "DE-LB")
    code = b.player.awardSettings[0] <= 3 ? "DE" : "OLB";
  if (const int list = ListOfDefenceCode(code); list >= 0)
    lists.lists[static_cast<std::size_t>(list)].Insert(score, text);
  lists[AwardId::DefensiveMvp].Insert(score, text);
}

void ScoreSpecialTeams(const PlayerBlock& b, const std::string& text, AwardLists& lists) {
  const std::string code = AwardTrimmed(b.player.specialTeamsPosition);
  if (code.empty()) return;
  const PlayerStatLine& s = b.replaySeason;
  // K-P enters both the kickers' and the punters' list, each with its own score; RET does the same
  // for both kinds of return.
  if (code == "K" || code == "K-P") {
    std::int32_t score = 1000 + 10 * s.fieldGoalsMade + 3 * s.extraPointsMade;
    // The added 2 avoids dividing by zero and holds back small samples: 1 of 1 adds 33 points, 20
    // of 25 adds 74.
    score = AwardRounded(score + static_cast<double>(s.fieldGoalsMade) / (s.fieldGoalsAttempted + 2) * 100);
    lists[AwardId::K].Insert(score, text);
  }
  if (code == "P" || code == "K-P") {
    // Net yards: return yards allowed and 20 for each touchback come off the gross distance.
    const double net = static_cast<double>(s.puntingYards) - s.puntReturnYardsAllowed - 20.0 * s.puntTouchbacks;
    const double average = s.punts > 0 ? net / s.punts * 10 : 0;
    // The average already carries a factor of 10, so a net of 40 yards per punt scores 4000.
    std::int32_t score = AwardRounded(10 * average);
    // Fewer than about two punts per game halves the score. The 0.1 avoids dividing by zero and
    // also makes 32 punts in 16 games fall just short.
    if (s.punts / (s.games + 0.1) < 2) score = AwardRounded(score / 2.0);
    if (s.puntsBlocked >= 1) score = AwardRounded(score / 2.0);
    // Applied on top of the line before: one blocked punt halves the score, two or more quarter
    // it.
    if (s.puntsBlocked > 1) score = AwardRounded(score / 2.0);
    lists[AwardId::P].Insert(score, text);
  }
  if (code == "PR" || code == "RET") {
    const double returns = s.puntReturns + s.fairCatches;
    const std::int32_t score =
        AwardRounded(s.puntReturnYards / (returns + 1) * (returns / 15 + 1) * 10) + 20 * s.puntReturnTouchdowns;
    lists[AwardId::PR].Insert(score, text);
  }
  if (code == "KR" || code == "RET") {
    const double returns = s.kickReturns;
    const std::int32_t score =
        AwardRounded(s.kickReturnYards / (returns + 1) * (returns / 25 + 1) * 10) + 20 * s.kickReturnTouchdowns;
    lists[AwardId::KR].Insert(score, text);
  }
}

// Built fresh rather than resized in place: GCC 12 misreads the in-place
// form's short-string copy as out of bounds once this file is compiled in a
// batch with others.
std::string AwardPadTo(std::string line, int column) {
  // Text already past the column is kept whole, so a long name pushes the rest of its row to the
  // right.
  if (static_cast<int>(line.size()) >= column) return line;
  std::string padded(static_cast<std::size_t>(column), ' ');
  line.copy(padded.data(), line.size());
  return padded;
}

// Places count from 1; one beyond the list gives empty text.
std::string PlaceText(const AwardList& list, int place) {
  return place <= list.Size() ? list.places[static_cast<std::size_t>(place - 1)].text : std::string();
}

}  // namespace

// Walks up from the last place, moving each lower score down one. Into 50, 40, 30 a 45 gives 50,
// 45, 40. Ties stay below the earlier entry. The entry pushed out is written at index Size(), so
// `places` needs one element more than the list shows.
void AwardList::Insert(std::int32_t score, const std::string& text) {
  for (int i = Size(); i >= 1; --i) {
    auto& at = places[static_cast<std::size_t>(i - 1)];
    if (at.score < score) {
      places[static_cast<std::size_t>(i)] = at;
      at = {score, text};
    }
  }
}

AwardLists::AwardLists() {
  for (int i = 0; i < kAwardListCount; ++i)
    lists[static_cast<std::size_t>(i)] = AwardList(kAwardPlaces[static_cast<std::size_t>(i)]);
}

void ScoreAwardCandidatesOfTeam(const TeamRecord& team, const RosterBlocks& roster, AwardLists& lists) {
  // Cut or padded to exactly three characters, so team names take equal room after the player
  // names.
  const std::string abbreviation = team.abbreviation.substr(0, std::min<std::size_t>(team.abbreviation.size(), 3)) +
                                   std::string(3 - std::min<std::size_t>(team.abbreviation.size(), 3), ' ');
  const double games = std::max(1, team.won + team.lost + team.tied);
  const double pct = (team.won + team.tied / 2.0) / games;
  std::int32_t coach = AwardRounded(1000 + 1000 * pct);
  const double margin = team.Total(TeamTotal::kPointsScored) - team.Total(TeamTotal::kPointsAllowed);
  // Rewards a record better than the points suggest. At 12-4 with a margin of +128, the expected
  // share is 0.5 + 8 * 0.025 = 0.7; the actual 0.75 adds 5, giving 1755.
  coach = AwardRounded(coach + 100 * (pct - (0.5 + margin / games * 0.025)));
  lists[AwardId::Coach].Insert(coach, AwardTrimmed(team.coachName) + " " + abbreviation);
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    const PlayerBlock& b = roster[p];
    const std::string text = AwardTrimmed(b.player.shortName) + " " + abbreviation;
    ScoreOffence(team, b, text, lists);
    ScoreDefence(team, b, text, lists);
    ScoreSpecialTeams(b, text, lists);
  }
}

void BuildLeagueAwards(const std::filesystem::path& leagueFolder, const TeamCityTable& cities,
                       const OneBased<bool, kTeamSlotCount>& chosenTeams, AwardLists& lists) {
  lists = AwardLists{};
  FolderSession folder(leagueFolder);
  auto roster = std::make_unique<RosterBlocks>();
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    if (!chosenTeams[t] || TrimBlanks(std::string_view(cities[t])).empty()) continue;
    // Read outside the try block, so an error here ends the whole build. A roster that fails to
    // read is only emptied, and the team's coach is still ranked.
    const TeamRecord team = ReadTeamRecord(folder, t);
    *roster = RosterBlocks{};
    try {
      ReadRoster(folder, t, team.rosterFormat, *roster);
    } catch (const FileError&) {
      *roster = RosterBlocks{};
    }
    ScoreAwardCandidatesOfTeam(team, *roster, lists);
  }
}

std::vector<std::string> WriteAwardsReport(const AwardLists& lists) {
  std::vector<std::string> lines{" League Awards", ""};
  const auto heading = [&lines](const char* a, const char* b, const char* c) {
    // The second and third columns start at characters 24 and 49, the same stops the rows use.
    lines.push_back(AwardPadTo(AwardPadTo(a, 24) + b, 49) + c);
  };
  const auto row = [&lines, &lists](AwardListId id, int first) {
    const AwardList& list = lists[id];
    const std::string label = kAwardLabels[static_cast<std::size_t>(id)];
    // A six-place list fills two rows: the first shows places 1, 3 and 5, the second 2, 4 and 6.
    // The best two players thus make up the first team.
    const int step = list.Size() == 6 ? 2 : 1;
    std::string line;
    for (int c = 0; c < 3; ++c) line = AwardPadTo(line + label + PlaceText(list, first + c * step), 25 * (c + 1) - 1);
    lines.push_back(line);
  };
  const auto rows = [&row, &lists](std::initializer_list<AwardListId> ids) {
    // Count matches no real list, so the first id always starts a new run.
    AwardListId last = AwardListId::Count;
    int seen = 0;
    for (AwardListId id : ids) {
      // Counts repeats of the same id in a row, which is why both entries of a two-row position
      // must stand next to each other.
      seen = id == last ? seen + 1 : 0;
      last = id;
      row(id, lists[id].Size() == 6 ? 1 + seen : 1);
    }
  };
  heading(" Offense-1st Team", " Offense-2nd Team", " Offense-3rd Team");
  rows({AwardId::RB, AwardId::RB, AwardId::WR, AwardId::WR, AwardId::QB, AwardId::TE, AwardId::C, AwardId::G,
        AwardId::G, AwardId::T, AwardId::T});
  lines.emplace_back();
  heading(" Defense-1st Team", " Defense-2nd Team", " Defense-3rd Team");
  rows({AwardId::DT, AwardId::DT, AwardId::DE, AwardId::DE, AwardId::ILB, AwardId::OLB, AwardId::OLB, AwardId::CB,
        AwardId::CB, AwardId::S, AwardId::S});
  lines.emplace_back();
  heading(" Special-1st Team", " Special-2nd Team", " Special-3rd Team");
  rows({AwardId::K, AwardId::P, AwardId::KR, AwardId::PR});
  lines.emplace_back();
  heading("  Offensive MVP", " Defensive MVP", " Coach of the Year");
  for (int r = 1; r <= kMvpPlaces; ++r) {
    const std::string rank = std::string(r < 10 ? "  " : " ") + std::to_string(r) + " ";
    std::string line = AwardPadTo(rank + PlaceText(lists[AwardId::OffensiveMvp], r), 24);
    line = AwardPadTo(line + rank + PlaceText(lists[AwardId::DefensiveMvp], r), 49);
    const std::string coach = PlaceText(lists[AwardId::Coach], r);
    // Ranks of the two MVP columns are printed even when empty, but a coach's rank only when there
    // is a coach, since fewer than 20 teams may have been scored.
    if (!AwardTrimmed(coach).empty()) line += rank + coach;
    lines.push_back(line);
  }
  return lines;
}

OneBased<bool, kTeamSlotCount> AwardChosenTeams(const std::array<std::uint8_t, 18>& divisionFlags) {
  OneBased<bool, kTeamSlotCount> chosen{};
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    const int d = TeamSlotDivision(t);
    // Divisions count from 1 and the flags from 0. A slot without a division is rejected before
    // the index is used, and only a flag of exactly 1 chooses its teams.
    chosen[t] = d >= 1 && divisionFlags[static_cast<std::size_t>(d - 1)] == 1;
  }
  return chosen;
}

}  // namespace fb
