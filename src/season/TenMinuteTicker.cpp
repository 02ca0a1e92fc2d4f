/*
 * Matches the records other games left in the league's ticker file against the moment reached in
 * the game being played, and turns them into display text. Bytes are decoded in file order, and
 * the game and its schedule supply the week, quarter, clock and teams to match. One display lists
 * the matching games; the other picks among them by draws for a pair of labels. Both keep state in
 * a structure the caller holds between calls: the phase for the list, the last clock reading and
 * the recently shown items for the labels.
 */
#include "season/TenMinuteTicker.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/Game.h"
#include "engine/formulas/FormulaDraws.h"
#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "store/ScheduleFile.h"

namespace fb {

namespace {

// The ticker never holds more than its cap of records; a longer file is not
// one the program wrote.
constexpr std::uintmax_t kMostTickerBytes = static_cast<std::uintmax_t>(kMaxTickerRecords) * ScoreTickerRecord::kLength;
constexpr std::string_view kQuarterStart = "15:00";

// Outside 0..999 the clock has no phase of its own, so the caller's earlier one stands: 598 gives
// 2, while 1000 gives back `before`.
int PhaseOf(int seconds, int before) {
  if (seconds >= 600 && seconds <= 999) return 1;
  if (seconds >= 300 && seconds <= 599) return 2;
  if (seconds >= 0 && seconds <= 299) return 3;
  return before;
}

// Any quarter outside 1..4 reads as overtime, so the array is indexed with 0..3 only. Quarter 3
// with the clock " 9:58" gives "3rd 9:58".
std::string TimeTextOf(const ScoreTickerRecord& r) {
  static constexpr std::string_view kQuarters[] = {"1st ", "2nd ", "3rd ", "4th "};
  std::string text(r.quarter >= 1 && r.quarter <= 4 ? kQuarters[r.quarter - 1] : std::string_view("OT "));
  // The clock comes from another game's record: nothing in it may break
  // the list's lines.
  std::string clock(TrimBlanks(std::string_view(r.clock)));
  // The cast keeps bytes from 0x80 up from comparing as negative where char is signed, which would
  // blank them along with the control characters.
  for (char& c : clock)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return text + clock;
}

// Str$ of a score: a blank stands where a minus sign would.
std::string ScoreText(int score) { return (score >= 0 ? " " : "") + std::to_string(score); }

// "Dallas(3-1) 14", "Dallas(3-1-1) 14", or "Dallas 14" before the team's
// first game.
std::string TeamLine(std::string_view city, int won, int lost, int tied, int score) {
  std::string line(city);
  if (won != 0 || lost != 0 || tied != 0) {
    line += "(" + std::to_string(won) + "-" + std::to_string(lost);
    if (tied != 0) line += "-" + std::to_string(tied);
    line += ")";
  }
  // `ScoreText` brings its own leading blank for a score of 0 or more, so two blanks part the team
  // from its score.
  return std::string(TrimBlanks(std::string_view(line))) + " " + ScoreText(score);
}

// Must pass before a slot from a record is used as an index, into the city table or into `listed`.
bool InLeague(int slot) { return slot >= 1 && slot <= kTeamSlotCount; }

}  // namespace

std::vector<ScoreTickerRecord> DecodeTickerGames(std::span<const std::uint8_t> bytes) {
  constexpr int length = ScoreTickerRecord::kLength;
  // Adding 0.9 before rounding down accepts a partial last record once it is about a tenth full:
  // 2.5 record lengths give 3 records, 2.05 give 2.
  const int count = static_cast<int>(std::floor(static_cast<double>(bytes.size()) / length + 0.9));
  std::vector<ScoreTickerRecord> games;
  games.reserve(static_cast<std::size_t>(count));
  std::array<std::uint8_t, length> record{};
  for (int i = 0; i < count; ++i) {
    // The buffer is reused, so without this a short last record would keep the tail of the one
    // before it.
    record.fill(0);
    const std::size_t from = static_cast<std::size_t>(i) * length;
    // Capping `from` at the size keeps the unsigned subtraction from wrapping round to a huge
    // count.
    const std::size_t n = std::min<std::size_t>(length, bytes.size() - std::min(bytes.size(), from));
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), from)), n, record.begin());
    games.push_back(DecodeRecord<ScoreTickerRecord>(record));
  }
  return games;
}

