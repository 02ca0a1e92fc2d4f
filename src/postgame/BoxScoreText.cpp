#include "postgame/BoxScoreText.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/TextTrim.h"
#include "postgame/BoxScorePlayerText.h"

namespace fb {

namespace {

constexpr int kBoxTextSides = 2;
constexpr int kChampionshipGame = 15;
constexpr int kRegulationSeconds = 3600;
constexpr int kFilmColumn = 110;
constexpr int kInjuryHomeColumn = 45;
constexpr int kVisitorValueEnd = 22;
constexpr int kHomeValueEnd = 33;
constexpr int kLabelNameWidth = 22;
constexpr int kTeamNameField = 15;
constexpr int kLineupHomeColumn = 25;
// Rows with no down and distance (kicks, conversions, timeouts) carry these
// blanks after their film number, as the log has always had them.
constexpr int kKickRowTrailingBlanks = 60;

std::size_t BoxTextAt(int index) { return static_cast<std::size_t>(index); }

// Where the list holds it, not a copy: a game's scoring and drive lines are
// read once each.
template <class T>
const T& BoxTextElementOr(const std::vector<T>& list, int index) {
  static const T kNone{};
  return index >= 0 && BoxTextAt(index) < list.size() ? list[BoxTextAt(index)] : kNone;
}

std::string BoxTextAbbreviation(const PlaySide& side) { return std::string(TrimBlanks(side.team.abbreviation)); }

}  // namespace

double LeadingValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  double value = 0;
  double scale = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ') continue;
    if (c == '.' && scale == 0) {
      scale = 1;
      continue;
    }
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    if (scale == 0) {
      value = value * 10 + (c - '0');
    } else {
      scale /= 10;
      value += (c - '0') * scale;
    }
  }
  return negative ? -value : value;
}

