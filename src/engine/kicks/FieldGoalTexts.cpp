/*
 * Puts a field-goal attempt into words and figures: narration lines, drive-grid cells, score
 * texts, statistics and injury notes. FieldGoalCrewOf gathers the kicking side's men first, and
 * the announcement, result and booking functions take that crew along with the distance.
 * Everything is written into the shared Game, where the grid functions work on the current row and
 * a later result text replaces an earlier one. SetReturnedMissGridText builds on the text already
 * there, so it has to follow the kick's own. Two score texts add the three points to a copy, and
 * so must run before the real score changes.
 */
#include "engine/kicks/FieldGoalTexts.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/PlayLog.h"
#include "engine/kicks/KickLines.h"
#include "engine/injuries/InjuryHistory.h"
#include "engine/stats/GameRecords.h"
#include "platform/TextTrim.h"
#include "store/BuiltInPhrases.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

// The text ahead of the score is made exactly this long, then one blank follows, so the score text
// starts after 83 characters.
constexpr int kScoringLineWidth = 82;
constexpr int kFieldGoalTextsPoints = 3;
// Both limits are compared with >, so 40 yards is the first long kick and 50 the first very long
// one.
constexpr int kLongKick = 39;
constexpr int kVeryLongKick = 49;
// Holders are listed with the team from this season on; before it the
// announcer names him only now and then.
constexpr int kHolderListedAfter = 2001;
// The red-zone field goals of `TeamMiscRecord`'s byte pairs (season, game):
// the team's and its opponents'.
constexpr std::size_t kRedZoneFieldGoalsPair = 4;
constexpr std::size_t kOpponentRedZoneFieldGoalsPair = 10;

constexpr int kPhraseFieldGoalTry = 106;
constexpr int kPhraseCloseGame = 107;
constexpr int kPhraseShortKick = 108;
constexpr int kPhraseLongKick = 109;

// Slots count from 1. The crew's default of 0 means nobody and fails here, which keeps it from
// being used as an index into the name and player arrays.
bool FieldGoalTextsValidSlot(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }

std::string Trimmed(std::string_view text) { return std::string(TrimBlanks(text)); }
std::string RightTrimmed(std::string_view text) { return std::string(TrimRightBlanks(text)); }

std::string_view PhraseView(const Game& game, int id) { return game.narration.PhraseView(id); }

std::string City(const PlaySide& side) { return Trimmed(std::string_view(side.team.city).substr(0, 15)); }
std::string Abbreviation(const PlaySide& side) { return AbbreviationField(side); }

// The sum is made as an int and clamped before it is narrowed, so a full counter stays full
// instead of wrapping: 250 plus 10 gives 255, not 4.
void Add(std::uint8_t& field, int amount) { field = static_cast<std::uint8_t>(std::clamp(field + amount, 0, 255)); }
// The floor is 0 here too, although the type could hold less: a loss of 3 yards takes a total of
// 10 to 7, but leaves a total of 0 at 0.
void Add(std::int16_t& field, int amount) {
  field = static_cast<std::int16_t>(
      std::clamp(field + amount, 0, static_cast<int>(std::numeric_limits<std::int16_t>::max())));
}

// The row count itself is the index of the row being written, so these texts land on another row
// once the count moves on.
DriveGridRow& Row(Game& game) { return game.log.Row(game.situation.DriveGridRowCount); }

std::string ClockOf(int seconds) { return TimeText(seconds); }

// The blank NumberText puts before a figure that is not negative.
std::string_view NumberLead(int value) { return value >= 0 ? " "sv : ""sv; }

}  // namespace

// The names are copied into the crew, so texts written later in the play keep them even if the
// side's roles change meanwhile. A holder slot out of range gives an empty name.
FieldGoalCrew FieldGoalCrewOf(const Game& game, int side) {
  const PlaySide& s = game.Side(side);
  FieldGoalCrew crew;
  crew.side = side;
  crew.kicker = s.roles.kicker;
  crew.holder = s.roles.holder;
  crew.snapper = s.roles.longSnapper;
  crew.kickerName = LastNameOf(s, crew.kicker);
  crew.holderName = FieldGoalTextsValidSlot(crew.holder) ? s.lastNames[crew.holder] : std::string();
  crew.snapperName = Trimmed(LastNameOf(s, crew.snapper));
  return crew;
}