std::vector<ScoreTickerRecord> ReadTickerGames(const std::filesystem::path& leagueFolder) {
  const auto bytes = ReadWholeFile(ResolveInFolder(leagueFolder, kTickerFileName), kMostTickerBytes);
  if (!bytes) return {};
  return DecodeTickerGames(*bytes);
}

TickerMoment TickerMomentOf(const Game& game, const Schedule& schedule, bool college) {
  TickerMoment now;
  // The index counts from 1 and the schedule's vector from 0, hence the subtraction; out of range,
  // the week keeps its default of 0.
  const int index = game.tables.CurrentGameIndex;
  if (index >= 1 && index <= static_cast<int>(schedule.ScheduleGames.size()))
    now.week = schedule.ScheduleGames[static_cast<std::size_t>(index - 1)].Week;
  now.quarter = game.situation.Quarter;
  now.clockSeconds = game.situation.ClockSeconds;
  now.teams = {game.SideTeamNumber[1], game.SideTeamNumber[2]};
  now.college = college;
  return now;
}

TickerList DisplayTicker2011(const std::vector<ScoreTickerRecord>& games, const TickerMoment& now,
                             const TeamCityTable& cities, TickerShown& shown) {
  TickerList list;
  std::array<bool, kTeamSlotCount + 1> listed{};
  // Set before the loop, since the records are matched against the phase kept in `shown`, which
  // may be one from an earlier call.
  shown.CurrentTickerPhase = PhaseOf(now.clockSeconds, shown.CurrentTickerPhase);

  for (const ScoreTickerRecord& r : games) {
    const int visitor = r.visitorTeam;
    const int home = r.homeTeam;
    if (r.week != now.week || r.quarter != now.quarter || r.phaseAgain != shown.CurrentTickerPhase) continue;
    if (!InLeague(visitor) || !InLeague(home)) continue;
    // One team already listed is enough to pass a record over, so the first matching record in
    // file order wins for both of its teams.
    if (listed[static_cast<std::size_t>(visitor)] || listed[static_cast<std::size_t>(home)]) continue;
    if (visitor == now.teams[0] || visitor == now.teams[1] || home == now.teams[0] || home == now.teams[1]) continue;
    if (TrimBlanks(std::string_view(r.clock)).starts_with(kQuarterStart)) continue;

    const std::string time = TimeTextOf(r);
    const std::string visitorLine = TeamLine(cities[visitor], r.won[0], r.lost[0], r.tied[0], r.scores[0]);
    const std::string homeLine = TeamLine(cities[home], r.won[1], r.lost[1], r.tied[1], r.scores[1]);

    // Overwritten for each listed game, so after the loop the labels hold the last one. With no
    // match they keep what an earlier call left.
    shown.TickerLines = {visitorLine, homeLine};
    listed[static_cast<std::size_t>(visitor)] = true;
    listed[static_cast<std::size_t>(home)] = true;
    shown.TickerTimeText = time;
    // The phase can still be 0 here, when no clock reading has yet fallen within 0..999, and then
    // there is no flag to set.
    if (r.phaseAgain >= 1 && r.phaseAgain <= 3) shown.TickerPhaseShown[r.phaseAgain] = true;

    list.latestEntry = std::string(TrimBlanks(std::string_view(visitorLine))) + " " +
                       std::string(TrimBlanks(std::string_view(homeLine))) + "    " + time;
    list.text += list.latestEntry + "\n";
    if (!now.college) list.text += "\n";
  }
  return list;
}

