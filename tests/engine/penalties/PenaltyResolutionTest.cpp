// The foul candidates, the dispatch to the pickers and the booking of a
// decided foul, on two teams of a generated 2017 league.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/penalties/FoulCandidates.h"
#include "engine/penalties/PenaltyResolution.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/IdleHost.h"
#include "support/PreparedLeague.h"

namespace fb {
namespace {

using test::CountedDraws;
using test::kHigh;
using test::RollOf;

// Counts the referee's questions and the screen refreshes; a question in a
// game nobody watches fails the test.
class RecordingHost : public test::IdleHost {
 public:
  // ADD_FAILURE is not fatal, so the side is still recorded and an answer still goes back after an
  // unwanted question. The answer is the same for both sides, so tests can tell who was asked from
  // askedSides but not from the outcome.
  PenaltyAnswer DecidePenalty(const Game&, const PenaltyQuestion& question) override {
    if (!askingAllowed) ADD_FAILURE() << "the referee asked about " << question.penaltyName;
    askedSides.push_back(question.side);
    return {true, 0};
  }
  void UpdateScreen(const Game&, ScreenUpdate update) override {
    if (update == ScreenUpdate::RefreshGameScreen) ++refreshes;
  }

  // One host serves several runs within a test, so the recorded sides and the refresh count must
  // go back to nothing before each run, or a later case would see an earlier one's questions.
  void Reset(bool watched) {
    askingAllowed = watched;
    askedSides.clear();
    refreshes = 0;
  }

  bool askingAllowed = true;
  std::vector<int> askedSides;
  int refreshes = 0;
};

// Side 1 has the ball at its own 30 against side 2's formation 1; every
// test plays on a copy of the same two loaded teams.
class PenaltyResolution : public ::testing::Test {
 protected:
  // Loading the league is done once for the suite, and each test copies the result. base_ is set
  // last, after the load has been asserted, so it stays null if the load fails.
  static void SetUpTestSuite() {
    league_ = std::make_unique<test::PreparedLeague>();
    prepared_ = std::make_unique<Game>();
    ASSERT_TRUE(league_->LoadFirstSnap(*prepared_));
    base_ = &league_->Env();
  }
  // The game goes before the league it was loaded from, the reverse of the order they were made
  // in. base_ keeps the address it took from league_ and must not be followed after this.
  static void TearDownTestSuite() {
    prepared_.reset();
    league_.reset();
  }

  // The copy lets a test bend rosters, ratings and lineups without touching prepared_. The film
  // count of 5 settles which film entry a booking writes to; the booking tests read it back as
  // Film(5), so the two numbers must agree.
  PenaltyResolution() : game_(std::make_unique<Game>(*prepared_)) {
    G().result.PlayKind = kPlayKindPass;
    G().situation.FilmPlayCount = 5;
  }

  // Draws `script` first, then `rest` for ever.
  void Script(std::vector<double> script, double rest = kHigh) {
    // A new object replaces the old one, so Taken() counts from zero after each call. An
    // environment built earlier would still point at the old draws, which is why the helpers below
    // build theirs anew for each call.
    draws_ = std::make_unique<CountedDraws>(std::move(script), rest);
  }
  // Everything comes from the shared league environment except the host and the draws, which
  // belong to this test. The program state is therefore shared between tests, although the game is
  // a copy.
  GameEnvironment Env() {
    const GameEnvironment& e = *base_;
    return GameEnvironment{
        e.program, e.league,           e.rules, e.era, e.parks, e.norms, host_, e.computer, e.phases, e.snap, *draws_,
        e.tallies, e.alternateRatings, e.prompt};
  }

  FoulSlotWeights Weights() {
    GameEnvironment env = Env();
    return OffenseFoulWeights(G(), env);
  }
  // The result refers to the game's own candidates, not to a copy. A later Draw() changes what an
  // earlier reference shows, so a test that compares two draws has to copy the values out first.
  const FoulCandidates& Draw() {
    GameEnvironment env = Env();
    DrawFoulCandidates(G(), env);
    return G().penalty.candidates;
  }
  void Book() {
    GameEnvironment env = Env();
    BookFoulDecision(G(), env);
  }
  void Check() {
    GameEnvironment env = Env();
    CheckForPenalty(G(), env);
  }

  Game& G() { return *game_; }
  PlaySide& Offence() { return G().Side(1); }
  PlaySide& Defence() { return G().Side(2); }
  // Goes from a slot in the formation 1 lineup, counted from 1, to the man's number on the roster.
  // That number is what the candidates hold and what indexes players, lastNames and the blitz
  // flags.
  int OffenceAt(int slot) { return Offence().offenseLineups[1][slot]; }
  int DefenceAt(int slot, int formation = 1) { return Defence().defenseLineups[formation][slot]; }
  std::string_view OffenceLabel(int slot) {
    return kFormationTables.offenseSlotPositions[EffectiveOffenseFormationOf(Offence(), 1)][slot];
  }
  // These live in the shared program state and not in the copied game, so they keep what earlier
  // bookings added. Tests must compare them with a snapshot taken just before, never with fixed
  // totals.
  ProgramState::PenaltyTallies& Tallies() { return base_->program.penaltyTallies; }

