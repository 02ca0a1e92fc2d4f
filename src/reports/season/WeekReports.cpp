/*
 * Writes the text report of one week: its games with scores and weather, then five groups of
 * player lines drawn from the box scores. PlayedWeeks and WeekListText supply the list items, and
 * BuildWeekReport reads the week number back out of the chosen item's text. It goes through the
 * results twice, first for the scores, then for the players, whose names and positions come from
 * the rosters that ReadWeekSide loads. The loops take every second result record, since one record
 * already names both teams and their points.
 */
#include "reports/season/WeekReports.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>

#include "platform/FolderSession.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/BoxScoreFile.h"
#include "reports/league/StandingsReportFiles.h"
#include "reports/season/BoxRegions.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"

namespace fb {

namespace {

constexpr int kLastListedWeek = 50;
constexpr int kNameField = 16;
// The weather texts are written as the results file stores them.
constexpr std::size_t kWindWidth = 6;
constexpr std::size_t kPrecipitationWidth = 15;

// Cuts longer text as well as filling shorter text, so a following column stays in place.
std::string RecordWidth(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

const std::array<WeekMinimumBox, kWeekMinimumCount> kWeekBoxes{{
    {"Rushing Yards", "100", "100"},
    {"Rushing Att", "35", "30"},
    {"Rushing TD", "3", "3"},
    {"Receiving Yards", "150", "150"},
    {"Receptions", "10", "10"},
    {"Receiving TD", "3", "3"},
    {"Passing Yards", "300", "300"},
    {"Passing TD", "4", "4"},
    {"Passing Comp", "30", "30"},
    {"Tackles", "15", "15"},
    {"Interceptions", "2", "2"},
    {"Sacks", "3", "3"},
    {"Field Goals", "4", "4"},
    {"Kick Returns", "150", "150"},
    {"Punt Returns", "100", "100"},
}};

// Positions in the array of minimums. They must keep the order of kWeekBoxes, so a new box needs
// an entry in both and a higher kWeekMinimumCount.
enum WeekBox {
  kRushYds,
  kRushAtt,
  kRushTd,
  kRecYds,
  kRec,
  kRecTd,
  kPassYds,
  kPassTd,
  kPassCmp,
  kTkl,
  kInt,
  kSk,
  kFg,
  kKr,
  kPr
};

// The match is exact, so callers trim the blanks off a position first.
bool WeekIsOneOf(const std::string& code, std::initializer_list<std::string_view> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// A number with a sign position: a blank (or the minus) before its digits.
std::string WeekSigned(long long n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }
std::string WeekPlain(long long n) { return std::to_string(n); }
// Cuts from the left, which drops the sign blank when the digits need its place: " 152" in three
// places is "152", and " 7" becomes "  7".
std::string WeekRightField(const std::string& text, std::size_t width) {
  if (text.size() >= width) return text.substr(text.size() - width);
  return std::string(width - text.size(), ' ') + text;
}

struct WeekLine {
  std::string text;
  int figure = 0;
};

// The exchange sort of the report: highest figure first.
void SortByFigure(std::vector<WeekLine>& lines) {
  // Entries with equal figures may not keep the order they were found in, as a swap can carry one
  // past another.
  for (std::size_t p = 0; p < lines.size(); ++p)
    for (std::size_t q = p; q < lines.size(); ++q)
      if (lines[p].figure < lines[q].figure) std::swap(lines[p], lines[q]);
}

// A minimum of 0 or less switches its test off instead of letting everybody through, so an empty
// box selects nobody.
bool WeekMet(double figure, double minimum) { return minimum > 0 && figure >= minimum; }

struct WeekSide {
  int team = 0;
  std::string abbreviation;
  RosterBlocks roster;
};

// The caller reuses the same two sides for every game, so each field is reset before anything can
// return early. A team number out of range leaves an empty roster and no abbreviation.
void ReadWeekSide(FolderSession& folder, int team, WeekSide& side) {
  side.team = team;
  side.roster = RosterBlocks{};
  side.abbreviation.clear();
  if (team < 1 || team > kTeamSlotCount) return;
  // Outside the try block: a FileError thrown here ends the whole report, while one from the
  // roster costs only this side's players.
  const TeamRecord record = ReadTeamRecord(folder, team);
  side.abbreviation = record.abbreviation;
  try {
    ReadRoster(folder, team, record.rosterFormat, side.roster);
  } catch (const FileError&) {
    side.roster = RosterBlocks{};
  }
}

}  // namespace

const std::array<WeekMinimumBox, kWeekMinimumCount>& WeekMinimumBoxes() { return kWeekBoxes; }

double WeekMinimumValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  // Collects only digits and points, so strtod sees no exponent or trailing text: "1e5" gives 1,
  // and " 3-Week" stops at the hyphen and gives 3. With nothing collected the result is 0.
  for (; i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.'); ++i) number += text[i];
  return std::strtod(number.c_str(), nullptr);
}

std::vector<int> PlayedWeeks(const std::filesystem::path& leagueFolder) {
  // The set both drops repeated weeks and puts them in ascending order.
  std::set<int> weeks;
  const auto records = ReadReportGameResults(leagueFolder, 0.5);
  for (std::size_t k = 0; k < records.size(); k += 2)
    if (records[k].Week >= 1 && records[k].Week <= kLastListedWeek) weeks.insert(records[k].Week);
  return {weeks.begin(), weeks.end()};
}

std::string WeekListText(int week) { return " " + std::to_string(week) + "-Week"; }

std::vector<std::string> BuildWeekReport(const std::filesystem::path& leagueFolder, const TeamCityTable& cities,
                                         std::string_view item, const std::array<double, kWeekMinimumCount>& m) {
  // The item comes from WeekListText; parsing stops at its hyphen, so " 12-Week" gives 12.
  const int week = static_cast<int>(WeekMinimumValue(item));
  std::vector<std::string> lines{" " + std::string(item), "", " Game Scores"};
  const auto records = ReadReportGameResults(leagueFolder, 0.5);
  const auto city = [&cities](int t) { return t >= 1 && t <= kTeamSlotCount ? cities[t] : std::string(); };
  for (std::size_t k = 0; k < records.size(); k += 2) {
    const GameResultRecord& g = records[k];
    if (g.Week != week) continue;
    std::string line =
        " " + city(g.TeamNumber) + WeekSigned(g.Points) + " " + city(g.OpponentNumber) + WeekSigned(g.OpponentPoints);
    // Moves to a column counted from 1: tab(45) fills the line to 44 characters. A line that
    // already has 45 or more is put out first, and the weather follows on a new line.
    const auto tab = [&line, &lines](std::size_t column) {
      if (line.size() >= column) {
        lines.push_back(line);
        line.clear();
      }
      line.resize(column - 1, ' ');
    };
    tab(45);
    line += WeekSigned(g.Temperature);
    tab(49);
    line += RecordWidth(g.WindText, kWindWidth);
    std::string rain = TrimRightBlanks(std::string(g.PrecipitationText));
    std::transform(rain.begin(), rain.end(), rain.begin(), [](unsigned char c) { return std::toupper(c); });
    // The capitals serve only the comparison, so "None" in any case is left out while other
    // weather prints as stored.
    if (rain != "NONE") line += RecordWidth(g.PrecipitationText, kPrecipitationWidth);
    lines.push_back(line);
  }

  std::array<std::vector<WeekLine>, 5> found;
  FolderSession folder(leagueFolder);
  auto sides = std::make_unique<std::array<WeekSide, 2>>();
  auto box = std::make_unique<BoxPlayerRegion>();
  for (std::size_t k = 0; k < records.size(); k += 2) {
    const GameResultRecord& g = records[k];
    if (g.Week != week) continue;
    ReadWeekSide(folder, g.TeamNumber, (*sides)[0]);
    ReadWeekSide(folder, g.OpponentNumber, (*sides)[1]);
    try {
      // A box score that fails to read drops only this game's player lines; its score is already
      // listed.
      ReadBoxPlayerRegion(ResolveInFolder(leagueFolder, BoxScoreFileName(g.GameNumber)), *box);
    } catch (const FileError&) {
      continue;
    }
    for (std::size_t side = 0; side < 2; ++side) {
      const WeekSide& ws = (*sides)[side];
      for (int p = 1; p <= kMaxPlayerSlot; ++p) {
        const PlayerRecord& player = ws.roster[p].player;
        if (player.teamNumber != ws.team) continue;
        // Players and figures are matched by slot alone: slot 1 is element 0, and side 0 is the
        // record's TeamNumber, which is why the sides are read in that order.
        const PlayerStatLine& s = box->lines[side][static_cast<std::size_t>(p - 1)];
        std::string name = " " + TrimRightBlanks(std::string(player.shortName)) + "(" +
                           TrimRightBlanks(std::string(ws.abbreviation)) + ")" + std::string(10, ' ');
        // A plain resize would fill a short name with null characters. The ten blanks added above
        // make sure there is enough to cut: " Lee(NY)" grows from 8 to 18 characters, then is cut
        // to 16.
        name.resize(kNameField);
        const std::string offence = TrimRightBlanks(std::string(player.offensePosition));
        const std::string defence = TrimRightBlanks(std::string(player.defensePosition));
        const std::string special = TrimRightBlanks(std::string(player.specialTeamsPosition));
        const bool skill = WeekIsOneOf(offence, {"QB", "RB", "WR", "TE", "RB-WR", "QB-WR", "QB-RB"});
        // Reaching one minimum is enough, but a figure past either upper limit leaves the line out
        // altogether. The groups are tested separately, so one player can appear in several.
        if (skill &&
            (WeekMet(s.rushingYards, m[kRushYds]) || WeekMet(s.rushingTouchdowns, m[kRushTd]) ||
             WeekMet(s.rushingAttempts, m[kRushAtt])) &&
            s.rushingTouchdowns <= 11 && s.rushingYards <= 554) {
          std::string line =
              name + " " + WeekPlain(s.rushingAttempts).substr(0, 3) + "-" + WeekPlain(s.rushingYards).substr(0, 3);
          if (s.rushingTouchdowns > 0) line += " " + WeekSigned(s.rushingTouchdowns) + " TD";
          // Ranked by yards whichever minimum was met: 3 touchdowns on 40 yards stand below 1 on
          // 120.
          found[0].push_back({line, s.rushingYards});
        }
        if (skill &&
            (WeekMet(s.receivingYards, m[kRecYds]) || WeekMet(s.receivingTouchdowns, m[kRecTd]) ||
             WeekMet(s.receptions, m[kRec])) &&
            s.receptions <= 31 && s.receivingTouchdowns <= 11 && s.receivingYards <= 554) {
          // 7 catches for 152 yards print as "  7-152".
          std::string line = name + WeekRightField(WeekSigned(s.receptions), 3) + "-" +
                             WeekRightField(WeekSigned(s.receivingYards), 3);
          if (s.receivingTouchdowns > 0) line += " " + WeekSigned(s.receivingTouchdowns) + " TD";
          found[1].push_back({line, s.receivingYards});
        }
        if (skill &&
            (WeekMet(s.passingYards, m[kPassYds]) || WeekMet(s.passingTouchdowns, m[kPassTd]) ||
             WeekMet(s.completions, m[kPassCmp])) &&
            s.passingTouchdowns <= 31 && s.passingYards <= 799) {
          // Attempts of 100 or more are printed whole rather than cut to a
          // different number.
          const std::string attempts = WeekSigned(s.passAttempts);
          std::string line = name + " " + (s.passAttempts >= 100 ? attempts : WeekRightField(attempts, 2)) + "-" +
                             WeekRightField(WeekSigned(s.completions), 2) + "-" +
                             WeekRightField(WeekSigned(s.passingYards), 3) + " ";
          // One digit or two, the count takes two places, so the text after it does not shift.
          if (s.passingTouchdowns > 0) line += " " + WeekRightField(WeekSigned(s.passingTouchdowns), 2) + " TD";
          if (s.interceptionsThrown > 0) line += " " + WeekRightField(WeekSigned(s.interceptionsThrown), 2) + " Int";
          found[2].push_back({line, s.passingYards});
        }
        if (WeekIsOneOf(defence, {"DT", "DE", "DL", "DE-LB", "LB", "OLB", "ILB", "DB", "S", "CB"}) &&
            (WeekMet(s.tackles, m[kTkl]) || WeekMet(s.interceptions, m[kInt]) || WeekMet(s.sacks, m[kSk])) &&
            s.sacks <= 11 && s.interceptions <= 11 && s.tackles <= 31) {
          std::string line = name + " ";
          if (s.interceptions > 0) line += " " + WeekPlain(s.interceptions) + " Int";
          if (s.sacks > 0) line += " " + WeekPlain(s.sacks) + " Sk";
          if (s.tackles > 0) line += " " + WeekPlain(s.tackles) + " Tk";
          found[3].push_back({line, 0});
        }
        if (WeekIsOneOf(special, {"K", "P", "ALL", "K-P", "RET", "KR", "PR"}) &&
            (WeekMet(s.fieldGoalsMade, m[kFg]) || WeekMet(s.kickReturnYards, m[kKr]) ||
             WeekMet(s.puntReturnYards, m[kPr])) &&
            s.fieldGoalsAttempted <= 31 && s.kickReturns <= 31 && s.puntReturns <= 31) {
          // Once a player qualifies, his other kicking and return figures are shown too: 160 kick
          // return yards on 5 returns, with 1 of 2 field goals, gives "1-2 FG 5-160 Kick Ret ".
          std::string line = name;
          if (s.fieldGoalsMade > 0)
            line += WeekPlain(s.fieldGoalsMade) + "-" + WeekPlain(s.fieldGoalsAttempted) + " FG ";
          if (s.kickReturnYards > 0)
            line += WeekPlain(s.kickReturns) + "-" + WeekPlain(s.kickReturnYards) + " Kick Ret ";
          if (s.kickReturnTouchdowns > 0) line += WeekSigned(s.kickReturnTouchdowns) + " TD ";
          if (s.puntReturnYards > 0)
            line += WeekPlain(s.puntReturns) + "-" + WeekPlain(s.puntReturnYards) + " Punt Ret ";
          if (s.puntReturnTouchdowns > 0) line += WeekSigned(s.puntReturnTouchdowns) + " TD ";
          found[4].push_back({line, 0});
        }
      }
    }
  }
  // Only the first three groups are ranked. Defence and special teams carry a figure of 0 and stay
  // in the order of game, side and slot.
  for (std::size_t c = 0; c < 3; ++c) SortByFigure(found[c]);
  constexpr std::array<const char*, 5> kTitles{" Rushing Leaders", " Receiving Leaders", " Passing Leaders",
                                               " Defensive Standouts", " Special Teams"};
  // The titles run parallel to `found`, and a group without players still prints its title.
  for (std::size_t c = 0; c < found.size(); ++c) {
    lines.emplace_back();
    lines.emplace_back(kTitles[c]);
    for (const WeekLine& l : found[c]) lines.push_back(l.text);
  }
  return lines;
}

}  // namespace fb