void AnnounceFieldGoal(Game& game, GameEnvironment& env, const FieldGoalCrew& crew, int distance) {
  const PlaySide& side = game.Side(crew.side);
  const FigureText d(distance);
  // Words only, and left out of a short play-by-play: drawn from the
  // narration's generator.
  const int wording = game.narrationDraws.Roll(10);
  // Rolls 1 to 3 each have their own wording, and every other roll falls to the stored phrase,
  // which makes that the usual one.
  if (wording == 1) {
    AppendKickLine(game, {d, " yard attempt for "sv, crew.kickerName}, 0);
  } else if (wording == 2) {
    AppendKickLine(game, {crew.kickerName, " will try from "sv, d, " yards"sv}, 0);
  } else if (wording == 3) {
    AppendKickLine(game, {d, " yard try for "sv, crew.kickerName}, 0);
  } else {
    // The stored phrase is trimmed because the blanks on both sides of it are supplied here.
    AppendKickLine(game, {d, " "sv, TrimBlanks(PhraseView(game, kPhraseFieldGoalTry)), " "sv, crew.kickerName}, 0);
  }

  // Rolled before the season is looked at, so the generator moves on by the same amount whether or
  // not the holder must be named.
  const bool namedNow = game.narrationDraws.Roll(3) == 1;
  // True from 2002 on, the comparison being strict, when the man's own record does not mark him as
  // a holder. The slot is checked first because it indexes the players.
  const bool unlisted = side.team.seasonYear > kHolderListedAfter &&
                        !(FieldGoalTextsValidSlot(crew.holder) && side.players[crew.holder].player.holder != 0);
  if (namedNow || unlisted) AppendKickLine(game, {crew.holderName, " to hold"sv}, 0);

  if (env.narration != nullptr) env.narration->AddWindComment(game, env);

  const GameSituation& s = game.situation;
  const int margin = game.flow.ScoreMargin;
  // From these margins three points bring a lead: -2 becomes 1. At -3 the kick would only tie, so
  // nothing is said.
  if (margin == 0 || margin == -1 || margin == -2) {
    // Only the fourth quarter with 29 seconds or fewer left gets the fixed words. Any other period
    // or time takes the stored phrase.
    const bool lastSeconds = s.Quarter == 4 && game.flow.SecondsLeftInGame < 30;
    AppendKickLine(game, lastSeconds ? "he'll try for a game winner"sv : PhraseView(game, kPhraseCloseGame), 0);
  }

  // The remark's three draws are all taken, whichever remark is made; like
  // every word of the announcement they come from the narration's generator.
  const bool remark = game.narrationDraws.Roll(2) == 1;
  // The limits shift from kick to kick. A roll of 8 puts the short one at 18, so 17 yards draws
  // the remark and 18 does not; a roll of 2 puts the long one at 50, so 51 is the first distance
  // remarked on. Distances between the two get no remark.
  const int shortReach = game.narrationDraws.Roll(20) + 10;
  const int longReach = game.narrationDraws.Roll(3) + 48;
  if (remark) {
    if (distance < shortReach) {
      AppendKickLine(game, PhraseView(game, kPhraseShortKick), 0);
    } else if (longReach < distance) {
      AppendKickLine(game, PhraseView(game, kPhraseLongKick), 0);
    }
  }
}

