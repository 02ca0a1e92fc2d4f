/*
 * Turns a punt that has been played, or is about to be, into narration, a spoken result,
 * drive-grid text, statistics and a special-teams update record. The functions read the kick,
 * fumble and penalty results from the game and the people involved from the cast, and keep
 * per-play records under PlayIndex + 1. The kicker's and returner's lines add the current punt to
 * the booked totals, so they have to be written before BookPuntStatistics, or the punt counts
 * twice. The touchdown suffix reads a booked count and so comes after BookPuntReturnTouchdown.
 * Slots outside 1 to kMaxPlayerSlot stand for nobody and are passed over.
 */
#include "engine/kicks/PuntTexts.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/kicks/KickLines.h"
#include "engine/stats/GameRecords.h"
#include "platform/RecordCodec.h"
#include "platform/TextTrim.h"
#include "store/BuiltInPhrases.h"
#include "store/FormationLineups.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kPuntingPhrase = 102;
constexpr int kOpeningLineLimit = 30;
constexpr int kDriveGridTextWidth = 25;
constexpr int kMaxGameTackles = 250;
constexpr int kUpdateTagWidth = 20;
constexpr int kUpdateImageWidth = 100;
// Tag, pair bytes and five images take 20 + 10 + 500 = 530 bytes. The rest up to this length stays
// blank, and the last 40 of the bytes sent are the letter A.
constexpr int kUpdateLength = 785;
constexpr int kUpdateSentLength = 825;

// A range below 1 is raised to 1, so a roll over nothing still has a valid range.
int Roll(GameEnvironment& env, int n) { return env.draws.Roll(static_cast<std::int16_t>(std::max(n, 1))); }

bool PuntTextsHolds(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }

// Gives the live line of the current game, so changes through it are booked at once. The slot is
// not tested here; callers ask PuntTextsHolds first.
PlayerStatLine& StatLineOf(Game& game, int side, int slot) {
  return PlayerStats(game.Side(side), StatsKindCode::CurrentGame, slot);
}

std::string Trimmed(std::string_view text) { return std::string(TrimBlanks(text)); }
std::string City(const Game& game, int side) { return Trimmed(game.Side(side).team.city); }
std::string Abbreviation(const Game& game, int side) { return AbbreviationField(game.Side(side)); }
// The view points into the game's own city text and holds only while that stands unchanged.
std::string_view CityView(const Game& game, int side) { return TrimBlanks(game.Side(side).team.city); }

// A number without blanks.
std::string Plain(int value) { return std::to_string(value); }

// The side's short name of the man in the slot without its padding, as
// ShortNameOf gives it, but read in place.
std::string_view PuntShortName(const PlaySide& side, int slot) {
  if (!PuntTextsHolds(slot)) return {};
  return TrimRightBlanks(std::string_view(side.shortNames[slot]));
}

// "punts/yards  average" of a kicker's or a returner's line, made on the
// stack and copied into the line once.
void SetPlayLine(std::string& line, int count, int total) {
  // Two counts of up to 11 characters, three separators and an average of up to 13 need 38, well
  // within the room. 3 punts for 130 yards read "3/130  43.3".
  char text[64];
  char* at = std::to_chars(text, text + sizeof text, count).ptr;
  *at++ = '/';
  at = std::to_chars(at, text + sizeof text, total).ptr;
  *at++ = ' ';
  *at++ = ' ';
  at = WritePuntAverage(at, total, count);
  line.assign(text, static_cast<std::size_t>(at - text));
}

bool IsNoReturn(const std::string& outcome) {
  return outcome == "TB"sv || outcome == "OB"sv || outcome == "FC"sv || outcome == "RD"sv;
}

DriveGridRow& CurrentRow(Game& game) { return game.log.Row(game.situation.DriveGridRowCount); }

// The column pads what it is given: only the width of the text is cut here.
void SetPlayText(Game& game, std::string_view text) {
  CurrentRow(game).SetColumn(DriveGridColumn::ResultText, text.substr(0, kDriveGridTextWidth));
}

// The three choices the grid knows by name; any other is written lower case.
std::string_view KnownChoiceText(std::string_view choice) {
  // An empty result tells the caller that the grid has no name for the choice.
  if (choice == "RETURN"sv) return "Return";
  if (choice == "LETROLL"sv) return "LetRoll";
  if (choice == "BLOCK"sv) return "Block";
  return {};
}

std::string LowerCased(std::string_view text) {
  std::string lower(text);
  // The character is taken as unsigned because tolower is undefined for negative values other than
  // EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

// Any call not named here, an empty one too, reads as a deep punt.
std::string_view CallText(std::string_view call) {
  if (call == "PUNTSIDELINE"sv) return "Pt-side";
  if (call == "PUNTPOOCH"sv) return "Pt-pooch";
  if (call == "PUNTQUICK"sv) return "Pt-quick";
  return "Pt-deep";
}

std::string_view FormationName(std::string_view call) {
  if (call == "PUNTSIDELINE"sv) return " Punt-Sideline";
  if (call == "PUNTPOOCH"sv) return " Punt-Pooch";
  if (call == "PUNTQUICK"sv) return " Punt-Quick";
  return " Punt-Deep";
}

// The formation is held to the table's rows, but the slot is used as given and must be a valid
// lineup place.
int OffenseSlotPlayer(const Game& game, int side, int slot) {
  const int formation = std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount);
  return game.Side(side).offenseLineups[formation][slot];
}

