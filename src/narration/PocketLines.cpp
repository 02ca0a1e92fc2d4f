/*
 * Tells a dropback in words: time in the pocket, no open man, how well the target is covered, and
 * the sack. Each entry point reads what the play already holds in Game, rolls on
 * game.narrationDraws and adds lines to game.narration or rewrites its current line. A common
 * pattern is to add a plain line and then let later rolls replace it with a more telling one, so
 * the order of the steps decides which wording survives. Several rolls are taken before the test
 * that uses them, so moving a roll into a condition shifts the wording that follows. Some marks
 * are left on the game as well, such as StripSackTold and CoverageToldFlag.
 */
#include "narration/PocketLines.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/formulas/FormulaDraws.h"
#include "narration/CrowdCues.h"
#include "engine/ResultMarks.h"
#include "engine/ScriptLines.h"
#include "platform/TextTrim.h"
#include "store/BuiltInPhrases.h"
#include "store/ProgramState.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kPocketLinesHomeSide = 2;
// Positions within an offensive formation, used as the second index of offenseLineups; they are
// not roster slots.
constexpr int kQuarterbackSlot = 6;
constexpr int kTightEndSlot = 9;

// Phrase numbers looked up through PhraseView. The surrounding code builds names and punctuation
// around them, so a number must stay with a phrase that fits the sentence at its point of use.
constexpr int kPhraseSlippedAndFell = 4;
constexpr int kPhraseSackedBy = 14;
constexpr int kPhraseHasTimeToThrow = 28;
constexpr int kPhraseWaiting = 72;
constexpr int kPhraseOpen = 79;
constexpr int kPhraseWideOpen = 80;
constexpr int kPhraseWellCovered = 81;
constexpr int kPhraseDoubleCovered = 82;
constexpr int kPhraseSackDance = 96;
constexpr int kPocketLinesPhraseIsFurious = 137;
constexpr int kPhraseCoveredBy = 149;
constexpr int kPhraseTripleCovered = 175;
constexpr int kPhraseIsSacked = 177;
constexpr int kPhraseDownHeGoes = 178;

std::string_view PocketLinesPhrase(const Game& game, int id) { return game.narration.PhraseView(id); }

std::string PocketLinesTrimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

bool PocketLinesShortPlayByPlay(const GameEnvironment& env) { return env.program.setup.record.ShortPlayByPlay != 0; }

// Roster slots start at 1 and 0 stands for nobody, so this test comes before a slot is used to
// index names, ratings or flags.
bool PocketLinesValidSlot(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }

std::string PocketLinesDefendingTeamName(const Game& game) { return PocketLinesTrimmed(game.Defense().team.city); }

// The player in a slot of the offence's formation, 0 none.
int OffenseFormationPlayer(const Game& game, int formationSlot) {
  // A formation number outside the table is pulled to its nearest end, so 0 reads formation 1
  // instead of a row that holds no lineup.
  const int formation = std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount);
  return game.Offense().offenseLineups[formation][formationSlot];
}

bool PasserIsFormationQuarterback(const Game& game) {
  // The test against 0 matters because an unfilled formation slot also holds 0; without it, a play
  // with no passer would match an empty quarterback slot.
  const int passer = game.snap.Passer;
  return passer != 0 && passer == OffenseFormationPlayer(game, kQuarterbackSlot);
}

// Used to avoid saying a name twice in neighbouring lines. An empty name matches nothing, and the
// length test must come before the second substr, whose unsigned subtraction would wrap on a line
// shorter than the name.
bool StartsOrEndsWith(std::string_view line, std::string_view name) {
  line = TrimBlanks(line);
  if (name.empty() || line.size() < name.size()) return false;
  return line.substr(0, name.size()) == name || line.substr(line.size() - name.size()) == name;
}

// The passer's name, or "he" when line n already names him.
std::string PocketLinesPasserWord(const Game& game, int n) {
  const CastName& passer = game.narration.cast.PasserName;
  return StartsOrEndsWith(game.narration.Text(n), passer) ? std::string("he") : passer.str();
}

// Callers put the result through PocketLinesValidSlot before indexing with it, since the ball
// carrier may have nobody assigned to him.
int PocketLinesCoverMan(const Game& game) { return game.snap.CoverageAssignment.OrNone(game.offense.BallCarrier); }

int PassDepth(const Game& game) { return game.matchups.PassDepth; }