namespace {

// --- Header -----------------------------------------------------------------

std::string HomeFieldText(const Game& g, const BoxTextSettings& settings, const StadiumRecord* park) {
  if (settings.rules.HomeFieldOn == 0) return "HFA:OFF";
  if (settings.rules.HomeFieldAdvantage != 0) return "HFA: ON(" + PlainNumber(settings.rules.HomeFieldAdvantage) + ")";
  if (g.weather.StadiumIndex > 0 && park) return "HFA:ON(" + PlainNumber(park->HomeAdvantage) + ")";
  return "HFA:ON";
}

void WriteHeader(FixedColumnText& out, const Game& g, const BoxTextSettings& settings) {
  const PerGameTables& t = g.tables;
  const int stadium = g.weather.StadiumIndex;
  const StadiumRecord* park = stadium >= 1 && stadium <= kMaxParks ? &settings.parks.Park(stadium) : nullptr;

  if (t.PlayoffGameFlag) out.Text(t.PlayoffGameNumber == kChampionshipGame ? "* Championship * " : "* Playoff * ");
  out.Text(BoxHeaderDate(g, settings.today)).Text(" ");
  if (park) out.Text(TrimBlanks(park->StadiumName));
  out.Text("  Temp:").Plain(g.weather.Temperature).Text(" ").Text("Wind:").Text(t.WindText).Text(" ");
  if (t.PrecipitationText != "None") out.Text(t.PrecipitationText).Text(" ");
  if (settings.hostSide != 0) out.Text(" *Internet*");
  const GameLine& line = g.prepared.line;
  if (line.LinePoints != 0) {
    const bool favoured = line.LineFavorite == 1 || line.LineFavorite == 2;
    out.Text(" Line:").Text(favoured ? BoxTextAbbreviation(g.Side(line.LineFavorite)) : "").Text(" by").Text(" ");
    out.Plain(line.LinePoints);
  } else {
    out.Text(" No Line");
  }
  // The name comes back from a box score file blank-padded; a blank name is
  // a player of the game not yet picked.
  const std::string_view mvp = TrimRightBlanks(t.PlayerOfGameName);
  if (mvp.size() > 3) out.Text("  ").Text("MVP:").Text(mvp);
  out.Text("  ").Text(HomeFieldText(g, settings, park)).End();
  if (g.situation.GameType == GameTypeCode::Scenario)
    out.Text("***************************** Scenario Game Only *****************************************").End();
  out.End();
}

// --- Score by quarter -------------------------------------------------------

int PeriodColumns(const Game& g) {
  const int quarter = g.situation.Quarter;
  int n = quarter <= 4 ? quarter : std::max(quarter - 1, 1);
  const auto& possession = g.tables.TimeOfPossession;
  if (possession[1] + possession[2] > kRegulationSeconds) n = 5;
  n = std::clamp(n, 1, kScoredPeriodCount);
  const auto& scores = g.tables.QuarterScores;
  if (n >= 5 && scores[1][BoxTextAt(n)] == 0 && scores[2][BoxTextAt(n)] == 0) --n;
  return n;
}

std::string SideLabel(const Game& g, int side) {
  const TeamRecord& team = g.Side(side).team;
  const std::string name(TrimRightBlanks(team.city).substr(0, kLabelNameWidth));
  std::string label = LeadingValue(name) != 0 ? "   " + name : PlainNumber(team.seasonYear) + " " + name;
  if (g.situation.GameType == GameTypeCode::League) {
    label += " (" + PlainNumber(team.won) + "-" + PlainNumber(team.lost);
    if (team.tied != 0) label += "-" + PlainNumber(team.tied);
    label += ")";
  }
  return label;
}

void WriteScoreByQuarter(FixedColumnText& out, const Game& g) {
  const int n = PeriodColumns(g);
  for (int q = 1; q <= n; ++q) out.Tab(4 * q + 27).Field(4, q, "#0");
  out.Tab(54).Text("Tot").End();
  for (int side = 1; side <= kBoxTextSides; ++side) {
    out.Text(SideLabel(g, side));
    for (int q = 1; q <= n; ++q) out.Tab(4 * q + 27).Field(4, g.tables.QuarterScores[side][BoxTextAt(q)], "#0");
    out.Tab(53).Field(4, g.situation.Score[side], "#0").End();
  }
}

// --- Scoring and drive summaries --------------------------------------------

// A scoring line that repeats its time prefix ("1st 10:15 1st 10:15 ...")
// loses the first copy.
void DropRepeatedPrefix(std::string& entry) {
  if (entry.size() <= 10) return;
  const std::string_view e = entry;
  const std::string_view head = e.substr(0, 7);
  for (const std::size_t from : {7, 8, 9}) {
    if (e.substr(from, 7) == head) {
      const std::string_view rest = e.substr(8);
      entry = std::string(rest.substr(std::min(rest.find_first_not_of(' '), rest.size())));
      return;
    }
  }
}

void WriteScoringSummary(FixedColumnText& out, Game& g) {
  PerGameTables& t = g.tables;
  out.End().Text("Scoring Summary");
  for (int k = 1; k <= t.ScoringSummaryCount; ++k) {
    // The game's line lists hold line k at k - 1.
    if (BoxTextAt(k - 1) < t.ScoringSummaryLines.size()) DropRepeatedPrefix(t.ScoringSummaryLines[BoxTextAt(k - 1)]);
    out.Text(TrimRightBlanks(BoxTextElementOr(t.ScoringSummaryLines, k - 1)))
        .Tab(kFilmColumn)
        .Plain(BoxTextElementOr(t.ScoringPlayFilmIndex, k - 1))
        .End();
  }
  out.End();
}

void WriteDriveSummary(FixedColumnText& out, const Game& g) {
  const PerGameTables& t = g.tables;
  out.Text("Drive Summary").End();
  for (int k = 1; k <= t.DriveChartCount; ++k) {
    out.Text(TrimRightBlanks(BoxTextElementOr(t.DriveChartLines, k - 1)))
        .Tab(kFilmColumn)
        .Plain(BoxTextElementOr(t.DriveChartFilmIndex, k - 1))
        .End();
  }
  out.End();
}

// --- Team statistics --------------------------------------------------------

void WriteEndingAt(FixedColumnText& out, int lastColumn, std::string_view text) {
  out.Tab(lastColumn + 1 - static_cast<int>(text.size())).Text(text);
}

void WriteRow(FixedColumnText& out, std::string_view label, const std::string& visitor, const std::string& home) {
  out.Text(label);
  WriteEndingAt(out, kVisitorValueEnd, visitor);
  WriteEndingAt(out, kHomeValueEnd, home);
  out.End();
}

template <class Value>
void WriteSidesRow(FixedColumnText& out, std::string_view label, Value value) {
  WriteRow(out, label, value(1), value(2));
}

std::string Joined(std::initializer_list<long long> values, std::string_view between) {
  std::string text;
  for (const long long v : values) {
    if (!text.empty()) text += between;
    text += PlainNumber(v);
  }
  return text;
}

// Sum over the side's own players of one game figure.
template <class Figure>
long long SumOverPlayers(const Game& g, int side, Figure figure) {
  const PlaySide& ps = g.Side(side);
  long long sum = 0;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
    if (ps.players[slot].player.teamNumber == g.SideTeamNumber[side]) sum += figure(ps, slot);
  return sum;
}

std::string PossessionText(double seconds) {
  const long long t = static_cast<long long>(std::floor(seconds + 0.5));
  const long long minutes = t / 60;
  return fmt::format("{}:{:02}", minutes, t - 60 * minutes);
}

}  // namespace

