// The display settings and the words drawn change the words of a play, never
// its facts: every narration call of a few seeded whole games is run again,
// from the same game and the same draws of the game's generator, instant,
// watched, with "Short Play-By-play" on and with the chalkboard on a
// horizontal field, each with the narration generator where the game left it
// and somewhere else; each run must take the same draws of the game's
// generator and leave the same facts behind.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/SnapServices.h"
#include "narration/GameNarration.h"
#include "store/RandomDraw.h"
#include "support/RealLeague.h"

namespace fb {
namespace {

using test::Play;
using test::RealLeague;

enum class Setting { Instant, Watched, ShortPlayByPlay, ChalkboardHorizontal };
constexpr Setting kSettings[] = {Setting::Instant, Setting::Watched, Setting::ShortPlayByPlay,
                                 Setting::ChalkboardHorizontal};

const char* Name(Setting s) {
  switch (s) {
    case Setting::Instant:
      return "instant";
    case Setting::Watched:
      return "watched";
    case Setting::ShortPlayByPlay:
      return "short play-by-play";
    case Setting::ChalkboardHorizontal:
      return "chalkboard on a horizontal field";
  }
  return "";
}

template <typename T, std::size_t N>
void Put(std::ostringstream& out, const std::array<T, N>& values) {
  for (const T& v : values) out << v << ',';
  out << ' ';
}

// An assistant of a kick's tackler is 999 when the play is watched and 0
// at instant speed: nobody either way.
int Assistant(int slot) { return slot == 999 ? 0 : slot; }

// What the engine and the books read of a told play.
std::string FactsOf(const Game& g) {
  std::ostringstream o;
  const PlayResult& r = g.result;
  o << r.PlayKind << ' ' << r.PlayYards << ' ' << r.PassResult << ' ' << r.FumbleState << ' ' << r.FumbledPitch << ' '
    << r.FumbleChangedHands << ' ' << r.FumbleReturnYards << ' ' << r.FumbleReturner << ' ' << r.FumbleSide << ' '
    << r.InterceptionDepth << ' ' << r.InterceptionReturnYards << ' ' << r.ReturnLateralMan << ' ' << r.OutOfBounds
    << ' ' << r.Tackler << ' ' << Assistant(r.AssistTackler1) << ' ' << Assistant(r.AssistTackler2) << ' '
    << r.Interceptor << ' ' << r.PassDeflector << ' ' << r.Sacker << ' ' << r.Hurrier << ' ' << r.SackAllowedBy << ' '
    << r.BadRunBy << ' ' << r.BigHoleBy << ' ' << r.PasserHurried << ' ' << r.HurryCredited << ' ' << r.BadThrow << ' '
    << r.PassDropped << ' ' << r.BattedAtLine << ' ' << r.PasserScrambling << ' ' << r.PassBrokenUp << ' '
    << r.PassThrownAway << ' ' << r.TippedToDefender << ' ' << r.ThrownOutOfEndZone << ' ' << r.ChallengeKind << ' '
    << r.OutOfBoundsOnPlay << " | ";
  o << g.situation.TouchdownFlag << ' ' << g.situation.BallSpot << ' ' << g.situation.Score[1] << ' '
    << g.situation.Score[2] << ' ' << g.situation.Tempo << " | ";
  o << g.offense.BallCarrier << ' ' << g.offense.PassRoute << ' ' << g.offense.OffensivePlayCall << ' '
    << g.matchups.PassDepth << ' ' << g.flow.ConversionKind << " | ";
  const PlayMarks& m = g.marks;
  o << m.MissedTackleCount << ' ';
  Put(o, m.MissedTacklers);
  o << m.CutOutsideFlag << ' ' << m.BigHoleCalled << ' ' << m.DivingCatch << ' ' << m.LeapingCatch << ' '
    << m.QuarterbackPressured << ' ' << m.QuarterbackKnockedDown << ' ' << m.pass.ChaseTold << ' '
    << m.pass.ScrambleFlag << ' ' << m.pass.CatchStyle << " | ";
  const PlayStatMarks& s = g.statMarks;
  o << s.RunnerBobble << ' ' << s.LadderReceiver << ' ' << s.InterceptionLateralTo << ' ' << s.FumbleLateralTo << ' '
    << s.LineDeflector << " | ";
  o << g.penalty.LateHitSeen << ' ' << g.penalty.InterferenceSeen << ' ' << g.penalty.CoverManFoul << " | ";
  o << g.kick.PuntMuffed << ' ' << g.kick.MuffedBy;
  return o.str();
}

// Runs every narration call once per setting before the real call, each run
// from a copy of the game and the same scripted draws of the game's
// generator, and keeps the first disagreement.
class SettingsCheck final : public SnapNarration {
 public:
  explicit SettingsCheck(GameNarration& real) : real_(real) {}

