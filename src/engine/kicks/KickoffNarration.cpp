/*
 * Puts a kickoff into words: script lines in the offense's display code, the spoken sentence, the
 * drive-grid row and its play text, the kicker's injury texts, the touchdown lines and the
 * highlight. The routines read what the kickoff has already settled, such as the names, BallSpot,
 * PlayYards and the sides, so they must run after those are set and before the sides are swapped.
 * Wording is picked by weighted rolls from the game's generator. Several rolls are stored in
 * locals before they are tested, which keeps the number of draws the same whichever way the test
 * goes.
 */
#include "engine/kicks/KickoffNarration.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/PlayLog.h"
#include "engine/kicks/KickLines.h"
#include "engine/kicks/KickFlightPhrases.h"
#include "engine/stats/GameRecords.h"
#include "platform/TextTrim.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kPlayLabelWidth = 21;
constexpr int kPlayTextWidth = 25;
constexpr int kInjuryNoteWidth = 25;
constexpr int kTeamNameWidth = 15;

// The count is narrowed to 16 bits for the generator, so n has to fit in that range.
int Roll(GameEnvironment& env, int n) { return env.draws.Roll(static_cast<std::int16_t>(n)); }

void Line(Game& game, std::string_view text) { AppendKickLine(game, text, kOffenseColoursCode); }
void Line(Game& game, std::initializer_list<std::string_view> pieces) {
  AppendKickLine(game, pieces, kOffenseColoursCode);
}

// A new line for a phrase routine, which writes into the current line.
template <class Phrase>
void PhraseLine(Game& game, GameEnvironment& env, Phrase phrase) {
  // Without this empty line the phrase would run on from the text of the line before.
  Line(game, "");
  phrase(game, env);
}

ScriptText& CurrentLine(Game& game) { return game.narration.Current().text; }

const CastName& K(const Game& game) { return game.narration.cast.KickerName; }
const std::string& R(const Game& game) { return game.marks.ReturnerName; }

// The receiving team's yard line where the ball was fielded, with its
// leading blank.
std::string FieldedYardLine(const Game& game) {
  // A ball at 92 gives " 8". The blank comes with the number, so the catch and bounce lines join
  // it straight onto "at the".
  return std::string(TrimRightBlanks(NumberText(100 - game.situation.BallSpot)));
}

std::string KickoffNarrationCity(const PlaySide& side) { return std::string(TrimBlanks(side.team.city)); }

// The touchdown lines take the city at a set width of 15, while sentences use the trimmed form
// above.
std::string StoredCity(const PlaySide& side) { return FitText(side.team.city, kTeamNameWidth); }

}  // namespace

void NarrateKickoffWelcome(Game& game, GameEnvironment& env, std::string_view parkName, bool mondayNight) {
  // The name is fitted to 25 characters first and trimmed afterwards, so neither padding nor a
  // blank left at the cut ends up in the sentence.
  const std::string park(TrimBlanks(FitText(parkName, 25)));
  if (mondayNight) {
    Line(game, "Welcome To Monday Night Football");
    Line(game, "at " + park);
  } else {
    Line(game, "Welcome to " + park);
  }
  // The matchup intro is for league games and depends on a narration object, which may be null.
  if (game.situation.GameType == GameTypeCode::League && env.narration != nullptr)
    env.narration->DescribeMatchupIntro(game, env);
  if (game.tables.PlayoffGameFlag) {
    // Game 15 is announced as the championship and games 1 to 8 as the first round. Other numbers,
    // such as 12, get the general wording.
    const int number = game.tables.PlayoffGameNumber;
    if (number == 15)
      Line(game, "for the Tolvane Championship!");
    else if (number >= 1 && number <= 8)
      Line(game, "for a first round playoff game");
    else
      Line(game, "for this Tolvane playoff game");
  }
  Line(game, "  ");
}