int DefenseSlotPlayer(const Game& game, int side, int slot) {
  const int formation = std::clamp(game.defense.DefenseFormation, 1, kDefenseFormationCount);
  return game.Side(side).defenseLineups[formation][slot];
}

}  // namespace

// Writes the average with one decimal, without a closing zero, and returns the place after the
// last character. Whole-number arithmetic gives the digits a correctly rounded print of the double
// quotient would show. The caller's buffer needs room for 24 characters after a possible sign.
char* WritePuntAverage(char* at, int total, int count) {
  if (count <= 0) {
    std::memcpy(at, "0.0", 3);
    return at + 3;
  }
  const bool negative = total < 0;
  // Widened before the sign is turned, since the lowest int has no positive counterpart of its own
  // width.
  const auto magnitude = static_cast<std::uint64_t>(negative ? -static_cast<std::int64_t>(total) : total);
  const auto divisor = static_cast<std::uint64_t>(count);
  // For 130 yards on 3 punts: 1300 / 3 gives 433 tenths with 1 left over, and twice 1 is under 3,
  // so 43.3 stands. For 2 on 3 the rest is 2, twice it is over 3, and 0.6 becomes 0.7.
  std::uint64_t tenths = magnitude * 10 / divisor;
  const std::uint64_t twiceRest = 2 * (magnitude * 10 % divisor);
  if (twiceRest > divisor) {
    ++tenths;
  } else if (twiceRest == divisor) {
    // Halfway between two tenths: the quotient's double lies a little to
    // one side of the half, which its exact remainder shows, or on it, when
    // the even tenth is written.
    const double quotient = static_cast<double>(total) / count;
    // fma rounds only once, so the tiny excess of the quotient survives; a plain product could
    // round it away. 1 / 20 lies just above 0.05 as a double and gives 0.1, while 1 / 4 is exact
    // and gives the even 0.2.
    const double remainder = std::fma(quotient, static_cast<double>(count), -static_cast<double>(total));
    const bool away = negative ? remainder < 0 : remainder > 0;
    if (remainder == 0 ? tenths % 2 == 1 : away) ++tenths;
  }
  // A negative quotient keeps its sign, even where it writes "-0.0".
  if (negative) *at++ = '-';
  at = std::to_chars(at, at + 24, tenths / 10).ptr;
  *at++ = '.';
  *at++ = static_cast<char>('0' + tenths % 10);
  return at;
}

// The figure is in tenths of a per cent; the callers divide it by 10.
int PuntBlockDisplayFigure(int punts, int puntsBlocked, int ballSpot) {
  // Fifteen punts without a block are added to the record, which tames short records and keeps the
  // divisor above zero. One block in 60 punts gives 1000 / 75, rounded to 13, then 1.3 x 13 + 1,
  // rounded to 18: a chance of 1.8 per cent.
  const double rate = std::nearbyint(1000.0 * puntsBlocked / (punts + 15));
  double b = std::nearbyint(1.3 * rate + 1);
  if (punts > 29 && b > 30) b = 30;
  // The raise near the kicker's own goal comes after the cap for regular punters, so 30 becomes 36
  // at spot 99. The limit of 50 closes over all of it.
  if (ballSpot == 99) b = std::nearbyint(1.2 * b);
  if (ballSpot == 97) b = std::nearbyint(1.15 * b);
  if (ballSpot == 96) b = std::nearbyint(1.1 * b);
  if (ballSpot == 95) b = std::nearbyint(1.05 * b);
  return static_cast<int>(std::min(b, 50.0));
}

