// The lists' previews: what each row expects of its player, worked out on
// copies so that the game and its generator are as they were.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/Game.h"
#include "gamescreen/DefenseLists.h"
#include "gamescreen/PanelCalls.h"
#include "gamescreen/PanelFixture.h"
#include "gamescreen/PlayPreviews.h"
#include "platform/TextTrim.h"
#include "store/RandomDraw.h"

namespace fb {
namespace {

// The tuple holds copies of the call fields, so a snapshot taken earlier keeps its values when the
// game changes. PlayBoxState is not among them, which lets a test switch boxes between two
// snapshots and still compare them.
auto PlayPreviewsCallState(const Game& g) {
  const auto& o = g.offense;
  return std::tuple{o.OffensivePlayCall, o.PassRoute,          o.PlayDirection,     o.BallCarrier,
                    o.OptionPlayFlag,    o.OptionPlayFlag2,    o.OptionPlayFlag3,   o.RolloutOption,
                    g.snap.Passer,       g.matchups.CarrierSlot, g.defense.DefensivePlayCall,
                    g.defense.CoverageDepth, g.kick.KickDistance};
}

TEST(PlayPreviews, EveryListIsWorkedOutOnCopiesAndTakesNoDraw) {
  test::PanelFixture f;
  f.environment.rules.PrePlayAnalysis = 1;
  Game& g = f.G();
  const auto before = PlayPreviewsCallState(g);
  // Draws one number from a known seed and then seeds again, so the next draw must give the same
  // number. Any preview that draws in between moves the generator on and fails the comparison at
  // the end.
  SeedRandom(77);
  const double undisturbed = RandomReal();
  SeedRandom(77);
  for (int label = 0; label < kPlayLabelCount; ++label) {
    const PlayListPreview preview = PreviewPlayLabel(g, f.Env(), label);
    // The first 14 characters of the header are skipped and only the column titles compared. The
    // preview's own pass flag decides whether receiving or rushing titles are expected.
    EXPECT_EQ(preview.header.substr(14), preview.pass ? "Comp   Rte   Ave  Int    Td " : "Gain  1st   Ave    Td")
        << PlayLabelCaption(label);
    for (int row = 0; row < 6; ++row) {
      const std::string& text = preview.rows[static_cast<std::size_t>(row)];
      // The last row of label 45 holds a prompt instead of a player, so it has neither a row
      // number nor figures.
      if (label == 45 && row == 5) {
        EXPECT_EQ(text, "< Click Any Receiver To Call Play >");
        continue;
      }
      EXPECT_TRUE(text.starts_with(std::to_string(row + 1) + " ")) << text;
      // A row of 13 characters or fewer would hold the number and name but no figures.
      EXPECT_GT(text.size(), 13u) << PlayLabelCaption(label) << " row " << row << " has figures: '" << text << "'";
    }
  }
  for (int basic = 0; basic < kBasicLabelCount; ++basic) {
    const PlayListPreview preview = PreviewBasicLabel(g, f.Env(), basic);
    // Labels without a caption are skipped only after their preview has been built, so the check
    // on the generator covers them too.
    if (BasicLabelCaption(basic).empty()) continue;
    EXPECT_GT(preview.rows[0].size(), 13u) << BasicLabelCaption(basic) << ": '" << preview.rows[0] << "'";
  }
  g.situation.PlayBoxState = PlayBoxCode::Defense;
  for (int run = 0; run < kKeyedRunEntries; ++run) EXPECT_EQ(KeyListRows(g, f.Env(), run).size(), 7u);
  for (int pass = 0; pass < kDoubledPassEntries; ++pass) EXPECT_EQ(DoubledListRows(g, f.Env(), pass).size(), 6u);
  g.situation.PlayBoxState = PlayBoxCode::Punt;
  const auto punt = PuntStrategyRows(g, f.Env());
  // This draw must come after the last preview, because it uses up the one number that the second
  // seeding made predictable.
  EXPECT_EQ(RandomReal(), undisturbed) << "no preview drew from the game's generator";
  g.situation.PlayBoxState = PlayBoxCode::Offense;
  EXPECT_EQ(PlayPreviewsCallState(g), before);

  // The fixture's defence may have no returner named: his place in the rows stays blank.
  const int slot = g.Defense().roles.returner;
  // The slot is checked against the valid range before it indexes the names. With no returner the
  // name is empty, and the search below then looks for three blanks in a row.
  const std::string returner = slot >= 1 && slot <= kMaxPlayerSlot ? std::string(TrimBlanks(g.Defense().lastNames[slot])) : "";
  const std::array<const char*, 5> starts{"Punt Deep      ", "Punt Sideline  ", "Punt Pooch     ",
                                          "Fake Run         Rush Ave ", "Fake Pass        Comp "};
  for (std::size_t k = 0; k < punt.size(); ++k) {
    EXPECT_TRUE(punt[k].starts_with(starts[k])) << punt[k];
    // Only the first three rows are punts that a returner can field; the two fakes carry rushing
    // and passing figures instead.
    if (k < 3) {
      EXPECT_NE(punt[k].find("  " + returner + " "), std::string::npos) << punt[k];
    }
  }
  EXPECT_TRUE(punt[4].ends_with("%")) << punt[4];
}

TEST(PlayPreviews, WithoutTheAnalysisRowsShowTheRealSeason) {
  test::PanelFixture f;
  // With the analysis off the header is empty and each row carries its own captions, such as Ave
  // and Lg for a run or Rec for a pass.
  f.environment.rules.PrePlayAnalysis = 0;
  const PlayListPreview run = PreviewPlayLabel(f.G(), f.Env(), 1);
  EXPECT_EQ(run.header, "");
  EXPECT_NE(run.rows[0].find("Ave "), std::string::npos) << run.rows[0];
  EXPECT_NE(run.rows[0].find("  Lg"), std::string::npos) << run.rows[0];
  EXPECT_NE(run.rows[0].find("  Fmb"), std::string::npos) << run.rows[0];
  const PlayListPreview pass = PreviewPlayLabel(f.G(), f.Env(), 16);
  EXPECT_NE(pass.rows[2].find("Rec "), std::string::npos) << pass.rows[2];
  EXPECT_NE(pass.rows[2].find(" Ave "), std::string::npos) << pass.rows[2];
  f.G().situation.PlayBoxState = PlayBoxCode::Defense;
  EXPECT_EQ(KeyListRows(f.G(), f.Env(), 0).front(), "None           ");
  EXPECT_EQ(DoubledListRows(f.G(), f.Env(), 0).front(), "None          ");
}

TEST(PlayPreviews, OptionsAndTheTrickPassTakeTheRowsSlot) {
  test::PanelFixture f;
  const Game& g = f.G();
  struct Case {
    int label;
    int slot;
    const char* call;
    const char* direction;
    PlayListPick::Option option;
  };
  // The same label gives different calls by slot: label 50 is a pitch to the left for slot 1 but a
  // dive without direction for slot 2. The option kind belongs to the label, so both rows of label
  // 50 report Triple.
  const Case cases[] = {
      {50, 1, "PITCH", "L", PlayListPick::Option::Triple}, {50, 2, "DIVE", "", PlayListPick::Option::Triple},
      {51, 6, "SWEEP", "R", PlayListPick::Option::Triple}, {51, 3, "DIVE", "R", PlayListPick::Option::Triple},
      {41, 1, "SWEEP", "L", PlayListPick::Option::Read},   {48, 6, "SWEEP", "R", PlayListPick::Option::Read},
      {30, 3, "SHORT", "", PlayListPick::Option::RunPass}, {47, 6, "PASSTOQB", "", PlayListPick::Option::None},
  };
  for (const Case& c : cases) {
    const auto row = RowCallOfLabel(g, c.label, c.slot);
    ASSERT_TRUE(row.has_value()) << c.label;
    EXPECT_EQ(row->call.call, c.call) << PlayLabelCaption(c.label) << " slot " << c.slot;
    EXPECT_EQ(row->call.direction, c.direction) << PlayLabelCaption(c.label) << " slot " << c.slot;
    EXPECT_EQ(row->option, c.option) << PlayLabelCaption(c.label);
  }
  EXPECT_TRUE(RowCallOfLabel(g, 47, 6)->rowThrows);
  // A label or a slot that has no call gives an empty result; slot 7 lies past the six rows of the
  // list.
  EXPECT_FALSE(RowCallOfLabel(g, 53, 1).has_value());
  EXPECT_FALSE(RowCallOfLabel(g, 1, 7).has_value());
}

TEST(PlayPreviews, TheComputerDrawsABasicPlayAndItsCarrierOrIsRefusedUnchanged) {
  test::PanelFixture f;
  Game& g = f.G();
  // The computer picks the play by a draw, so the test asks only that some call and some carrier
  // were set, not which ones.
  ASSERT_EQ(CallBasicByComputer(g, f.Env(), 2).kind, CallVerdict::Kind::Taken);
  EXPECT_FALSE(g.offense.OffensivePlayCall.empty());
  EXPECT_NE(g.offense.BallCarrier, 0);
  ASSERT_EQ(CallBasicByComputer(g, f.Env(), 6).kind, CallVerdict::Kind::Taken);
  // Only the first five letters are compared, so any call word that begins with SHORT passes.
  EXPECT_EQ(g.offense.OffensivePlayCall.substr(0, 5), "SHORT") << g.offense.OffensivePlayCall;

  // A long pass inside the 15 is refused, the call left as it was.
  g.situation.BallSpot = 14;
  // Taken after the two accepted calls, so the refusal has to preserve the last short pass rather
  // than the fixture's starting state.
  const auto before = PlayPreviewsCallState(g);
  const CallVerdict refused = CallBasicByComputer(g, f.Env(), 8);
  ASSERT_EQ(refused.kind, CallVerdict::Kind::Refused);
  EXPECT_EQ(refused.text, "Illegal play from inside the 20!");
  EXPECT_EQ(PlayPreviewsCallState(g), before);
}

}  // namespace
}  // namespace fb