void WriteTeamStatistics(FixedColumnText& out, Game& g, const BoxTextSettings& settings, TeamStatisticsPage page) {
  const bool screenTab = page == TeamStatisticsPage::GameScreenTab;
  PerGameTables& t = g.tables;
  const PlayBoxFlow& f = g.flow;
  WriteRow(out, "", BoxTextAbbreviation(g.Side(1)), BoxTextAbbreviation(g.Side(2)));
  WriteSidesRow(out, "First Downs", [&](int s) { return PlainNumber(t.FirstDowns[s]); });
  WriteSidesRow(out, "Rushes", [&](int s) { return Joined({t.TeamRushAttempts[s], t.TeamRushYards[s]}, "-"); });
  WriteSidesRow(out, "Passes", [&](int s) {
    // The game screen's page leads with the attempts, the box score with the completions.
    if (screenTab) return Joined({t.TeamPassAttempts[s], t.TeamCompletions[s], t.TeamPassYards[s]}, "-");
    return Joined({t.TeamCompletions[s], t.TeamPassAttempts[s], t.TeamPassYards[s]}, "-");
  });
  WriteSidesRow(out, "Sacked", [&](int s) { return Joined({t.TeamSacksTaken[s], t.YardageTally[s]}, "-"); });
  WriteSidesRow(out, "Fumble", [&](int s) { return PlainNumber(t.TeamFumbles[s]); });
  WriteSidesRow(out, "Penalties", [&](int s) { return Joined({t.PenaltiesBySide[s], t.PenaltyYardsBySide[s]}, "-"); });
  WriteSidesRow(out, "Turnovers", [&](int s) { return PlainNumber(t.GameTurnovers[s]); });

  if (screenTab || settings.setup.ExpandedTeamTotals != 0) {
    constexpr std::size_t game = kGameElement;
    const auto sum = [&](std::string_view label, auto figure) {
      WriteSidesRow(out, label, [&](int s) { return PlainNumber(SumOverPlayers(g, s, figure)); });
    };
    sum("Missed Tackles", [](const PlaySide& p, int slot) { return p.players[slot].depth.missedTackles[game]; });
    sum("Dropped Passes", [](const PlaySide& p, int slot) { return p.gameStats[slot].drops; });
    sum("Bad Passes", [](const PlaySide& p, int slot) { return p.gameStats[slot].badPasses; });
    sum("Passes 25+", [](const PlaySide& p, int slot) { return p.gameStats[slot].completionsOf25Plus; });
    sum("Runs 10+", [](const PlaySide& p, int slot) { return p.gameStats[slot].runsOf10Plus; });
    sum(screenTab ? "Blitzes" : "Blitzers",
        [](const PlaySide& p, int slot) { return p.players[slot].depth.blitzes[game]; });
  }

  // Counter pairs of the team misc record: element 1 is the game's.
  const auto misc = [&](int s) -> const TeamMiscRecord& { return g.Side(s).misc; };
  if (misc(1).bytePair194[1] > 0 || misc(2).bytePair194[1] > 0)
    WriteSidesRow(out, "Challenges", [&](int s) {
      return Joined({misc(s).bytePair196[1], misc(s).bytePair194[1]}, "-");
    });

  // Rounded as the box score file stores it, halves to even, so the text and
  // the file never show a second apart.
  for (int s = 1; s <= kBoxTextSides; ++s)
    t.TimeOfPossession[s] = static_cast<double>(NearestWhole(t.TimeOfPossession[s]));
  WriteSidesRow(out, "Time", [&](int s) { return PossessionText(t.TimeOfPossession[s]); });
  WriteSidesRow(out, "Third Down", [&](int s) {
    return Joined({f.ThirdDownConversions[s], f.ThirdDownAttempts[s]}, "-");
  });
  WriteSidesRow(out, "Fourth Down", [&](int s) {
    return Joined({t.FourthDownConversions[s], t.FourthDownAttempts[s]}, "-");
  });
  WriteSidesRow(out, "Red Att/Td/Fg", [&](int s) {
    const auto& red = misc(s).bytePairs615;
    return Joined({red[1], red[3], red[5]}, "/");
  });
  WriteSidesRow(out, "Net Offense", [&](int s) { return PlainNumber(t.TeamNetOffense[s]); });
}