  void BuildPlayNarration(Game& g, GameEnvironment& e) override {
    Check("the play", g, e, [this](Game& x, GameEnvironment& y) { real_.BuildPlayNarration(x, y); });
  }
  void DescribePrePlaySituation(Game& g, GameEnvironment& e) override {
    Check("the situation", g, e, [this](Game& x, GameEnvironment& y) { real_.DescribePrePlaySituation(x, y); });
  }
  void DescribeHurryUp(Game& g, GameEnvironment& e) override {
    Check("the hurry-up", g, e, [this](Game& x, GameEnvironment& y) { real_.DescribeHurryUp(x, y); });
  }
  void ShowPlayResult(Game& g, GameEnvironment& e) override { real_.ShowPlayResult(g, e); }
  void DescribePuntKick(Game& g, GameEnvironment& e) override {
    Check("the punt", g, e, [this](Game& x, GameEnvironment& y) { real_.DescribePuntKick(x, y); });
  }
  void DescribePuntReturn(Game& g, GameEnvironment& e) override {
    Check("the punt return", g, e, [this](Game& x, GameEnvironment& y) { real_.DescribePuntReturn(x, y); });
  }
  void DescribeMatchupIntro(Game& g, GameEnvironment& e) override {
    Check("the match-up", g, e, [this](Game& x, GameEnvironment& y) { real_.DescribeMatchupIntro(x, y); });
  }
  void AddWindComment(Game& g, GameEnvironment& e) override {
    Check("the wind", g, e, [this](Game& x, GameEnvironment& y) { real_.AddWindComment(x, y); });
  }

  int checked = 0;
  std::string firstDisagreement;

 private:
  using Call = std::function<void(Game&, GameEnvironment&)>;

  void Check(const char* what, Game& g, GameEnvironment& e, const Call& call) {
    if (!firstDisagreement.empty()) {
      call(g, e);
      return;
    }
    ProgramSetupRecord& setup = e.program.setup.record;
    const ProgramSetupRecord kept = setup;
    std::vector<double> script(4000);
    for (double& d : script) d = RandomReal();
    std::string reference;
    for (int run = 0; run < 8; ++run) {
      const Setting s = kSettings[run % 4];
      auto copy = std::make_unique<Game>(g);
      // Words drawn elsewhere before this play: a different narration
      // generator must not move a single fact.
      if (run >= 4) copy->narrationDraws = LocalDraws(static_cast<std::uint64_t>(checked) * 7919 + 13);
      setup.ShortPlayByPlay = s == Setting::ShortPlayByPlay ? 1 : 0;
      setup.ChalkboardOn = s == Setting::ChalkboardHorizontal ? 1 : 0;
      setup.FieldOrientation = s == Setting::ChalkboardHorizontal ? 0 : 1;
      copy->modes.InstantMode = s == Setting::Instant;
      std::size_t left = 0;
      {
        ScopedRandomScript scripted(script);
        call(*copy, e);
        left = scripted.Remaining();
      }
      const std::string facts = "draws " + std::to_string(script.size() - left) + " | " + FactsOf(*copy);
      if (run == 0) {
        reference = facts;
      } else if (facts != reference) {
        std::ostringstream out;
        out << what << " (" << g.offense.OffensivePlayCall << " " << g.offense.PassRoute << ", result "
            << g.result.PassResult << ") " << Name(s) << (run >= 4 ? ", other words" : "") << ":\n  " << facts
            << "\ninstant:\n  " << reference;
        firstDisagreement = out.str();
        break;
      }
    }
    setup = kept;
    ++checked;
    // The real call takes the draws the checks took, so the game goes on as
    // it would have without them.
    ScopedRandomScript scripted(script);
    call(g, e);
  }

  GameNarration& real_;
};

TEST(NarrationSettings, EveryPlayOfSeededGamesTellsTheSameFactsInEverySetting) {
  RealLeague league;
  SettingsCheck check(league.league.environment.gameNarration);
  league.league.Env().narration = &check;
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const int visitor = 1 + static_cast<int>(seed % test::kFullSeasonTeams);
    const int home = 1 + static_cast<int>((seed + 3) % test::kFullSeasonTeams);
    const test::PlayedGame g = Play(league, visitor, home, seed);
    ASSERT_TRUE(g.loaded);
    ASSERT_TRUE(check.firstDisagreement.empty()) << check.firstDisagreement;
  }
  EXPECT_GT(check.checked, 500);
}

}  // namespace
}  // namespace fb