// k is a roll of 1 to 10. Values 3 and 8 to 10 have no case of their own and share the default,
// which makes "stripped the ball out" the commonest wording.
std::string StripLine(const std::string& name, int k) {
  switch (k) {
    case 1:
      return name + " ripped the ball out!";
    case 2:
      return name + " knocked the ball out!";
    case 4:
      return name + " ripped the ball loose!";
    case 5:
      return name + " knocked the ball loose!";
    case 6:
    case 7:
      return "he's stripped by " + name + "!";
    default:
      return name + " stripped the ball out!";
  }
}

// Chooses one of three families from a single roll of 100: 1 and 2 give the slip or trip, 11 to 21
// name the passer first, and the rest, including 3 to 10, fall through to the plain sack lines.
void TellSackLine(Game& game, FormulaDraws& t) {
  NarrationScript& s = game.narration;
  const std::string& sacker = game.marks.SackerName;
  const std::string fallsOn = sacker + " falls on him for the sack";
  const int h = t.Roll(100);
  if (h <= 2) {
    // A negative weather factor turns the rare roll into a slip, told in two lines; otherwise the
    // sacker is named and a trip may follow.
    if (game.weather.WeatherFactor < 0) {
      s.Append(PocketLinesPhrase(game, kPhraseSlippedAndFell));
      AppendLine(s, {fallsOn});
      return;
    }
    AppendLine(s, {PocketLinesPhrase(game, kPhraseSackedBy), " ", sacker});
    // Rolled ahead of the long condition so that the draw is spent whether or not the other terms
    // hold.
    const bool tripCoin = t.Roll(10) == 1;
    if (PasserIsFormationQuarterback(game) && tripCoin && s.LineCount() <= 4 && !game.result.PasserHurried) {
      const int tightEnd = OffenseFormationPlayer(game, kTightEndSlot);
      const std::string name =
          PocketLinesValidSlot(tightEnd) ? PocketLinesTrimmed(game.Offense().lastNames[tightEnd]) : "";
      // Overwrites the "sacked by" line just added, and the next line names the sacker again so
      // that he isn't lost.
      ReplaceLine(s, {"he tripped on ", name, "!"});
      AppendLine(s, {fallsOn});
    }
    return;
  }
  if (h >= 11 && h <= 21) {
    AppendLine(s, {PocketLinesTrimmed(s.cast.PasserName), " ", PocketLinesPhrase(game, kPhraseIsSacked)});
    // On half the rolls the short phrase takes the place of the passer's line; the sacker is then
    // named on a line of his own either way.
    if (t.Roll(2) == 1) s.Replace(PocketLinesPhrase(game, kPhraseDownHeGoes));
    AppendLine(s, {PocketLinesPhrase(game, kPhraseSackedBy), " ", sacker});
    return;
  }
  // Rolls 1 to 4 finish the telling here. Rolls 5 to 10 break out to the stock phrase below, which
  // alone can turn into the grab line.
  switch (t.Roll(10)) {
    case 1:
      AppendLine(s, {sacker, " brings him down"});
      return;
    case 2:
      AppendLine(s, {"sacked by ", sacker});
      return;
    case 3:
      AppendLine(s, {sacker, " sacks him"});
      return;
    case 4:
      AppendLine(s, {sacker, " takes him down"});
      return;
    default:
      break;
  }
  AppendLine(s, {PocketLinesTrimmed(PocketLinesPhrase(game, kPhraseSackedBy)), " ", sacker});
  if (t.Roll(10) == 1) {
    constexpr std::string_view kGrabs[] = {"shoulder pads", "neck", "arm", "leg", "belt", "foot"};
    // The list has six entries for a roll of ten: k = 6 reads kGrabs[5], "foot", while 7 to 10
    // give "ankle" without touching the array.
    const int k = t.Roll(10);
    s.Replace(sacker + " pulls him down by the " + std::string(k <= 6 ? kGrabs[k - 1] : "ankle"));
  }
}

