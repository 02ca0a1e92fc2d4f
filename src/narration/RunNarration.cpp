/*
 * Turns a running play into script lines and settles the facts that belong to them, such as which
 * defender missed and whether the carrier cut outside. Describe drives it: the set-up points the
 * cast at the players, the hand off and the kind of run are told, and the returned StageEnd
 * decides whether blockers, contact, running room, crowd and yard lines follow. The stages talk
 * through the game's script, cast and marks, and through the last line, which a later stage often
 * overwrites, so their order matters. A missed tackle can also be told alone, without the rest of
 * the run.
 */
#include "narration/RunNarration.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "narration/ConversionNarration.h"
#include "narration/DropBackLines.h"
#include "narration/EndOfPlay.h"
#include "engine/ScriptLines.h"
#include "engine/formulas/FormulaDraws.h"
#include "platform/TextTrim.h"
#include "store/BuiltInPhrases.h"
#include "store/FormationLineups.h"
#include "store/ProgramSetup.h"

namespace fb {

using namespace std::string_view_literals;
namespace {

// Compared with both OffenseSide and DefenseSide: the first match gives the home crowd's cheer,
// the second its sound when the visitors break a long run.
constexpr int kHomePlaySide = 2;
// These alignments decide who takes the snap in SnapSlot. The single wing also changes the
// position words in SetUp and the wording of a draw.
constexpr int kSingleWingAlignment = 7;
constexpr int kRbSnapAlignment = 5;
constexpr int kWrSnapAlignment = 6;
// A play whose defender search finds nobody in this many draws takes the
// first defender that fits, so a short-handed defence cannot hang the game.
constexpr int kMissedTacklerTries = 1000;

// GoOn lets Describe tell the rest of the run. Stop ends the telling at once, without the end of
// the play, as for a fumbled pitch or a bad snap. Finish skips blockers, running room and yard
// lines but still tells the end of a play that fell short of the goal line.
enum class StageEnd { GoOn, Stop, Finish };

std::string Trim(std::string_view text) { return std::string(TrimBlanks(text)); }
// The size test comes first because the subtraction would wrap round for a text shorter than its
// tail. An empty tail matches every text.
bool RunNarrationEndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// An empty head matches every text, which is why ScrambleLines tests for an empty passer name
// before it asks.
bool RunNarrationStartsWith(std::string_view text, std::string_view head) {
  return text.size() >= head.size() && text.substr(0, head.size()) == head;
}

// The run as told: facts from the game's generator, words from the
// narration's. A fact never waits on a wording draw or on how many lines the
// script already holds, so every display setting decides the same run.
class RunTeller {
 public:
  // Only references are kept, so the teller must not outlive the game or the environment. The
  // literals and the snap slot are left for SetUp; MissedTackle uses none of them and can run on a
  // fresh teller.
  RunTeller(Game& game, GameEnvironment& env)
      : g_(game), env_(env), s_(game.narration), c_(game.narration.cast), call_(game.offense.OffensivePlayCall) {}

  // Draws a fact. The argument is narrowed to 16 bits, so it must stay within that range; the
  // largest used here is 1000. Adding, dropping or moving a call shifts every later fact drawn
  // from the same generator.
  int F(int n) { return env_.draws.Roll(static_cast<std::int16_t>(n)); }
  // Draws wording only. No fact may hang on its result, though the number of these draws may
  // differ from one telling to the next.
  int W(int n) { return g_.narrationDraws.Roll(static_cast<std::int16_t>(n)); }

  // A view of the drawn phrase, kept until the next play's draw.
  std::string_view Phrase(int id) const { return s_.PhraseView(id); }

  // The clamp keeps the lineup and count tables in range: a formation of 0 is read as 1, and one
  // past the end as the last.
  int OffenseFormation() const { return std::clamp(g_.offense.OffenseFormation, 1, kOffenseFormationCount); }
  int DefenseFormation() const { return std::clamp(g_.defense.DefenseFormation, 1, kDefenseFormationCount); }
  int RbCount() const { return kFormationTables.formationRBCount[static_cast<std::size_t>(OffenseFormation())]; }

  // Returns 0 for a slot outside the lineup, the same value the callers treat as an empty slot, so
  // they need one test for both.
  int OffenseAt(int slot) const {
    if (slot < 1 || slot > kFormationSlotCount) return 0;
    return g_.Offense().offenseLineups[OffenseFormation()][slot];
  }
  int DefenseAt(int slot) const {
    if (slot < 1 || slot > kFormationSlotCount) return 0;
    return g_.Defense().defenseLineups[DefenseFormation()][slot];
  }
  // Player 0 stands for nobody, so numbering starts at 1. Every roster read by player number needs
  // this test first.
  static bool Valid(int player) { return player >= 1 && player <= kMaxPlayerSlot; }
  std::string OffenseName(int player) const { return std::string(OffenseNameView(player)); }
  // The view points into the roster's own name, so it costs no copy but lasts only as long as that
  // name is unchanged. An invalid player gives an empty view; OffenseName is the copying form.
  std::string_view OffenseNameView(int player) const {
    return Valid(player) ? TrimBlanks(g_.Offense().lastNames[player]) : std::string_view();
  }
  std::string DefenseName(int player) const {
    return Valid(player) ? Trim((g_.Defense().lastNames[player])) : std::string();
  }
  // Gives 0 when there is no valid carrier. Tests such as attempts >= F(400) then fail, and
  // SCRAMBLE-PITCH adds its astonished line, just as for a player without a rushing attempt.
  int CarrierRushes() const {
    const int p = g_.offense.BallCarrier;
    return Valid(p) ? g_.Offense().players[p].realSeason.rushingAttempts : 0;
  }
  // The test for 0 keeps a missing carrier from matching an empty slot. A result of 0 means the
  // carrier is not in the lineup and so cannot equal a snap slot.
  int CarrierSlot() const {
    for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
      if (OffenseAt(slot) != 0 && OffenseAt(slot) == g_.offense.BallCarrier) return slot;
    }
    return 0;
  }
  // Finds the lineup slot that takes the snap. With the wide receiver alignment it is the slot
  // after the backs, so two backs give slot 3; the minimum keeps a large back count inside the
  // lineup.
  int SnapSlot() const {
    switch (g_.offense.OffenseAlignment) {
      case kRbSnapAlignment:
      case kSingleWingAlignment:
        return 1;
      case kWrSnapAlignment:
        return std::min(RbCount() + 1, kFormationSlotCount);
      default:
        return 6;
    }
  }
  std::string DefenseTeamName() const { return Trim((g_.Defense().team.city)); }

  int Yards() const { return g_.result.PlayYards; }
  // The distance left to the goal line, so it falls as the carrier advances: from 30, a gain of 12
  // ends at 18, and a gain of 30 or more reaches the end zone.
  int Spot() const { return g_.situation.BallSpot; }
  bool Touchdown() const { return g_.situation.TouchdownFlag; }
  bool HomeHasBall() const { return g_.situation.OffenseSide == kHomePlaySide; }

  // Script operations.
  // Written into the line's kept storage; the text may view a line.
  void Append(std::string_view text) { AppendLine(s_, {text}); }
  void Replace(std::string_view text) { ReplaceLine(s_, {text}); }
  // The pieces are joined before the last line goes, in case one views it,
  // and written into the line's kept storage rather than a string of their
  // own made on the heap.
  void ReplacePrevious(std::initializer_list<std::string_view> pieces) {
    // In RunKind the last line is the blank one opened for the kind of run. Dropping it makes the
    // hand off's line current again, and the joined text overwrites that, so the two lines become
    // one.
    script_lines::WithJoined(pieces, [this](std::string_view text) {
      s_.DropLastLine();
      script_lines::Write(s_.Current().text, text);
    });
  }
  // This refers to the live line and changes with the next write to it. RollOut and OutsideRoom
  // copy the text first because they judge it after writing.
  const ScriptText& CurrentText() { return s_.Current().text; }
  int Lines() const { return s_.LineCount(); }

  void SetUp();
  StageEnd HandOffStage();
  void Describe();
  // The defender who missed, decided; 0 when nobody is told (the gone call
  // was made, or no defender qualifies).
  void MissedTackle();

 private:
  void RollOut();
  void HandOff();
  void HandOffFamily(bool first, std::string_view to);
  void KeeperWord();
  StageEnd RunKind();
  void PitchLines();
  void DrawLines();
  void ScrambleLines();
  void FakeFieldGoalLines();
  void PuntFormationLine();
  void BadPuntSnapLine();
  void KickSnapRunLines();
  void QbKneelLines();

  void LeadBlockers();
  bool AtTheLine();
  void BrokenTackleAtLine();
  void StuffedRun();
  void RunningRoom();
  void InsideRoom();
  void OutsideRoom();
  void MissedTackleChance(int threshold, bool gateA, bool gateB);
  void Crowd();
  void YardLines();
  void CallYardLine(int k, int from, int breakaway, int gone, bool& fullNameTold, bool& secondaryTold);

  // Takes a draw up to 10: 1 and 2 give the first form, 3, 9 and 10 the second, 4 to 8 the last.
  // Each ends in a blank because the direction follows directly.
  std::string_view SweepWord(int d) const {
    if (d <= 2) return "sweep ";
    if (d == 3 || d >= 9) return "sweeps to the ";
    return "sweeps ";
  }

