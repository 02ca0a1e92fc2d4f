#include "engine/snap/NarrationAdditions.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/formulas/FormulaDraws.h"
#include "engine/stats/GameRecords.h"
#include "platform/TextTrim.h"
#include "store/BuiltInPhrases.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kAdditionsHomeSide = 2;
constexpr int kCrowdCheer = 60;
constexpr int kCrowdGroan = 70;
// `PeriodEndText` longer than these already carries its period or score.
constexpr std::size_t kPeriodPhraseRoom = 20;
constexpr std::size_t kScoreLineRoom = 30;

constexpr int kPhraseFirstDown = 153;
constexpr int kPhraseMeasure = 157;
constexpr int kPhraseShort = 159;
constexpr int kPhraseGood = 160;

std::int16_t Span(int n) { return static_cast<std::int16_t>(std::clamp(n, 0, 32767)); }

// The phrase the narration drew for this play; the built-in one when it drew
// none for that id.
std::string CurrentPhrase(const Game& game, int id) { return game.narration.Phrase(id); }

// The crowd under the last line, heard only in the home team's park when
// it has the ball. The volume is for the speakers alone, so it leaves the
// game's generator untouched.
void SetCrowdCue(Game& game, int sound, double base) {
  if (game.situation.OffenseSide != kAdditionsHomeSide) return;
  LocalDraws local(static_cast<std::uint64_t>(game.situation.PlayIndex) * 0x9E3779B97F4A7C15ULL + 0x5EA7C0DEULL);
  if (NarrationLineCount(game) < 1) return;
  NarrationLine& line = game.narration.Current();
  line.crowdSound = sound;
  line.crowdVolume = base + 0.2 * local.Real();
}

std::string CityOf(const Game& game, int side) { return std::string(TrimBlanks(game.Side(side).team.city)); }

}  // namespace

void PlaceFlagInNarration(Game& game, GameEnvironment& env) {
  FormulaDraws& d = env.draws;
  const PlayResult& r = game.result;
  PenaltyState& pen = game.penalty;
  int& flagLine = game.narration.FlagLine;

  if (r.PlayKind == kPlayKindRun || r.PlayKind == kPlayKindPass) {
    const bool pass = r.PlayKind == kPlayKindPass;
    const bool touchdown = game.situation.TouchdownFlag;
    const int yards = r.PlayYards;
    // Each test takes its own draws, whichever test decides.
    const bool always = d.Roll(3) == 1;
    const bool scored = d.Roll(2) == 1 && touchdown;
    const int longScoreCoin = d.Roll(2);
    const int longScoreYards = d.Roll(30) + 20;
    const bool longScore = longScoreCoin == 1 && touchdown && yards > longScoreYards;
    const int longGainCoin = d.Roll(2);
    const int longGainYards = d.Roll(30) + 30;
    const bool longGain = longGainCoin == 1 && yards > longGainYards;
    const int lossYards = d.Roll(3);
    const int lossCoin = d.Roll(2);
    const bool loss = yards <= -lossYards && lossCoin == 1;
    const bool sack = d.Roll(2) == 1 && pass && r.PassResult == "K"sv;
    const int deepCoin = d.Roll(2);
    const int deepYards = d.Roll(20) + 20;
    const bool deepBreakup =
        pass && deepCoin == 1 && r.PassBrokenUp == 1 && r.PassResult == "X"sv && game.matchups.PassDepth >= deepYards;
    if (always || scored || longScore || longGain || loss || sack || deepBreakup) {
      // The flag comes at the end of the play; the foul pickers read the
      // same mark as a play that may draw a celebration.
      pen.FlagPlacementDraw = 1;
      pen.CelebrationMoment = 1;
    }
  }

  // Where the flag shows in the script depends on how many lines the words
  // took, so it is drawn with the words, from the narration's generator.
  if (flagLine == 0) {
    int line = NarrationLineCount(game) - game.narrationDraws.Roll(5);
    if (line <= 2) line = game.narrationDraws.Roll(3) + 1;
    flagLine = std::max(line, 1);
  }
  if (pen.FlagPlacementDraw == 1) flagLine = NarrationLineCount(game);

  // A forced foul is mentioned where the script tells it.
  const std::string& forced = pen.ForcedFoul;
  if (forced == "ENCROACHMENT"sv) {
    flagLine = std::max(game.marks.KickLine - 1, 1);
  } else if (forced == "INTENTIONAL GROUNDING"sv || forced == "INTERFERENCE"sv) {
    flagLine = 0;
  } else if (forced == "FACEMASK TACKLE"sv) {
    flagLine = pen.FacemaskSeen;
  }

  if (!pen.FlagOnPlay || !game.flow.ConversionKind.empty()) flagLine = 0;
}