bool UpdateScoreTicker(const std::vector<ScoreTickerRecord>& games, const TickerMoment& now, bool scheduleGame,
                       const TeamCityTable& cities, FormulaDraws& draws, ScoreTickerLabels& labels) {
  constexpr int kCoinSides = 16;
  constexpr int kLineWidth = 18;
  constexpr std::size_t kRecentKept = 99;
  constexpr std::size_t kRecentSkipped = 9;
  // A stored 0 stands for no reading yet, so it never blocks an update.
  if (labels.TickerLastClock != 0 && labels.TickerLastClock == now.clockSeconds) return false;
  labels.TickerLastClock = now.clockSeconds;
  labels.visible = scheduleGame;
  if (!scheduleGame) return true;
  labels.TickerReady = true;
  const int s = now.clockSeconds;
  // Unlike `PhaseOf`, this keeps no earlier phase: a clock of 1000 gives 0. The tests run in
  // order, so 600 falls in phase 1 and 300 in phase 2.
  const int phase = s >= 600 && s < 1000 ? 1 : s >= 300 && s <= 600 ? 2 : s >= 0 && s <= 300 ? 3 : 0;
  // Looks only at the newest nine items: with 12 kept, the search starts at index 3. It reads
  // `labels.recent` by reference, so items added earlier in the same call count too.
  const auto recentlyShown = [&](int item) {
    const std::size_t from = labels.recent.size() > kRecentSkipped ? labels.recent.size() - kRecentSkipped : 0;
    return std::find(labels.recent.begin() + static_cast<std::ptrdiff_t>(from), labels.recent.end(), item) !=
           labels.recent.end();
  };
  const ScoreTickerRecord* before = nullptr;
  for (std::size_t i = 0; i < games.size(); ++i) {
    const ScoreTickerRecord& r = games[i];
    // `before` moves on ahead of the filters, so `previous` is the neighbouring record in the file
    // even when that one was passed over.
    const ScoreTickerRecord* previous = before;
    before = &r;
    const int visitor = r.visitorTeam;
    const int home = r.homeTeam;
    if (r.week != now.week || r.quarter != now.quarter || r.phaseAgain != phase) continue;
    if (!InLeague(visitor) || !InLeague(home)) continue;
    if (visitor == now.teams[0] || visitor == now.teams[1] || home == now.teams[0] || home == now.teams[1]) continue;
    // Passes over a record that follows one of the same phase with the same last score or the same
    // home team.
    if (previous != nullptr && previous->phaseAgain == r.phaseAgain &&
        (previous->lastScore == r.lastScore || previous->homeTeam == r.homeTeam))
      continue;
    if (TrimBlanks(std::string_view(r.clock)).starts_with(kQuarterStart)) continue;
    // Drawn only for records that passed the filters above, so moving a filter across this line
    // changes how many draws are used.
    if (draws.Roll(kCoinSides) <= kCoinSides / 2) continue;
    const int item = static_cast<int>(i);
    if (recentlyShown(item)) continue;
    const auto line = [&](int team, int side) {
      std::string text(TrimBlanks(std::string_view(cities[team])));
      const std::size_t k = static_cast<std::size_t>(side);
      if (r.won[k] + r.lost[k] + r.tied[k] > 0) {
        text += "(" + std::to_string(r.won[k]) + "-" + std::to_string(r.lost[k]);
        if (r.tied[k] > 0) text += "-" + std::to_string(r.tied[k]);
        text += ")";
      }
      // Pads or cuts city and record to 18 characters so that the scores line up. "Dallas(3-1)"
      // gets 7 blanks, and a score of 7 becomes " 7".
      text.resize(kLineWidth, ' ');
      std::string score = std::to_string(r.scores[k]);
      if (score.size() < 2) score.insert(0, 2 - score.size(), ' ');
      return " " + text + " " + score;
    };
    const std::string first = line(visitor, 0);
    const std::string second = line(home, 1);
    // One line equal to what the labels already show is enough to pass the record over.
    if (first == labels.TickerLines[0] || second == labels.TickerLines[1]) continue;
    labels.TickerLines = {first, second};
    labels.TickerTimeText = TimeTextOf(r);
    labels.teams = {visitor, home};
    labels.recent.push_back(item);
    if (labels.recent.size() > kRecentKept) labels.recent.erase(labels.recent.begin());
    // A 1 ends the search with this item on show; otherwise the scan goes on and a later record
    // may replace it within the same call.
    if (draws.Roll(2) == 1) break;
    labels.phaseShown[static_cast<std::size_t>(phase)] = true;
  }
  // True says the clock reading was taken up, even if no record was picked and the old lines
  // remain.
  return true;
}

}  // namespace fb