void NarrateKickNotTried(Game& game, int kickingSide, bool twoMinuteWarning) {
  const PlaySide& side = game.Side(kickingSide);
  AppendNarrationLine(game, City(side) + " won't get the kick off", 0);
  std::string tag(" No Play"sv);
  if (twoMinuteWarning) {
    AppendNarrationLine(game, "Two Minute Warning", kBannerDisplayCode);
    game.marks.PeriodEndText += " , two minute warning"sv;
    tag = " Two Minute Warning"sv;
  }
  DriveGridRow& row = Row(game);
  // The formation cells are emptied because no snap took place, and the result cell then says why.
  row.SetColumn(DriveGridColumn::OffenseFormationCode, "");
  row.SetColumn(DriveGridColumn::DefenseFormationCode, "");
  row.SetColumn(DriveGridColumn::ResultText, Abbreviation(side) + tag);
}

void SetFieldGoalGridCalls(Game& game, bool fake, const std::string& defenseChoice) {
  DriveGridRow& row = Row(game);
  row.SetColumn(DriveGridColumn::OffenseCode, fake ? "Fake FG" : "FG");
  row.SetColumn(DriveGridColumn::OffenseFormationCode, "---");
  row.SetColumn(DriveGridColumn::DefenseFormationCode, "---");
  std::string choice = defenseChoice;
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold.
  std::transform(choice.begin(), choice.end(), choice.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Compared with the untouched argument, since the copy is already in lower case and could not
  // match. Only this choice gets a capital; others stay in lower case.
  if (defenseChoice == "BLOCK"sv) choice = "Block";
  row.SetColumn(DriveGridColumn::DefenseCode, choice);
}

void SetFoulGridText(Game& game, int kickingSide, int penalisedSide) {
  const PenaltyState& p = game.penalty;
  // The yards are written without their sign, so -10 and 10 both read "Pen 10(Name)".
  SetResultColumn(game, Abbreviation(game.Side(kickingSide)) + " " + Trimmed(Abbreviation(game.Side(penalisedSide))) +
                            " Pen " + std::to_string(std::abs(p.PenaltyYards)) + "(" + p.PenalizedPlayerName + ")");
}

void SetFakePassGridText(Game& game, int kickingSide) {
  SetResultColumn(game, Abbreviation(game.Side(kickingSide)) + " ");
}

void SetKickGridText(Game& game, const FieldGoalCrew& crew, int distance, const std::string& result) {
  const AbbreviationPiece abbreviation(game.Side(crew.side));
  // A made or missed kick reads like "ABC FG Smith 45/G". Other results leave just the
  // abbreviation; SetLostKickGridText has the wording for fumbled and blocked kicks.
  if (result == "G"sv || result == "M"sv) {
    // Worded on the stack: a string took a heap block and the library's
    // append for every piece.
    LineText text;
    text.Add({abbreviation, " FG "sv, crew.kickerName, NumberLead(distance), FigureText(distance), "/"sv, result});
    SetResultColumn(game, text.View());
  } else {
    SetResultColumn(game, abbreviation);
  }
}

void SetAcceptedFoulGridText(Game& game, int kickingSide, int penalisedSide) {
  SetResultColumn(game, RightTrimmed(Abbreviation(game.Side(kickingSide))) +
                            " Pen:" + RightTrimmed(Abbreviation(game.Side(penalisedSide))));
}

void SetReturnedMissGridText(Game& game, int yards, bool touchdown) {
  // Keeps the first four characters of the present result, room for a three-letter abbreviation
  // and its blank, and drops the rest. "ABC FG Smith 45/M" with 23 yards becomes "ABC FG/M Return
  // 23". A shorter text is taken whole.
  const std::string text(Row(game).Column(DriveGridColumn::ResultText));
  const std::string returned = text.substr(0, 4) + "FG/M Return" + NumberText(yards);
  SetResultColumn(game, returned);
  // Read back and trimmed so that "/TD" sits right against the yards.
  if (touchdown) SetResultColumn(game, Trimmed(Row(game).Column(DriveGridColumn::ResultText)) + "/TD");
}

void SetLostKickGridText(Game& game, int kickingSide, const std::string& result, const std::string& blockerName) {
  const std::string abbreviation = Abbreviation(game.Side(kickingSide));
  // Every result except "F" is worded as a block, so the caller has to pass a blocker's name for
  // those.
  SetResultColumn(game, result == "F"sv ? abbreviation + " FG fumbled" : abbreviation + " FG blk/" + blockerName);
}

std::string FieldGoalSpokenResult(Game& game, const FieldGoalCrew& crew, int distance, const std::string& result) {
  const PlaySide& side = game.Side(crew.side);
  // Only a view of the stored name. It stays valid because each sentence is copied into a string
  // of its own before returning.
  const std::string_view k = FieldGoalTextsValidSlot(crew.kicker) ? std::string_view(side.lastNames[crew.kicker]) : ""sv;
  // The sentence is joined on the stack and made a string once: joined with
  // `+`, each piece made a string of its own.
  const std::string_view lead = NumberLead(distance);
  const FigureText d(distance);
  const auto sentence = [&](std::string_view before, std::string_view after) {
    LineText text;
    text.Add({k, before, lead, d, after});
    return std::string(text.View());
  };
  if (result == "G"sv) {
    // Spoken words only: drawn from the narration's generator.
    const int wording = game.narrationDraws.Roll(10);
    // The limits are cumulative: rolls 1 and 2 take the first wording, 3 and 4 the second, 5 to 7
    // the third, and higher ones the last, which ends on the bare figure.
    if (wording <= 2) return sentence(" is good from "sv, " yards"sv);
    if (wording <= 4) return sentence(" connects from "sv, " yards"sv);
    if (wording <= 7) return sentence(" made the "sv, " yard field goal"sv);
    return sentence(" is good from "sv, ""sv);
  }
  if (result == "M"sv) {
    const int wording = game.narrationDraws.Roll(10);
    if (wording <= 2) return sentence(" missed the "sv, " yard field goal"sv);
    if (wording <= 4) return sentence(" missed the "sv, " yard kick"sv);
    if (wording <= 6) return sentence(" missed the "sv, " yard attempt"sv);
    if (wording <= 8) return sentence(" missed from "sv, " yards"sv);
    return sentence(" missed from "sv, ""sv);
  }
  if (result == "BK"sv) return "the kick by " + std::string(k) + " is blocked by " + game.kick.BlockedKickByName;
  // Reached by a fumbled kick or an unknown code, so an empty string means there is nothing to
  // speak.
  return {};
}

void AppendFieldGoalScoreNarration(Game& game, int kickingSide) {
  // A copy, so the game's own score is untouched. Called after the points were added, this would
  // count them twice.
  BySide<int> score = game.situation.Score;
  score[kickingSide] += kFieldGoalTextsPoints;
  const int first = score[2] > score[1] ? 2 : 1;
  // Sides are numbered 1 and 2, so subtracting from 3 gives the other one.
  const int second = 3 - first;
  AppendNarrationLine(game, "", 0);
  // "City 17 Other 10", put together in one string.
  std::string line;
  const auto team = [&](int side) {
    char digits[16];
    line.append(TrimRightBlanks(game.Side(side).team.city)).append(1, ' ');
    line.append(digits, std::to_chars(digits, digits + sizeof digits, score[side]).ptr);
  };
  team(first);
  line += ' ';
  team(second);
  AppendNarrationLine(game, std::move(line), 0);
}

void AppendFieldGoalPeriodEndScore(Game& game, int kickingSide) {
  BySide<int> score = game.situation.Score;
  score[kickingSide] += kFieldGoalTextsPoints;
  const int other = 3 - kickingSide;
  // On a tie the kicking side stays first, unlike the narration's score line, where side 1 does.
  // Trailing 14 to 17 before the kick, it is level at 17 and is named first.
  const int first = score[kickingSide] < score[other] ? other : kickingSide;
  const int second = 3 - first;
  std::string& text = game.marks.PeriodEndText;
  // Appended rather than assigned, so a two-minute-warning note already in the text is kept.
  // NumberText brings the blank before each score.
  text.append(" , "sv).append(City(game.Side(first))).append(NumberText(score[first]));
  text.append(", "sv).append(City(game.Side(second))).append(NumberText(score[second]));
}

std::string FieldGoalDriveResult(const Game& game) {
  const GameSituation& s = game.situation;
  const AbbreviationPiece first(game.Side(1));
  const AbbreviationPiece second(game.Side(2));
  std::string text("Field Goal, "sv);
  // Side 1 comes first whoever leads, giving a text like "Field Goal, ABC 17 XYZ 20".
  text.append(TrimBlanks(std::string_view{first})).append(NumberText(s.Score[1])).append(1, ' ');
  text.append(TrimBlanks(std::string_view{second})).append(NumberText(s.Score[2]));
  return text;
}

std::string FieldGoalScoringLine(Game& game, const FieldGoalCrew& crew, int distance) {
  // Held at 0 or more because the seconds are turned into digits by hand, and a negative remainder
  // would give characters that are not digits.
  const int driveSeconds = std::max(game.flow.DriveSeconds, 0);
  // "City FG Kicker 45 (9-62-4:05)": the drive's plays, yards and time,
  // written on the stack.
  char drive[64];
  // Three ints of at most 11 characters and eight single ones come to 41, so 64 is enough and the
  // to_chars results need no error check.
  char* at = drive;
  const auto number = [&](int value) { at = std::to_chars(at, drive + sizeof drive, value).ptr; };
  *at++ = ' ';
  *at++ = '(';
  number(game.situation.DrivePlays);
  *at++ = '-';
  number(game.flow.DriveYards);
  *at++ = '-';
  // For 245 seconds this writes 4, and the remainder 5 is split into the digits 0 and 5, giving
  // "4:05".
  number(driveSeconds / 60);
  *at++ = ':';
  *at++ = static_cast<char>('0' + driveSeconds % 60 / 10);
  *at++ = static_cast<char>('0' + driveSeconds % 10);
  *at++ = ')';
  // The team's name field (within a string's inline room), then the kick,
  // worded on the stack.
  const std::string team = TeamNameField(game.Side(crew.side));
  LineText line;
  line.Add({team, " FG "sv, crew.kickerName, NumberLead(distance), FigureText(distance),
            std::string_view(drive, static_cast<std::size_t>(at - drive))});
  std::string text = RebuildClockText(game);
  text.append(TrimBlanks(line.View()));
  // Cuts as well as pads: a long team or kicker name loses its tail, so the score keeps its
  // column.
  text.resize(kScoringLineWidth, ' ');
  text += ' ';
  AppendScoreText(text, game.situation);
  return text;
}

std::string MissedKickReturnScoringLine(const Game& game, int returnSide, int returner, int yards) {
  const PlaySide& side = game.Side(returnSide);
  return TeamNameField(side) + " TD " + LastNameOf(side, returner) + NumberText(yards) + " field goal return";
}

void BookFieldGoalAttempt(Game& game, const FieldGoalCrew& crew, int distance, bool made, bool blocked) {
  // With no valid kicker nothing is booked, not even the side's attempt count, so player and team
  // figures stay in step.
  if (!FieldGoalTextsValidSlot(crew.kicker)) return;
  PlaySide& side = game.Side(crew.side);
  PlayerStatLine& line = PlayerStats(side, StatsKindCode::CurrentGame, crew.kicker);
  PlayerDepthRecord& depth = side.players[crew.kicker].depth;
  Add(line.fieldGoalsAttempted, 1);
  // Attempt yards grow on misses and blocks as well; only the made yards depend on success.
  Add(depth.fieldGoalAttemptYards[kGameElement], distance);
  ++game.tables.TeamFieldGoalAttempts[crew.side];
  if (made) {
    Add(line.fieldGoalsMade, 1);
    Add(depth.fieldGoalMadeYards[kGameElement], distance);
    ++game.tables.TeamFieldGoalsMade[crew.side];
    // Compared at full size and capped at 255 before narrowing, so a large distance cannot wrap
    // into a small record.
    if (distance > line.longestFieldGoal) line.longestFieldGoal = static_cast<std::uint8_t>(std::min(distance, 255));
  }
  // A blocked kick has been counted as an attempt by now, but is kept out of the 40-plus and
  // 50-plus figures.
  if (blocked) return;
  if (distance > kLongKick) {
    Add(line.fieldGoalsAttempted40Plus, 1);
    if (made) Add(line.fieldGoalsMade40Plus, 1);
  }
  // Not an alternative to the class above: a 52-yard kick counts in both, a 45-yard one only in
  // the first.
  if (distance > kVeryLongKick) {
    Add(line.fieldGoalsAttempted50Plus, 1);
    if (made) Add(line.fieldGoalsMade50Plus, 1);
  }
}

void BookRedZoneFieldGoal(Game& game, int kickingSide, int defenseSide) {
  // Each pair is a season byte followed by a game byte, so one call raises both: bytes 4 and 5 for
  // the kicking side, 10 and 11 for the defence.
  for (std::size_t k = 0; k < 2; ++k) {
    Add(game.Side(kickingSide).misc.bytePairs615.at(kRedZoneFieldGoalsPair + k), 1);
    Add(game.Side(defenseSide).misc.bytePairs615.at(kOpponentRedZoneFieldGoalsPair + k), 1);
  }
}

void BookMissedKickReturn(Game& game, int side, int returner, int yards, bool touchdown) {
  if (!FieldGoalTextsValidSlot(returner)) return;
  PlayerStatLine& line = PlayerStats(game.Side(side), StatsKindCode::CurrentGame, returner);
  Add(line.kickReturns, 1);
  Add(line.kickReturnYards, yards);
  if (touchdown) Add(line.kickReturnTouchdowns, 1);
}

void RecordKickerInjury(Game& game, int side, int kicker) {
  PlaySide& team = game.Side(side);
  const std::string name = FieldGoalTextsValidSlot(kicker) ? team.lastNames[kicker] : std::string();
  const int length = game.injury.InjuryLength;
  AppendNarrationLine(game, name + " was injured on the play", 0);
  // The length includes the current game, so 1 means this game only and 4 reads "plus 3 game(s)".
  if (length <= 1) {
    AppendNarrationLine(game, "Out this game.", 0);
    game.injury.InjuryNarration = name + " out this game.";
  } else {
    AppendNarrationLine(game, "Out this game plus" + NumberText(length - 1) + " game(s).", 0);
    game.injury.InjuryNarration = name + " out this game plus" + NumberText(length - 1) + " game(s).";
  }
  // The narration above can do with an empty name, but everything below indexes the player arrays
  // and needs a valid slot.
  if (!FieldGoalTextsValidSlot(kicker)) return;
  team.players[kicker].depth.injuryStatus = "o"sv;
  game.platoons.MenChanged(side);

  std::string& list = game.tables.PlayInjuryList;
  // The comma goes in only when an earlier injury is listed, and a list of blanks counts as empty.
  // An entry of length 4 looks like "Smith(ABC-3)".
  if (!RightTrimmed(list).empty()) list += ", "sv;
  list += RightTrimmed(name) + "(" + RightTrimmed(Abbreviation(team)) + "-" + std::to_string(length - 1) + ")";

  // The marker holds the whole length, this game included, unlike the texts, which take one off.
  // It is limited to what a byte can hold.
  PlayerStats(team, StatsKindCode::CurrentGame, kicker).injuryMarker =
      static_cast<std::uint8_t>(std::clamp(length, 0, 255));

  const std::string clock = fmt::format("{:>5}", ClockOf(game.situation.ClockSeconds));
  game.tables.ClockText = clock;
  const std::string out = length <= 1 ? "Out 1 Week" : "Out " + std::to_string(length - 1) + " Weeks";
  // Quarter, clock, team and short name are fitted to 25 characters before the absence is joined
  // on, so that the absences line up from note to note.
  game.tables.InjuryNotes[side].push_back(FitText(std::to_string(game.situation.Quarter) + fmt::format("{:>6}", clock) +
                                                      " " + Abbreviation(team) + " " + team.shortNames[kicker],
                                                  25) +
                                          out);
  AppendInjuryHistory(game, side, kicker);
}

}  // namespace fb