// The columns pad what they are given, so the texts are only cut to the
// widths the row had them fitted to.
void WriteKickoffGridRow(Game& game, std::string_view call, bool watchOnside) {
  // Deep is the default label, so a call that matches none of the three tests below is also shown
  // as "KO-deep".
  std::string_view label = "KO-deep";
  if (call == "KICKONSIDE"sv) label = "KO-onside";
  if (call == "KICKANGLE"sv) label = "KO-angle";
  if (call == "KICKSQUIB"sv) label = "KO-squib";
  // The kickoff calls AddPlayLogEntry before this routine, and the row count as it stands then
  // picks the row that is filled.
  DriveGridRow& row = game.log.Row(game.situation.DriveGridRowCount);
  row.SetColumn(DriveGridColumn::OffenseCode, label.substr(0, kPlayLabelWidth));
  row.SetColumn(DriveGridColumn::OffenseFormationCode, "---");
  row.SetColumn(DriveGridColumn::DefenseFormationCode, "---");
  row.SetColumn(DriveGridColumn::DefenseCode, watchOnside ? "Watch Onside" : "Return");
  // The temporary returned by DriveGridTime lives until the end of the statement, so the view into
  // it holds while the column is set.
  row.SetColumn(DriveGridColumn::Time, std::string_view(DriveGridTime(game.situation.ClockSeconds)).substr(0, 4));
  row.SetColumn(DriveGridColumn::DownDistance, "  KO");
  row.SetColumn(DriveGridColumn::Spot, "");
}

void NarrateBeforeKick(Game& game, GameEnvironment& env, std::string_view call, bool watchOnside) {
  if (watchOnside) {
    Line(game, Roll(env, 10) <= 3 ? "they're looking for an onside kick" : "hands team on the field");
  }
  // One roll is shared by the whole chain: 1 and 2 give the first wording, 3, 4 and 5 one wording
  // each, and 6 to 10, half of all kicks, the last.
  const int kick = Roll(env, 10);
  const std::string_view kicker = K(game).View();
  if (kick <= 2)
    Line(game, {kicker, " to kick off"sv});
  else if (kick == 3)
    Line(game, {"the kick from "sv, kicker});
  else if (kick == 4)
    Line(game, {kicker, " with the kick"sv});
  else if (kick == 5)
    Line(game, {kicker, " boots it"sv});
  else
    Line(game, {"here's the kick from "sv, kicker});
  // A squib gets a line of its own and the deep and angle kicks get "..". An onside kick gets
  // neither here, since its opening is written together with the recovery.
  if (call == "KICKSQUIB"sv) Line(game, Roll(env, 10) <= 2 ? "short squib kick" : "squib kick");
  // Written with every display setting; the short play-by-play only hides it.
  if (call != "KICKSQUIB"sv && call != "KICKONSIDE"sv) Line(game, "..");
}

void NarrateKickOutOfBounds(Game& game, GameEnvironment& env) {
  PhraseLine(game, env, AddSidelineKickPhrase);
  const int pick = Roll(env, 10);
  if (pick <= 2) {
    Line(game, "the kick goes out of bounds");
  } else if (pick == 3) {
    std::string text("it's out of bounds"sv);
    // Both rolls are taken whatever the first one gives. When both hit, "rolls" replaces
    // "trickles".
    if (Roll(env, 20) == 1) text = "it trickles out of bounds"sv;
    if (Roll(env, 20) == 1) text = "it rolls out of bounds"sv;
    Line(game, std::move(text));
  } else {
    Line(game, "out of bounds");
  }
}

void NarrateKickAwayFrom(Game& game, GameEnvironment& env, std::string_view firstReturnerName) {
  const std::string name(firstReturnerName);
  Line(game, Roll(env, 10) <= 2 ? "not kicking to " + name : "kicking away from " + name);
}