  Game& g_;
  GameEnvironment& env_;
  NarrationScript& s_;
  PlayCast& c_;
  const CallWord& call_;
  // Literals, worked out with the run's set-up.
  std::string_view direction_;
  // Either empty or a word with its trailing blank, so it can sit between two pieces without a
  // test or a double space.
  std::string_view counter_;
  int snapSlot_ = 6;
};

// Must run before the hand off and the kind of run are told, since both read these names and
// literals. The cast is pointed at roster text rather than given copies.
void RunTeller::SetUp() {
  const int carrier = g_.offense.BallCarrier;
  const int carrierSlot = CarrierSlot();
  // The position, the literals and the names all stay where the game keeps
  // them, so the cast points at them.
  c_.CarrierPositionWord.Refer(Valid(carrier) ? TrimBlanks(g_.Offense().players[carrier].player.offensePosition)
                                              : std::string_view());
  // Applied after the roster position so that it wins. In this alignment the man in slot 1 counts
  // as the quarterback and the man in slot 6 as a back, and the draw, reverse, end around and dive
  // over the top all branch on that word.
  if (g_.offense.OffenseAlignment == kSingleWingAlignment) {
    if (carrierSlot == 1) c_.CarrierPositionWord.Refer("QB");
    if (carrierSlot == 6) c_.CarrierPositionWord.Refer("RB");
  }
  snapSlot_ = SnapSlot();
  c_.SnapTakerName.Refer(OffenseNameView(OffenseAt(snapSlot_)));
  c_.CarrierName.Refer(OffenseNameView(carrier));
  // Any direction other than L is told as right, so the words are never left without a side.
  direction_ = g_.offense.PlayDirection.Is("L") ? "left"sv : "right"sv;
  counter_ = g_.offense.RunCounterOption ? "counter "sv : ""sv;
}

StageEnd RunTeller::HandOffStage() {
  SetUp();
  RollOut();
  HandOff();
  const StageEnd end = RunKind();
  // The hand off is marked only for a play booked as a run that goes on past this stage. A stopped
  // or finished one leaves the mark as it was.
  if (end == StageEnd::GoOn && g_.result.PlayKind == kPlayKindRun) s_.Mark(g_.marks.RunHandoffLine);
  return end;
}

void RunTeller::RollOut() {
  if (g_.offense.OptionPlayFlag3 != 1) return;
  AppendLine(s_, {c_.CarrierName, " ", Phrase(68)});
  // Copied because Replace overwrites the line being tested. The drawn phrase may name a side of
  // its own; if it ends in "left" while the play goes right, the line becomes "he rolls right".
  const std::string line = CurrentText().str();
  if (RunNarrationEndsWith(line, "left") && g_.offense.PlayDirection.Is("R")) Replace("he rolls right");
  if (RunNarrationEndsWith(line, "right") && g_.offense.PlayDirection.Is("L")) Replace("he rolls left");
}

// Overwrites the current line with one way of telling the exchange, so a line must already be
// open. The first try may use phrase 42, which joins both names; the second, used after a line
// came out too long, leaves that one out.
void RunTeller::HandOffFamily(bool first, std::string_view to) {
  const int d = W(10);
  const CastName& snap = c_.SnapTakerName;
  if (first) {
    if (d == 1)
      ReplaceLine(s_, {snap, " gives to ", to});
    else if (d == 2)
      ReplaceLine(s_, {snap, " hands to ", to});
    else if (d == 3)
      ReplaceLine(s_, {to, " with the hand off"});
    else if (d == 4)
      ReplaceLine(s_, {"the hand off to ", to});
    else if (d <= 6)
      ReplaceLine(s_, {snap, " ", Phrase(42), " ", to});
    else if (d <= 8)
      ReplaceLine(s_, {Phrase(43), " ", to});
    else
      ReplaceLine(s_, {to, " ", Phrase(44)});
    return;
  }
  if (d == 1)
    ReplaceLine(s_, {snap, " gives to ", to});
  else if (d <= 3)
    ReplaceLine(s_, {snap, " hands to ", to});
  else if (d == 4)
    ReplaceLine(s_, {to, " with the hand off"});
  else if (d <= 6)
    ReplaceLine(s_, {"the hand off to ", to});
  else if (d <= 8)
    ReplaceLine(s_, {Phrase(43), " ", to});
  else
    ReplaceLine(s_, {to, " ", Phrase(44)});
}

// Overwrites the current line. HandOff calls it both for a real keeper and for an option, where
// the keeper is told before the ball goes to the carrier.
void RunTeller::KeeperWord() {
  const int d = W(10);
  Replace(c_.SnapTakerName + (d <= 4 ? " running" : d <= 8 ? " tucks it under" : " on the run"));
}

void RunTeller::HandOff() {
  const CastName& snap = c_.SnapTakerName;
  const CastName& carrier = c_.CarrierName;
  if (call_.Is("SCRAMBLE-PITCH")) {
    AppendLine(s_, {snap, " back to pass"});
    Append(Phrase(27));
    AppendLine(s_, {snap, " is on the run"});
    const int d = W(10);
    AppendLine(s_, {d == 1 ? "he handed it to "sv : d == 2 ? "he gave it to "sv : "he pitched it to "sv, carrier, "!"});
    if (CarrierRushes() == 0) {
      const int e = W(10);
      Append(e == 1 ? "good luck!" : e == 2 ? "oh my goodness!" : "are you kidding me?");
    }
    return;
  }
  // Everything about a busted play is told here. RunKind adds no words for these calls and takes
  // back the blank line it opens.
  if (call_.IsOneOf({"BUSTED", "BUSTEDL"})) {
    const int d = W(10);
    if (d <= 3) {
      Append("hand off to");
      Append("nobody!");
      Append("busted play!");
    } else if (d <= 5) {
      Append("mix up in the backfield");
    } else {
      Append("busted play!");
    }
    if (call_.Is("BUSTED"))
      AppendLine(s_, {snap, " ", Phrase(40)});
    else
      AppendLine(s_, {snap, " gave the ball to ", carrier, "!"});
    return;
  }
  // The calls not listed, such as PITCH or DRAW, get no line here, because RunKind tells their
  // exchange together with the kind of run.
  if (!call_.IsOneOf({"DIVE", "OFFTACKLE", "SWEEP", "TRAP", "WRONGWAY", "STRETCH", "FAKEREVERSE"})) return;

  // Gives the replacing calls below an empty line to fill. Without it they would overwrite the
  // last line already told.
  s_.OpenLine();
  if (g_.offense.OptionPlayFlag2 == 1 && call_.Is("SWEEP")) {
    W(10);
    ReplaceLine(s_, {snap, " fakes to ", OffenseName(OffenseAt(2))});
    s_.OpenLine();
  }
  const bool option = g_.offense.OptionPlayFlag == 1;
  // The man who took the snap is also the carrier, so there is no exchange to tell. On half the
  // option plays the keeper line is overwritten by a fake or a give to the first back, and a
  // second line says the carrier kept the ball.
  if (CarrierSlot() == snapSlot_) {
    KeeperWord();
    if (option && W(2) == 1) {
      if (W(10) >= 8) {
        ReplaceLine(s_, {carrier, " fakes to ", c_.FirstBackName});
      } else {
        HandOffFamily(true, c_.FirstBackName);
      }
      AppendLine(s_, {"but ", carrier, W(10) <= 3 ? " will keep it"sv : " pulled it back"sv});
    }
    return;
  }
  HandOffFamily(true, carrier);
  // On an option the hand off just written is thrown away: the keeper wording takes its line, and
  // the give to the carrier follows on a new one.
  if (option && W(2) == 1) {
    KeeperWord();
    const int d = W(10);
    AppendLine(s_, {d == 1 ? "gives to "sv : d == 2 ? "hands to "sv : "hand off to "sv, carrier});
  }
  // Keeps the line to 33 characters. A longer one is drawn again from the second family; if that
  // is still too long, the fixed form adds 16 characters to the name, so a name of 17 letters just
  // fits.
  if (CurrentText().size() > 33) {
    HandOffFamily(false, carrier);
    if (CurrentText().size() > 33) ReplaceLine(s_, {"the hand off to ", carrier});
  }
  // Comes last so that a counter is named whatever wording was drawn before. It replaces only the
  // current line, so on an option the keeper line above it stays.
  if (g_.offense.RunCounterOption)
    ReplaceLine(s_, {W(10) <= 3 ? "counter give to "sv : "counter hand off to "sv, carrier});
}

// Tells what sort of run it is, on the line opened here or folded into the hand off's line. The
// return value steers Describe: most calls go on, while a fumbled pitch, a bad snap or a lost punt
// snap stops the telling.
StageEnd RunTeller::RunKind() {
  const CastName& snap = c_.SnapTakerName;
  const CastName& carrier = c_.CarrierName;
  const std::string_view dir = direction_;
  s_.OpenLine();

  if (call_.Is("DIVE") || call_.Is("WRONGWAY")) {
    // The kind's own line goes when the hand off's line takes its words, so
    // it is written only when it stays.
    const int d = W(10);
    // Chooses between one line and two. On a 1 the hand off's line becomes, say, "dive with" and
    // the carrier, and the blank line goes; otherwise the hand off stays and "quick hitter", "dive
    // play" or phrase 164 follows it.
    if (W(2) == 1) {
      const int e = W(10);
      if (e == 2)
        ReplacePrevious({"dive play with ", carrier});
      else if (e == 3)
        ReplacePrevious({"dive with ", carrier});
      else
        ReplacePrevious({carrier, " on the dive play"});
    } else {
      Replace(d == 1 ? "quick hitter" : d == 2 ? "dive play" : Phrase(164));
    }
  } else if (call_.Is("TRAP")) {
    // Drawn before the coin, so it is taken even when the trap ends up folded into the hand off's
    // line and its value has no use.
    const bool plain = W(10) == 1;
    if (W(2) == 1) {
      const int e = W(10);
      if (e == 1 || e == 4)
        ReplacePrevious({carrier, " on the trap ", dir});
      else if (e == 2)
        ReplacePrevious({carrier, " on the trap to the ", dir});
      else if (e == 3)
        ReplacePrevious({"trap to the ", dir, " with ", carrier});
      else
        ReplacePrevious({"trap ", dir, " with ", carrier});
    } else if (plain) {
      ReplaceLine(s_, {"trap ", dir});
    } else {
      ReplaceLine(s_, {Phrase(165), " ", dir});
    }
  } else if (call_.Is("OFFTACKLE")) {
    const int d = W(10);
    if (W(3) == 1) {
      const int e = W(10);
      if (e == 1)
        ReplacePrevious({carrier, " off tackle ", dir});
      else if (e == 2)
        ReplacePrevious({carrier, " off tackle to the ", dir});
      else if (e == 3)
        ReplacePrevious({"off tackle to the ", dir, " with ", carrier});
      else if (e == 4)
        ReplacePrevious({carrier, " ", dir, " off tackle "});
      else
        ReplacePrevious({"off tackle ", dir, " with ", carrier});
    } else if (d <= 3) {
      ReplaceLine(s_, {dir, " off tackle"});
    } else if (d <= 6) {
      ReplaceLine(s_, {"off tackle behind ", c_.LinemanName});
    } else {
      ReplaceLine(s_, {"off tackle ", dir});
    }
  } else if (call_.Is("SWEEP") || call_.Is("FAKEREVERSE")) {
    // A sweep without an option flag gets the full choice of wordings. Each flag below replaces
    // the current line, so with both set the second one's wording stands, naming the snap taker.
    if (g_.offense.OptionPlayFlag != 1 && g_.offense.OptionPlayFlag2 != 1) {
      const int d = W(10);
      if (W(2) == 1) {
        const int e = W(10);
        if (e <= 3)
          ReplacePrevious({carrier, " sweeps ", dir});
        else if (e == 4)
          ReplacePrevious({carrier, " sweeps to the ", dir});
        else if (e == 6)
          ReplacePrevious({carrier, " on the sweep ", dir});
        else if (e == 5)
          ReplacePrevious({"sweep to the ", dir, " with ", carrier});
        else if (e == 7)
          ReplacePrevious({"they sweep ", dir, " with ", carrier});
        else
          ReplacePrevious({"sweep ", dir, " with ", carrier});
      } else if (d <= 6) {
        ReplaceLine(s_, {d <= 3 ? "sweep " : d <= 5 ? "sweeps " : "sweeps to the ", dir});
      } else {
        ReplaceLine(s_, {Phrase(166), " ", dir});
      }
    }
    if (g_.offense.OptionPlayFlag == 1) {
      const int d = W(10);
      ReplaceLine(s_, {d <= 3 ? "sweep "sv : d <= 5 ? "sweeps "sv : "sweeps to the "sv, dir});
    }
    if (g_.offense.OptionPlayFlag2 == 1) ReplaceLine(s_, {snap, " ", SweepWord(W(10)), dir});
    if (call_.Is("FAKEREVERSE")) {
      const int d = W(10);
      // The slot after the last back gets the fake: two backs give slot 3. The cap keeps five or
      // more backs at slot 5.
      const int slot = std::min(RbCount() + 1, 5);
      Append(std::string(d <= 3   ? "fake reverse to "
                         : d <= 5 ? "fakes a hand off to "
                                  : "fakes a reverse to ") +
             OffenseName(OffenseAt(slot)));
    }
  } else if (call_.Is("STRETCH")) {
    W(10);
    ReplaceLine(s_, {"running ", dir});
  } else if (call_.Is("PITCH")) {
    PitchLines();
  } else if (call_.Is("QUICK")) {
    Replace((W(10) == 1 ? "quick toss to " : "quick pitch to ") + carrier);
    // The pitch was dropped, so nothing after it applies. Stop also keeps Describe from telling an
    // end to the run.
    if (g_.result.FumbledPitch) return StageEnd::Stop;
  } else if (call_.Is("DRAW") || call_.Is("DELAYDRAW")) {
    DrawLines();
  } else if (call_.Is("STATUE")) {
    ReplaceLine(s_, {snap, " fades back to pass"});
    Append(W(10) <= 3 ? Phrase(27) : Phrase(28));
    AppendLine(s_, {snap, " hands to ", carrier});
    Append("statue of liberty!");
  } else if (call_.Is("REVERSE")) {
    // A reverse needs a first exchange before the ball comes back, so a carrier who is not a back
    // gets a line for the give to the first back. When the carrier is a back himself, only the
    // reverse is told.
    if (c_.CarrierPositionWord != "RB"sv) {
      const int d = W(10);
      if (d <= 2)
        ReplaceLine(s_, {"hand off to ", c_.FirstBackName});
      else if (d <= 4)
        ReplaceLine(s_, {snap, " gives to ", c_.FirstBackName});
      else
        ReplaceLine(s_, {snap, " ", Phrase(167), " ", c_.FirstBackName});
      s_.OpenLine();
    }
    const int d = W(10);
    Replace(d == 3 || d == 4 ? carrier + " on the reverse!" : "reverse to " + carrier + "!");
  } else if (call_.Is("DOUBLEREV")) {
    ReplaceLine(s_, {snap, " ", Phrase(167), " ", c_.FirstBackName});
    AppendLine(s_, {"reverse to ", c_.SecondHandlerName});
    AppendLine(s_, {"reverses to ", carrier, "!"});
  } else if (call_.Is("ENDAROUND")) {
    const int d = W(10);
    if (d <= 2) {
      ReplaceLine(s_, {snap, " gives to ", carrier, "!"});
      if (c_.CarrierPositionWord != "RB"sv) Append("end around");
    } else if (d <= 4) {
      ReplaceLine(s_, {"it's ", carrier, " on the end around!"});
    } else {
      ReplaceLine(s_, {"end around to ", carrier, "!"});
    }
  } else if (call_.Is("OVERTOP")) {
    // The quarterback goes over with the ball he already has, so he gets one line. Anyone else
    // first needs a line for the hand off; the dive then follows on its own line, which one draw
    // in three rewrites.
    if (c_.CarrierPositionWord != "QB"sv) {
      const int d = W(10);
      Replace(d <= 2   ? snap + " gives to " + carrier
              : d <= 4 ? carrier + " with the hand off"
                       : "quick hand off to " + carrier);
      AppendLine(s_, {carrier, " ", Phrase(168)});
      if (W(3) == 1) Replace("dives over the line");
    } else {
      ReplaceLine(s_, {snap, " ", Phrase(168)});
    }
    return StageEnd::Finish;
  } else if (call_.Is("QBSNEAK")) {
    const int d = W(10);
    Replace(snap + (d <= 3 ? " will take it himself" : d <= 5 ? " up the middle" : " on the sneak"));
    return StageEnd::Finish;
  } else if (call_.Is("QBPITCH")) {
    ReplaceLine(s_, {snap, " on the option"});
    AppendLine(s_, {"pitchs to ", carrier});
  } else if (call_.Is("BOOTLEG")) {
    ReplaceLine(s_, {snap, " fakes the hand off"});
    Append("Bootleg!");
  } else if (call_.Is("QBKNEEL")) {
    QbKneelLines();
    return StageEnd::Finish;
  } else if (call_.Is("TAKESAFETY")) {
    if (W(10) <= 7) {
      ReplaceLine(s_, {snap, " fades back to pass"});
      Append("and through the back of the end zone!");
    } else {
      ReplaceLine(s_, {snap, " is heading for the end zone!"});
    }
    return StageEnd::Finish;
  } else if (call_.Is("SCRAMBLE")) {
    ScrambleLines();
  } else if (call_.Is("FAKERUN-HOLDER") || call_.Is("FAKERUN-KICKER")) {
    FakeFieldGoalLines();
  } else if (call_.Is("FAKERUN")) {
    ReplaceLine(s_, {c_.PunterName, " back to punt"});
    if (W(2) == 1) Append("fake");
    Append("he's running!");
  } else if (call_.Is("BADSNAP")) {
    const bool gun = g_.offense.ShotgunOption || g_.offense.PistolOption == 1;
    if (!gun) {
      Replace(W(10) <= 2 ? std::string("bad snap!") : snap + " can't handle the snap!");
    } else {
      Replace(Trim((Phrase(98))) + "!");
      // A deep loss turns the wording into a high snap. The limit varies with the draw: on a 2 the
      // play must lose more than 7 yards.
      if (Yards() < -W(3) - 5) Replace("high snap!");
    }
    // If the play was already a bad snap or a fake kick when the ball was snapped, the wording
    // above is replaced by one that suits that start. Any other call at the snap keeps it.
    const CallWord& atSnap = g_.drive.PlayCallAtSnap;
    if (atSnap.Is("BADSNAP")) {
      if (W(2) == 1)
        Replace(gun ? Phrase(98) : std::string("bad snap"));
      else
        ReplaceLine(s_, {carrier, " can't handle the snap!"});
    } else if (atSnap.IsOneOf({"FAKEPASS", "FAKERUN", "FAKEPASS-HOLDER", "FAKERUN-HOLDER", "FAKERUN-KICKER"})) {
      Replace(gun ? Phrase(98) : std::string("bad snap"));
    }
    return StageEnd::Stop;
  } else if (call_.Is("FUMBLEPUNT-RUN")) {
    PuntFormationLine();
    const bool quick = g_.snap.PuntCallCopy == "PUNTQUICK"sv;
    // On a quick punt the bad snap is told only on a draw of 10; in any other punt formation it is
    // told without a draw, since the first test already settles it.
    if (!quick || W(10) >= 10) {
      BadPuntSnapLine();
      if (W(2) == 1) {
        const int d = W(10);
        Append(c_.PunterName + (d <= 2 ? " has got it" : d == 3 ? " came up with it" : " has it"));
      }
    }
    AppendLine(s_, {c_.PunterName, " won't get the kick off"});
    const int d = W(10);
    Append(d <= 2 ? "he has to run!" : d <= 4 ? "he's on the run!" : "he's running with it!");
  } else if (call_.Is("FUMBLEPUNT")) {
    PuntFormationLine();
    BadPuntSnapLine();
    return StageEnd::Stop;
  } else if (call_.Is("BADSNAP-HOLDERRUN") || call_.Is("BADSNAP-KICKERRUN")) {
    KickSnapRunLines();
  } else if (call_.IsOneOf({"SCRAMBLE-PITCH", "BUSTED", "BUSTEDL"})) {
    // HandOff has told these calls in full, so the line opened at the top of this method would
    // stay blank. Dropping it leaves the hand off's last line current for the stages that follow.
    s_.DropLastLine();
  }
  return StageEnd::GoOn;
}

void RunTeller::PitchLines() {
  const CastName& snap = c_.SnapTakerName;
  const CastName& carrier = c_.CarrierName;
  const std::string_view dir = direction_;
  // The fake and the option are told ahead of the pitch. A fresh line is then opened, because the
  // pitch wordings below replace the current line and would otherwise wipe out the option's.
  if (g_.offense.OptionPlayFlag2 == 1) {
    W(10);
    ReplaceLine(s_, {snap, " fakes to ", OffenseName(OffenseAt(2))});
    const int d = W(10);
    Append(d <= 2 ? "running the option" : d <= 4 ? "on the option" : "option play");
    if (W(2) == 1) AppendLine(s_, {SweepWord(W(10)), dir});
    s_.OpenLine();
  }
  if (g_.offense.OptionPlayFlag == 1) {
    ReplaceLine(s_, {snap, " ", SweepWord(W(10)), dir});
    Append(W(10) <= 2 ? "running the option" : "option play");
    s_.OpenLine();
  }
  // Draws 3 and 4 put the direction on a line of its own after the pitch; the others put it inside
  // the pitch line. Only draws from 5 up can mention a counter.
  const int d = W(10);
  if (d == 3 || d == 4) {
    const int e = W(10);
    if (e <= 2) {
      ReplaceLine(s_, {snap, " pitches to ", carrier});
    } else if (e <= 4) {
      ReplaceLine(s_, {carrier, " with the pitch from ", snap});
      if (CurrentText().size() > 33) ReplaceLine(s_, {"pitch ", dir, " to ", carrier});
    } else {
      ReplaceLine(s_, {"pitch to ", carrier});
    }
    AppendLine(s_, {W(10) <= 3 ? "he's running "sv : "running "sv, dir});
    return;
  }
  if (d == 1) {
    ReplaceLine(s_, {"pitch ", dir, " to ", carrier});
    return;
  }
  if (d == 2)
    ReplaceLine(s_, {snap, " pitches ", dir, " to ", carrier});
  else
    ReplaceLine(s_, {snap, " ", counter_, "pitches ", dir, " to ", carrier});
  // The same 33-character limit as for hand offs. The short form leaves out the snap taker, and
  // with him any counter.
  if (CurrentText().size() >= 34) ReplaceLine(s_, {"pitch ", dir, " to ", carrier});
}

void RunTeller::DrawLines() {
  const CastName& snap = c_.SnapTakerName;
  const CastName& carrier = c_.CarrierName;
  // A delayed draw opens with a drop back and a phrase about it, while a plain one gets the drop
  // back once in three draws. Each then opens a line, as the draw's own wording replaces the
  // current one.
  if (call_.Is("DELAYDRAW")) {
    ReplaceLine(s_, {snap, " fades back to pass"});
    Append(W(10) <= 3 ? Phrase(27) : Phrase(28));
    s_.OpenLine();
  } else if (W(3) == 1) {
    ReplaceLine(s_, {snap, " fades back to pass"});
    s_.OpenLine();
  }
  if (c_.CarrierPositionWord != "QB"sv) {
    const int d = W(10);
    if (d <= 3) {
      ReplaceLine(s_, {carrier, " on the draw"});
    } else if (d >= 6) {
      ReplaceLine(s_, {counter_, "draw to ", carrier});
    } else {
      HandOffFamily(true, carrier);
      if (g_.offense.RunCounterOption)
        ReplaceLine(s_, {W(10) <= 3 ? "counter give to "sv : "counter hand off to "sv, carrier});
      Append(W(10) <= 5 ? "draw" : "draw play");
    }
    return;
  }
  Replace(W(10) <= 3 ? snap + " on the draw" : std::string("quarterback draw"));
  // In the single wing the carrier in slot 1 has the quarterback's position word, so the play
  // comes down this path. His name takes the place of the generic quarterback wording.
  if (g_.offense.OffenseAlignment == kSingleWingAlignment) ReplaceLine(s_, {carrier, " on the draw"});
}

void RunTeller::ScrambleLines() {
  // The pass builders called below add lines of their own, so the blank line opened by RunKind is
  // taken away first.
  s_.DropLastLine();
  if (g_.offense.PlayActionOption) DescribeHandoffOrPlayAction(g_, env_);
  DescribeDropBack(g_, env_);
  if (W(1000) == 1) {
    Append(Phrase(45));
    Append("he's back up");
  }
  // Which of the pressure and the scramble are told decides what they
  // decide, so it is drawn from the game's generator.
  const int d = F(10);
  if (d <= 4) {
    DescribeScramble(g_, env_);
  } else if (d <= 7) {
    DescribeCoverageAndRush(g_, env_);
  } else {
    DescribeCoverageAndRush(g_, env_);
    DescribeScramble(g_, env_);
  }
  const CastName& passer = c_.PasserName;
  // A copy, and an empty one when the script holds no lines, so the name tests below work in both
  // cases.
  const std::string before = Lines() >= 1 ? s_.Text(Lines()).str() : std::string();
  const int e = W(10);
  // When the previous line starts or ends with the passer's name, most of these wordings say "he"
  // so the name is not heard twice running. One draw serves both branches.
  if (!passer.empty() && (RunNarrationStartsWith(before, passer) || RunNarrationEndsWith(before, passer))) {
    if (e <= 2)
      Append(Phrase(50));
    else if (e == 3)
      Append("he's running");
    else if (e == 4)
      Append("he's running with it");
    else if (e == 5)
      Append("he'll have to run");
    else if (e == 6)
      Append("he tucks it under");
    else if (e <= 8)
      Append("he'll run");
    else
      AppendLine(s_, {passer, " is off and running"});
    return;
  }
  if (e == 1)
    AppendLine(s_, {passer, " is running"});
  else if (e == 2)
    AppendLine(s_, {passer, " is running with it"});
  else if (e == 3)
    AppendLine(s_, {passer, " will have to run"});
  else if (e == 4)
    AppendLine(s_, {passer, " tucks it under"});
  else if (e <= 7)
    AppendLine(s_, {passer, " will run"});
  else
    AppendLine(s_, {passer, " is off and running"});
}

void RunTeller::FakeFieldGoalLines() {
  // Stored in the game's flow as well as told: from the 20 it is 37. KickSnapRunLines tells the
  // value already held there and does not work it out.
  g_.flow.FieldGoalDistance = Spot() + 17;
  ReplaceLine(s_, {std::to_string(g_.flow.FieldGoalDistance), " ", Phrase(106), " ", c_.KickerName});
  AppendLine(s_, {c_.HolderName, " to hold"});
  AppendLine(s_, {"the snap from ", c_.LongSnapperName});
  if (W(2) == 1) Append("it's a fake!");
  Append(c_.CarrierName + (W(10) <= 3 ? " is running" : " is running with it!"));
}

void RunTeller::PuntFormationLine() {
  if (g_.snap.PuntCallCopy != "PUNTQUICK"sv) {
    Replace(c_.PunterName + " " + Trim((Phrase(102))));
    // The drawn phrase varies in length; past 30 characters with the name, the fixed short form
    // takes over.
    if (CurrentText().size() > 30) ReplaceLine(s_, {c_.PunterName, " back to punt"});
    if (W(3) == 1) AddWindComment(g_, env_);
  } else {
    std::string line = c_.PunterName + " drops back to punt";
    const int kicker = OffenseAt(6);
    // A man with three punts or fewer in his real season earns an exclamation mark. The player is
    // read from lineup slot 6, after a validity test because that slot may be empty.
    if (Valid(kicker) && g_.Offense().players[kicker].realSeason.punts <= 3) line += '!';
    ReplaceLine(s_, {line});
  }
  Append(W(10) <= 3 ? c_.LongSnapperName + " with the snap" : "the snap from " + c_.LongSnapperName);
}

void RunTeller::BadPuntSnapLine() {
  const int d = W(10);
  // Only the lowest three draws look at the loss: 10 yards or more is told as a high snap, less as
  // a low one.
  if (d <= 3)
    Append(Yards() < -9 ? "high snap" : "low snap!");
  else if (d <= 6)
    Append("bad snap!");
  else
    Append("high snap!");
}

void RunTeller::KickSnapRunLines() {
  const CastName& runner = call_.Is("BADSNAP-HOLDERRUN") ? c_.HolderName : c_.KickerName;
  ReplaceLine(s_, {std::to_string(g_.flow.FieldGoalDistance), " ", Phrase(106), " ", c_.KickerName});
  AppendLine(s_, {c_.HolderName, " to hold"});
  AppendLine(s_, {"bad snap from ", c_.LongSnapperName, "!"});
  // Decides whether the runner is said to get away with the ball. A loss of up to 6 yards is
  // enough; up to 12 needs a draw of 1 in 5 as well. A loss of 13 or more ends with the bad snap
  // line.
  const bool near = Yards() >= -6;
  const bool luck = W(5) == 1 && Yards() >= -12;
  if (near || luck) {
    if (W(2) == 1) {
      const int d = W(10);
      Append(runner + (d <= 2 ? " has got it" : d == 3 ? " came up with it" : " has it"));
    }
    AppendLine(s_, {runner, " is running with it!"});
  }
}

void RunTeller::QbKneelLines() {
  const GameSituation& s = g_.situation;
  const CastName& snap = c_.SnapTakerName;
  ReplaceLine(s_, {snap, " ", Phrase(51)});
  if (W(3) == 1 && (s.ClockSeconds > 120 || s.Quarter < 4)) Append(Phrase(52));
  // Late in the fourth quarter the knee gets plainer words. The phrase 52 line cannot have been
  // added in this window, so what Replace overwrites is the kneel line itself.
  if (s.Quarter == 4 && s.ClockSeconds < 120) {
    const int d = W(10);
    Replace(snap + (d <= 3 ? " will go to a knee" : d <= 6 ? " takes a knee" : " will take a knee"));
  }
  const bool leads = s.Score[s.OffenseSide] > s.Score[s.DefenseSide];
  // The remarks that the game is settled need all of this: under 30 seconds of the fourth quarter,
  // the offence ahead and no timeouts left for the defence. A level score does not count as a
  // lead.
  if (s.Quarter == 4 && s.ClockSeconds < 30 && leads && s.TimeoutsLeft[s.DefenseSide] == 0 && W(2) == 1) {
    if (W(2) == 1) Append(W(10) <= 2 ? "that should do it" : "that should wrap things up");
    if (W(2) == 1) AppendLine(s_, {DefenseTeamName(), " can't stop the clock"});
  }
}

// The blocker's run-blocking rating; nobody blocks with 0.
int RunBlockRating(const PlaySide& side, int player) {
  return player >= 1 && player <= kMaxPlayerSlot ? side.players[player].ratings.runBlockRating : 0;
}

void RunTeller::LeadBlockers() {
  const PlaySide& off = g_.Offense();
  // The blockers' names are read where the roster keeps them and joined
  // only into a line that is told: a sweep or pitch names its two guards
  // every play, and most plays tell no lead block.
  std::string_view names;
  std::string_view joint;
  std::string_view second;
  bool lead = false;
  // The two men in slots 8 and 10 are judged together. Ratings of 6 and 7 make 13, enough on a
  // strength draw up to 4, and the gain must reach 4 to 6 yards. A pitch then drops half of the
  // blocks that qualified.
  if (call_.Is("SWEEP") || call_.Is("PITCH")) {
    const int left = OffenseAt(8);
    const int right = OffenseAt(10);
    const bool rightFirst = W(2) == 1;
    names = OffenseNameView(rightFirst ? right : left);
    joint = " and "sv;
    second = OffenseNameView(rightFirst ? left : right);
    const int strength = RunBlockRating(off, left) + RunBlockRating(off, right);
    const bool coin = W(2) == 1;
    const bool room = Yards() >= W(3) + 3;
    lead = coin && room && strength >= W(9) + 9;
    if (lead && call_.Is("PITCH") && W(2) == 1) lead = false;
  } else if (call_.Is("DIVE") || call_.Is("OFFTACKLE")) {
    int blocker = 0;
    // A dive takes a blocker from slots 8 to 10. Off tackle uses the play's side: mostly slot 7 on
    // the left or 11 on the right, and one draw in four the man inside him.
    if (call_.Is("DIVE")) {
      blocker = OffenseAt(7 + W(3));
    } else if (g_.offense.PlayDirection.Is("L")) {
      blocker = W(4) == 1 ? OffenseAt(8) : OffenseAt(7);
    } else if (g_.offense.PlayDirection.Is("R")) {
      blocker = W(4) == 1 ? OffenseAt(10) : OffenseAt(11);
    }
    if (blocker != 0) {
      const bool coin = W(3) == 1;
      const bool room = Yards() >= W(3) + 3;
      lead = coin && room && RunBlockRating(off, blocker) >= W(5) + 5;
      names = OffenseNameView(blocker);
    }
    const int rbs = RbCount();
    const int leadBack = rbs > 0 ? OffenseAt(rbs) : 0;
    int wide = 0;
    // A back split wide cannot lead the run. With two backs and one of them wide, one is left, and
    // that is not more than 1, so no lead back is considered.
    for (int k = 1; k <= 2; ++k) wide += g_.offense.RbWideFlags[static_cast<std::size_t>(k)] != 0 ? 1 : 0;
    if (leadBack != 0 && leadBack != g_.offense.BallCarrier && rbs - wide > 1) {
      const bool coin = W(call_.Is("DIVE") ? 2 : 3) == 1;
      const bool room = Yards() >= W(3) + 1;
      // The back passes on lower marks than the lineman: a rating and a gain of 2 to 4. When he
      // does, his name replaces the lineman's, and the lead counts even if the lineman failed.
      if (coin && room && RunBlockRating(off, leadBack) >= W(3) + 1) {
        names = OffenseNameView(leadBack);
        lead = true;
      }
    }
  }
  if (!lead) return;
  const int d = W(10);
  // With a single blocker the joining word and the second name are empty views, so one set of
  // wordings serves one man or two.
  if (d == 1)
    AppendLine(s_, {names, joint, second, " in front"});
  else if (d == 3)
    AppendLine(s_, {"following ", names, joint, second});
  else if (d == 4)
    AppendLine(s_, {names, joint, second, " leading"});
  else
    AppendLine(s_, {"behind ", names, joint, second});
}

// Decides whether contact at the line and what follows are told. All four facts are drawn before
// any test, so every run uses the same number of draws. A gain of 4 short of a touchdown passes,
// since the draw of 3 is below it; a gain of 1 needs a roll above 8. Failing sends Describe
// straight to the end of the play.
bool RunTeller::AtTheLine() {
  const bool wrongWay = call_.Is("WRONGWAY");
  const int a = F(10);
  const int b = F(4);
  const int c = F(10);
  const int e = F(3);
  const bool first = a > 8 || !Touchdown() || b < Yards() || wrongWay;
  const bool second = c > 8 || e < Yards() || wrongWay;
  return first && second;
}

void RunTeller::BrokenTackleAtLine() {
  const int first = F(7);
  const int second = F(7);
  // Leaves most plays alone at the cost of two draws. The gain must be at least one less than the
  // second draw: on a 4 it must reach 3, and on a 1 even a run for no gain can break the tackle.
  if (first != 1 || Yards() < second - 1) return;
  const int rushes = CarrierRushes();
  // Three ways to break free: many attempts in the season, fewer with a lucky draw, or a rare draw
  // on a long gain. The five draws are all taken before the test so that no result changes how
  // many facts are drawn.
  const bool many = rushes >= F(300);
  const bool lucky = F(3) == 1;
  const bool some = rushes >= F(50);
  const bool rare = F(30) == 1;
  const bool far = Yards() >= F(20);
  if (!(many || (lucky && some) || (rare && far))) return;
  PlayMarks& m = g_.marks;
  if (m.MissedTackleCount >= kFormationSlotCount) return;
  ++m.MissedTackleCount;
  // The man recorded is the one already marked as first contact, unlike in MissedTackle, which
  // picks its own. The count rises first because the entries start at index 1, and the test above
  // keeps that index inside the array.
  m.MissedTacklers[static_cast<std::size_t>(m.MissedTackleCount)] = m.FirstContactDefender;
  const std::string& name = m.FirstContactName;
  const int d = W(10);
  if (d == 1)
    AppendLine(s_, {Phrase(2), " ", name});
  else if (d == 2)
    AppendLine(s_, {name, " has him!"});
  else if (d == 3)
    AppendLine(s_, {"drilled by ", name, "!"});
  else if (d == 4)
    AppendLine(s_, {"hit by ", name, "!"});
  else if (d == 5)
    AppendLine(s_, {"grabbed by ", name, "!"});
  else if (d == 6)
    AppendLine(s_, {"nailed by ", name, "!"});
  else
    AppendLine(s_, {name, " ", Phrase(57)});
  const int e = W(5);
  const CastName& carrier = c_.CarrierName;
  if (e == 1)
    Append(Phrase(17));
  else if (e == 2)
    AppendLine(s_, {carrier, " ", Phrase(58)});
  else if (e == 3)
    AppendLine(s_, {carrier, " broke the tackle"});
  else if (e == 4)
    AppendLine(s_, {carrier, " broke loose"});
  else
    AppendLine(s_, {carrier, " got away"});
}

void RunTeller::StuffedRun() {
  const int badRunBy = g_.result.BadRunBy;
  const CastName& tackler = c_.TacklerName;
  const CastName& carrier = c_.CarrierName;
  bool missedBlock = false;
  // A loss blamed on a blocker gets a line about the lack of room whatever the draw; other stuffed
  // runs get one on a draw of 1 in 4.
  if (W(4) == 1 || (badRunBy != 0 && Yards() < 0)) {
    const int d = W(10);
    if (d <= 2)
      Append("nowhere to go");
    else if (d == 3)
      Append("he won't get anywhere");
    else if (d == 6)
      Append("no running room");
    else if (d >= 9)
      Append("nowhere to run");
    else
      Append("no place to run");
    // Names the beaten blocker in place of the line just added, on nine draws in ten and only for
    // the listed calls. The flag then protects that line from the rewording below and joins the
    // tackle to it.
    if (badRunBy != 0 && Yards() < 0 && W(10) < 10 &&
        call_.IsOneOf({"DIVE", "SWEEP", "TRAP", "OFFTACKLE", "PITCH"})) {
      W(10);
      ReplaceLine(s_, {OffenseName(badRunBy), " missed a block"});
      missedBlock = true;
    }
    if (!missedBlock && W(2) == 1) {
      const int e = W(10);
      Replace(e <= 3 ? "not much room to run" : e == 4 ? "not much" : "not much running room");
    }
  }

  // The tackle is told in this method, and Describe does not call DescribeEndOfPlay after it, so
  // the play is not brought down twice.
  c_.TackleNarrated = 1;
  const int d = W(10);
  if (d == 1)
    AppendLine(s_, {tackler, " ", Phrase(5)});
  else if (d <= 4)
    AppendLine(s_, {Phrase(1), " ", tackler});
  else if (d == 5)
    AppendLine(s_, {"brought down by ", tackler, "!"});
  else
    AppendLine(s_, {Phrase(2), " ", tackler});
  // Exactly no gain may name the line of scrimmage. Draws 5 and 6 keep the tackle line already
  // written.
  if (Yards() == 0 && W(2) == 1) {
    const int e = W(6);
    if (e == 1)
      ReplaceLine(s_, {tackler, " ", Phrase(59)});
    else if (e == 2)
      ReplaceLine(s_, {Phrase(60), " ", tackler});
    else if (e == 3)
      ReplaceLine(s_, {"stopped at the line by ", tackler});
    else if (e == 4)
      ReplaceLine(s_, {tackler, " has him at the line"});
  }
  // Replaces the tackle line with a harder hit on one draw in three, even one that has just been
  // reworded for no gain.
  if (W(3) == 1) {
    const int e = W(10);
    if (e == 1)
      ReplaceLine(s_, {Phrase(2), " ", tackler});
    else if (e == 2)
      ReplaceLine(s_, {tackler, " has him!"});
    else if (e == 3)
      ReplaceLine(s_, {"drilled by ", tackler, "!"});
    else if (e == 4)
      ReplaceLine(s_, {"hit by ", tackler, "!"});
    else if (e == 5)
      ReplaceLine(s_, {"grabbed by ", tackler, "!"});
    else if (e == 6)
      ReplaceLine(s_, {"nailed by ", tackler, "!"});
    else
      ReplaceLine(s_, {tackler, " ", Phrase(57)});
  }
  // Comes after the other rewordings because this line must read on from the blocker's: the missed
  // block, then "and" with the tackle.
  if (missedBlock) {
    const int e = W(10);
    Replace("and " + (e <= 3   ? tackler + " tackles " + carrier
                      : e <= 7 ? carrier + " is tackled by " + tackler
                               : tackler + " brings down " + carrier));
  }
  if (Yards() < -2) s_.ExtendAfter("!");

  // Praise for the defence or a remark on the play is held back when a blocker has been blamed,
  // since the loss has been explained already, and after a bad or fumbled snap.
  if (Yards() < -1 && W(3) == 1 && !call_.IsOneOf({"BADSNAP", "FUMBLEPUNT", "FUMBLEPUNT-RUN"}) &&
      badRunBy == 0) {
    const int e = W(10);
    if (e == 1)
      Append("that play didn't have a chance");
    else if (e == 2)
      AppendLine(s_, {"great play by ", tackler});
    else if (e == 3)
      Append("nothing doing on that one!");
    else if (e == 4)
      AppendLine(s_, {tackler, " really stuffed that one!"});
    else if (e == 5)
      Append("poor execution on that play!");
    else
      AppendLine(s_, {"what a play by ", tackler});
  }
  // A wrong-way run reaches this point only when it gained nothing, and its yard lines are counted
  // down here, one line each, as YardLines is not called for it.
  if (call_.Is("WRONGWAY")) {
    for (const char* line :
         {"he bounced out of the pack!", "he looks woozy", "he's going the WRONG way!", "15", "10", "5"}) {
      AppendLine(s_, {line});
    }
  }
}

void RunTeller::MissedTackleChance(int threshold, bool gateA, bool gateB) {
  // Both the rushing-attempts draw and the coin are taken whenever the gates
  // hold, as the chance is written.
  if (!(gateA && gateB)) return;
  // With 200 attempts and a threshold of 400 the first draw passes about half the time. The coin
  // alone passes the other half of the time, so even a carrier with no attempts can make a man
  // miss.
  const bool seasoned = CarrierRushes() >= F(threshold);
  const bool coin = F(2) == 1;
  if (seasoned || coin) MissedTackle();
}

void RunTeller::InsideRoom() {
  const GameSituation& s = g_.situation;
  const CastName& carrier = c_.CarrierName;
  const int gain = W(2);
  if (Yards() >= gain && W(2) == 1) {
    const int d = W(10);
    if (d == 1)
      Append("straight ahead");
    else if (d == 2)
      Append("cuts through the line");
    else if (d == 3)
      Append("through the line");
    else if (d == 4)
      Append("into the line");
    else if (d == 5)
      Append("fighting for yardage");
    else if (d == 6)
      Append("fights for yardage");
    else
      Append("hits the line");
    // A dive swaps the wording just added for one about the middle. A carrier of at least 230 to
    // 249 pounds, depending on the draw, may have his weight told instead.
    if (call_.Is("DIVE") && W(2) == 1) {
      const int e = W(10);
      Replace(e == 1 ? "up the gut" : e == 3 ? "plows forward" : "straight ahead");
      const int carrierSlot = g_.offense.BallCarrier;
      const int weight = Valid(carrierSlot) ? g_.Offense().players[carrierSlot].profile.weight : 0;
      const bool heavy = weight >= W(20) + 229;
      const bool far = Yards() >= W(5);
      if (heavy && far && W(10) == 1) {
        const int f = W(10);
        Replace(std::to_string(weight) + (f <= 3   ? " pounds the middle"
                                          : f <= 5 ? " pounds up the middle"
                                                   : " pounds up the gut"));
      }
    }
    // When the distance needed equals the distance to the goal line there is no first down to
    // mark. Otherwise a short need that the gain has beaten sets the event line: with 3 to go,
    // draws of 4 and 1 and a gain of 5 are enough.
    if (s.YardsToGo != s.BallSpot && s.YardsToGo < W(5) && s.YardsToGo + W(2) < Yards())
      s_.Mark(s_.NarrationEventLine3);
  }
  const int a = F(10);
  const int b = F(3);
  MissedTackleChance(400, Yards() >= a, b == 1);

  // The hole counts as big from a gain of 7 to 9 yards. The limit is drawn as a fact because
  // BigHoleCalled is kept in the marks, not just told.
  if (Yards() < F(3) + 6) return;
  g_.marks.BigHoleCalled = true;
  const int d = W(20);
  if (d == 1)
    Append("big hole");
  else if (d == 2)
    AppendLine(s_, {carrier, " ", Phrase(144)});
  else if (d == 3)
    Append("room to run!");
  else if (d == 4)
    Append("lots of daylight!");
  else if (d == 5)
    AppendLine(s_, {"room for ", carrier, "!"});
  else if (d == 6)
    Append("has an opening");
  else if (d == 7)
    Append(Phrase(144));
  else if (d == 8)
    Append("running room");
  else if (d == 9)
    Append("with daylight");
  else if (d == 10)
    Append("with a lane");
  else if (d == 11)
    AppendLine(s_, {carrier, " running room"});
  else if (d == 12)
    AppendLine(s_, {carrier, " with daylight"});
  else if (d == 13)
    AppendLine(s_, {carrier, " with a lane"});
  else if (d <= 15)
    AppendLine(s_, {carrier, " gets to the second level"});
  else
    Append(Phrase(10));
  // The bobble is booked as the carrier's fumble, recovered by him.
  g_.statMarks.RunnerBobble = 0;
  // Setting FirstDownTold holds back the first down remark further on, which would otherwise
  // follow or overwrite the bobble.
  if (F(1000) == 1) {
    g_.marks.FirstDownTold = 1;
    g_.statMarks.RunnerBobble = 1;
    Append("he dropped the ball!");
    Append("it bounced right back to him!");
  }
  const CastName& callName = c_.CarrierCallName;
  if (HomeHasBall() && W(3) == 1 && callName.size() >= 4 && callName.size() <= 19)
    ReplaceLine(s_, {callName, " ", Phrase(144)});
  // The join is made apart from the line it views, and written over it.
  if (Yards() >= W(5) + 9 && !RunNarrationEndsWith(CurrentText(), "!"))
    ReplaceLine(s_, {TrimBlanks(CurrentText()), "!"});

  // Tests whether the gain has carried past the first down marker within the given reach. The
  // inner draw happens only when the first two tests hold.
  const auto marker = [&](int reach) {
    return s.YardsToGo != s.BallSpot && s.YardsToGo < reach && s.YardsToGo + W(2) < Yards();
  };
  // The three tests run from short gains to long, and the last to pass wins. The longer ones put
  // the event one or two lines ahead of the script's present end, where the yard lines are still
  // to be written.
  if (marker(W(3) + 6)) s_.Mark(s_.NarrationEventLine3);
  if (Yards() > 10 && marker(W(3) + 8)) s_.NarrationEventLine3 = Lines() + 1;
  if (Yards() > 15 && marker(W(3) + 8)) s_.NarrationEventLine3 = Lines() + 2;

  // Meant for a long need clearly beaten: with 10 to go the gain must be at least 13, and the ball
  // must have started more than 30 yards out. One coin then decides whether it is said at all.
  if (g_.marks.FirstDownTold == 0 && s.YardsToGo + 2 < Yards() && W(3) + 5 < s.YardsToGo && s.BallSpot > 30 &&
      W(2) == 1) {
    g_.marks.FirstDownTold = 1;
    const bool append = W(3) == 1;
    std::string comment(W(10) <= 3 ? "first down"sv : "he's got the first down"sv);
    // With 10 to go this stronger wording needs a gain above 14 to 16, according to the draw.
    if (W(5) == 1 && s.YardsToGo + W(3) + 3 < Yards()) comment = "first down and more"sv;
    if (append)
      AppendLine(s_, {comment});
    else
      ReplaceLine(s_, {comment});
  }
}

void RunTeller::OutsideRoom() {
  if (W(5) < 5) {
    const int d = W(5);
    Append(d == 1   ? std::string("trying to get the corner")
           : d == 2 ? std::string("trying to get outside")
           : d == 3 ? std::string("trying the corner")
                    : Phrase(53));
  }
  const int a = F(10);
  const int b = F(3);
  // The lower threshold makes a carrier's attempts count for more outside than inside: 150 pass
  // this draw about half the time, against three in eight with 400.
  MissedTackleChance(300, Yards() >= a, b == 1);
  const bool room = Yards() >= W(3) + 5;
  if (!(room && W(3) < 3)) return;
  // Saved before the next line is added, because the test further down asks what came before it.
  const std::string before = Trim((CurrentText()));
  const int d = W(13);
  if (d == 1)
    Append(Phrase(54));
  else if (d == 2)
    Append("around the corner");
  else if (d == 3)
    Append("around the end");
  else if (d == 4)
    Append("blocking in front");
  else if (d == 5)
    Append("he has an escort");
  else if (d == 6)
    Append("lots of blocking");
  else if (d == 7)
    Append("two blockers in front");
  else if (d == 8)
    Append("a blocker in front");
  else if (d == 9)
    Append("bounces outside");
  else
    AppendLine(s_, {"has ", c_.LinemanName, " in front!"});
  // If the earlier line ended in "block", the line just added might speak of blocking again, so it
  // is replaced by one about turning the corner.
  if (RunNarrationEndsWith(before, "block")) {
    const int e = W(3);
    Replace(e == 1 ? "around the corner" : e == 2 ? "gets around the edge" : "around the end");
  }
  if (Yards() >= W(5) + 9) ReplaceLine(s_, {TrimBlanks(CurrentText()), "!"});
}

void RunTeller::RunningRoom() {
  const int roll = F(7);
  // The gain must beat a fact drawn up to 7, so 1 yard is never enough and 8 always is. The draw
  // is taken before the test, whatever the gain.
  if (Yards() < 1 || roll >= Yards()) return;
  // The calls split into wide and inside runs. A call in neither list, such as DRAW, gets no line
  // about running room.
  if (call_.IsOneOf(
          {"STRETCH", "SWEEP", "PITCH", "REVERSE", "BOOTLEG", "ENDAROUND", "QBRUN", "QBPITCH", "DOUBLEREV"})) {
    OutsideRoom();
  } else if (call_.IsOneOf({"OFFTACKLE", "DIVE", "TRAP", "WRONGWAY"})) {
    InsideRoom();
  }
}

void RunTeller::Crowd() {
  if (Yards() >= W(3) + 3 && HomeHasBall()) {
    NarrationLine& line = s_.Current();
    line.crowdSound = 60;
    line.crowdVolume = 0.5;
    // Longer gains raise the volume in two steps on top of 0.5, each by a drawn share of 0.2.
    if (Yards() >= W(4) + 4) line.crowdVolume += g_.narrationDraws.Real() * 0.2;
    if (Yards() >= W(7) + 7) line.crowdVolume += g_.narrationDraws.Real() * 0.2;
    if (Yards() >= W(10) + 7) line.crowdSound = 61;
  }
  if (Yards() < W(10) + 15) return;
  // The cue is set 2 or 3 lines past the present end, so the roar comes while YardLines, which
  // runs next, is filling those lines. Describe's clearing for the short telling reaches 3 lines
  // ahead for the same reason.
  NarrationLine& ahead = s_.At(Lines() + W(2) + 1);
  if (HomeHasBall()) {
    ahead.crowdSound = W(20) + 20 < Yards() ? 61 : 60;
    ahead.crowdVolume = 0.8 + g_.narrationDraws.Real() * 0.2;
  } else if (g_.situation.DefenseSide == kHomePlaySide) {
    ahead.crowdSound = 70;
    ahead.crowdVolume = 0.3 + g_.narrationDraws.Real() * 0.3;
  }
}

void RunTeller::YardLines() {
  const int yards = Yards();
  const int spot = Spot();
  // The first yard line to call, a multiple of five at least one yard past the start. From 72 a
  // draw of 1 gives 70, while a draw of 3 gives 69 and so 65.
  const int from = 5 * static_cast<int>(std::floor((spot - F(3)) / 5.0));
  // The last line to consider: the multiple of five nearest the end of the run, but never below 5.
  // From 72 a gain of 20 ends at 52, which rounds to 50.
  const int to = std::max(5, 5 * static_cast<int>(std::floor((spot - yards) / 5.0 + 0.5)));

  int breakaway = 0;
  const bool longRun = F(10) + 25 < yards;
  const bool nearGoal = spot - yards < F(15) + 5;
  // Places the breakaway call 20, 25 or 30 yards past the first line called: with that at 70 and a
  // draw of 1 it falls at 50. Without a long run ending near the goal line it stays 0, which no
  // yard line equals.
  if (longRun && nearGoal) breakaway = from - (F(3) * 5 + 15);

  int gone = 0;
  if (yards >= spot && F(15) + 15 < yards) {
    // Only a run that scores gets here, and each later test that passes overwrites the earlier
    // one, so a longer run may be called gone from further out. At 60 yards all three pass, and
    // the last picks 20, 25, 30 or 35.
    if (F(10) + 25 < yards) gone = F(2) * 5 + 5;
    if (F(10) + 35 < yards) gone = F(3) * 5 + 10;
    if (F(10) + 45 < yards) gone = F(4) * 5 + 15;
    // Lines are called from far to near, so a breakaway at or below the gone line would come with
    // or after the news that he has scored. It is dropped.
    if (breakaway <= gone) breakaway = 0;
  }

  bool fullNameTold = false;
  bool secondaryTold = false;
  for (int k = from; k >= to; k -= 5) {
    // Skips a line the carrier did not get past: a run ending at 52 calls 55 but not 50.
    if (spot - yards >= k) continue;
    // On gains over 20 the odd fives from 45 outwards are left out to keep long runs brisk; 35,
    // 25, 15 and 5 are still called.
    if (yards > 20 && (k == 95 || k == 85 || k == 75 || k == 65 || k == 55 || k == 45)) continue;
    CallYardLine(k, from, breakaway, gone, fullNameTold, secondaryTold);
  }
}

void RunTeller::CallYardLine(int k, int from, int breakaway, int gone, bool& fullNameTold, bool& secondaryTold) {
  const int yards = Yards();
  const int spot = Spot();
  const CastName& carrier = c_.CarrierName;
  PlayMarks& m = g_.marks;
  // Which lines are called is fact; whether their words still fit the
  // script is not, so the line-count limit holds back only the words.
  const auto told = [&] { return Lines() < 14; };
  // The yard line in words, on the stack: each line called copies it.
  std::array<char, 12> number;
  // Beyond midfield the number is counted from the other goal line, so 65 is told as 35. The view
  // points into the local buffer and must not be kept after this call.
  const std::string_view word(
      number.data(),
      static_cast<std::size_t>(std::to_chars(number.data(), number.data() + number.size(), k > 50 ? 100 - k : k).ptr -
                               number.data()));

  const int a = F(3);
  const int b = F(30);
  // Every yard line gives the defence another chance to miss: one draw in three, and only if the
  // gain beats a second draw up to 30.
  MissedTackleChance(400, a == 1, b < yards);

  if (told() && !fullNameTold) {
    const bool far = yards >= W(10) + 9;
    if (far && W(6) == 1 && HomeHasBall()) {
      const int p = g_.offense.BallCarrier;
      // Replaces the line before this yard line with the carrier's first and last names. The flag
      // is shared with YardLines so this happens once a run.
      if (Valid(p)) Replace(Trim((g_.Offense().firstNames[p])) + " " + OffenseName(p) + "!");
      fullNameTold = true;
    }
  }

  if (k == breakaway) {
    const bool coin = F(3) == 1;
    const bool seasoned = CarrierRushes() >= F(400);
    const bool second = F(2) == 1;
    // All three facts are drawn first, so the number of draws does not depend on the misses so
    // far. Past two misses no more are added here.
    if (coin && (seasoned || second) && m.MissedTackleCount <= 2) MissedTackle();
    if (told()) {
      if (W(20) == 1) Append("look out!");
      const int d = W(10);
      if (d == 1)
        Append("one man to beat");
      else if (d == 2)
        Append("could go all the way");
      else if (d == 3)
        Append("might score");
      else if (d == 4)
        AppendLine(s_, {carrier, " could go"});
      else if (d == 5)
        AppendLine(s_, {carrier, " could go all the way"});
      else if (d == 6)
        Append("could go");
      else
        Append(Phrase(12));
      const int p = g_.offense.BallCarrier;
      const int longest = Valid(p) ? g_.Offense().players[p].realSeason.longestRun : 0;
      // Only for a touchdown on which nobody has missed yet, and which beats the carrier's longest
      // real run by more than 30 yards.
      if (m.MissedTackleCount == 0 && W(30) + 30 < yards && Touchdown() && yards > longest + 30) {
        Replace("one man to beat!");
        if (W(10) == 1) Append("and that man slipped and fell!");
      }
      // Spreads one sentence over six lines. The limit of 7 leaves room for that: with 6 lines the
      // first word replaces the last of them and five more make 11, still under the limit of 14.
      if (m.MissedTackleCount == 0 && W(250) == 1 && Lines() < 7 && yards > 30 && longest > 60) {
        Replace("he");
        for (const char* piece : {"could", "go", "all", "the", "way"}) Append(piece);
      }
    }
  }

  if (k == gone) {
    // Set even when the words are held back. From here MissedTackle returns at once, so nobody can
    // miss a man already called gone.
    m.ScoreCallTold = 1;
    m.BigHoleCalled = true;
    if (told()) {
      const int d = W(10);
      if (d == 1)
        Append("he's gone!");
      else if (d == 2)
        Append("he'll score!");
      else if (d == 3)
        AppendLine(s_, {"they won't catch ", carrier, "!"});
      else if (d == 4)
        AppendLine(s_, {Phrase(139), " ", carrier});
      else if (d == 5)
        AppendLine(s_, {carrier, " is gone!"});
      else if (d == 6)
        Append("they're not going to get him!");
      else if (d == 7)
        Append("they won't catch him!");
      else
        Append(Phrase(13));
    }
  }

  // The yard line called is a line of its own, which a call below takes the
  // place of: it is written once the call is known.
  const bool tell = told();
  // Stays empty when the draw is 5, which leaves the number alone as the whole line.
  std::string_view lead;
  if (tell) {
    const int d = W(10);
    if (d == 1 || d == 7)
      lead = "across the "sv;
    else if (d == 2)
      lead = "past the "sv;
    else if (d == 3 || d >= 9)
      lead = "the "sv;
    else if (d == 4)
      lead = "cuts past the "sv;
    else if (d == 6)
      lead = "to the "sv;
    else if (d == 8)
      lead = "got the "sv;
  }

  // Once somebody has missed, the yard lines are told plainly so they do not compete with the
  // broken tackle. The fancier calls are passed over, and so are the draws for the cut outside.
  if (m.MissedTackleCount != 0) {
    if (tell) AppendLine(s_, {lead, word});
    return;
  }
  // Views of the words: a later call takes the place of an earlier one, and
  // only the call kept is joined into the line.
  LinePieces call;
  if (tell && spot > 70 && k > 10 && yards > 30 && W(3) < 3 && (k < 50 || W(20) == 1)) call.Set({word});
  // Within 10 yards of the start the call says how the carrier gets past the line: from 72 that
  // covers 65 but not 60.
  if (tell && k >= spot - 10) {
    const int d = W(10);
    const char* lead = d == 1 || d == 6 ? "across the "
                       : d == 2         ? "past the "
                       : d == 3         ? "at the "
                       : d == 4         ? "cuts past the "
                       : d == 5         ? "crosses the "
                       : d == 7         ? "fights past the "
                                        : "to the ";
    call.Set({lead, word});
  }
  // Moves past a tackler belong 10 or 15 yards beyond the first line called, and one draw in ten
  // picks them. Having replaced any earlier wording, they can be replaced in turn by the cases
  // below.
  if (tell && (k == from - 10 || (W(3) == 1 && k == from - 15)) && W(10) == 1) {
    const int d = W(10);
    const char* move = d == 1   ? "sheds a tackler at the "
                       : d == 2 ? "stiff-arms a tackler at the "
                       : d == 3 ? "makes a spin move at the "
                       : d == 4 ? "eludes a tackler at the "
                       : d == 5 ? "cuts left at the "
                       : d == 6 ? "cuts right at the "
                                : "slips a tackler at the ";
    call.Set({move, word});
    if (W(50) == 1) call.Set({"hurdles a defender at the ", word, "!"});
  }
  // The cut outside is a fact: the end of the play reads it for the
  // sideline, so it is drawn whether or not the line is told.
  const bool far = yards >= F(10) + 7;
  const bool coin = F(10) == 1;
  const bool outsideCall = call_.IsOneOf({"SWEEP", "PITCH", "SCRAMBLE"});
  const bool third = F(3) == 1;
  if (far && coin && (outsideCall || third)) {
    m.CutOutsideFlag = 1;
    if (tell) call.Set({W(10) <= 3 ? "cuts towards the sidelines at the "sv : "cuts outside at the "sv, word});
  }
  // Past the breakaway point of a scoring run the number alone is called, overriding the moves
  // above. A cut outside drawn for this line still keeps its flag.
  if (tell && k <= breakaway && yards >= spot) call.Set({word});
  if (tell && yards > 30 && k < 21) call.Set({word});
  // Comes last, so it beats the plain number. It takes the place of the yard line itself, 5 or 10
  // yards past the first one called, and the shared flag limits it to once a run.
  if (tell && !secondaryTold && yards >= W(20) + 10 && spot > 29 && (k == from - 5 || k == from - 10) && W(10) == 1) {
    secondaryTold = true;
    const int d = W(20);
    if (d > 8 && d <= 16)
      call.Set({carrier, " is into the secondary!"});
    else
      call.Set({d == 1   ? "galloping into the secondary!"sv
                : d <= 8 ? "into the secondary!"sv
                         : "he's into the secondary!"sv});
  }
  if (!call.empty())
    AppendLine(s_, call);
  else if (tell)
    AppendLine(s_, {lead, word});
}

// Runs the stages in order and decides who tells the end. A finished stage goes straight to the
// end of the play; a stopped one ends here with no more lines.
void RunTeller::Describe() {
  const StageEnd stage = HandOffStage();
  if (stage == StageEnd::Stop) return;
  if (stage == StageEnd::GoOn) {
    LeadBlockers();
    // The short play-by-play ends the words here; the run is still decided
    // in full and the lines past this point are taken back at the end.
    const int shortEnd = Lines();
    const bool shortTell = env_.program.setup.record.ShortPlayByPlay != 0;
    // Holds the stages past the line of scrimmage. It returns true when they have already told how
    // the play ended, so that DescribeEndOfPlay is not called on top.
    const bool ended = [&] {
      if (g_.flow.RunSafeOption == 1) {
        const int d = W(10);
        Append(d <= 2 ? "covering the ball" : d <= 4 ? "protecting the ball" : "carrying it with two hands");
      }
      const GameSituation& s = g_.situation;
      // A careful defence near its goal line late in the game may let the carrier in. This ends
      // the telling before any contact, so no defender is named.
      if (Spot() < 6 && g_.defense.DefenseAttitude.Is("CONSERVATIVE") && s.Quarter == 4 && s.ClockSeconds < 180 &&
          !call_.IsOneOf({"OVERTOP", "WRONGWAY", "QBKNEEL"})) {
        AppendLine(s_, {DefenseTeamName(), " will let him score!"});
        return true;
      }
      // Goes on to the end of the play without contact, running room or yard lines.
      if (!AtTheLine()) return false;
      NarrationLine& current = s_.Current();
      current.effectSound = W(5) == 1 ? 3 : 2;
      if (call_.IsOneOf({"SWEEP", "PITCH", "ENDAROUND", "REVERSE"})) current.effectSound = 3;
      // Needs a short gain by the very man the defence doubled. It is left out if the cast shows
      // he has already been spotlighted.
      if (W(3) >= Yards() && W(2) == 1 && g_.defense.DoubledReceiver != 0 &&
          g_.defense.DoubledReceiver == g_.offense.BallCarrier && !Touchdown() && c_.ReceiverSpotlighted != 1) {
        const int d = W(10);
        Append(d == 1   ? "they're keying on him"
               : d <= 4 ? "they're waiting for him"
               : d <= 6 ? "they're looking for him"
                        : "they were expecting him");
      }
      // Comes before the test for a stuffed run because a tackle can be broken even on a play that
      // gains nothing.
      BrokenTackleAtLine();
      if (Yards() < 1) {
        StuffedRun();
        return true;
      }
      // The order carries state: a miss in the running room makes the later yard lines plain, and
      // the crowd cue must be placed before the lines it falls on are written.
      RunningRoom();
      Crowd();
      YardLines();
      return false;
    }();
    // A touchdown, or a gain that reaches the goal line, has no tackle to tell.
    if (!ended && !Touchdown() && Yards() < Spot()) DescribeEndOfPlay(g_, env_);
    if (shortTell) {
      // Cues set ahead of the last line go with the words taken back.
      for (int n = shortEnd + 1; n <= Lines() + 3; ++n) {
        // This must happen before the lines are dropped, since dropping them lowers the count that
        // the range is worked out from.
        NarrationLine& line = s_.At(n);
        line.effectSound = 0;
        line.crowdSound = 0;
        line.crowdVolume = 0;
      }
      while (Lines() > shortEnd) s_.DropLastLine();
      for (int* mark :
           {&s_.NarrationPlayEndLine, &s_.FlagLine, &s_.NarrationEventLine1, &s_.NarrationEventLine2,
            &s_.NarrationEventLine3, &s_.NarrationEventLine4, &g_.marks.MissedTackleLine, &g_.marks.TackleLine}) {
        // A mark past the kept lines would point at words that are gone, so it goes back to 0.
        // Facts such as the count of missed tackles are kept.
        if (*mark > shortEnd) *mark = 0;
      }
    }
    return;
  }
  if (!Touchdown() && Yards() < Spot()) DescribeEndOfPlay(g_, env_);
}

void RunTeller::MissedTackle() {
  PlayMarks& m = g_.marks;
  if (m.ScoreCallTold == 1) return;
  // The tally has room for one miss by each defender on the field.
  if (m.MissedTackleCount >= kFormationSlotCount) return;
  const int form = DefenseFormation();
  const int dl = kFormationTables.formationDLCount[static_cast<std::size_t>(form)];
  const int lb = kFormationTables.formationLBCount[static_cast<std::size_t>(form)];
  const int db = kFormationTables.formationDBCount[static_cast<std::size_t>(form)];
  // The entries start at 1, so the count is also the index of the latest man to miss; 0 means
  // nobody has yet.
  const int last = m.MissedTackleCount > 0 ? m.MissedTacklers[static_cast<std::size_t>(m.MissedTackleCount)] : 0;
  const int tackler = g_.result.Tackler;
  const int carrier = g_.offense.BallCarrier;
  const int cover = Valid(carrier) ? g_.snap.CoverageAssignment[carrier] : 0;
  const bool manPass = g_.result.PlayKind == kPlayKindPass && g_.defense.CoverageKind.Is("MAN");
  // Refuses an empty slot, the man who finally makes the tackle and the man who missed last.
  // Someone who missed earlier than that may miss again.
  const auto plainRefusal = [&](int player) {
    return player == 0 || player == tackler || (last != 0 && player == last);
  };

  int slot = 0;
  int chosen = 0;
  for (int tries = 0; tries < kMissedTacklerTries && chosen == 0; ++tries) {
    // Starts from any of the 11 slots and then moves the choice back as the gain grows, since a
    // carrier far downfield meets the secondary rather than the line.
    int k = F(11);
    const bool deep = F(10) + 5 < Yards();
    if (deep && F(2) == 1) k = 12 - F(db);
    // Replaces a lineman once the gain reaches 4 to 6 yards. With 4 linemen, 3 linebackers and 4
    // backs this gives slots 6 to 12, and the next line turns 12 into one of 9 to 11.
    if (dl >= k && Yards() >= F(3) + 3) k = 13 - F(db + lb);
    if (k > 11) k = 12 - F(3);
    int candidate = DefenseAt(k);
    // On a pass against man coverage the carrier's own defender is put up half the time, if he has
    // one.
    if (manPass && F(2) == 1 && cover != 0) candidate = cover;
    const bool coin = F(2) == 1;
    const int rating = Valid(candidate) ? g_.Defense().players[candidate].ratings.totalDefenseRating : 0;
    const bool strong = rating >= F(10);
    // Good defenders miss less often. A rating of 8 is refused when the coin comes up and the draw
    // is 8 or less, about four times in ten. The draws come before the test, so each try costs
    // them either way.
    if (plainRefusal(candidate) || (coin && strong)) continue;
    slot = k;
    chosen = candidate;
  }
  // After the tries run out, the first slot that passes the plain refusals is taken without
  // looking at ratings. If none does, the method returns with the marks untouched.
  if (chosen == 0) {
    for (int k = 1; k <= kFormationSlotCount && chosen == 0; ++k) {
      if (!plainRefusal(DefenseAt(k))) {
        slot = k;
        chosen = DefenseAt(k);
      }
    }
  }
  if (chosen == 0) return;

  ++m.MissedTackleCount;
  m.MissedTacklers[static_cast<std::size_t>(m.MissedTackleCount)] = chosen;
  m.FirstContactDefender = chosen;
  m.FirstContactName = DefenseName(chosen);
  const std::string& name = m.FirstContactName;
  const int d = W(10);
  if (d == 1)
    AppendLine(s_, {"shook off ", name});
  else if (d == 2)
    AppendLine(s_, {name, " can't hang on to him"});
  else if (d == 3)
    AppendLine(s_, {name, " missed him"});
  else if (d == 4)
    AppendLine(s_, {name, " can't pull him down"});
  else
    AppendLine(s_, {name, " missed a tackle"});
  const bool onField = slot >= 1 && slot <= kFormationSlotCount;
  m.MissedTackleNumber = onField ? slot : 0;
  // Taken before a second line may be added below, so it points at the line that names the
  // defender.
  m.MissedTackleLine = onField ? Lines() : 0;
  if (W(5) == 1) {
    W(10);
    ReplaceLine(s_, {"hit by ", name});
    const int e = W(10);
    Append(e <= 3   ? std::string("he can't bring him down")
           : e == 4 ? c_.CarrierName + " shook him off"
                    : c_.CarrierName + " got away");
  }
}

}  // namespace

void DescribeRunPlay(Game& game, GameEnvironment& env) { RunTeller(game, env).Describe(); }

// Tells one miss without the rest of the run. SetUp is not called, so the carrier's name in its
// lines is whatever the cast already holds.
void DescribeMissedTackle(Game& game, GameEnvironment& env) { RunTeller(game, env).MissedTackle(); }

}  // namespace fb
