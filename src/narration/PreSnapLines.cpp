#include "narration/PreSnapLines.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/formulas/FormulaDraws.h"
#include "engine/ScriptLines.h"
#include "narration/WordingDraws.h"
#include "platform/TextTrim.h"

namespace fb {

using namespace std::string_view_literals;
namespace {

using wording_draws::PassedOver;

constexpr int kHurryUpPhrase = 34;
constexpr int kLastRegularQuarter = 4;

std::string PreSnapLinesTeamName(const PlaySide& side) { return std::string(TrimBlanks(side.team.city)); }

std::string PreSnapLinesPhrase(const Game& game, int id) {
  const std::string_view drawn = game.narration.CurrentPhrases[id];
  return std::string(drawn.empty() ? TrimBlanks(BuiltInPhrase(id)) : drawn);
}

std::string_view OrdinalWord(int n) {
  switch (n) {
    case 1:
      return "1st";
    case 2:
      return "2nd";
    case 3:
      return "3rd";
    case 4:
      return "4th";
    default:
      return "";
  }
}

// Room on the stack for a number's text, which a line copies.
using NumberRoom = std::array<char, 12>;

std::string_view NumberText(NumberRoom& room, int n) {
  const char* end = std::to_chars(room.data(), room.data() + room.size(), n).ptr;
  return {room.data(), static_cast<std::size_t>(end - room.data())};
}

// Whether the clock is under a roll of `range`: a clock at the range or past
// it never is, and its draw is passed over. This and OneIn are asked a dozen
// times a play, and kept in line: a call cost more than the test.
[[gnu::always_inline]] inline bool ClockUnder(int clock, std::int16_t range, LocalDraws& d) {
  return clock < range ? clock < d.Roll(range) : PassedOver(d);
}

// A roll of 1 in `range`, worked out only when `read`.
[[gnu::always_inline]] inline bool OneIn(bool read, std::int16_t range, LocalDraws& d) {
  return read ? d.Roll(range) == 1 : PassedOver(d);
}

// Whether the time left is worth telling, by quarter; every draw of the row is
// taken.
bool TimeRemarkWanted(int quarter, int clock, LocalDraws& d) {
  switch (quarter) {
    case 1: {
      const bool a = ClockUnder(clock, 500, d);
      return OneIn(a, 10, d);
    }
    case 2: {
      const bool a = ClockUnder(clock, 600, d);
      const bool b = OneIn(a, 8, d);
      const bool c = ClockUnder(clock, 240, d);
      const bool e = OneIn(c, 7, d);
      return b || e;
    }
    case 3: {
      const bool a = ClockUnder(clock, 700, d);
      return OneIn(a, 7, d);
    }
    case 4: {
      const bool a = ClockUnder(clock, 800, d);
      const bool b = OneIn(a, 7, d);
      const bool c = ClockUnder(clock, 300, d);
      const bool e = OneIn(c, 3, d);
      return b || e;
    }
    default:
      return false;
  }
}

// The score as the offence sees it. Its words are drawn on every play, and a
// big late lead may bring the coach's remark first; the line itself is made
// only when it is told.
struct PreSnapLinesScore {
  bool nickname = false;
  int wording = 0;
  // The line of a tied game, which names no team.
  std::string_view tied;
};

PreSnapLinesScore DrawScore(Game& game, LocalDraws& d) {
  const GameSituation& s = game.situation;
  const int margin = s.Score[s.OffenseSide] - s.Score[s.DefenseSide];
  const PlaySide& offense = game.Offense();
  PreSnapLinesScore score;
  const bool homeWord = OneIn(s.OffenseSide == 2, 3, d);
  score.nickname = homeWord && TrimBlanks(offense.team.nickname).size() > 3;
  if (margin > 0) {
    score.wording = d.Roll(10);
    const bool late = margin > 17 && s.Quarter == kLastRegularQuarter && s.ClockSeconds > 150 && s.ClockSeconds <= 200;
    if (OneIn(late, 5, d)) {
      const int c = d.Roll(10);
      game.narration.Append(std::string(TrimRightBlanks(offense.team.coachName)) + (c <= 3   ? " call this one a 'W'"
                                                                                    : c == 4 ? " is feeling good"
                                                                                             : " is in control"));
    }
    return score;
  }
  if (margin < 0) {
    score.wording = d.Roll(10);
    return score;
  }
  d.Skip(1);
  if (s.Score[s.OffenseSide] == 0)
    score.tied = d.Roll(5) < s.Quarter ? "still scoreless"sv : "no score"sv;
  else
    score.tied = "tie score"sv;
  return score;
}

std::string ScoreLine(const Game& game, const PreSnapLinesScore& score) {
  const GameSituation& s = game.situation;
  const int margin = s.Score[s.OffenseSide] - s.Score[s.DefenseSide];
  if (margin == 0) return std::string(score.tied);
  const PlaySide& offense = game.Offense();
  std::string text = score.nickname ? std::string(TrimBlanks(offense.team.nickname)) : PreSnapLinesTeamName(offense);
  const int r = score.wording;
  if (margin > 0)
    text += r <= 2 ? " ahead by " : r <= 4 ? " leads by " : r == 5 ? " up " : " by ";
  else
    text += r <= 2 ? " down by " : r <= 4 ? " down " : " trailing by ";
  text += std::to_string(margin > 0 ? margin : -margin);
  return text;
}

}  // namespace

void DescribePrePlaySituation(Game& game, GameEnvironment& env) {
  if (env.program.setup.record.ShortPlayByPlay != 0) return;
  LocalDraws& d = game.narrationDraws;
  NarrationScript& script = game.narration;
  const GameSituation& s = game.situation;

  if (s.Tempo == 0 && !game.offense.NoHuddle && d.Roll(50) == 1) {
    script.Append(d.Roll(10) <= 2 ? script.cast.SnapTakerName + " brings them to the line"
                                  : PreSnapLinesTeamName(game.Offense()) + " breaks the huddle");
  }

  bool timeWanted = TimeRemarkWanted(s.Quarter, s.ClockSeconds, d);

  const PreSnapLinesScore score = DrawScore(game, d);
  // The score line is told only on a short script at the usual tempo, and
  // its chances are worked out only then.
  const bool scoreRoom = script.LineCount() <= 2 && s.Tempo != 1;
  const bool timeChance = scoreRoom && timeWanted ? d.Roll(4) < 4 : PassedOver(d);
  bool quarterChance = false;
  if (s.Quarter == 2) quarterChance = OneIn(scoreRoom, 15, d);
  if (s.Quarter == 3) quarterChance = OneIn(scoreRoom, 10, d);
  if (s.Quarter >= 4 && s.Quarter <= 6) quarterChance = OneIn(scoreRoom, 7, d);
  if (timeChance || quarterChance) script.Append(ScoreLine(game, score));

  // The down line's two draws, read only for a script with room for it.
  const bool downRoom = script.LineCount() < 4;
  const bool firstDraw = downRoom && s.Down <= 2 ? d.Roll(2) != 1 : PassedOver(d);
  const bool firstAndTen = OneIn(downRoom && s.Down == 1 && s.YardsToGo == 10, 2, d);
  if ((firstDraw || s.Down > 2) && !firstAndTen && downRoom) {
    // Every draw of the down, spot and time lines is made; their texts are
    // made only for the lines told.
    const int inchesWord = s.YardsToGo == 0 ? d.Roll(10) : 0;
    if (s.BallSpot != 0) {
      // The down, the distance and the spot are pieces of one join, written
      // once into the line's kept storage.
      NumberRoom yardsRoom;
      NumberRoom spotRoom;
      std::string_view distance;
      std::string_view yards;
      if (s.YardsToGo == 0) {
        distance = inchesWord == 1 ? " and less than a foot" : inchesWord == 2 ? " and a foot" : " and inches";
      } else if (s.YardsToGo == s.BallSpot) {
        distance = " and goal"sv;
      } else {
        distance = " and "sv;
        yards = NumberText(yardsRoom, s.YardsToGo);
      }
      const int yardLine = s.BallSpot > 50 ? 100 - s.BallSpot : s.BallSpot;
      const int r = d.Roll(10);
      const std::string_view at = r <= 3 ? std::string_view() : r <= 5 ? " at the " : " from the ";
      const std::string_view spot = r <= 3 ? std::string_view() : NumberText(spotRoom, yardLine);
      AppendLine(script, {OrdinalWord(s.Down), distance, yards, at, spot});
    }

    if (s.Tempo == 1 || script.LineCount() > 4) timeWanted = false;
    // The clock line's wording draws, read only for a line told.
    const int r = timeWanted ? d.Roll(10) : (d.Skip(1), 0);
    const bool gameWord = s.Quarter == kLastRegularQuarter && OneIn(timeWanted, 2, d);
    if (timeWanted) {
      // The clock's minutes, colon and seconds go into the line as pieces.
      NumberRoom minutesRoom;
      NumberRoom secondsRoom;
      const int seconds = s.ClockSeconds % 60;
      const std::string_view minutes = NumberText(minutesRoom, s.ClockSeconds / 60);
      const std::string_view colon = seconds < 10 ? ":0" : ":";
      const std::string_view secondsText = NumberText(secondsRoom, seconds);
      if (gameWord)
        AppendLine(script, {minutes, colon, secondsText, " left in the game"});
      else
        AppendLine(script, {minutes, colon, secondsText,
                            r == 1   ? " to go in the "
                            : r <= 4 ? " left in the "
                                     : " in the ",
                            OrdinalWord(s.Quarter)});
    }
  }

  const bool rare = d.Roll(2500) == 1;
  // A roll of 50 needs a gain past 11 yards.
  const int gain = game.result.PlayYards;
  const bool longGain = gain > 11 ? d.Roll(50) + 10 < gain : PassedOver(d);
  const bool longGainChance = OneIn(longGain, 100, d);
  const bool deepPass = game.result.PlayKind == kPlayKindPass && game.matchups.PassDepth > 30;
  const bool deepPassChance = OneIn(deepPass, 150, d);
  if (game.defense.DefensivePlayCall.Is("TIME-DEFENSE") || rare || longGainChance || deepPassChance) {
    script.cast.DefenseConfusedFlag = 1;
    const std::string team = PreSnapLinesTeamName(game.Defense());
    const int c = d.Roll(10);
    script.Append(c <= 2   ? team + " doesn't look ready"
                  : c <= 4 ? team + " looks confused"
                  : c <= 6 ? "the " + team + " defense looks confused"
                           : "some confusion on the defense");
  }
}

void DescribeHurryUp(Game& game, GameEnvironment&) {
  LocalDraws& d = game.narrationDraws;
  NarrationLine& line = game.narration.Current();
  line.displayCode = kOffenseColoursCode;
  const std::string team = PreSnapLinesTeamName(game.Offense());
  switch (game.result.PlayKind) {
    case kPlayKindRun:
    case kPlayKindPass: {
      const int r = d.Roll(10);
      line.text = r <= 3   ? team + " in a hurry up"
                  : r <= 7 ? PreSnapLinesPhrase(game, kHurryUpPhrase)
                           : team + " hustling to the line";
      break;
    }
    case kPlayKindPunt:
      d.Roll(10);
      line.text = team + " hurrying the punt team out";
      break;
    case kPlayKindFieldGoal:
      d.Roll(10);
      line.text = team + " hurrying the field goal team out";
      break;
    default:
      break;
  }
}

}  // namespace fb