namespace {

// --- Injuries and highlights ------------------------------------------------

void WriteInjuryReport(FixedColumnText& out, const Game& g) {
  const auto& visitor = g.tables.InjuryNotes[1];
  const auto& home = g.tables.InjuryNotes[2];
  if (visitor.empty() && home.empty()) return;
  out.End().Text("Injury Report").End();
  const std::size_t rows = std::max(visitor.size(), home.size());
  for (std::size_t j = 0; j < rows; ++j) {
    if (j < visitor.size()) out.Text(visitor[j]);
    out.Tab(visitor.empty() ? 0 : kInjuryHomeColumn);
    if (j < home.size()) out.Text(home[j]);
    out.End();
  }
}

void WritePlayersNotAvailable(FixedColumnText& out, const Game& g, const BoxTextSettings& settings) {
  const std::string& visitor = g.Side(1).load.InjuredList;
  const std::string& home = g.Side(2).load.InjuredList;
  // The set-up's option governs both sides: a home team with injured players
  // does not bring the list back once the user turned it off.
  if (settings.setup.PlayersNotAvailableInBox == 0 || (visitor.size() <= 3 && home.size() <= 3)) return;
  out.End().Text("Not Available Due To Injury:").End();
  for (int side = 1; side <= kBoxTextSides; ++side) {
    out.RightAligned(3, BoxTextAbbreviation(g.Side(side))).Text(": ").Text(g.Side(side).load.InjuredList).End();
  }
}

void WriteHighlights(FixedColumnText& out, const Game& g, const BoxTextSettings& settings) {
  const PerGameTables& t = g.tables;
  if (t.HighlightCount <= 0 || settings.setup.NonScoringHighlightsInBox == 0) return;
  out.End().Text("Highlights").End();
  for (int k = 1; k <= t.HighlightCount; ++k) {
    const auto& entry = BoxTextElementOr(t.HighlightPlays, k - 1);
    out.Text(entry.text).Tab(kFilmColumn).Plain(entry.film).End();
  }
  out.End();
}

// --- Starting lineups -------------------------------------------------------

std::string NameField(const TeamRecord& team) {
  std::string name = team.city.substr(0, kTeamNameField);
  name.resize(kTeamNameField, ' ');
  return name;
}

void WriteStartingLineups(FixedColumnText& out, const Game& g) {
  const auto& names = g.tables.StartingLineupNames;
  out.End().Text("Starting Lineups").End();
  out.Text(NameField(g.Side(1).team)).Tab(kLineupHomeColumn).Text(NameField(g.Side(2).team)).End();
  for (std::size_t unit = 0; unit < names.size(); ++unit) {
    if (unit > 0) out.End();
    for (int row = 1; row <= kFormationSlotCount; ++row)
      out.Text(names[unit][1][BoxTextAt(row)]).Tab(kLineupHomeColumn).Text(names[unit][2][BoxTextAt(row)]).End();
  }
}

}  // namespace