void WritePuntOpeningLines(Game& game, GameEnvironment& env, const PuntCast& cast) {
  PuntPlayState& p = game.punt;
  const PlaySide& kicking = game.Side(cast.kickingSide);
  // The count before the first line is kept so that the difference at the end covers what was
  // added here, a wind comment included.
  const int before = NarrationLineCount(game);
  if (!cast.quickKick) {
    p.SnapperName.assign(TrimBlanks(PuntShortName(kicking, kicking.roles.longSnapper)));
    p.KickingPlayerName.assign(LastNameView(kicking, cast.punter));
    std::string_view phrase = TrimBlanks(game.narration.CurrentPhrases[kPuntingPhrase]);
    // A blank phrase in the game's own table falls back to the built-in one.
    if (phrase.empty()) phrase = TrimBlanks(BuiltInPhrase(kPuntingPhrase));
    const std::string& kicker = p.KickingPlayerName;
    // Phrase, blank and name must fit in 30 characters: a name of 5 leaves 24 for the phrase. A
    // longer pair gives way to the short fixed wording.
    if (phrase.size() + 1 + kicker.size() > kOpeningLineLimit) {
      AppendKickLine(game, {kicker, " to punt"sv}, 0);
    } else {
      AppendKickLine(game, {phrase, " "sv, kicker}, 0);
    }
    // The roll stands before the null test, so it is spent even when there is no narrator.
    if (Roll(env, 3) == 1 && env.narration != nullptr) env.narration->AddWindComment(game, env);
    // The name is kept in the game because the scoring line and the drive record read it again
    // later.
    game.marks.ReturnerName.assign(LastNameView(game.Side(cast.receivingSide), cast.fielder));
    const std::string& name = game.marks.ReturnerName;
    const int spot = game.situation.BallSpot;
    // From spots 56 to 87 nothing is said of where the returner stands.
    if (spot >= 40 && spot <= 55) {
      const std::string_view where = Roll(env, 10) <= 3 ? " standing inside his own 10" : " waiting inside his own 10";
      AppendKickLine(game, {name, where}, 0);
    } else if (spot > 87) {
      const int r = Roll(env, 10);
      std::string_view deep = r <= 3 ? "standing in the end zone" : r <= 5 ? "in his own end zone" : "from his own end zone";
      // Past spot 95 a second roll replaces the wording just chosen.
      if (spot > 95) deep = Roll(env, 10) <= 3 ? "at the back of the end zone" : "from the back of the end zone";
      AppendKickLine(game, deep, 0);
    }
  } else {
    // A quick kick is played from the ordinary offense, so kicker and snapper come from places 6
    // and 9 of its lineup, not from the punting roles.
    p.RunnerName = Trimmed(ShortNameOf(kicking, OffenseSlotPlayer(game, cast.kickingSide, 6)));
    AppendKickLine(game, {p.RunnerName, " from the shotgun"sv}, 0);
    AppendKickLine(game, Roll(env, 10) <= 2 ? "it's a punt!" : "he's punting!", 0);
    p.SnapperName = Trimmed(ShortNameOf(kicking, OffenseSlotPlayer(game, cast.kickingSide, 9)));
    p.KickingPlayerName = p.RunnerName;
  }
  p.OpeningLineCount = NarrationLineCount(game) - before;
}

void WritePuntNoPlayTexts(Game& game, bool twoMinuteWarning) {
  // No cast is passed in, so the side comes from the punt's own state.
  const int kicking = game.punt.kickingSide;
  // The punt that never got off is still a punt of the kicking side in the
  // play's traces and its film play.
  const int play = game.situation.PlayIndex + 1;
  game.log.PlayKindTrace[play] = kPlayKindPunt;
  game.log.PlayOffenseSideTrace[play] = kicking;
  // Earlier narration is cleared first, which leaves the missed play as the first thing told.
  ResetNarration(game);
  AppendNarrationLine(game, City(game, kicking) + " can't get a play off", 0);
  std::string tag(" No Play"sv);
  if (twoMinuteWarning) {
    AppendNarrationLine(game, "Two Minute Warning", kBannerDisplayCode);
    // The warning is added to the text already there, so a second call for the same play would
    // repeat it.
    game.marks.PeriodEndText += " , two minute warning"sv;
    tag = " Two Minute Warning"sv;
  }
  DriveGridRow& row = CurrentRow(game);
  row.SetColumn(DriveGridColumn::OffenseFormationCode, "");
  row.SetColumn(DriveGridColumn::DefenseFormationCode, "");
  SetPlayText(game, Abbreviation(game, kicking) + tag);
}

void WritePuntSetUpTexts(Game& game, const PuntCast& cast) {
  DriveGridRow& row = CurrentRow(game);
  row.SetColumn(DriveGridColumn::OffenseFormationCode, "---");
  row.SetColumn(DriveGridColumn::DefenseFormationCode, "---");
  WritePuntChoiceText(game);
  // Viewed, not taken as a string: the call's string is a table of every
  // word's text, made at its first reading, which the punt need not make.
  const std::string_view call = game.punt.PuntCallAsCalled.empty() ? game.offense.OffensivePlayCall.view()
                                                                   : std::string_view(game.punt.PuntCallAsCalled);
  row.SetColumn(DriveGridColumn::OffenseCode, CallText(call));
  const int play = game.situation.PlayIndex + 1;
  game.log.PlayOffenseSideTrace[play] = cast.kickingSide;
  const auto at = static_cast<std::size_t>(play);
  game.log.PlayOffenseFormationNames.Append(at, FormationName(call));
  // Only these three choices enter the film play's defense name. Any other, such as watching for
  // fakes, adds nothing here though the grid column shows it.
  const std::string& choice = game.kick.PuntReturnChoice;
  if (choice == "RETURN"sv) game.log.PlayDefenseFormationNames.Append(at, "Return");
  if (choice == "LETROLL"sv) game.log.PlayDefenseFormationNames.Append(at, "Let Roll");
  if (choice == "BLOCK"sv) game.log.PlayDefenseFormationNames.Append(at, "Block");
}