// Expects BallSpot from 101 to 109, so a ball at 104 is 4 yards deep. PlayYards must be worked out
// before the call, because a short return makes the bounce wording more likely.
void NarrateEndZoneFielding(Game& game, GameEnvironment& env) {
  const int deep = game.situation.BallSpot - 100;
  const bool oneYard = deep == 1;
  const int pick = Roll(env, 10);
  // NumberText brings its own leading blank and std::to_string does not, which is why the two
  // variants are pieced together differently.
  if (pick >= 5)
    Line(game, "taken by " + R(game) + (oneYard ? " 1 yard deep" : NumberText(deep) + " yards deep"));
  else
    Line(game, "it's " + R(game) + " " + (oneYard ? "1 yard deep" : std::to_string(deep) + " yards deep"));
  // The bounce story is told once in 100 kicks, or once in 50 when the return is also below a bar
  // drawn between 10 and 29 yards. All three rolls are made first, so the draws that follow do not
  // depend on which condition held.
  const bool rare = Roll(env, 100) == 1;
  const bool oftenEnough = Roll(env, 50) == 1;
  const bool shortReturn = game.result.PlayYards < Roll(env, 20) + 9;
  if (rare || (oftenEnough && shortReturn)) {
    // Called without a new line, so the phrase extends the fielding line just written. It also
    // sets BounceSpot and BounceYardText in the kickoff's values.
    AddKickBouncePhrase(game, env);
    if (Roll(env, 3) == 1) Line(game, "it rolls into the end zone");
    std::string picked = "picked up by " + R(game) + (oneYard ? " 1 yard deep" : NumberText(deep) + " yards deep");
    // The roll stands before the depth test, so it is also drawn for a ball one yard deep, where
    // its result is ignored.
    if (Roll(env, 2) == 1 && !oneYard) picked = R(game) + " picks it up " + std::to_string(deep) + " yards deep";
    Line(game, std::move(picked));
  }
}

void NarrateGoalLineFielding(Game& game, GameEnvironment& env) {
  const int pick = Roll(env, 10);
  if (pick <= 2)
    Line(game, R(game) + " from the goal line");
  else if (pick <= 4)
    Line(game, R(game) + " at the goal line");
  else
    Line(game, "it's " + R(game) + " at the goal line");
}

void NarrateShortKick(Game& game, GameEnvironment& env) {
  const int pick = Roll(env, 10);
  if (pick <= 2)
    Line(game, "short kick");
  else if (pick == 3)
    Line(game, "shallow kick");
  else if (pick == 4)
    Line(game, "not a very deep kick");
  else
    Line(game, "not deep");
  KickoffValues& k = game.kickoff;
  // A kick that did not bounce is told as a line drive one time in three when the return beats a
  // bar of 16 to 40 yards, and otherwise once in 50. The return must therefore be known before the
  // kick is described.
  const bool longReturn = game.result.PlayYards > Roll(env, 25) + 15;
  const bool third = Roll(env, 3) == 1;
  const bool rare = Roll(env, 50) == 1;
  if (k.KickBounces == 0 && ((longReturn && third) || rare)) {
    k.LineDriveKick = 1;
    PhraseLine(game, env, AddLineDriveKickPhrase);
  }
  // The phrase routine works out the bounce itself, 1 to 15 yards short of where the kick comes
  // down. A 50-yard kick from the 35 with a roll of 10 gives 35 + 50 - 10 = 75, told as a bounce
  // at the 25.
  if (k.KickBounces != 0) PhraseLine(game, env, AddKickBouncePhrase);
}

void NarrateFieldingBounce(Game& game, GameEnvironment& env) {
  const std::string y = FieldedYardLine(game);
  const int pick = Roll(env, 10);
  if (pick == 1)
    Line(game, "it's " + R(game) + " at the" + y);
  else if (pick == 2)
    Line(game, R(game) + " has it at the" + y);
  else if (pick == 3)
    Line(game, R(game) + " takes it on a bounce at the" + y);
  else
    Line(game, R(game) + " picks it up at the" + y);
}

bool NarrateFieldingInAir(Game& game, GameEnvironment& env, bool runningCatchPossible) {
  const std::string y = FieldedYardLine(game);
  const int pick = Roll(env, 10);
  if (pick == 1 || pick == 7)
    Line(game, "it's " + R(game) + " at the" + y);
  else if (pick == 2)
    Line(game, R(game) + " has it at the" + y);
  else if (pick == 3)
    Line(game, R(game) + " catches it at the" + y);
  else if (pick <= 5)
    Line(game, R(game) + " at the" + y);
  else
    Line(game, R(game) + " from the" + y);
  // Drawn even when no running catch is possible, so the number of draws up to here is the same
  // for both kinds of kick.
  const bool chance = Roll(env, 5) == 1;
  if (!runningCatchPossible || !chance) return false;
  // The running catch replaces the text of the line written above instead of adding a second one.
  // The returned true lets the caller record it.
  CurrentLine(game) =
      Roll(env, 10) >= 4 ? R(game) + " with a running catch at the" + y : "running catch by " + R(game) + " at the" + y;
  return true;
}