void AddFlagPickedUpPhrase(Game& game, GameEnvironment&) {
  game.marks.FlagPickedUp = 1;
  // The line the flag flew on depends on how many lines the words took.
  game.narration.FlagLine = game.narrationDraws.Roll(Span(NarrationLineCount(game)));
  AppendNarrationLine(game, "they'll pick up the flag, no penalty", kBannerDisplayCode);
}

void AppendEndOfPeriodPhrase(Game& game, GameEnvironment& /*env*/) {
  std::string& text = game.marks.PeriodEndText;
  if (text.size() > kPeriodPhraseRoom) return;
  switch (game.situation.Quarter) {
    case 1:
      text += " , end of the first quarter"sv;
      break;
    case 2:
      text += " , end of the first half"sv;
      break;
    case 3:
      text += " , end of the third quarter"sv;
      break;
    default:
      break;
  }
}

void AppendScoreLine(Game& game, GameEnvironment& /*env*/) {
  if (game.marks.ScoreLineAppended == 1) return;
  // Marked even when there is no room, so a later call of the play adds
  // nothing either.
  game.marks.ScoreLineAppended = 1;
  std::string& text = game.marks.PeriodEndText;
  if (text.size() > kScoreLineRoom) return;
  const BySide<int>& score = game.situation.Score;
  const int first = score[2] > score[1] ? 2 : 1;
  const int second = first == 1 ? 2 : 1;
  text +=
      " , " + CityOf(game, first) + NumberText(score[first]) + ", " + CityOf(game, second) + NumberText(score[second]);
}

void AddFirstDownComment(Game& game, GameEnvironment& env) {
  FormulaDraws& d = env.draws;
  const PlayResult& r = game.result;
  const GameSituation& s = game.situation;
  const std::string& fumble = r.FumbleState;
  const std::string& foul = game.penalty.FoulCategory;
  if (s.TouchdownFlag || foul == "OFFPRE"sv || foul == "DEFPRE"sv || (fumble != "N"sv && game.marks.TackleResultTold) ||
      game.flow.ConversionKind == "TRYTWO"sv || fumble == "O"sv || fumble == "D"sv || r.PlayYards >= s.BallSpot ||
      r.PassResult == "X"sv || r.PassResult == "I"sv)
    return;

  // Whether the chains come out, and what they show, is the play's fact: it
  // is drawn from the game's generator whatever the words so far. The words
  // come from the narration's generator.
  std::string& measure = game.snap.MeasureResult;
  FormulaDraws& words = game.narrationDraws;
  if (d.Roll(3) == 1) {
    std::string line = words.Roll(10) <= 2 ? CurrentPhrase(game, kPhraseFirstDown) : std::string("first down");
    if (r.PlayYards == 0) {
      const int pick = words.Roll(10);
      line = pick <= 2   ? "but just enough"
             : pick <= 4 ? "but he got the first down"
             : pick == 5 ? "but he got to the sticks"
                         : "but enough for a first down";
    }
    AppendNarrationLine(game, std::move(line), 0);
    measure = "AUTOMATIC"sv;
    return;
  }

  const bool shortOfIt = d.Roll(2) == 1;
  const int near = words.Roll(10);
  AppendNarrationLine(game,
                      near <= 2   ? "near the first down "
                      : near <= 4 ? "close to a first down"
                                  : "close to the first down marker",
                      0);
  AppendNarrationLine(game,
                      words.Roll(3) < 3 ? std::string("here come the sticks") : CurrentPhrase(game, kPhraseMeasure), 0);

  if (shortOfIt) {
    AppendNarrationLine(game, std::string(TrimBlanks(CurrentPhrase(game, kPhraseShort))), 0);
    measure = "SHORT"sv;
    SetCrowdCue(game, kCrowdGroan, 0.1);
    return;
  }
  std::string call = CurrentPhrase(game, kPhraseGood);
  if (words.Roll(3) < 3) call = "he got it"sv;
  if (words.Roll(2) == 1) call = "first down!"sv;
  AppendNarrationLine(game, std::move(call), 0);
  measure = "GOOD"sv;
  SetCrowdCue(game, kCrowdCheer, 0.2);
}

void ResetSnapNarrationScratch(Game& game) {
  game.marks.SecondRusher = 0;
  game.marks.SackerCallName.clear();
  game.penalty.PreSnapJumpNarrated = 0;
}

}  // namespace fb