// Sets this one column from the current choice and nothing else, so it can be run again when the
// choice changes. A choice of WATCHFAKES reads "watchfakes".
void WritePuntChoiceText(Game& game) {
  const std::string& choice = game.kick.PuntReturnChoice;
  DriveGridRow& row = CurrentRow(game);
  const std::string_view known = KnownChoiceText(choice);
  if (known.empty()) {
    row.SetColumn(DriveGridColumn::DefenseCode, LowerCased(choice));
  } else {
    row.SetColumn(DriveGridColumn::DefenseCode, known);
  }
}

void WritePuntPreSnapFoulText(Game& game, const PuntCast& cast) {
  // The sign of the yards is dropped, since the abbreviation already names the side: "ABC Pen
  // 5(Smith)". The cut to the column's width can take the end of a long name.
  SetPlayText(game, Abbreviation(game, cast.kickingSide) + " Pen " + Plain(std::abs(game.penalty.PenaltyYards)) + "(" +
                        game.penalty.PenalizedPlayerName + ")");
}

void WritePuntDecisionLines(Game& game, GameEnvironment& env, const PuntCast& cast, int hint) {
  // These lines come before the return is played, while the user still has to answer.
  game.narration.NarrationFirstLine = 1;
  const int quality = game.kick.PuntCoverageQuality;
  if (quality == -3 || quality == -2) {
    const int r = Roll(env, 10);
    // Two rolls in ten put the word "punt" into the remark. Other coverage marks than -3 and -2
    // get no remark at all.
    const bool punt = r == 3 || r == 4;
    const std::string grade(quality == -3 ? "excellent"sv : "good"sv);
    AppendNarrationLine(game, grade + (punt ? " punt coverage" : " coverage"), 0);
  }
  AppendNarrationLine(game, "it should land inside the " + Plain(hint), 0);
  AppendNarrationLine(game, "return, fair catch or let roll?", kDefenseColoursCode);
  // As a preview, the kick's distance already counts but the return stands at 0 yards.
  WritePuntKickerAndReturnerLines(game, cast, true);
  const PlayerStatLine& real = PlayerStats(game.Side(cast.kickingSide), StatsKindCode::RealSeason, cast.kickingPlayer);
  game.punt.PlayBlockChance[game.situation.PlayIndex + 1] =
      PuntBlockDisplayFigure(real.punts, real.puntsBlocked, game.situation.BallSpot) / 10.0;
}

// The spot is passed in by the caller and not read from the game's situation.
void WritePuntKickRecords(Game& game, const PuntCast& cast, int ballSpot) {
  const int play = game.situation.PlayIndex + 1;
  PuntPlayState& p = game.punt;
  p.PlayReturnAverage[play] = p.ReturnAverage;
  // A free kick is given no chance of being blocked, whatever the kicker's record.
  if (cast.freeKick) {
    p.PlayBlockChance[play] = 0;
  } else {
    const PlayerStatLine& real =
        PlayerStats(game.Side(cast.kickingSide), StatsKindCode::RealSeason, cast.kickingPlayer);
    p.PlayBlockChance[play] = PuntBlockDisplayFigure(real.punts, real.puntsBlocked, ballSpot) / 10.0;
  }
  const std::string& outcome = game.kick.KickOutcome;
  // A returned punt is recorded by its yards, such as "12"; any other outcome by its own code,
  // such as "TB".
  p.PlayKickResult[play] = outcome == "RET"sv ? Plain(game.kick.KickReturnYards) : outcome;
}

void WritePuntResultLines(Game& game, GameEnvironment& env, const PuntCast& cast) {
  const auto& kick = game.kick;
  const std::string& fumble = game.result.FumbleState;
  if (kick.KickOutcome != "BK"sv && !game.situation.TouchdownFlag) {
    // After a muff that the kicking side recovers, the ball's new owner is told in place of the
    // punt's distance.
    if (fumble == "O"sv && kick.PuntMuffed == 1) {
      AppendKickLine(game, {CityView(game, cast.kickingSide), " ball!"sv}, 0);
    } else {
      if (fumble == "D"sv && kick.PuntMuffed == 1)
        AppendKickLine(game, {CityView(game, cast.receivingSide), " got it back"sv}, kDefenseColoursCode);
      // Taken before the distance line is added, so the mark stands at the count of lines ahead of
      // it.
      game.marks.PlayResultLine = NarrationLineCount(game);
      const int r = Roll(env, 10);
      const FigureText plain(kick.KickDistance);
      // "Punt of" and the distance as NumberText writes it: a blank before all but a loss.
      const std::string_view of = kick.KickDistance >= 0 ? "Punt of "sv : "Punt of"sv;
      // The exclamation mark needs a punt of 60 yards or more and a return of under 20.
      const std::string_view bang = kick.KickDistance > 59 && kick.KickReturnYards < 20 ? "!"sv : ""sv;
      if (r <= 2) {
        AppendKickLine(game, {of, plain, bang}, 0);
      } else if (r <= 4) {
        AppendKickLine(game, {plain, " yard punt"sv, bang}, 0);
      } else {
        AppendKickLine(game, {of, plain, " yards"sv, bang}, 0);
      }
    }
  }
  // The return gets a line of its own here only when a fumble is part of the play and nobody
  // scored.
  if (fumble != "N"sv && !game.situation.TouchdownFlag) {
    const std::string_view lead = Roll(env, 10) <= 3 ? "punt return of "sv : "return of "sv;
    AppendKickLine(game, {lead, FigureText(kick.KickReturnYards)}, 0);
  }
  // From here on the state holds the short name of the cast's punter, where the opening lines had
  // put another form.
  game.punt.KickingPlayerName.assign(PuntShortName(game.Side(cast.kickingSide), cast.punter));
}