// Text alone: neither the fumble state nor a statistic is touched here.
void NarrateFieldingScare(Game& game) {
  Line(game, "fumble!");
  Line(game, "but he got it back");
}

void NarrateSquibRoll(Game& game, GameEnvironment& env) {
  const std::string y = FieldedYardLine(game);
  Line(game, Roll(env, 10) <= 3 ? "rolls all the way to " + R(game) + " at the " + y
                                : "bounces all the way to " + R(game) + " at the " + y);
}

void NarrateLateral(Game& game) { Line(game, "he pitched it to " + R(game) + "!"); }

void NarrateTouchback(Game& game, GameEnvironment& env, int touchbackLine) {
  const int pick = Roll(env, 10);
  if (pick <= 2)
    Line(game, "the kick travels out of the end zone");
  else if (pick == 3)
    Line(game, "out of bounds through the end zone");
  else if (pick <= 5)
    Line(game, "through the end zone");
  else
    Line(game, "it's out of the end zone");
  // A bounce and a line drive are never told for the same touchback. The second roll is still
  // taken after a bounce, because it stands first in its condition.
  const bool bounced = Roll(env, 100) == 1;
  if (bounced) {
    PhraseLine(game, env, AddKickBouncePhrase);
    Line(game, "and through the end zone");
  }
  if (Roll(env, 100) == 1 && !bounced) {
    PhraseLine(game, env, AddLineDriveKickPhrase);
    Line(game, "through the end zone");
  }
  // The option 0, 1 or 2 gives the 20, 25 or 30, matching the spot MarkTouchback sets.
  Line(game, Roll(env, 10) <= 3 ? "they'll get it on the" + NumberText(5 * touchbackLine + 20) : "touchback");
}

void NarrateReturnDecision(Game& game, GameEnvironment& env) {
  std::string text(Roll(env, 10) <= 3 ? "he'll return it"sv : "he'll bring it out"sv);
  // The bar is 104 to 106, so a ball at 103 never gets the exclamation mark and one at 106 or
  // deeper always does.
  if (game.situation.BallSpot >= Roll(env, 3) + 103) text += '!';
  Line(game, std::move(text));
}

void NarrateDownedInEndZone(Game& game, GameEnvironment& env, bool highSchool) {
  // Leaves before any roll, so a touchback under high school rules draws nothing here.
  if (highSchool) {
    Line(game, "for a touchback");
    return;
  }
  const int pick = Roll(env, 10);
  if (pick <= 2) {
    Line(game, "he won't bring it out");
  } else if (pick <= 4) {
    // This roll is made just for picks 5 to 10, so the change of mind is rarer than one in 100.
    Line(game, "he'll down it there");
  } else if (Roll(env, 100) == 1) {
    Line(game, "he'll bring it out");
    Line(game, "now he changes his mind");
    Line(game, "and downs it");
  } else {
    Line(game, "he'll down it");
  }
}

namespace {

void OnsideOpening(Game& game, GameEnvironment& env, bool watchOnside) {
  const int pick = Roll(env, 10);
  std::string text = pick <= 3 ? "it's an onside kick" : pick == 4 ? "onside" : "onside kick";
  // The exclamation mark is for surprise and is left out when the receiving team was watching for
  // the onside kick.
  if (!watchOnside) text += '!';
  Line(game, std::move(text));
}

void OnsideScramble(Game& game, GameEnvironment& env) {
  const int pick = Roll(env, 10);
  if (pick <= 2)
    Line(game, "there's big pile up");
  else if (pick <= 4)
    Line(game, "who has it?");
  else if (pick == 5)
    Line(game, "high hopper..");
  else
    Line(game, "there's a scramble for it");
}

void StillFighting(Game& game) {
  Line(game, "they're still fighting for it!");
  Line(game, ".");
  Line(game, ".");
}

}  // namespace

