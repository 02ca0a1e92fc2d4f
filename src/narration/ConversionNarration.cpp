/*
 * Tells a two-point try and settles whether it scores, and adds chance remarks on rain, snow and
 * wind to the play's script. The try clears the script, opens it with a line of its own, leaves
 * the middle to the run or pass narration and closes with the outcome. The weather and wind
 * remarks are appended to what the script already holds. The rolls here come from the narration
 * generator, so adding or dropping one shifts the wording drawn after it.
 */
#include "narration/ConversionNarration.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/formulas/FormulaDraws.h"
#include "narration/PassNarration.h"
#include "narration/RunNarration.h"
#include "platform/TextTrim.h"
#include "store/BuiltInPhrases.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kPhraseTwoPointTry = 97;
constexpr int kPhraseTwoPoints = 100;
constexpr int kPhraseNoConversion = 101;
constexpr int kPhraseStillRaining = 123;
constexpr int kPhraseStillSnowing = 124;
constexpr int kPhraseHardRain = 125;
constexpr int kPhraseHardSnow = 126;
constexpr int kPhraseFansLeaving = 128;
constexpr int kPhraseWindy = 145;
constexpr int kPhraseSlickField = 146;
// The two breeze ids each start a run of three: AddWindComment adds a strength of 0 to 2, so 130
// to 132 are with the wind and 133 to 135 against it.
constexpr int kPhraseBreezeAtBack = 130;
constexpr int kPhraseBreezeInFace = 133;

// A try that gains this much scores.
constexpr int kTwoPointYards = 2;
// A lead this large sends the fans home late in the game.
constexpr int kLopsidedMargin = 20;

std::string ConversionNarrationPhrase(const Game& game, int id) { return game.narration.Phrase(id, true); }

// The number the wind text starts with ("40+" is 40, "Calm" 0); a wind
// shown as a range reads its first two characters only ("5-15" is 5).
int WindSpeedOf(std::string_view windText) {
  int speed = 0;
  for (std::size_t i = 0; i < windText.size() && i < 2; ++i) {
    // isdigit needs a value an unsigned char can hold, and a plain char may be negative.
    const auto c = static_cast<unsigned char>(windText[i]);
    if (std::isdigit(c) == 0) break;
    speed = speed * 10 + (c - '0');
  }
  return speed;
}

}  // namespace

// The script is cleared first, so anything told before the try is lost. A play kind other than run
// or pass adds nothing between the opening line and the outcome.
void AddConversionNarration(Game& game, GameEnvironment& env) {
  NarrationScript& script = game.narration;
  LocalDraws& words = game.narrationDraws;
  script.Reset();
  script.Append(words.Roll(10) <= 2 ? ConversionNarrationPhrase(game, kPhraseTwoPointTry)
                                    : std::string("they're going for two"));

  if (game.result.PlayKind == kPlayKindRun) {
    DescribeRunPlay(game, env);
  } else if (game.result.PlayKind == kPlayKindPass) {
    DescribePassPlay(game, env);
  }

  // Exactly 2 yards converts and 1 does not. Success also raises the touchdown flag; a failed try
  // leaves that flag as it was.
  const bool converted = game.result.PlayYards >= kTwoPointYards;
  if (converted) game.situation.TouchdownFlag = true;
  script.Append(ConversionNarrationPhrase(game, converted ? kPhraseTwoPoints : kPhraseNoConversion));
  game.flow.ConversionKind = converted ? "2YES"sv : "2NO"sv;
}