void WritePuntSpokenResult(Game& game, GameEnvironment& env, const PuntCast& cast) {
  const auto& kick = game.kick;
  std::string& spoken = game.marks.SpokenResult;
  const PlaySide& receiving = game.Side(cast.receivingSide);
  // A view into the receiving side's names, used by each of the branches that name the returner.
  const std::string_view returner = LastNameView(receiving, cast.fielder);
  const bool blocked = kick.KickOutcome == "BK"sv;
  spoken.clear();
  if (!blocked) {
    AppendNumberText(spoken, kick.KickDistance);
    spoken.append(" yard punt by "sv).append(LastNameView(game.Side(cast.kickingSide), cast.punter));
  } else {
    spoken.append("the punt is blocked by "sv).append(kick.BlockedKickByName);
  }
  const std::string& fumble = game.result.FumbleState;
  const bool touchdown = game.situation.TouchdownFlag;
  if (kick.KickOutcome == "TB"sv) {
    spoken += " , touch back"sv;
  } else if (kick.KickOutcome == "OB"sv) {
    spoken += " , out of bounds"sv;
  } else if (kick.KickOutcome == "RD"sv) {
    spoken += " , no return"sv;
  } else if (kick.KickOutcome == "FC"sv) {
    spoken.append(" , fair catch by "sv).append(returner);
  } else if (!blocked && !touchdown) {
    const int yards = kick.KickReturnYards;
    // Three times in ten a gain is worded as "yard return by"; a return without a gain keeps
    // "return of" in both wordings.
    if (Roll(env, 10) <= 3) {
      spoken += yards > 0 ? " , " : " , return of ";
      AppendNumberText(spoken, yards);
      spoken.append(yards > 0 ? " yard return by " : " by ").append(returner);
    } else {
      spoken += ", return of "sv;
      AppendNumberText(spoken, yards);
      spoken.append(" by "sv).append(returner);
    }
  } else if (!blocked && touchdown && fumble == "N"sv) {
    spoken.append(" , returned for a touchdown by "sv).append(returner);
  }
  if (fumble == "O"sv || fumble == "D"sv) {
    // State "O" means the kicking side has the ball after the fumble and "D" the receiving side.
    const int side = fumble == "O"sv ? cast.kickingSide : cast.receivingSide;
    const std::string_view city = TrimBlanks(game.Side(side).team.city);
    spoken.append(" , fumble recovered by "sv).append(LastNameView(game.Side(side), game.snap.FumbleRecoverer));
    if (touchdown) {
      spoken.append(" , returned for a "sv).append(city).append(" touchdown"sv);
    } else {
      spoken.append(" , "sv).append(city).append(fumble == "O"sv ? " ball " : " ball");
    }
  }
}

void WritePuntTwoMinuteWarningLine(Game& game) {
  AppendNarrationLine(game, "Two Minute Warning", kBannerDisplayCode);
  game.marks.PeriodEndText += " , two minute warning"sv;
}

// Adds the punt under way to the totals booked so far: 3 punts for 120 yards and a kick of 45 read
// "4/165  41.2", the exact half of 41.25 going to the even tenth. A blocked punt leaves the
// kicker's line alone.
void WritePuntKickerAndReturnerLines(Game& game, const PuntCast& cast, bool preview) {
  const int play = game.situation.PlayIndex + 1;
  const auto& kick = game.kick;
  PuntPlayState& p = game.punt;
  const int kicker = preview ? cast.kickingPlayer : cast.punter;
  if (kick.KickOutcome != "BK"sv && PuntTextsHolds(kicker)) {
    const PlayerStatLine& line = StatLineOf(game, cast.kickingSide, kicker);
    SetPlayLine(p.PlayKickerLine[play], line.punts + 1, line.puntingYards + kick.KickDistance);
  }
  if (!IsNoReturn(kick.KickOutcome) && PuntTextsHolds(cast.fielder)) {
    const PlayerStatLine& line = StatLineOf(game, cast.receivingSide, cast.fielder);
    SetPlayLine(p.PlayReturnerLine[play], line.puntReturns + 1,
                line.puntReturnYards + (preview ? 0 : kick.KickReturnYards));
  }
}

// Adds to the line WritePuntKickerAndReturnerLines has made, which would wipe the suffix if it ran
// later. The count includes earlier touchdowns of the game: "  1 Td", "  2 Tds".
void AddPuntReturnTouchdownsToLine(Game& game, const PuntCast& cast) {
  if (!PuntTextsHolds(cast.fielder)) return;
  const int touchdowns = StatLineOf(game, cast.receivingSide, cast.fielder).puntReturnTouchdowns;
  if (touchdowns < 1) return;
  std::string& line = game.punt.PlayReturnerLine[game.situation.PlayIndex + 1];
  line += "  " + Plain(touchdowns) + " Td";
  if (touchdowns >= 2) line += 's';
}