// Decides whether the coverage gets credit for the sack. It needs man coverage, no blitzers, no
// fumble and a call that isn't short, and then compares the cover man's rating with the intended
// receiver's.
bool CoverageSack(const Game& game, FormulaDraws& t) {
  const bool coin = t.Roll(3) == 1;
  const CallWord& call = game.offense.OffensivePlayCall;
  if (!(coin && game.situation.BallSpot < 80 && !call.Is("SECONDARY") && !call.Is("SHORT") &&
        game.defense.CoverageKind.Is("MAN") && game.defense.BlitzerCount == 0 && IsMark(game.result.FumbleState, 'N'))) {
    return false;
  }
  const int cover = PocketLinesCoverMan(game);
  const int target = game.offense.BallCarrier;
  // A missing cover man or receiver counts as rating 0 rather than stopping the comparison.
  const int u = PocketLinesValidSlot(cover) ? game.Defense().players[cover].ratings.passDefenseRating : 0;
  const int w = PocketLinesValidSlot(target) ? game.Offense().players[target].ratings.receivingRating : 0;
  // The cover man must beat the receiver by the roll: with 7 against 5, rolls 1 and 2 pass (6 and
  // 7) and 3 fails (8).
  const bool outcovered = u >= w + t.Roll(3);
  const bool luckyCoin = t.Roll(3) == 1;
  // The bar runs from 6 to 10, so a rating of 5 or less can't pass this way. All three rolls are
  // stored first because || would skip some of them and change the later wording.
  const bool strongCover = u >= t.Roll(5) + 5;
  return outcovered || (luckyCoin && strongCover);
}

}  // namespace

// Builds the whole sack passage in order: the retreat, the sack or strip, coverage credit, the end
// zone question, then remarks on the sacker and the coach. Many of the later remarks are held back
// when the ball came loose, since the play isn't over at the sack.
void DescribeSack(Game& game, GameEnvironment& env) {
  NarrationScript& s = game.narration;
  PlayMarks& m = game.marks;
  const PlayResult& r = game.result;
  LocalDraws& t = game.narrationDraws;
  const std::string& sacker = m.SackerName;

  // The short setting gets one line and leaves before any roll or mark is made here.
  if (PocketLinesShortPlayByPlay(env)) {
    AppendLine(s, {"sacked by ", sacker});
    return;
  }

  // Losses are negative yards, so this needs a loss of 15 or more.
  if (r.PlayYards < -14) {
    const int k = t.Roll(10);
    s.Append(k <= 2 ? "scrambling backwards!" : k <= 5 ? "fading way back!" : "being forced backwards!");
    if (t.Roll(10) <= 3) {
      s.Append("going to his right");
      s.Append("now going to his left!");
    } else {
      s.Append("this looks bad!");
    }
  }

  const bool homeDefends = game.situation.DefenseSide == kPocketLinesHomeSide;
  std::string stripName = s.cast.TacklerName.str();
  // Only a home defender can be called by his nickname, and only if it has 4 to 19 characters. The
  // roll comes last in the condition, so it is spent only on a nickname that fits.
  if (homeDefends && PocketLinesValidSlot(r.Tackler)) {
    const std::string nickname = PocketLinesTrimmed(game.Defense().load.nicknames[r.Tackler].nickname);
    if (nickname.size() >= 4 && nickname.size() <= 19 && t.Roll(5) == 1) stripName = nickname;
  }

  if (!game.modes.InstantMode) SetSackCrowdCue(game, env);

  // Any state other than 'N' counts as a fumble here, not just a 'Y'.
  const bool fumbled = !IsMark(r.FumbleState, 'N');
  // Rolls 1 to 5 tell the strip. On the rest, a fumbled sack is still told as an ordinary one and
  // StripSackTold is left alone.
  if (fumbled && t.Roll(10) < 6) {
    m.StripSackTold = 1;
    s.Append(StripLine(stripName, t.Roll(10)));
    s.Mark(s.NarrationEventLine2);
  } else {
    TellSackLine(game, t);
  }

  if (CoverageSack(game, t)) {
    const int k = t.Roll(10);
    s.Append(k <= 2   ? "coverage sack for " + PocketLinesDefendingTeamName(game)
             : k == 3 ? std::string("coverage sack")
                      : std::string("that's a coverage sack"));
  }

  if (s.LineCount() <= 5) s.ExtendAfter("!");

  // Distance to the far goal after the loss, where 100 is the offence's own goal line. From 92
  // with a loss of 8 it is 100, answered "nope!"; a loss of 7 gives 99, "yes, barely!".
  const int fromGoal = game.situation.BallSpot - r.PlayYards;
  if (!fumbled && t.Roll(4) == 1 && fromGoal > 98 && fromGoal <= 101) {
    s.Append("did he make it out of the end zone?");
    s.Append(fromGoal > 99 ? "nope!" : "yes, barely!");
  }

  const int sackerSlot = r.Sacker;
  const bool sackerBlitzed = PocketLinesValidSlot(sackerSlot) && game.defense.BlitzFlags[sackerSlot] != 0;
  // The fake is mentioned only when the sacker himself was blitzing, and the line count keeps an
  // already long script from growing further.
  if (!fumbled && game.offense.PlayActionOption && sackerBlitzed && s.LineCount() < 15) {
    s.Append(sacker + (t.Roll(10) <= 3 ? " didn't bite on the fake" : " didn't buy that fake"));
  }

  if (homeDefends && PocketLinesValidSlot(sackerSlot)) {
    const PlaySide& side = game.Defense();
    const int sacks = PlayerStats(side, StatsKindCode::CurrentGame, sackerSlot).sacks;
    // Both coins are rolled whatever the tally. Two sacks depend on the first coin alone; from
    // three on, either will do.
    const bool firstCoin = t.Roll(3) == 1;
    const bool secondCoin = t.Roll(3) == 1;
    if ((sacks > 1 && firstCoin) || (sacks > 2 && secondCoin)) {
      s.Append(PocketLinesTrimmed(side.firstNames[sackerSlot]) + " " + PocketLinesTrimmed(side.lastNames[sackerSlot]) +
               "!");
    }
  }

  const bool danceCoin = t.Roll(30) == 1;
  const int age = PocketLinesValidSlot(sackerSlot) ? game.Defense().players[sackerSlot].player.age : 99;
  if (danceCoin && age <= t.Roll(12) + 21 && !fumbled)
    AppendLine(s, {sacker, " ", PocketLinesPhrase(game, kPhraseSackDance)});

  if (t.Roll(30) == 1 && !fumbled)
    AppendLine(s, {s.cast.OffenseCoachName, " ", PocketLinesPhrase(game, kPocketLinesPhraseIsFurious)});
}