// Says nothing under short play-by-play. Otherwise the tests are independent, so one call can add
// several remarks, the windy phrase twice among them.
void AddWeatherComment(Game& game, GameEnvironment& env) {
  if (env.program.setup.record.ShortPlayByPlay != 0) return;
  NarrationScript& script = game.narration;
  LocalDraws& d = game.narrationDraws;
  const int wind = WindSpeedOf(game.tables.WindText);
  const std::string& weather = game.tables.PrecipitationText;
  const int quarter = game.situation.Quarter;

  // Each test takes its draws, whichever part decides it.
  {
    // With a roll of 7 the bar is 17, so a wind of 18 counts as strong and one of 17 does not.
    const bool strong = wind > d.Roll(30) + 10;
    if (d.Roll(5) == 1 && strong) script.Append(ConversionNarrationPhrase(game, kPhraseWindy));
  }
  {
    // The later the quarter, the more rolls pass: a roll of 2 fails in the second quarter and
    // passes from the third on.
    const bool late = d.Roll(3) < quarter;
    if (d.Roll(10) == 1 && late) {
      if (weather == "Light Rain"sv) {
        script.Append(ConversionNarrationPhrase(game, kPhraseStillRaining));
      } else if (weather == "Rain"sv) {
        script.Append(ConversionNarrationPhrase(game, kPhraseStillRaining));
        // Plain rain is first told as still raining, and one roll in three puts the hard-rain
        // phrase in its place. Snow works the same way.
        if (d.Roll(3) == 1) script.Replace(ConversionNarrationPhrase(game, kPhraseHardRain));
      } else if (weather == "Heavy Rain"sv) {
        script.Append(ConversionNarrationPhrase(game, kPhraseHardRain));
      } else if (weather == "Light Snow"sv) {
        script.Append(ConversionNarrationPhrase(game, kPhraseStillSnowing));
      } else if (weather == "Snow"sv) {
        script.Append(ConversionNarrationPhrase(game, kPhraseStillSnowing));
        if (d.Roll(3) == 1) script.Replace(ConversionNarrationPhrase(game, kPhraseHardSnow));
      } else if (weather == "Heavy Snow"sv) {
        script.Append(ConversionNarrationPhrase(game, kPhraseHardSnow));
      }
    }
  }
  {
    const bool late = d.Roll(3) < quarter;
    const bool wet =
        weather == "Rain"sv || weather == "Heavy Rain"sv || weather == "Snow"sv || weather == "Heavy Snow"sv;
    if (late && wet) script.Append(ConversionNarrationPhrase(game, kPhraseSlickField));
  }
  {
    const bool strong = wind > d.Roll(10) + 20;
    if (d.Roll(7) == 1 && strong) script.Append(ConversionNarrationPhrase(game, kPhraseWindy));
  }
  {
    // A roll of 50 sets the limit at 250 seconds. The margin is taken without its sign, so a lead
    // of 21 counts whichever side holds it.
    const bool late = game.flow.SecondsLeftInGame < d.Roll(200) + 200;
    const auto& score = game.situation.Score;
    const bool lopsided =
        std::abs(score[game.situation.OffenseSide] - score[game.situation.DefenseSide]) > kLopsidedMargin;
    if (d.Roll(3) == 1 && late && lopsided) script.Append(ConversionNarrationPhrase(game, kPhraseFansLeaving));
  }
}

void AddWindComment(Game& game, GameEnvironment& /*env*/) {
  NarrationScript& script = game.narration;
  LocalDraws& d = game.narrationDraws;
  const std::string& windText = game.tables.WindText;
  if (WindSpeedOf(windText) > d.Roll(10) + 20) script.Append(ConversionNarrationPhrase(game, kPhraseWindy));

  // By strength: the first two characters of the wind text, how often it is
  // remarked on in ten, and the phrase with the wind (against it three on).
  const std::string_view start = std::string_view(windText).substr(0, 2);
  // A text starting "15" gives strength 1, so phrase 131 with the wind or 134 against it. The
  // match is on exact characters: "5-15" starts with "5-", fits no case and gets no breeze remark.
  int often = 0;
  int strength = 0;
  if (start == "0"sv) {
    often = 2;
  } else if (start == "10"sv || start == "15"sv) {
    often = 4;
    strength = 1;
  } else if (start == "20"sv || start == "30"sv || start == "40"sv) {
    often = 8;
    strength = 2;
  } else {
    return;
  }
  if (d.Roll(10) > often) return;
  // Any direction other than '+' is told as a wind in the face.
  const bool withWind = game.weather.WindDirection == '+';
  script.Append(ConversionNarrationPhrase(game, (withWind ? kPhraseBreezeAtBack : kPhraseBreezeInFace) + strength));
}

}  // namespace fb