// Works through highlight, longest punt and tackle first, since these apply before the early
// exits. A blocked punt then counts only as blocked, and a free kick after a safety adds nothing
// to the punting totals.
void BookPuntStatistics(Game& game, GameEnvironment& env, const PuntCast& cast) {
  const auto& kick = game.kick;
  const auto& s = game.situation;
  const std::string& fumble = game.result.FumbleState;
  const bool safety = game.snap.SafetyFlag;
  const auto& setup = env.program.setup.record;

  // Highlight.
  if (!s.TouchdownFlag && !safety) {
    const int n = setup.HighlightPuntReturn;
    // A setting of 1 asks for 20 yards and 2 for 30; 0 turns this highlight off.
    const bool longReturn = n != 0 && kick.KickReturnYards >= 10 * n + 10;
    const bool lostFumble = setup.HighlightLostFumbles != 0 && fumble == "O"sv;
    if (longReturn || lostFumble) {
      RebuildClockText(game);
      std::string text = HighlightPrefix(game, cast.receivingSide) +
                         ShortNameOf(game.Side(cast.receivingSide), cast.fielder) + NumberText(kick.KickReturnYards) +
                         " yard punt return";
      if (fumble != "N"sv) text += ", lost fumble"sv;
      AddHighlight(game, std::move(text));
    }
  }

  if (PuntTextsHolds(cast.kickingPlayer) && !safety) {
    PlayerStatLine& line = StatLineOf(game, cast.kickingSide, cast.kickingPlayer);
    line.longestPunt = std::max<std::int16_t>(line.longestPunt, static_cast<std::int16_t>(kick.KickDistance));
  }
  const int tackler = game.result.Tackler;
  if (!s.TouchdownFlag && PuntTextsHolds(tackler)) {
    PlayerStatLine& line = StatLineOf(game, cast.kickingSide, tackler);
    // The count is stored in one byte, so it stops at 250 and cannot wrap round to 0.
    line.tackles = static_cast<std::uint8_t>(std::min(line.tackles + 1, kMaxGameTackles));
    line.games = 1;
  }
  // The tackler is credited with the fumble whichever side recovered it.
  if (fumble != "N"sv && PuntTextsHolds(tackler)) ++StatLineOf(game, cast.kickingSide, tackler).forcedFumbles;

  if (kick.KickOutcome == "BK"sv) {
    if (PuntTextsHolds(cast.punter)) ++StatLineOf(game, cast.kickingSide, cast.punter).puntsBlocked;
    return;
  }
  if (safety || !PuntTextsHolds(cast.kickingPlayer)) return;
  PlayerStatLine& kicker = StatLineOf(game, cast.kickingSide, cast.kickingPlayer);
  ++kicker.punts;
  // The sum is made as an int and cut back to the 16 bits of the stored field.
  kicker.puntingYards = static_cast<std::int16_t>(kicker.puntingYards + kick.KickDistance);
  ++game.tables.TeamPunts[cast.kickingSide];
  game.tables.TeamPuntYards[cast.kickingSide] += kick.KickDistance;
  // The yards left to the goal the punt was aimed at: from spot 60, a kick of 45 and a return of
  // 10 end at 25. Zero or less lies in the end zone and never counts as inside the 20.
  const int end = s.BallSpot - kick.KickDistance + kick.KickReturnYards;
  const std::string& outcome = kick.KickOutcome;
  if (outcome == "OB"sv || outcome == "RD"sv) {
    if (end > 0 && end <= 20) ++kicker.puntsInside20;
  } else if (outcome == "TB"sv) {
    ++kicker.puntTouchbacks;
  } else if (outcome == "FC"sv) {
    if (PuntTextsHolds(cast.fielder)) ++StatLineOf(game, cast.receivingSide, cast.fielder).fairCatches;
    if (end > 0 && end <= 20) ++kicker.puntsInside20;
  } else {
    ++kicker.puntsReturned;
    kicker.puntReturnYardsAllowed = static_cast<std::int16_t>(kicker.puntReturnYardsAllowed + kick.KickReturnYards);
    if (PuntTextsHolds(cast.fielder)) {
      PlayerStatLine& fielder = StatLineOf(game, cast.receivingSide, cast.fielder);
      ++fielder.puntReturns;
      fielder.puntReturnYards = static_cast<std::int16_t>(fielder.puntReturnYards + kick.KickReturnYards);
      fielder.longestPuntReturn =
          std::max<std::int16_t>(fielder.longestPuntReturn, static_cast<std::int16_t>(kick.KickReturnYards));
    }
    ++game.tables.TeamPuntReturns[cast.receivingSide];
    game.tables.TeamPuntReturnYards[cast.receivingSide] += kick.KickReturnYards;
    // After a return the ball must end at 19 or closer, where a dead ball or a fair catch counts
    // at 20 too.
    if (end > 0 && end <= 19) ++kicker.puntsInside20;
  }
}

