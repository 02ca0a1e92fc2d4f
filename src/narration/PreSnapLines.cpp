#include "narration/NarrationWords.h"
#include "narration/PreSnapLines.h"

#include <string>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "platform/TextTrim.h"

namespace fb {
namespace {

constexpr int kHurryUpPhrase = 34;
constexpr int kLastRegularQuarter = 4;

std::string PreSnapLinesTeamName(const PlaySide& side) { return std::string(TrimBlanks(side.team.city)); }

std::string PreSnapLinesPhrase(const Game& game, int id) {
  const std::string& drawn = game.narration.CurrentPhrases[id];
  return drawn.empty() ? std::string(TrimBlanks(BuiltInPhrase(id))) : drawn;
}

std::string OrdinalWord(int n) {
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

std::string ClockText(int seconds) {
  const int s = seconds % 60;
  return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

// Whether the time left is worth telling, by quarter; every draw of the row is
// taken.
bool TimeRemarkWanted(int quarter, int clock, FormulaDraws& d) {
  switch (quarter) {
    case 1: {
      const bool a = clock < d.Roll(500);
      return (d.Roll(10) == 1) && a;
    }
    case 2: {
      const bool a = clock < d.Roll(600);
      const bool b = d.Roll(8) == 1;
      const bool c = clock < d.Roll(240);
      const bool e = d.Roll(7) == 1;
      return (a && b) || (c && e);
    }
    case 3: {
      const bool a = clock < d.Roll(700);
      return (d.Roll(7) == 1) && a;
    }
    case 4: {
      const bool a = clock < d.Roll(800);
      const bool b = d.Roll(7) == 1;
      const bool c = clock < d.Roll(300);
      const bool e = d.Roll(3) == 1;
      return (a && b) || (c && e);
    }
    default:
      return false;
  }
}

// The score as the offence sees it; a big late lead may bring the coach's
// remark first.
std::string ScoreText(Game& game, FormulaDraws& d) {
  const GameSituation& s = game.situation;
  const int margin = s.Score[s.OffenseSide] - s.Score[s.DefenseSide];
  const PlaySide& offense = game.Offense();
  const std::string nickname(TrimBlanks(offense.team.nickname));
  const bool homeWord = d.Roll(3) == 1;
  const std::string team =
      (s.OffenseSide == 2 && homeWord && nickname.size() > 3) ? nickname : PreSnapLinesTeamName(offense);
  if (margin > 0) {
    const int r = d.Roll(10);
    const std::string word = r <= 2 ? " ahead by " : r <= 4 ? " leads by " : r == 5 ? " up " : " by ";
    const bool late = margin > 17 && s.Quarter == kLastRegularQuarter && s.ClockSeconds > 150 && s.ClockSeconds <= 200;
    if ((d.Roll(5) == 1) && late) {
      const int c = d.Roll(10);
      game.narration.Append(std::string(TrimRightBlanks(offense.team.coachName)) + (c <= 3   ? " call this one a 'W'"
                                                                                    : c == 4 ? " is feeling good"
                                                                                             : " is in control"));
    }
    return team + word + std::to_string(margin);
  }
  if (margin < 0) {
    const int r = d.Roll(10);
    return team + (r <= 2 ? " down by " : r <= 4 ? " down " : " trailing by ") + std::to_string(-margin);
  }
  d.Roll(10);
  if (s.Score[s.OffenseSide] == 0) return d.Roll(5) < s.Quarter ? "still scoreless" : "no score";
  return "tie score";
}

}  // namespace

void DescribePrePlaySituation(Game& game, GameEnvironment& env) {
  if (env.program.setup.record.ShortPlayByPlay != 0) return;
  NarrationWords d(game.narrationDraws);
  NarrationScript& script = game.narration;
  const GameSituation& s = game.situation;

  if (s.Tempo == 0 && !game.offense.NoHuddle && d.Roll(50) == 1) {
    script.Append(d.Roll(10) <= 2 ? script.cast.SnapTakerName + " brings them to the line"
                                  : PreSnapLinesTeamName(game.Offense()) + " breaks the huddle");
  }

  bool timeWanted = TimeRemarkWanted(s.Quarter, s.ClockSeconds, d);

  const std::string score = ScoreText(game, d);
  const bool timeChance = d.Roll(4) < 4;
  bool quarterChance = false;
  if (s.Quarter == 2) quarterChance = d.Roll(15) == 1;
  if (s.Quarter == 3) quarterChance = d.Roll(10) == 1;
  if (s.Quarter >= 4 && s.Quarter <= 6) quarterChance = d.Roll(7) == 1;
  if (((timeWanted && timeChance) || quarterChance) && script.LineCount() <= 2 && s.Tempo != 1) script.Append(score);

  const bool firstDraw = d.Roll(2) != 1;
  const bool secondDraw = d.Roll(2) == 1;
  const bool firstAndTen = s.Down == 1 && s.YardsToGo == 10 && secondDraw;
  if ((firstDraw || s.Down > 2) && !firstAndTen && script.LineCount() < 4) {
    const std::string down = OrdinalWord(s.Down);
    std::string distance;
    if (s.YardsToGo == 0) {
      const int r = d.Roll(10);
      distance = down + (r == 1 ? " and less than a foot" : r == 2 ? " and a foot" : " and inches");
    } else if (s.YardsToGo == s.BallSpot) {
      distance = down + " and goal";
    } else {
      distance = down + " and " + std::to_string(s.YardsToGo);
    }
    const int yardLine = s.BallSpot > 50 ? 100 - s.BallSpot : s.BallSpot;
    if (s.BallSpot != 0) {
      const int r = d.Roll(10);
      if (r <= 3)
        script.Append(distance);
      else
        script.Append(distance + (r <= 5 ? " at the " : " from the ") + std::to_string(yardLine));
    }

    const std::string time = ClockText(s.ClockSeconds);
    const std::string quarter = OrdinalWord(s.Quarter);
    const int r = d.Roll(10);
    std::string timeText = r == 1   ? time + " to go in the " + quarter
                           : r <= 4 ? time + " left in the " + quarter
                                    : time + " in the " + quarter;
    if (s.Quarter == kLastRegularQuarter && d.Roll(2) == 1) timeText = time + " left in the game";
    if (s.Tempo == 1 || script.LineCount() > 4) timeWanted = false;
    if (timeWanted) script.Append(timeText);
  }

  const bool rare = d.Roll(2500) == 1;
  const bool longGain = d.Roll(50) + 10 < game.result.PlayYards;
  const bool longGainChance = d.Roll(100) == 1;
  const bool deepPass = game.result.PlayKind == kPlayKindPass && game.matchups.PassDepth > 30;
  const bool deepPassChance = d.Roll(150) == 1;
  if (game.defense.DefensivePlayCall == "TIME-DEFENSE" || rare || (longGain && longGainChance) ||
      (deepPass && deepPassChance)) {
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
  NarrationWords d(game.narrationDraws);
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