// Settles on one pocket line in a local string, with later rolls overriding earlier ones, and adds
// it once. After that a mobile passer may have it replaced by a rollout; if not, a waiting line
// may follow.
void DescribePocketTime(Game& game, GameEnvironment& env) {
  if (PocketLinesShortPlayByPlay(env)) return;
  NarrationScript& s = game.narration;
  LocalDraws& t = game.narrationDraws;
  const CastName& passer = s.cast.PasserName;

  // Taken before anything is added, so it looks at the line the listener has just heard.
  const std::string word = PocketLinesPasserWord(game, s.LineCount());
  std::string line;
  switch (t.Roll(10)) {
    case 1:
      line = "he has time"sv;
      break;
    case 2:
      line = "good protection"sv;
      break;
    case 3:
      line = word + " with time";
      break;
    case 4:
      line = word + " with lots of time";
      break;
    case 5:
      line = word + " has time";
      break;
    case 6: {
      line = "good pocket"sv;
      if (t.Roll(2) == 1 && PasserIsFormationQuarterback(game)) line = "good pocket for " + passer;
      break;
    }
    case 7:
      line = passer + " looks left";
      break;
    case 8:
      line = passer + " looks right";
      break;
    case 9:
      line = passer + " looks around";
      break;
    default:
      line = PocketLinesPhrase(game, kPhraseHasTimeToThrow);
      break;
  }
  // When the previous line already names the passer, the first choice is thrown away, because some
  // of its wordings would name him again. Since 1 and 7 are caught first, k <= 3 means 2 or 3 and
  // the last branch takes 8 to 10.
  if (word == "he"sv) {
    const int k = t.Roll(10);
    if (k == 1 || k == 7) {
      line = "he has time"sv;
    } else if (k <= 3) {
      line = "he has good protection"sv;
    } else if (k <= 5) {
      line = "good pocket"sv;
    } else if (k == 6) {
      line = "lots of time"sv;
    } else {
      line = PocketLinesPhrase(game, kPhraseHasTimeToThrow);
    }
  }
  const int depth = PassDepth(game);
  // The bar is 11 to 20 yards, so passes of 10 or less don't get this line; the second roll is
  // spent only when the first comes up 1.
  if (t.Roll(5) == 1 && depth >= t.Roll(10) + 10) {
    line = word + (t.Roll(10) <= 2 ? " surveys the defense" : " scans the secondary");
  }
  if (depth > 9 && t.Roll(10) == 1) line = "waits in the pocket"sv;
  AppendLine(s, {line});

  const CallWord& call = game.offense.OffensivePlayCall;
  bool rollout = false;
  if (!game.offense.RolloutOption && !call.Is("SHORT") && !call.Is("SCREEN") && PasserIsFormationQuarterback(game)) {
    const PlayerStatLine& real = PlayerStats(game.Offense(), StatsKindCode::RealSeason, game.snap.Passer);
    // Rushing attempts scaled to sixteen games. The added 0.1 keeps a passer with no games from
    // dividing by zero and hardly moves the rest: 12 attempts in 16 games give about 11.9.
    const double runsPerSeason = real.rushingAttempts / (real.games + 0.1) * 16;
    const bool runner = runsPerSeason > 2 + 3 * t.Real();
    rollout = runner && t.Roll(3) == 1;
  }
  if (rollout) {
    // Looks one line further back, because the current line is the pocket line about to be
    // replaced. If the earlier line names him, the remark starts with the verb and reads on from
    // it.
    const std::string prefix = StartsOrEndsWith(s.Text(s.LineCount() - 1), passer) ? "" : passer + " ";
    const int k = t.Roll(10);
    s.Replace(prefix + (k <= 2   ? "is forced out of the pocket"
                        : k <= 4 ? "steps up and rolls outside"
                        : k <= 6 ? "rolls out of the pocket"
                                 : "rolls out to buy some time"));
    return;
  }
  const bool rareCoin = t.Roll(50) == 1;
  const bool deepCoin = t.Roll(10) == 1;
  if (rareCoin || (IsMark(game.result.PassResult, 'C') && depth >= 25 && deepCoin)) {
    const int k = t.Roll(10);
    // The mixed branches yield a string_view, so the literal wordings live in temporaries that
    // last until this statement ends; storing the result for later would leave it dangling.
    s.Append(k <= 3   ? PocketLinesPhrase(game, kPhraseWaiting)
             : k == 4 ? std::string("looking")
                      : std::string("waiting"));
  }
}