// The touchdown is kept apart from the return itself, whose yards BookPuntStatistics books.
void BookPuntReturnTouchdown(Game& game, const PuntCast& cast) {
  if (PuntTextsHolds(cast.fielder)) ++StatLineOf(game, cast.receivingSide, cast.fielder).puntReturnTouchdowns;
}

// The fumbler belongs to the receiving side, while the side passed in is that of the man who
// recovered the ball. The loss counts as a turnover only when the kicking side came up with it.
void BookPuntFumble(Game& game, const PuntCast& cast, int fumbler, int side) {
  // A blocked punt is loose without anybody of the receiving team having
  // fumbled it.
  if (game.kick.KickOutcome != "BK"sv) {
    if (PuntTextsHolds(fumbler)) ++StatLineOf(game, cast.receivingSide, fumbler).fumbles;
    ++game.tables.TeamFumbles[cast.receivingSide];
    if (game.result.FumbleState == "O"sv) ++game.tables.GameTurnovers[cast.receivingSide];
  }
  const int recoverer = game.snap.FumbleRecoverer;
  // The recovery is booked for a blocked punt too, and so is the score that follows it.
  if (!PuntTextsHolds(recoverer)) return;
  PlayerStatLine& line = StatLineOf(game, side, recoverer);
  ++line.fumblesRecovered;
  if (game.situation.TouchdownFlag) ++line.fumbleReturnTouchdowns;
}

// NumberText brings the blank before the yards, so none is written after the name.
std::string PuntReturnScoringLine(const Game& game, const PuntCast& cast) {
  return TeamNameField(game.Side(cast.receivingSide)) + " TD " + game.marks.ReturnerName +
         NumberText(game.kick.KickReturnYards) + " punt return";
}

std::string PuntFumbleScoringLine(const Game& game, int side) {
  const std::string name(TrimRightBlanks(ShortNameOf(game.Side(side), game.snap.FumbleRecoverer)));
  std::string line = TeamNameField(game.Side(side)) + " TD " + name;
  // Only a blocked punt's line tells the yards of the run; any other score by a loose ball reads
  // "fumble recovery".
  if (game.kick.KickOutcome == "BK"sv) return line + " blk punt ret " + Plain(game.result.FumbleReturnYards);
  return line + " fumble recovery";
}

namespace {

// The kick's and the fumble's marks are a letter or two, compared in place:
// the library's comparison was a call at each of a punt's many tests.
bool IsMark(const std::string& mark, std::string_view word) {
  // The lengths are compared first, so memcmp never reads past the shorter text.
  return mark.size() == word.size() && std::memcmp(mark.data(), word.data(), word.size()) == 0;
}

// The blank NumberText puts before a figure that is not negative.
std::string_view NumberLead(int value) { return value >= 0 ? " "sv : ""sv; }

// A punt's grid text with a fumble, a foul or a muff on it, none of which a
// punt usually has: the fumble is marked on the worded text, a foul's yards
// follow it or take its place, and a muff takes the place of all of it.
[[gnu::cold, gnu::noinline]] void FinishFouledPuntText(Game& game, const PuntCast& cast, std::string text,
                                                       std::string_view abbreviation, std::string_view kicker) {
  const auto& kick = game.kick;
  if (!IsMark(game.result.FumbleState, "N"sv)) {
    // Padding is cut off first, so the fumble mark stands directly against the last word.
    text.resize(TrimRightBlanks(text).size());
    text += "/F"sv;
  }
  if (game.situation.TouchdownFlag) text += " TD"sv;
  const auto& pen = game.penalty;
  if (pen.PenaltyAccepted || pen.PuntFoulOption == 2) {
    // The foul's yards are added to the punt's text when the kick counts and the yards are not
    // negative, or under option 2. Otherwise the foul takes the place of the text.
    if (pen.PuntFoulOption == 2 || (pen.PenaltyYards >= 0 && kick.KickDistance != 0)) {
      text = std::string(TrimBlanks(text)) + "/Pen " + Plain(std::abs(pen.PenaltyYards));
    } else {
      // The sign of the yards tells who is penalised: negative is the kicking side.
      const int penalised = pen.PenaltyYards < 0 ? cast.kickingSide : cast.receivingSide;
      text = std::string(abbreviation) + " " + Trimmed(Abbreviation(game, penalised)) + " Pen " +
             Plain(std::abs(pen.PenaltyYards)) + "(" + pen.PenalizedPlayerName + ")";
    }
  }
  // Tested last because it discards all that was built before, the foul and the touchdown
  // included.
  if (kick.PuntMuffed == 1) {
    text = std::string(abbreviation) + " " + std::string(kicker) + NumberText(kick.KickDistance) + ", " +
           LastNameOf(game.Side(cast.receivingSide), game.kick.MuffedBy) + " 0/F";
  }
  SetPlayText(game, text);
}

}  // namespace