std::string BoxDateText(std::chrono::year_month_day date) {
  return fmt::format("{:02}-{:02}-{:04}", static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                     static_cast<int>(date.year()));
}

std::string BoxHeaderDate(const Game& game, std::chrono::year_month_day today) {
  const std::string_view stored = TrimBlanks(game.tables.GameDateText);
  if (game.modes.GameOver && !stored.empty()) return std::string(stored);
  return BoxDateText(today);
}

void WriteBoxScoreTeamSection(FixedColumnText& out, Game& game, const BoxTextSettings& settings) {
  // The header records of the box score file store these figures as the
  // team section shows them.
  SettleBoxTallies(game);
  if (!settings.compact) WriteHeader(out, game, settings);
  WriteScoreByQuarter(out, game);
  WriteScoringSummary(out, game);
  if (settings.setup.DriveSummaryInBox != 0 && !settings.compact) WriteDriveSummary(out, game);
  WriteTeamStatistics(out, game, settings, TeamStatisticsPage::BoxScore);
  if (settings.compact) return;
  WriteInjuryReport(out, game);
  WritePlayersNotAvailable(out, game, settings);
  WriteHighlights(out, game, settings);
}

namespace {

// The row's text from the first character of `first` to the last of `last`.
std::string_view Columns(const DriveGridRow& row, DriveGridColumn first, DriveGridColumn last) {
  const std::string_view from = row.Column(first);
  const std::string_view to = row.Column(last);
  return std::string_view(from.data(), static_cast<std::size_t>(to.data() + to.size() - from.data()));
}

}  // namespace