  static inline std::unique_ptr<test::PreparedLeague> league_;
  static inline std::unique_ptr<Game> prepared_;
  static inline GameEnvironment* base_ = nullptr;

  RecordingHost host_;
  // Without a call to Script() each draw is kHigh, the value the tests use for a roll that misses
  // its chance.
  std::unique_ptr<CountedDraws> draws_ = std::make_unique<CountedDraws>(std::vector<double>{}, kHigh);
  std::unique_ptr<Game> game_;
};

TEST_F(PenaltyResolution, AFalseStartWeighsTheTacklesMoreAndTheCentreLess) {
  // Five alike linemen whom nobody across from them beats leave each weight
  // at its factor times a plain 100, plus the 10 every lineman gets.
  for (int k = 7; k <= 11; ++k) {
    // Tendency, position, season and games are made equal for the five, so any difference left
    // between their weights comes from the slot and the foul category.
    PlayerBlock& b = Offence().players[OffenceAt(k)];
    b.player.penaltyTendency = " ";
    b.player.offensePosition = "OL";
    b.realSeason.seasonYearByte = 2017 - kSeasonYearByteBase;
    b.replaySeason.games = 0;
  }
  // With run defence and pass rush at zero in the first four defensive slots, the match-ups
  // against the linemen add nothing to the weights.
  for (int k = 1; k <= 4; ++k) {
    PlayerRatingsRecord& r = Defence().players[DefenceAt(k)].ratings;
    r.runDefenseRating = r.passRushRating = 0;
  }
  struct Case {
    const char* category;
    double tackle;
    double centre;
  };
  // For OFF the tackles in slots 7 and 11 come to 100 * 1.1 + 10 = 120 and the centre in slot 9 to
  // 80. For OFFPRE they come to 131 and 52, while slots 8 and 10 stay at 110 under both. The 10 is
  // added after the factor, so it is not scaled.
  for (const Case& c : {Case{"OFF", 1.1, 0.7}, Case{"OFFPRE", 1.21, 0.42}}) {
    G().penalty.FoulCategory = c.category;
    const FoulSlotWeights w = Weights();
    EXPECT_NEAR(w[8], 110, 1e-9) << c.category;
    EXPECT_NEAR(w[10], 110, 1e-9) << c.category;
    EXPECT_NEAR(w[7], 100 * c.tackle + 10, 1e-9) << c.category;
    EXPECT_NEAR(w[11], 100 * c.tackle + 10, 1e-9) << c.category;
    EXPECT_NEAR(w[9], 100 * c.centre + 10, 1e-9) << c.category;
  }
}

TEST_F(PenaltyResolution, OnlyATightEndAmongTheBacksReceiversAndPasserOnARun) {
  for (const int kind : {kPlayKindPass, kPlayKindRun}) {
    G().result.PlayKind = kind;
    const FoulSlotWeights w = Weights();
    bool tightEndWeighed = false;
    for (int k = 1; k <= 6; ++k) {
      const bool tightEnd = kind == kPlayKindRun && OffenceLabel(k) == "TE";
      // Comparing the two truths checks both directions: a tight end on a run must weigh
      // something, and the other men in slots 1 to 6 must weigh nothing. On a pass the tight end
      // weighs nothing either.
      EXPECT_EQ(w[static_cast<std::size_t>(k)] > 0, tightEnd) << "kind " << kind << " slot " << k;
      tightEndWeighed = tightEndWeighed || tightEnd;
    }
    for (int k = 7; k <= 11; ++k) EXPECT_GE(w[static_cast<std::size_t>(k)], 1) << "kind " << kind << " slot " << k;
    // Guards against an empty check: if the formation had no slot labelled TE, the loop above
    // would pass on a run without having tested a tight end at all.
    EXPECT_EQ(tightEndWeighed, kind == kPlayKindRun);
  }
}

TEST_F(PenaltyResolution, EverySlotTakesItsSeasonedDrawInTurn) {
  // Six games without a foul make a lineman seasoned on a draw of 1; the
  // backs, receivers and passer weigh nothing but draw before him, and each
  // lineman's match-up comes just before his own seasoned draw.
  for (int k = 7; k <= 11; ++k) {
    PlayerBlock& b = Offence().players[OffenceAt(k)];
    b.replaySeason.games = 6;
    b.lineStats.penalties = 0;
  }
  for (const int kind : {kPlayKindRun, kPlayKindPass}) {
    G().result.PlayKind = kind;
    // The same weighing with each chance missed gives the baseline, in which nobody is seasoned
    // although all five linemen qualify by their games and fouls.
    Script({});
    const FoulSlotWeights plain = Weights();
    std::vector<double> script(7, kHigh);
    // Slots 1 to 6 use the first six draws and the match-up of slot 7 the seventh, so the eighth
    // is slot 7's own seasoned draw. A roll of 1 in 5 makes him seasoned; one draw more or less
    // before him would move the effect to another man or lose it.
    script.push_back(RollOf(1, 5));
    Script(script);
    const FoulSlotWeights w = Weights();
    EXPECT_NEAR(w[7], 1.5 * plain[7], 1e-9) << "kind " << kind;
    // The others must equal the baseline exactly, which shows that the single low roll reached
    // slot 7 alone and that the draws after it kept their places.
    for (std::size_t k = 1; k <= 11; ++k) {
      if (k == 7) continue;
      EXPECT_EQ(w[k], plain[k]) << "kind " << kind << " slot " << k;
    }
    // Eleven seasoned draws, five match-ups and the centre's pick of a tackle.
    EXPECT_EQ(draws_->Taken(), 17U) << "kind " << kind;
  }
}

// The play's reset leaves the last flag's candidates, all but the cover man's
// name, which the pass narration reads on plays with no flag: a draw starts
// from none, so one after a flagged play names what a first draw names, and
// nothing the draw leaves unnamed (an extra point's culprit on a scrimmage
// play) is carried over.
TEST_F(PenaltyResolution, ADrawAfterAFlaggedPlayNamesWhatAFirstDrawNames) {
  // Copies each slot and name into a string, so the list outlives the next draw, which overwrites
  // the candidates in place. A slot of 0 with no name reads as "0 ".
  const auto named = [](const FoulCandidates& c) {
    const auto one = [](int slot, const std::string& name) { return std::to_string(slot) + " " + name; };
    return std::vector<std::string>{one(c.OffenseFoulCandidate, c.OffenseFoulCandidateName),
                                    one(c.SkillFoulCandidate, c.SkillFoulCandidateName),
                                    one(c.LineFoulCandidate, c.LineFoulCandidateName),
                                    one(c.LinebackerFoulCandidate, c.LinebackerFoulCandidateName),
                                    one(c.SecondaryFoulCandidate, c.SecondaryFoulCandidateName),
                                    one(c.CoverFoulCandidate, c.CoverManName),
                                    one(c.ExtraPointFoulCandidate, c.ExtraPointFoulCandidateName),
                                    one(c.Runner, c.RunnerName),
                                    one(c.PenaltyTackler, c.PenaltyTacklerName)};
  };
  // The kind of play is set after the reset, so both draws are made for a pass, and the fresh
  // script gives both the same rolls. What could still differ between them is only what the game
  // carried over.
  const auto drawAfterTheReset = [&] {
    ClearPlayResultState(G());
    G().result.PlayKind = kPlayKindPass;
    Script({});
    return named(Draw());
  };
  const std::vector<std::string> first = drawAfterTheReset();
  // Entry 6 is the extra point's culprit. A pass must leave him unnamed, or the values planted
  // below would simply be overwritten and prove nothing about carrying over.
  ASSERT_EQ(first[6], "0 ");

  // Plants leftovers as a flagged play would. The reset is expected to drop the cover man's name
  // by itself; the final comparison then shows that the draw gets rid of the other planted values.
  FoulCandidates& c = G().penalty.candidates;
  c.ExtraPointFoulCandidate = 41;
  c.ExtraPointFoulCandidateName = "Lyle";
  c.PenaltyTackler = 42;
  c.PenaltyTacklerName = "Moss";
  c.CoverManName = "Nash";
  ClearPlayResultState(G());
  EXPECT_TRUE(c.CoverManName.empty());
  EXPECT_EQ(drawAfterTheReset(), first);
}

TEST_F(PenaltyResolution, ADrawOfTheCentreOnAKickingPlayIsTheLeftTackle) {
  for (const int kind : {kPlayKindPunt, kPlayKindFieldGoal, kPlayKindExtraPoint}) {
    G().result.PlayKind = kind;
    const FoulSlotWeights w = Weights();
    const double beforeCentre = w[7] + w[8];
    const double total = beforeCentre + w[9] + w[10] + w[11];
    // The pick adds up the weights slot by slot. The smallest whole number not below the sum of
    // slots 7 and 8 is a roll in the centre's share, provided it is under the sum with his own
    // weight, which the next line asserts. A sum of 220.4 would give 221.
    const int r = static_cast<int>(std::ceil(beforeCentre));
    ASSERT_LT(r, beforeCentre + w[9]);
    // The weighing takes one draw a slot, the pick the next.
    std::vector<double> script(11, kHigh);
    // On these kicks the weighing takes eleven draws, without the match-ups and the centre's extra
    // draw of a run or pass. The roll is scaled to the total rounded to a whole number, so that it
    // comes out as r within the range the pick uses.
    script.push_back(RollOf(r, static_cast<int>(std::nearbyint(total))));
    Script(script);
    // The roll fell to slot 9, yet the man named is the one in slot 7: on a kick the centre's
    // share of the fouls goes to the left tackle.
    EXPECT_EQ(Draw().OffenseFoulCandidate, OffenceAt(7)) << "kind " << kind;
  }
}

TEST_F(PenaltyResolution, ABlitzingCoverManGivesWayToTheDeepestBackWhoStaysHome) {
  const int carrier = OffenceAt(3);
  const int cornerback = DefenceAt(8);
  G().offense.BallCarrier = carrier;
  struct Case {
    bool coverBlitzes, slot11Blitzes, slot10Blitzes;
    int slot;
  };
  // Each case sends one more man on the blitz. The assigned cornerback in slot 8 gives way to slot
  // 11, then to slot 10; when all three blitz, the choice falls back to slot 11 in spite of his
  // blitz.
  const Case cases[] = {
      {false, false, false, 8}, {true, false, false, 11}, {true, true, false, 10}, {true, true, true, 11}};
  for (const Case& c : cases) {
    G().snap.CoverageAssignment[carrier] = cornerback;
    // One game serves all the cases, so the flags of the previous case are cleared before this
    // case's three are set.
    G().defense.BlitzFlags = {};
    G().defense.BlitzFlags[cornerback] = c.coverBlitzes;
    G().defense.BlitzFlags[DefenceAt(11)] = c.slot11Blitzes;
    G().defense.BlitzFlags[DefenceAt(10)] = c.slot10Blitzes;
    Script({}, 0.5);
    const FoulCandidates& f = Draw();
    EXPECT_EQ(f.CoverFoulCandidate, DefenceAt(c.slot)) << "slot " << c.slot;
    EXPECT_EQ(f.CoverManName, Defence().lastNames[DefenceAt(c.slot)]) << "slot " << c.slot;
  }
  // With nobody assigned to the carrier, the linebacker candidate doubles as the cover man, in
  // slot and in name. The blitz flags of the last case are still set and make no difference.
  G().snap.CoverageAssignment[carrier] = 0;
  const FoulCandidates& f = Draw();
  EXPECT_NE(f.LinebackerFoulCandidate, 0);
  EXPECT_EQ(f.CoverFoulCandidate, f.LinebackerFoulCandidate);
  EXPECT_EQ(f.CoverManName, f.LinebackerFoulCandidateName);
}

TEST_F(PenaltyResolution, WithoutATacklerTheYardsNameTheDefenderNearTheBall) {
  enum Group { Line, Linebacker, Secondary };
  // Every draw is 0.5, so the 1-to-5 draw the yards are held against is 3.
  const std::pair<int, Group> cases[] = {{-2, Line},      {2, Line},       {3, Linebacker},
                                         {9, Linebacker}, {10, Secondary}, {40, Secondary}};
  // With the draw at 3, gains below 3 point to the line, 3 to 9 to the linebackers and 10 or more
  // to the secondary. The pairs 2 and 3, and 9 and 10, sit on either side of the two borders.
  for (const auto& [yards, group] : cases) {
    G().result.PlayYards = yards;
    G().result.Tackler = 0;
    Script({}, 0.5);
    const FoulCandidates& f = Draw();
    const int expected = group == Line         ? f.LineFoulCandidate
                         : group == Linebacker ? f.LinebackerFoulCandidate
                                               : f.SecondaryFoulCandidate;
    // A candidate of 0 would match a tackler of 0, so the comparison below means something only if
    // the group did name a man.
    EXPECT_NE(expected, 0) << yards;
    EXPECT_EQ(f.PenaltyTackler, expected) << yards;
    EXPECT_EQ(f.PenaltyTacklerName, Defence().lastNames[expected]) << yards;
  }
  // A recorded tackler overrides the yards. The gain is still 40 from the last case, which would
  // have named a man of the secondary.
  G().result.Tackler = DefenceAt(6);
  const FoulCandidates& f = Draw();
  EXPECT_EQ(f.PenaltyTackler, DefenceAt(6));
  EXPECT_EQ(f.PenaltyTacklerName, Defence().lastNames[DefenceAt(6)]);
}

TEST_F(PenaltyResolution, TheKickoffCandidateComesFromTheReceivingRoster) {
  G().result.PlayKind = kPlayKindKickoff;
  PlaySide& o = Offence();
  // Gives the first roster slot of the offence's own team that fits, or 0 if there is none. The
  // team number is checked too, so a slot that does not belong to this team is not picked.
  const auto findSlot = [&o](auto fits) {
    for (int p = 1; p <= kMaxPlayerSlot; ++p)
      if (o.players[p].player.teamNumber == o.teamNumber && fits(o.players[p])) return p;
    return 0;
  };
  const int lineman = findSlot([](const PlayerBlock& b) { return TrimBlanks(b.player.offensePosition) == "T"; });
  const int defender = findSlot([](const PlayerBlock& b) { return TrimBlanks(b.player.defensePosition) == "DE"; });
  const int injured = findSlot([](const PlayerBlock& b) { return TrimBlanks(b.player.offensePosition) == "WR"; });
  // The product is 0 if any of the three searches found nobody, so one assertion covers them all.
  ASSERT_NE(lineman * defender * injured, 0);
  // Clears injuries, status and time out for the three first, so that what the loaded league says
  // about them cannot decide whether they are eligible; the lines below then set the one thing
  // each case is about.
  for (const int p : {lineman, defender, injured}) {
    o.players[p].player.injuryGames = 0;
    o.players[p].player.status = 0;
    o.playsOut[p] = 0;
  }
  o.players[lineman].ratings.runBlockRating = 3;
  // Without an offensive position he is judged as a defender, by his total defence rating. A
  // rating of 3 makes him a weak one, who needs the further 1-in-3 roll.
  o.players[defender].player.offensePosition = "";
  o.players[defender].ratings.totalDefenseRating = 3;
  o.players[injured].player.injuryGames = 2;

  // The weighing of the eleven takes one draw a slot and the pick one more.
  const std::vector<double> eleven(12, kHigh);
  // The roster search begins only after the eleven have been weighed and picked from, so its rolls
  // must follow those twelve draws. A roll out of 75 names a roster slot directly.
  const auto kickoffDraws = [&eleven](std::vector<double> roster) {
    std::vector<double> script = eleven;
    script.insert(script.end(), roster.begin(), roster.end());
    return script;
  };
  // An injured man is passed over, a weak blocker taken.
  Script(kickoffDraws({RollOf(injured, 75), RollOf(lineman, 75)}));
  // The injured man costs one roll and the search simply rolls again. The lineman needs no second
  // roll, unlike the defender in the next case.
  EXPECT_EQ(Draw().OffenseFoulCandidate, lineman);
  EXPECT_EQ(G().penalty.candidates.OffenseFoulCandidateName, o.lastNames[lineman]);
  // A weak front-seven man is taken one time in three.
  Script(kickoffDraws({RollOf(defender, 75), RollOf(1, 3)}));
  EXPECT_EQ(Draw().OffenseFoulCandidate, defender);
  Script(kickoffDraws({RollOf(defender, 75), RollOf(2, 3), RollOf(lineman, 75)}));
  // The 2 out of 3 turns the defender down, and the search goes on to a new roster slot rather
  // than trying him again.
  EXPECT_EQ(Draw().OffenseFoulCandidate, lineman);
}

TEST_F(PenaltyResolution, AKickoffRosterWithNobodyEligibleKeepsTheCandidateOfTheEleven) {
  for (int p = 1; p <= kMaxPlayerSlot; ++p) Offence().players[p].player.injuryGames = 1;
  // A field goal weighs the same eleven but does not search the roster. With the same constant
  // draws it gives both the candidate to expect on the kickoff and the count of draws to measure
  // it against.
  G().result.PlayKind = kPlayKindFieldGoal;
  Script({}, 0.3);
  const int ofTheEleven = Draw().OffenseFoulCandidate;
  const std::size_t fieldGoalDraws = draws_->Taken();
  ASSERT_NE(ofTheEleven, 0);

  G().result.PlayKind = kPlayKindKickoff;
  Script({}, 0.3);
  EXPECT_EQ(Draw().OffenseFoulCandidate, ofTheEleven);
  // The search is bounded: it gives up after 1000 rolls, one for each man turned down, and leaves
  // the earlier candidate in place. Without a limit this roster would keep it rolling for ever.
  EXPECT_EQ(draws_->Taken(), fieldGoalDraws + 1000);
}

TEST_F(PenaltyResolution, ThePlayerWhoTakesTheSnapFollowsTheAlignment) {
  // The first slot after the running backs. With two backs in the formation that is slot 3, so the
  // expected slot follows the formation tables instead of being fixed.
  const int wideReceiverSlot = kFormationTables.formationRBCount[EffectiveOffenseFormationOf(Offence(), 1)] + 1;
  const std::pair<int, int> cases[] = {{0, 6}, {5, 1}, {7, 1}, {6, wideReceiverSlot}};
  for (const auto& [alignment, slot] : cases) {
    G().offense.OffenseAlignment = alignment;
    const FoulCandidates& f = Draw();
    EXPECT_EQ(f.Runner, OffenceAt(slot)) << alignment;
    EXPECT_EQ(f.RunnerName, Offence().lastNames[OffenceAt(slot)]) << alignment;
  }
}

TEST_F(PenaltyResolution, OffsettingFoulsNameNobody) {
  G().penalty.DownNotCounted = true;
  // Gives the ball to a man with a defender assigned, so that a cover man would be named here if
  // the fouls did not offset.
  G().offense.BallCarrier = OffenceAt(3);
  G().snap.CoverageAssignment[OffenceAt(3)] = DefenceAt(8);
  const FoulCandidates& f = Draw();
  // The drawing still happens and still fills the slots; only the names are held back, and the
  // flag is put on the team.
  EXPECT_NE(f.OffenseFoulCandidate, 0);
  for (const std::string& name :
       {f.OffenseFoulCandidateName, f.SkillFoulCandidateName, f.LineFoulCandidateName, f.LinebackerFoulCandidateName,
        f.SecondaryFoulCandidateName, f.CoverManName, f.RunnerName})
    EXPECT_EQ(name, "");
  EXPECT_EQ(G().penalty.PenalizedPlayerName, "Team");
}

TEST_F(PenaltyResolution, APuntDrawsItsCoverageEvenlyFromAnyFront) {
  G().result.PlayKind = kPlayKindPunt;
  // Every draw is 0.5: front 8 of 15 (3-2 Dime), lineman 2 of 3, linebacker
  // 2 of 2, back 4 of 6.
  Script({}, 0.5);
  const FoulCandidates& f = Draw();
  // The slots count on from group to group in a front of three linemen and two linebackers:
  // lineman 2 is slot 2, linebacker 2 is 3 + 2 = 5, and back 4 is 3 + 2 + 4 = 9. All are read from
  // the lineup of formation 8, not from the formation 1 the defence had called.
  EXPECT_EQ(f.LineFoulCandidate, DefenceAt(2, 8));
  EXPECT_EQ(f.LinebackerFoulCandidate, DefenceAt(5, 8));
  EXPECT_EQ(f.SecondaryFoulCandidate, DefenceAt(9, 8));
  EXPECT_EQ(f.SecondaryFoulCandidateName, Defence().lastNames[DefenceAt(9, 8)]);
  EXPECT_EQ(f.ExtraPointFoulCandidate, 0);

  G().result.PlayKind = kPlayKindExtraPoint;
  Script({}, 0.5);
  // The extra point's man comes from the formation 1 lineup again, not from the front drawn for a
  // punt.
  EXPECT_EQ(Draw().ExtraPointFoulCandidate, DefenceAt(4));
  EXPECT_EQ(G().penalty.candidates.ExtraPointFoulCandidateName, Defence().lastNames[DefenceAt(4)]);
}

TEST_F(PenaltyResolution, OddFrontsFallBackWithoutReachingPastTheLineup) {
  // No down linemen at all, and backs whose old ratings weigh below nothing.
  const int front = EffectiveDefenseFormationOf(Defence(), 1);
  const int lines = kFormationTables.formationDLCount[front];
  // The lineup holds linemen, then linebackers, then backs, so a front of four and three would
  // have its first back in slot 8.
  const int firstBack = lines + kFormationTables.formationLBCount[front] + 1;
  for (int k = 1; k <= lines; ++k) Defence().defenseLineups[1][k] = 0;
  for (int k = firstBack; k <= 11; ++k) {
    PlayerBlock& b = Defence().players[DefenceAt(k)];
    b.player.penaltyTendency = "+";
    b.realSeason.seasonYearByte = 1990 - kSeasonYearByteBase;
    b.ratings.totalDefenseRating = 30;
  }
  // Both ends of the draw and its middle are tried, since a pick that runs off the end may show up
  // only at an extreme value.
  for (const double draw : {0.0, 0.5, kHigh}) {
    Script({}, draw);
    G().result.PlayYards = -3;
    const FoulCandidates& f = Draw();
    EXPECT_EQ(f.LineFoulCandidate, 0) << draw;
    EXPECT_EQ(f.LineFoulCandidateName, "") << draw;
    // Weights below nothing can never satisfy the running sum in the usual way; the pick then ends
    // on the last slot, 11, for each of the draws.
    EXPECT_EQ(f.SecondaryFoulCandidate, DefenceAt(11)) << draw;
    EXPECT_NE(f.LinebackerFoulCandidate, 0) << draw;
    // A loss of 3 yards points to the line, which has nobody in it, so the tackler stays unnamed
    // rather than being taken from another group.
    EXPECT_EQ(f.PenaltyTacklerName, "") << draw;
  }
}

TEST_F(PenaltyResolution, AnAcceptedFoulWritesItsLineIntoThePlaysFilm) {
  G().situation.Quarter = 3;
  G().situation.Score = {0, 14, 7, 0, 0};
  struct Case {
    int narrationLines;
    const char* name;
    int yards;
    int line;
    const char* text;
  };
  const Case cases[] = {
      {3, "Stroud-Holding-Offense", -10, 4, "Stroud-Holding-Offense 10"},
      {0, "Team-Delay Of Game-Offense", 0, 1, "Team-Delay Of Game-Offense"},
      {19, "Offsetting Penalties", 0, 20, "Offsetting Penalties"},
      {30, "Abercrombie-Roughing The Passer-Defense", 15, 20, "Abercrombie-Roughing The Passer-Defense "},
      {2, "Team-Unabated To The Quarterback-Defense", 5, 3, "Team-Unabated To The Quarterback-Defense"},
  };
  for (const Case& c : cases) {
    // Film entry and narration are both emptied, as the next case would otherwise start from the
    // lines of the one before.
    G().log.Film(5) = FilmPlay{};
    G().narration.Reset();
    for (int k = 0; k < c.narrationLines; ++k) G().narration.OpenLine();
    G().penalty.PenaltyAccepted = true;
    G().penalty.PenaltyName = c.name;
    G().penalty.PenaltyYards = c.yards;
    Book();
    const FilmPlay& film = G().log.Film(5);
    EXPECT_EQ(film.lineCount, c.line) << c.name;
    // lineCount counts from 1 while Line() counts from 0, hence the step back by one.
    EXPECT_EQ(film.lines.Line(static_cast<std::size_t>(c.line - 1)), c.text) << c.name;
    EXPECT_EQ(film.quarter, 3);
    EXPECT_EQ(film.visitorScore, 14);
    EXPECT_EQ(film.homeScore, 7);
  }

  G().log.Film(5) = FilmPlay{};
  G().narration.Reset();
  for (int k = 0; k < 3; ++k) G().narration.OpenLine();
  G().penalty.PenaltyAccepted = false;
  Book();
  EXPECT_EQ(G().log.Film(5).lineCount, 0);
  // Index 3 is the fourth line, the place an accepted foul would have taken after three lines of
  // narration.
  EXPECT_EQ(G().log.Film(5).lines.Line(3), "");
}

TEST_F(PenaltyResolution, OnlyAFoulThatCostsYardsIsChargedToTheCulprit) {
  const int culprit = OffenceAt(8);
  struct Case {
    bool accepted;
    int tackOnYards;
    int onKickoff;
    bool charged;
  };
  // Acceptance is enough for a charge, and so are tack-on yards after a punt or a kickoff marker
  // of 1 when the foul was not accepted. A marker of 2 does not charge him.
  const Case cases[] = {
      {true, 0, 0, true}, {false, 0, 0, false}, {false, 5, 0, true}, {false, 0, 1, true}, {false, 0, 2, false}};
  for (const Case& c : cases) {
    PlayerBlock& b = Offence().players[culprit];
    b.lineStats.penalties = 2;
    b.lineStats.penaltyYards = 20;
    Offence().gameLineStats[culprit] = {};
    Offence().gameStats[culprit].games = 0;
    PenaltyState& p = G().penalty;
    p.PenalizedSide = 1;
    p.PenalizedPlayer = culprit;
    // The yards are negative against the offence, but the player's records take the distance: 20
    // becomes 30, not 10.
    p.PenaltyYards = -10;
    p.PenaltyAccepted = c.accepted;
    p.PuntTackOnYards = c.tackOnYards;
    G().period.PenaltyOnKickoff = c.onKickoff;
    Book();
    const int fouls = c.charged ? 1 : 0;
    EXPECT_EQ(b.lineStats.penalties, 2 + fouls) << c.accepted << c.tackOnYards << c.onKickoff;
    EXPECT_EQ(b.lineStats.penaltyYards, 20 + 10 * fouls);
    EXPECT_EQ(Offence().gameLineStats[culprit].penalties, fouls);
    EXPECT_EQ(Offence().gameLineStats[culprit].penaltyYards, 10 * fouls);
    // A charge also counts the game for a man who had none yet, so his games go from 0 to 1
    // together with his first foul.
    EXPECT_EQ(Offence().gameStats[culprit].games, fouls);
  }
  // A team foul charges nobody.
  G().penalty.PenalizedPlayer = 0;
  G().penalty.PenaltyAccepted = true;
  const PlayerLineStats before = Offence().players[culprit].lineStats;
  Book();
  EXPECT_EQ(Offence().players[culprit].lineStats.penalties, before.penalties);
}

TEST_F(PenaltyResolution, AcceptedFoulsFeedTheCalibrationTallies) {
  struct Case {
    int kind;
    const char* call;
    bool defenceDecides;
    bool accepted;
    std::array<int, 5> added;  // offence, defence, special, holding, false start
  };
  // The side that decides is the one that did not foul, so side 2 deciding puts the foul on the
  // offence. On a punt or field goal it goes to the special tally instead, whichever side fouled,
  // while a holding call is still counted as holding.
  const Case cases[] = {
      {kPlayKindPass, "Holding-Offense", true, true, {1, 0, 0, 1, 0}},
      {kPlayKindRun, "Facemask-Defense", false, true, {0, 1, 0, 0, 0}},
      {kPlayKindRun, "False Start-Offense", true, true, {1, 0, 0, 0, 1}},
      {kPlayKindPunt, "Holding-Receiving Team", false, true, {0, 0, 1, 1, 0}},
      {kPlayKindFieldGoal, "Holding-Offense", true, true, {0, 0, 1, 1, 0}},
      {kPlayKindPass, "Holding-Offense", true, false, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const ProgramState::PenaltyTallies before = Tallies();
    G().result.PlayKind = c.kind;
    // Touchdown and tempo are set before each booking to see what it undoes: an accepted foul
    // takes the touchdown off, a declined one leaves it, and the tempo returns to 0 in both.
    G().situation.TouchdownFlag = true;
    G().situation.Tempo = 1;
    PenaltyState& p = G().penalty;
    p.PenaltyCallText = c.call;
    p.PenaltyDecisionSide = c.defenceDecides ? 2 : 1;
    p.PenaltyAccepted = c.accepted;
    Book();
    const ProgramState::PenaltyTallies& t = Tallies();
    const std::array<int, 5> added = {
        static_cast<int>(t.OffensePenaltyTally - before.OffensePenaltyTally),
        static_cast<int>(t.DefensePenaltyTally - before.DefensePenaltyTally),
        static_cast<int>(t.SpecialPenaltyTally - before.SpecialPenaltyTally),
        static_cast<int>(t.OffenseHoldingTally - before.OffenseHoldingTally),
        static_cast<int>(t.FalseStartTally - before.FalseStartTally),
    };
    EXPECT_EQ(added, c.added) << c.call << " kind " << c.kind;
    EXPECT_EQ(G().situation.TouchdownFlag, !c.accepted) << c.call;
    EXPECT_EQ(G().situation.Tempo, 0);
  }
}

TEST_F(PenaltyResolution, OnlyAPersonDecidingIsAsked) {
  struct Case {
    const char* category;
    int kind;
    int deciding;
    int penalised;
  };
  // Deciding and penalised are opposite sides in each case. CLIP appears twice because the kind of
  // kick turns it round: side 1 is penalised on a kickoff, side 2 on a punt.
  const Case cases[] = {
      {"OFF", kPlayKindPass, 2, 1},   {"DEF", kPlayKindPass, 1, 2},       {"OFFPRE", kPlayKindRun, 2, 1},
      {"DEFPRE", kPlayKindRun, 1, 2}, {"KICKOB", kPlayKindKickoff, 1, 2}, {"CLIP", kPlayKindKickoff, 2, 1},
      {"CLIP", kPlayKindPunt, 1, 2},  {"N", kPlayKindPass, 1, 2},         {"DELAY", kPlayKindRun, 1, 2},
  };
  // Starts from a fresh copy of the game, so that neither run sees the other's decision. Watching
  // goes with a person coaching side 1; unwatched, that side is the computer's and instant mode is
  // on.
  const auto start = [this](const Case& c, bool watched) {
    game_ = std::make_unique<Game>(*prepared_);
    host_.Reset(watched);
    G().modes.InstantMode = !watched;
    G().situation.CoachControl[1] = watched ? 'H' : 'C';
    G().situation.FilmPlayCount = 5;
    G().result.PlayKind = c.kind;
    G().penalty.FoulCategory = c.category;
    G().penalty.FlagOnPlay = true;
    G().offense.BallCarrier = OffenceAt(1);
    draws_ = std::make_unique<CountedDraws>();
  };
  SeedRandom(20);
  for (const Case& c : cases) {
    // First run, unwatched: the host fails the test on any question, and the screen must not be
    // refreshed.
    start(c, false);
    Check();
    EXPECT_EQ(G().penalty.PenaltyDecisionSide, c.deciding) << c.category << " kind " << c.kind;
    EXPECT_EQ(G().penalty.PenalizedSide, c.penalised) << c.category << " kind " << c.kind;
    EXPECT_EQ(host_.refreshes, 0) << c.category;

    // Side 1 is a person's now; the computer's side 2 keeps the picker's
    // answer though the game is watched.
    start(c, true);
    Check();
    if (c.deciding == 1) {
      ASSERT_FALSE(host_.askedSides.empty()) << c.category << " kind " << c.kind;
      // The check may put more than one question, so the test asks that there be at least one and
      // that all of them go to side 1, rather than fixing their number.
      for (const int side : host_.askedSides) EXPECT_EQ(side, 1) << c.category << " kind " << c.kind;
    } else {
      EXPECT_TRUE(host_.askedSides.empty()) << c.category << " kind " << c.kind;
    }
    EXPECT_EQ(G().penalty.PenaltyDecisionSide, c.deciding) << c.category << " kind " << c.kind;
    EXPECT_EQ(host_.refreshes, 1) << c.category;
  }
}

}  // namespace
}  // namespace fb