void WritePuntDriveRecords(Game& game, const PuntCast& cast) {
  EndDrive(game, "Punt");
  const auto& kick = game.kick;
  const PlaySide& kicking = game.Side(cast.kickingSide);
  const PlaySide& receiving = game.Side(cast.receivingSide);
  // The piece is a named local because the view on the next line points into it and is used to the
  // end of the function.
  const AbbreviationPiece abbreviationPiece(kicking);
  const std::string_view abbreviation{abbreviationPiece};
  const std::string_view kicker = LastNameView(kicking, cast.punter);
  // The returner's name is cut to 9 characters to leave room in a column of 25.
  const std::string_view returner = TrimBlanks(std::string_view(game.marks.ReturnerName).substr(0, 9));
  const std::string& fumble = game.result.FumbleState;
  const std::string& outcome = kick.KickOutcome;
  // Worded on the stack, whose room holds any punt's text: a string took
  // the library's append, a call, for every piece.
  LineText text;
  // The kicker and his distance, then the man who took the ball and his
  // return: "ABC Smith 45,Jones 12".
  const auto kickAndReturn = [&](std::string_view by, std::string_view taker) {
    text.Add({abbreviation, " "sv, by, NumberLead(kick.KickDistance), FigureText(kick.KickDistance), ","sv, taker,
              NumberLead(kick.KickReturnYards), FigureText(kick.KickReturnYards)});
  };
  if (IsMark(outcome, "BK"sv)) {
    text.Add({abbreviation, " Punt blk/"sv, kick.BlockedKickByName});
  } else if (!IsMark(fumble, "O"sv)) {
    if (cast.quickKick) {
      kickAndReturn(LastNameView(kicking, OffenseSlotPlayer(game, cast.kickingSide, 6)), returner);
    } else if (IsMark(outcome, "FC"sv) || IsMark(outcome, "RD"sv) || IsMark(outcome, "TB"sv) ||
               IsMark(outcome, "OB"sv)) {
      text.Add({abbreviation, " "sv, kicker, NumberLead(kick.KickDistance), FigureText(kick.KickDistance)});
      if (IsMark(outcome, "FC"sv)) {
        text.Add({","sv, returner, " FC"sv});
      } else if (IsMark(outcome, "RD"sv)) {
        text.Add({", dead"sv});
      } else if (IsMark(outcome, "TB"sv)) {
        text.Add({", Tb"sv});
      } else {
        text.Add({", OB"sv});
      }
    } else {
      kickAndReturn(kicker, returner);
    }
  } else if (cast.quickKick) {
    kickAndReturn(LastNameView(kicking, OffenseSlotPlayer(game, cast.kickingSide, 6)),
                  LastNameView(receiving, DefenseSlotPlayer(game, cast.receivingSide, 11)));
  } else {
    kickAndReturn(kicker, LastNameView(receiving, cast.fielder));
  }
  const auto& pen = game.penalty;
  // Any fumble, accepted foul or muff goes to the slower path, which writes the grid text itself;
  // hence the return.
  if (!IsMark(fumble, "N"sv) || pen.PenaltyAccepted || pen.PuntFoulOption == 2 || kick.PuntMuffed == 1) [[unlikely]] {
    FinishFouledPuntText(game, cast, std::string(text.View()), abbreviation, kicker);
    return;
  }
  if (game.situation.TouchdownFlag) text.Add({" TD"sv});
  SetPlayText(game, text.View());
}

// Builds the record in a fixed layout: tag, ten bytes of player and side pairs, then five stat
// images of 100 bytes in the order of the pairs.
std::vector<std::uint8_t> BuildPuntSpecialTeamsUpdate(const Game& game) {
  std::vector<std::uint8_t> record(kUpdateSentLength, static_cast<std::uint8_t>('A'));
  std::fill(record.begin(), record.begin() + kUpdateLength, static_cast<std::uint8_t>(' '));
  StoreText(record.data(), kUpdateTagWidth, "UPDATESPECIAL");
  const auto& bytes = game.punt.PacketBytes;
  // The bytes are counted from 1 in the state and from 0 in the record.
  for (int k = 1; k <= 10; ++k) record[kUpdateTagWidth + k - 1] = static_cast<std::uint8_t>(bytes[k]);
  // The images follow the player and side pairs of bytes 1..10.
  int offset = kUpdateTagWidth + 10;
  for (int pair = 0; pair < 5; ++pair) {
    // Pair 0 uses bytes 1 and 2, pair 4 bytes 9 and 10.
    const int player = bytes[1 + 2 * pair];
    const int side = bytes[2 + 2 * pair];
    PlayerStatLine line;
    // A pair without a valid player or side keeps the default line, so its image still fills its
    // place and the later ones do not shift.
    if (PuntTextsHolds(player) && side >= 1 && side <= 2) line = game.Side(side).gameStats[player];
    std::span<std::uint8_t> image(record.data() + offset, kUpdateImageWidth);
    // The stored bytes go in first and the line's fields are written over them, so bytes no field
    // covers keep their stored value.
    std::copy_n(line.stored.begin(), kUpdateImageWidth, image.begin());
    RecordWriter writer(image);
    PlayerStatLine::Describe(writer, line);
    offset += kUpdateImageWidth;
  }
  return record;
}

}  // namespace fb
