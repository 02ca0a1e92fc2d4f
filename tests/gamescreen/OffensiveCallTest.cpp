#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "gamescreen/OffensiveCall.h"
#include "gamescreen/PanelFixture.h"
#include "store/RandomDraw.h"

namespace fb {
namespace {

auto CallState(const Game& g) {
  const auto& o = g.offense;
  return std::tuple{o.OffensivePlayCall,
                    o.PassRoute,
                    o.PlayDirection,
                    o.BallCarrier,
                    g.matchups.CarrierSlot,
                    g.snap.Passer,
                    g.situation.PlayBoxState,
                    g.situation.Tempo,
                    g.defense.DefensivePlayCall,
                    g.tables.PoorPlayWarningOn[1]};
}

// A play of one player's list; the wide receiver in slot 3 unless said.
PlayListPick PlayerPick(std::string row, int slot = 3) {
  PlayListPick pick;
  pick.mode = PlayListMode::Player;
  pick.rowText = std::move(row);
  pick.selectedPlayerSlot = slot;
  return pick;
}

// A row of the six players for the play `call` the label previews.
PlayListPick PreviewPick(std::string call, std::string route, int row = 2) {
  PlayListPick pick;
  pick.mode = PlayListMode::Play;
  pick.row = row;
  pick.rowText = std::to_string(row + 1) + " Player     ";
  pick.previewCall = std::move(call);
  pick.previewRoute = std::move(route);
  return pick;
}

struct FieldCase {
  const char* name;
  int ballSpot;
  PlayListPick pick;
  const char* refusal;  // empty: the call is taken
};

TEST(OffensiveCallTest, FieldPositionLimitsRefuseExactlyAndChangeNothing) {
  const FieldCase cases[] = {
      {"long inside the 15", 14, PlayerPick("LONG-FLY"), "Illegal play from inside the 20!"},
      {"long from the 15", 15, PlayerPick("LONG-FLY"), ""},
      {"bomb inside the 25", 24, PlayerPick("BOMB-POST"), "Illegal play from inside the 30!"},
      {"bomb from the 25", 25, PlayerPick("BOMB-POST"), ""},
      {"hail mary inside the 25", 24, PreviewPick("HAILMARY", ""), "Illegal play from inside the 30!"},
      {"flea flicker inside the 25", 10, PreviewPick("FLEAFLKR", ""), "Illegal play from inside the 30!"},
      {"fade beyond the 20", 21, PreviewPick("MEDIUM", "FADE"),
       "Illegal play: a fade is thrown only from inside the 20!"},
      {"fade at the 20", 20, PreviewPick("MEDIUM", "FADE"), ""},
      {"safety from the 79", 79, PlayerPick("TAKE SAFETY", 6), "Illegal play from outside your own 20!"},
  };
  for (const FieldCase& c : cases) {
    test::PanelFixture f;
    f.G().situation.BallSpot = c.ballSpot;
    const auto before = CallState(f.G());
    PlayListPick pick = c.pick;
    pick.playClockInUse = true;  // no confirmation in between
    const PanelOutcome out = CallPlayFromPlayList(f.G(), f.Env(), pick);
    if (*c.refusal == '\0') {
      EXPECT_TRUE(out.Submitted()) << c.name << ": " << out.text;
      continue;
    }
    ASSERT_TRUE(out.Refused()) << c.name;
    EXPECT_EQ(out.text, c.refusal) << c.name;
    EXPECT_EQ(out.caption, c.refusal) << c.name;
    EXPECT_EQ(CallState(f.G()), before) << c.name;
  }
}

TEST(OffensiveCallTest, ARemoteOffenceMeetsTheSameLimits) {
  test::PanelFixture f;
  Game& g = f.G();
  PlayCall call;
  call.side = 1;
  call.box = PlayBoxCode::Offense;
  call.call = "LONG";
  auto flow = f.Flow();
  g.situation.BallSpot = 14;
  EXPECT_EQ(CheckPlayCall(flow, call).value_or(""), "Illegal play from inside the 20!");
  g.situation.BallSpot = 15;
  EXPECT_FALSE(CheckPlayCall(flow, call).has_value());
}

TEST(OffensiveCallTest, APlayersPlayBecomesTheCall) {
  test::PanelFixture f;
  Game& g = f.G();
  PlayListPick pick = PlayerPick("SHO-SLANT  +3.2");
  pick.hurry = true;
  pick.noHuddleMark = true;
  pick.playClockInUse = true;
  g.result.PlayYards = 12;
  ASSERT_TRUE(CallPlayFromPlayList(g, f.Env(), pick).Submitted());
  EXPECT_EQ(g.offense.OffensivePlayCall, "SHORT");
  EXPECT_EQ(g.offense.PassRoute, "SLANT");
  EXPECT_EQ(g.offense.BallCarrier, g.Side(1).offenseLineups[1][3]);
  EXPECT_EQ(g.matchups.CarrierSlot, 3);
  EXPECT_EQ(g.situation.Tempo, 1);
  EXPECT_TRUE(g.offense.NoHuddle);
  EXPECT_EQ(g.defense.DefensivePlayCall, "BASIC");
  EXPECT_EQ(g.result.PlayYards, 0);
  EXPECT_EQ(g.situation.PlayBoxState, PlayBoxCode::Offense);
}

TEST(OffensiveCallTest, RefusalsOfThePanelItself) {
  test::PanelFixture f;
  Game& g = f.G();
  PlayListPick spike = PlayerPick("SPIKE BALL", 6);
  const PanelOutcome out = CallPlayFromPlayList(g, f.Env(), spike);
  EXPECT_TRUE(out.Refused());
  EXPECT_EQ(out.text, "You Must Be In Hurry-Up To Spike The Ball!");
  EXPECT_EQ(out.caption, "Hurry-Up Required!");

  const int receiver = g.Side(1).offenseLineups[1][3];
  g.Side(1).lastNames[receiver] = "Hale      ";
  g.offense.ExtraBlockerFlags[2] = 1;
  g.offense.ExtraBlockerPlayers[2] = receiver;
  const PanelOutcome blocker = CallPlayFromPlayList(g, f.Env(), PlayerPick("MED-OUT"));
  EXPECT_EQ(blocker.text, "Hale is selected to pass block!");
  EXPECT_EQ(blocker.caption, "Illegal Play Call!");
  EXPECT_TRUE(CallPlayFromPlayList(g, f.Env(), PlayerPick("SWEEP-L")).Submitted());

  const auto before = CallState(g);
  PlayListPick barred = PlayerPick("LONG-FLY  ---");
  EXPECT_EQ(CallPlayFromPlayList(g, f.Env(), barred).kind, PanelOutcome::Kind::Ignored);
  EXPECT_EQ(CallState(g), before);
}

TEST(OffensiveCallTest, DrasticAndPoorCallsAreAskedUnlessThePlayClockRuns) {
  test::PanelFixture f;
  Game& g = f.G();
  g.situation.BallSpot = 85;
  const PlayListPick safety = PlayerPick("TAKE SAFETY", 6);
  const PanelOutcome ask = CallPlayFromPlayList(g, f.Env(), safety);
  EXPECT_EQ(ask.question, PanelQuestion::ConfirmPlay);
  EXPECT_EQ(ask.text, "Take Safety? Are you sure?");
  EXPECT_EQ(ask.caption, "Confirm play choice.");
  EXPECT_TRUE(g.offense.OffensivePlayCall.empty());
  PlayListAnswers yes;
  yes.playConfirmed = true;
  ASSERT_TRUE(CallPlayFromPlayList(g, f.Env(), safety, yes).Submitted());
  EXPECT_EQ(g.offense.OffensivePlayCall, "TAKESAFETY");

  struct Poor {
    int toGo, seconds;
    bool asked;
  };
  for (const Poor& c : {Poor{10, 31, true}, Poor{9, 31, true}, Poor{10, 30, true}, Poor{9, 30, false}}) {
    test::PanelFixture p;
    p.G().situation.Down = 4;
    p.G().situation.YardsToGo = c.toGo;
    p.G().situation.ClockSeconds = c.seconds;
    p.G().situation.Quarter = 4;
    p.G().tables.PoorPlayWarningOn[1] = 1;
    const PanelOutcome out = CallPlayFromPlayList(p.G(), p.Env(), PlayerPick("DIVE", 1));
    EXPECT_EQ(out.question == PanelQuestion::PoorPlayChoice, c.asked) << c.toGo << " to go, " << c.seconds << "s";
    if (c.asked) {
      EXPECT_EQ(out.text, "Are you sure about this play call?");
      PlayListAnswers stop;
      stop.poorChoiceConfirmed = true;
      stop.stopPoorChoiceWarnings = true;
      EXPECT_TRUE(CallPlayFromPlayList(p.G(), p.Env(), PlayerPick("DIVE", 1), stop).Submitted());
      EXPECT_EQ(p.G().tables.PoorPlayWarningOn[1], 0);
    }
    PlayListPick clock = PlayerPick("DIVE", 1);
    clock.playClockInUse = true;
    test::PanelFixture q;
    q.G().situation = p.G().situation;
    q.G().tables.PoorPlayWarningOn[1] = 1;
    EXPECT_TRUE(CallPlayFromPlayList(q.G(), q.Env(), clock).Submitted());
  }
}

TEST(OffensiveCallTest, AKickingRowSendsTheDownToItsKickBox) {
  test::PanelFixture f;
  Game& g = f.G();
  g.situation.Down = 4;
  auto& side = g.Side(1);
  const int punter = 44;
  side.roles.punter = static_cast<std::uint8_t>(punter);
  side.players.at(punter).realSeason.punts = 0;
  side.firstNames[punter] = "Zed";
  side.lastNames[punter] = "Young";
  PlayListPick punt;
  punt.rowText = "PUNT DEEP  40 yds";
  const PanelOutcome ask = CallPlayFromPlayList(g, f.Env(), punt);
  EXPECT_EQ(ask.question, PanelQuestion::ConfirmKick);
  EXPECT_EQ(ask.text, "Zed Young is listed as your punter! Continue?");
  EXPECT_EQ(ask.caption, "Valid Punter?");
  PlayListAnswers yes;
  yes.kickerConfirmed = true;
  ASSERT_TRUE(CallPlayFromPlayList(g, f.Env(), punt, yes).Submitted());
  EXPECT_EQ(g.offense.OffensivePlayCall, "PUNTDEEP");
  EXPECT_EQ(g.situation.PlayBoxState, PlayBoxCode::PuntReturn);
}

TEST(OffensiveCallTest, OptionPlaysRunToTheirLabelsSide) {
  test::PanelFixture f;
  Game& g = f.G();
  PlayListPick triple = PreviewPick("", "", 0);
  triple.option = PlayListPick::Option::Triple;
  triple.labelCaption = "Triple Option R";
  triple.playClockInUse = true;
  ASSERT_TRUE(CallPlayFromPlayList(g, f.Env(), triple).Submitted());
  EXPECT_EQ(g.offense.OffensivePlayCall, "PITCH");
  EXPECT_EQ(g.offense.PlayDirection, "R");
  EXPECT_EQ(g.offense.OptionPlayFlag2, 1);

  // The quarterback keeps the ball when the draw of 1..5 gives 1.
  PlayListPick runPass = PreviewPick("SHORT", "OUT");
  runPass.option = PlayListPick::Option::RunPass;
  runPass.labelCaption = "Run/Pass Option L";
  runPass.playClockInUse = true;
  const double draws[] = {0.9, 0.5, 0.0, 0.9};
  ScopedRandomScript script(draws);
  ASSERT_TRUE(CallPlayFromPlayList(g, f.Env(), runPass).Submitted());
  EXPECT_EQ(script.Remaining(), 0U);
  EXPECT_EQ(g.offense.OffensivePlayCall, "SWEEP");
  EXPECT_EQ(g.offense.PlayDirection, "L");
  EXPECT_EQ(g.matchups.CarrierSlot, 6);
  EXPECT_EQ(g.offense.BallCarrier, g.Side(1).offenseLineups[1][6]);
}

TEST(OffensiveCallTest, ABackInTheBackfieldCannotGoDeep) {
  test::PanelFixture f;
  Game& g = f.G();
  PlayListPick bomb = PreviewPick("BOMB", "FLY", 0);  // the first back
  bomb.playClockInUse = true;
  ASSERT_TRUE(CallPlayFromPlayList(g, f.Env(), bomb).Submitted());
  EXPECT_EQ(g.offense.OffensivePlayCall, "LONG");
  EXPECT_EQ(g.offense.PassRoute, "HITCH");

  test::PanelFixture wide;
  wide.G().offense.RbWideFlags[1] = 1;
  wide.G().offense.RbWidePlayers[1] = wide.G().Side(1).offenseLineups[1][1];
  ASSERT_TRUE(CallPlayFromPlayList(wide.G(), wide.Env(), bomb).Submitted());
  EXPECT_EQ(wide.G().offense.OffensivePlayCall, "BOMB");
}

}  // namespace
}  // namespace fb