void NarrateOnsideReceivingRecovery(Game& game, GameEnvironment& env, bool watchOnside, int kickDistance) {
  OnsideOpening(game, env, watchOnside);
  // In these three tests the roll comes first, so it is drawn at any distance. A 13-yard kick can
  // bring a scramble but not the long fight, and one of exactly 15 brings none of the three lines.
  if (Roll(env, 5) == 1 && kickDistance < 15) OnsideScramble(game, env);
  if (Roll(env, 20) == 1 && kickDistance < 12) StillFighting(game);
  if (Roll(env, 2) == 1 && kickDistance > 15) Line(game, K(game) + " kicked it too far");
  Line(game, R(game) + " recovers it");
}

void NarrateOnsideKickingRecovery(Game& game, GameEnvironment& env, bool watchOnside, std::string_view recovererName,
                                  std::string_view kickingCity) {
  OnsideOpening(game, env, watchOnside);
  if (Roll(env, 2) == 1) OnsideScramble(game, env);
  if (Roll(env, 7) == 1) StillFighting(game);
  Line(game, std::string(recovererName) + " recovers it!");
  Line(game, std::string(TrimBlanks(kickingCity)) + " has the ball!");
}

// Spreads one injury over the script, the injury narration, the play's injury list and the side's
// notes. The length includes this game, so the texts give games - 1: a length of 3 reads "plus 2
// game(s)" and "Out 2 Weeks", and a length of 1 or less counts as this game alone.
void RecordKickerInjuryTexts(Game& game, int side, int kicker, int games) {
  const PlaySide& team = game.Side(side);
  const std::string name = LastNameOf(team, kicker);
  const std::string abbreviation(TrimBlanks(team.team.abbreviation));
  const bool oneGame = games <= 1;
  const std::string more = NumberText(games - 1);
  Line(game, name + " was injured on the play");
  Line(game, oneGame ? "Out this game." : "Out this game plus" + more + " game(s).");
  game.injury.InjuryNarration = oneGame ? name + " out this game." : name + " out this game plus" + more + " game(s).";

  std::string& list = game.tables.PlayInjuryList;
  if (!list.empty()) list += ", "sv;
  // In quarter 2 a length of 3 adds an entry of the form 2-name(team-2). An injury for this game
  // alone ends in "-game)".
  list += std::to_string(game.situation.Quarter) + "-" + name + "(" + abbreviation + "-" +
          (oneGame ? std::string("game") : std::to_string(games - 1)) + ")";

  // Blanks in front and a cut from the right align the clock in 5 characters. The same trick below
  // widens it to 6 for the note, which keeps a blank between the quarter and the clock.
  std::string clock = "     " + TimeText(game.situation.ClockSeconds);
  game.tables.ClockText = clock.substr(clock.size() - 5);
  std::string clockField = "      " + game.tables.ClockText;
  clockField = clockField.substr(clockField.size() - 6);
  const std::string note = FitText(std::to_string(game.situation.Quarter) + clockField + " " + abbreviation + " " +
                                       std::string(TrimRightBlanks(team.players[kicker].player.shortName)),
                                   kInjuryNoteWidth);
  game.tables.InjuryNotes[side].push_back(note +
                                          (oneGame ? "Out 1 Week" : "Out " + std::to_string(games - 1) + " Weeks"));
}