// Rewrites the current line instead of adding one, so a line must already be there to give up.
// Each later choice overwrites the one before, and praise for the coverage has the last word.
void DescribeNoOpenReceiver(Game& game, GameEnvironment&) {
  NarrationScript& s = game.narration;
  LocalDraws& t = game.narrationDraws;
  game.marks.pass.NoOpenReceiverTold = 1;
  // Compares with the line before the current one, as the current text is about to go.
  const std::string word = PocketLinesPasserWord(game, s.LineCount() - 1);

  const int k = t.Roll(10);
  s.Replace(k <= 2   ? word + " can't find an open man"
            : k <= 4 ? std::string("looking for a receiver")
                     : word + " can't find a receiver");
  if (game.offense.OffensivePlayCall.Is("SECONDARY") && t.Roll(30) == 1) s.Replace("his first option is covered");
  if (!game.result.PasserHurried && t.Roll(2) == 1) {
    const std::string team = PocketLinesDefendingTeamName(game);
    // A 6 has no branch of its own and joins 8 to 10 in the last wording.
    const int c = t.Roll(10);
    if (c <= 3) {
      ReplaceLine(s, {"good coverage by ", team});
    } else if (c <= 5) {
      ReplaceLine(s, {team, " with good coverage downfield"});
    } else if (c == 7) {
      s.Replace("good downfield coverage");
    } else {
      s.Replace("good coverage downfield");
    }
  }
}