void WritePlayByPlayLog(FixedColumnText& out, Game& game) {
  const int rows = std::min(game.situation.DriveGridRowCount, static_cast<int>(game.log.DriveGridRows.size()) - 1);
  for (int r = 1; r <= rows; ++r) {
    DriveGridRow& row = game.log.DriveGridRows[BoxTextAt(r)];
    if (LeadingValue(row.Column(DriveGridColumn::Time)) < 0) return;
    const std::string_view downDistance = row.Column(DriveGridColumn::DownDistance);
    if (TrimBlanks(downDistance) == "Qtr") continue;
    // The kept text is copied out first, as it is read from the row it goes
    // back to; a result is longer than a string holds without the heap. A
    // column already blank past what it keeps is left as it is.
    for (const auto& [column, keep] :
         {std::pair{DriveGridColumn::ResultText, 24}, std::pair{DriveGridColumn::OffenseCode, 20},
          std::pair{DriveGridColumn::DefenseCode, 20}}) {
      const std::string_view whole = row.Column(column);
      if (whole.size() <= BoxTextAt(keep) || TrimBlanks(whole.substr(BoxTextAt(keep))).empty()) continue;
      std::array<char, 24> kept{};
      const std::string_view text = whole.substr(0, BoxTextAt(keep));
      std::copy(text.begin(), text.end(), kept.begin());
      row.SetColumn(column, std::string_view(kept.data(), text.size()));
    }

    // Each column fills its width, so the columns from the down and distance
    // to the offence's formation reach their tab stops (6, 12, 18, 43) as
    // they stand in the row; so do the offence's call and the defence's
    // formation. The row's text goes out in one piece, made here.
    const std::string_view front = Columns(row, DriveGridColumn::DownDistance, DriveGridColumn::OffenseFormationCode);
    const std::string_view calls = Columns(row, DriveGridColumn::OffenseCode, DriveGridColumn::DefenseFormationCode);
    const std::string_view defense = row.Column(DriveGridColumn::DefenseCode).substr(0, 20);
    const std::string_view score = TrimBlanks(row.Column(DriveGridColumn::Score));
    constexpr std::size_t kScoreWidth = 6;
    // The row, the blanks to the film column, the film number and a kick
    // row's trailing blanks.
    std::array<char, DriveGridRow::kWidth + kScoreWidth + kFilmColumn + 24 + kKickRowTrailingBlanks> text;
    char* at = std::copy(front.begin(), front.end(), text.data());
    *at++ = ' ';
    at = std::copy(calls.begin(), calls.end(), at);
    at = std::copy(defense.begin(), defense.end(), at);
    at = std::copy(score.begin(), score.end(), at);
    if (score.size() < kScoreWidth) at = std::fill_n(at, kScoreWidth - score.size(), ' ');
    const int film = BoxTextElementOr(game.log.DriveGridPlayFilm, r);
    const int column = out.Column() + static_cast<int>(at - text.data());
    if (column > kFilmColumn) {
      // Past the film column the tab goes on to a line of its own.
      out.Text(std::string_view(text.data(), static_cast<std::size_t>(at - text.data()))).Tab(kFilmColumn).Plain(film);
      at = text.data();
    } else {
      at = std::fill_n(at, kFilmColumn - column, ' ');
      at = std::to_chars(at, text.data() + text.size(), film).ptr;
    }
    if (TrimBlanks(downDistance).empty()) at = std::fill_n(at, kKickRowTrailingBlanks, ' ');
    out.Text(std::string_view(text.data(), static_cast<std::size_t>(at - text.data()))).End();
  }
  if (game.modes.GameOver) out.Text("Game").End();
}

FixedColumnText BuildBoxText(Game& game, const BoxTextSettings& settings) {
  FixedColumnText out;
  // The play-by-play makes most of the text, a line of about 115 characters
  // a row of the drive grid; the sections before it and the lineups after
  // it take a few thousand more.
  constexpr std::size_t kBytesBesideRows = 8192;
  constexpr std::size_t kBytesPerRow = 128;
  const std::size_t rows = std::min(static_cast<std::size_t>(std::max(game.situation.DriveGridRowCount, 0)),
                                    game.log.DriveGridRows.size());
  out.Reserve(kBytesBesideRows + kBytesPerRow * rows);
  WriteBoxScoreTeamSection(out, game, settings);
  WriteBoxScorePlayerPart(out, game, settings.setup.GameScreenLayout, {.compact = settings.compact});
  out.End();
  WritePlayByPlayLog(out, game);
  WriteStartingLineups(out, game);
  return out;
}

std::vector<std::string> BuildBoxTextLines(Game& game, const BoxTextSettings& settings) {
  return BuildBoxText(game, settings).Lines();
}

void WriteBoxScoreFileWithText(const std::filesystem::path& leagueFolder, std::string_view boxFileName, Game& game,
                               const BoxTextSettings& settings, BoxScoreInputs inputs) {
  inputs.dateText = BoxHeaderDate(game, settings.today);
  inputs.boxText = BuildBoxTextLines(game, settings);
  WriteBoxScoreFile(leagueFolder, boxFileName, game, inputs);
}

}  // namespace fb