void WriteKickoffSpokenResult(Game& game, GameEnvironment& env, KickoffEnding ending) {
  // The three endings that return inside the switch get no fumble or tackler clause and draw
  // nothing. Just Returned and Touchdown go on to the code after it.
  const auto& r = game.result;
  std::string& spoken = game.marks.SpokenResult;
  switch (ending) {
    case KickoffEnding::Returned:
      spoken.assign("the kick from "sv).append(K(game)).append(" is returned "sv);
      AppendNumberText(spoken, r.PlayYards);
      spoken.append(" yards by "sv).append(R(game));
      break;
    case KickoffEnding::Touchdown:
      spoken.assign("the kick from "sv).append(K(game)).append(" is returned for a touchdown by "sv).append(R(game));
      break;
    case KickoffEnding::Downed:
      spoken.assign("the kick from "sv).append(K(game)).append(" is downed by "sv).append(R(game));
      return;
    case KickoffEnding::OnsideKept:
      spoken = "onside kick recovered by " + KickoffNarrationCity(game.Side(game.situation.OffenseSide));
      return;
    case KickoffEnding::OnsideLost:
      // The kicking team is still the defense at this point, so this has to be called before
      // OnsideLost swaps the sides.
      spoken = "onside kick recovered by " + KickoffNarrationCity(game.Side(game.situation.DefenseSide));
      return;
  }
  const bool touchdown = game.situation.TouchdownFlag;
  // "O" means the returning team kept the ball and "D" that the kicking team took it, so the state
  // picks the side whose recoverer and city are named.
  if (r.FumbleState == "O"sv || r.FumbleState == "D"sv) {
    const int side = r.FumbleState == "O"sv ? game.situation.OffenseSide : game.situation.DefenseSide;
    spoken += " , fumble recovered by " + LastNameOf(game.Side(side), game.snap.FumbleRecoverer) +
              (touchdown ? " , returned for a " : "  , ") + KickoffNarrationCity(game.Side(side)) +
              (touchdown                ? " touchdown"
               : r.FumbleState == "O"sv ? " ball "
                                        : " ball");
  } else if (!touchdown && r.Tackler != 0) {
    // The roll is made just when a tackler is named, so a touchdown or a fumble settled as "O" or
    // "D" draws nothing here.
    const int pick = Roll(env, 10);
    spoken.append(" , "sv)
        .append(game.snap.TacklerName)
        .append(pick <= 2   ? " with the tackle"
                : pick == 3 ? " on the stop"
                            : " on the tackle");
  }
}

std::string KickReturnTouchdownLine(const Game& game, int side, int yards) {
  return StoredCity(game.Side(side)) + " TD " + game.marks.ReturnerName + NumberText(yards) + " kick return";
}

std::string KickFumbleTouchdownLine(const Game& game, int side, std::string_view recovererName) {
  return StoredCity(game.Side(side)) + " TD " + std::string(recovererName) + " fumble recovery";
}

void WriteKickoffGridPlayText(Game& game) {
  const auto& s = game.situation;
  const auto& k = game.kickoff;
  const auto& r = game.result;
  const auto& p = game.penalty;
  const std::string_view receiving = TrimBlanks(game.Side(s.OffenseSide).team.abbreviation);
  std::string text;
  // The first case that fits wins. A "CLIP" foul is passed over, so such a return is still written
  // with the returner and his yards.
  if (k.KickoffOutOfBounds) {
    text.append(TrimBlanks(game.Side(s.DefenseSide).team.abbreviation)).append(" Pen-kick ob "sv);
  } else if (p.FlagOnPlay && p.PenaltyAccepted && p.FoulCategory != "CLIP"sv) {
    text.append(receiving).append(" Pen"sv);
    AppendNumberText(text, p.PenaltyYards);
  } else if (k.KickTouchback) {
    text.append(receiving).append(" Kick Downed"sv);
  } else {
    text.append(receiving).append(1, ' ').append(game.marks.ReturnerName).append(1, ' ');
    AppendNumberText(text, r.PlayYards);
    // "/F" marks a fumble whose recovery is settled for either side, "FMB" one whose state is
    // still "Y".
    if (r.FumbleState == "O"sv || r.FumbleState == "D"sv) text += "/F"sv;
    if (r.FumbleState == "Y"sv) text += " FMB"sv;
    if (s.TouchdownFlag) text += " TD"sv;
  }
  // The column pads the text; only its width is cut here.
  SetResultColumn(game, std::string_view(text).substr(0, kPlayTextWidth));
}

// Takes the returning team from OffenseSide, so Books calls it before FumbleBooks can swap the
// sides.
void AddKickReturnHighlight(Game& game) {
  const auto& s = game.situation;
  std::string text = HighlightPrefix(game, s.OffenseSide) +
                     std::string(TrimRightBlanks(ShortNameOf(game.Side(s.OffenseSide), game.offense.BallCarrier))) +
                     NumberText(game.result.PlayYards) + " yard kick return";
  if (game.result.FumbleState == "D"sv) text += ", lost fumble"sv;
  AddHighlight(game, std::move(text));
}

}  // namespace fb