// Tells how free the target is, by CoverageRemark: 1 open, 2 covered, 3 covered by two. Any other
// value adds no coverage line, though the flag and the cover man's name are still set.
void DescribeReceiverOpen(Game& game, GameEnvironment& env) {
  NarrationScript& s = game.narration;
  PlayMarks& m = game.marks;
  LocalDraws& t = game.narrationDraws;
  const CallWord& call = game.offense.OffensivePlayCall;
  const int cover = PocketLinesCoverMan(game);

  const bool quietCoin = t.Roll(2) == 1;
  // The coin silences half of these remarks, but double coverage is exempt from it.
  if (quietCoin && m.pass.CoverageRemark != 3) return;
  if (call.IsOneOf({"SCREEN", "SECONDARY", "FAKEPASS-HOLDER", "FAKERUN-KICKER", "FAKERUN-HOLDER"})) return;
  if (PocketLinesShortPlayByPlay(env)) return;
  // A man sent on the blitz isn't with the receiver, so nothing is said about his coverage.
  if (PocketLinesValidSlot(cover) && game.defense.BlitzFlags[cover] != 0) return;

  m.pass.CoverageToldFlag = 1;
  // A reference into the game's penalty state, so the name stays there after this call; it is
  // cleared to empty when there is no valid cover man.
  std::string& coverName = game.penalty.candidates.CoverManName;
  coverName = PocketLinesValidSlot(cover) ? PocketLinesTrimmed(game.Defense().lastNames[cover]) : "";
  const CastName& carrier = s.cast.CarrierName;
  const int depth = PassDepth(game);
  // A pass longer than the distance to the goal comes down past the line: 12 yards thrown from the
  // 10 is in the end zone.
  const bool inEndZone = depth > game.situation.BallSpot;
  const std::string& result = game.result.PassResult;

  if (m.pass.CoverageRemark == 1) {
    bool fell = false;
    if (depth > 9 && t.Roll(50) == 1) {
      fell = true;
      AppendLine(s, {coverName, " fell down!"});
      // The man who makes the tackle can't be left lying on the field, so his fall is overwritten
      // and later lines treat him as upright.
      if (PocketLinesValidSlot(cover) && game.result.Tackler == cover) {
        ReplaceLine(s, {carrier, " is wide open!"});
        fell = false;
      }
    }
    s.Append(fell ? carrier + " is open" : PocketLinesPhrase(game, kPhraseOpen));
    // The bar is 6 to 10: an offset of 6 or less can't pass, and 11 or more passes on any roll.
    if (t.Roll(5) + 5 < game.modes.AnimationOffset) {
      if (m.pass.ReceiverNamedFlag == 0) {
        ReplaceLine(s, {carrier, " is wide open"});
        m.pass.ReceiverNamedFlag = 1;
      } else {
        s.Replace(t.Roll(5) == 1 ? PocketLinesPhrase(game, kPhraseWideOpen) : std::string("he's wide open!"));
      }
      if (fell) ReplaceLine(s, {carrier, " is wide open!"});
    }
    if (inEndZone) {
      s.Replace(t.Roll(10) == 3 ? "open in the end zone!" : "open in the end zone");
      if (fell) ReplaceLine(s, {carrier, " is wide open in the end zone!"});
    }
  } else if (m.pass.CoverageRemark == 2) {
    if (coverName.empty()) {
      // The result is dropped on purpose: the branch with a name rolls once too, so both leave the
      // generator at the same point.
      t.Roll(10);
      s.Append("well covered");
    } else {
      s.Append(t.Roll(10) <= 2 ? "covered by " + coverName
                               : std::string(PocketLinesPhrase(game, kPhraseCoveredBy)) + " " + coverName);
    }
    const bool manCoin = t.Roll(2) == 1;
    const int kept = PocketLinesValidSlot(cover) ? game.Defense().players[cover].player.baseDefenseRatings[1] : 0;
    if (game.defense.CoverageKind.Is("MAN") && manCoin && kept >= t.Roll(6) + 4) {
      s.Replace(PocketLinesPhrase(game, kPhraseWellCovered));
      if (t.Roll(2) == 1)
        s.Replace(coverName.empty() ? PocketLinesPhrase(game, kPhraseWellCovered) : "well covered by " + coverName);
    }
    if (inEndZone) s.Replace("covered in the end zone");
  } else if (m.pass.CoverageRemark == 3) {
    const int k = t.Roll(10);
    s.Append(k == 1   ? std::string("two guys on him")
             : k <= 3 ? std::string("he's double covered")
             : k <= 5 ? std::string("double covered")
                      : PocketLinesPhrase(game, kPhraseDoubleCovered));
    if (inEndZone) {
      // A completion without a touchdown can't have been caught in the end zone, so that wording
      // is kept back.
      const bool completedShort = result == "C"sv && !game.situation.TouchdownFlag;
      s.Replace(completedShort ? "double covered" : "double covered in the end zone");
    }
    const bool tripleCoin = t.Roll(3) == 1;
    // A deep count of 2 or more passes any roll, 1 passes half of them and 0 none; the depth must
    // then reach 11 to 20.
    const bool deepEnough = game.coverage.DefaultDeepCount >= t.Roll(2) && depth >= t.Roll(10) + 10;
    // One roll is spent whichever branch is taken, with a completion given the longest odds, 1 in
    // 50.
    const bool resultCoin = result == "C"sv ? t.Roll(50) == 1 : result == "X"sv ? t.Roll(20) == 1 : t.Roll(10) == 1;
    if (tripleCoin && deepEnough && (result == "C"sv || result == "X"sv || result == "I"sv) && resultCoin) {
      s.Replace(PocketLinesPhrase(game, kPhraseTripleCovered));
    }
  }

  if (call.Is("HAILMARY")) s.Append("..");
}

}  // namespace fb
