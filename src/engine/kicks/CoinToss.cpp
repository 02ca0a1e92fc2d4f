#include "engine/kicks/CoinToss.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/PlayBox.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr char kHumanCoach = 'H';
constexpr char kComputerCoach = 'C';
constexpr std::size_t kTossTagWidth = 20;
constexpr std::size_t kTossCaptionWidth = 49;

// `receiver` takes the opening kickoff; the other side receives the second
// half's unless that side's own choice changes it then.
void SetSides(Game& game, int receiver, int secondHalfReceiver) {
  GameSituation& s = game.situation;
  s.OffenseSide = receiver;
  s.DefenseSide = 3 - receiver;
  s.SecondHalfOffenseSide = secondHalfReceiver;
  s.SecondHalfDefenseSide = 3 - secondHalfReceiver;
}

// The client's coin-toss window shows the same toss: winner, chooser, the
// caption and whether deferring is allowed.
void SendTossToClient(GameFlow& flow) {
  const Game& game = flow.game;
  const PreparedGameValues& toss = game.prepared;
  std::string caption(TrimRightBlanks(game.Side(1).team.city));
  caption.append(" @ ");
  caption.append(TrimRightBlanks(game.Side(2).team.city));
  // Tag, winner, chooser, caption and the defer rule, each in its columns.
  std::string message(kTossTagWidth + 2 + kTossCaptionWidth + 1, ' ');
  const std::string_view tag = "COINTOSSFORM";
  message.replace(0, tag.size(), tag);
  message[kTossTagWidth] = static_cast<char>('0' + toss.CoinTossWinner);
  message[kTossTagWidth + 1] = static_cast<char>('0' + toss.CoinTossChoiceSide);
  const std::size_t captionLength = std::min(caption.size(), kTossCaptionWidth);
  message.replace(kTossTagWidth + 2, captionLength, caption, 0, captionLength);
  message.back() = flow.rules.DeferCoinToss != 0 ? '1' : '0';
  flow.host.SendCoinTossForm(game, message);
}

// A computer winner facing a human coach defers more often in a wind.
bool ComputerDefers(GameFlow& flow) {
  FormulaDraws& draws = flow.env.draws;
  const double wind = flow.game.weather.WindSpeed;
  const int a = draws.Roll(10);
  const int b = draws.Roll(3);
  const int c = draws.Roll(10);
  const int d = draws.Roll(3);
  const int e = draws.Roll(10);
  return a <= 6 || (wind >= b + 3 && c < 8) || (wind >= d + 6 && e < 9);
}

// The first-half choice of `chooser`, the other side taking what is left.
// After a computer winner deferred, a kick by the loser leaves the second
// half's kickoff to the winner as well.
void ApplyChoice(Game& game, int chooser, bool kick) {
  const int other = 3 - chooser;
  if (!kick) {
    SetSides(game, chooser, other);
  } else if (game.prepared.CoinTossDeferred) {
    SetSides(game, other, other);
  } else {
    SetSides(game, other, chooser);
  }
}

// Hands the first-half choice to the toss loser; a computer loser receives.
void Defer(GameFlow& flow, CoinTossQuestion question) {
  Game& game = flow.game;
  PreparedGameValues& toss = game.prepared;
  game.tables.SecondHalfChooser = toss.CoinTossWinner;
  toss.CoinTossChoiceSide = toss.CoinTossLoser;
  if (game.situation.CoachControl[toss.CoinTossLoser] != kHumanCoach) {
    ApplyChoice(game, toss.CoinTossLoser, false);
    return;
  }
  question.choosingSide = toss.CoinTossLoser;
  question.deferAllowed = false;
  question.deferred = true;
  const CoinTossChoice answer = flow.host.ChooseCoinToss(game, question);
  ApplyChoice(game, toss.CoinTossLoser, answer == CoinTossChoice::KickFirstHalf);
}

void OfferCoinTossChoice(GameFlow& flow) {
  Game& game = flow.game;
  PreparedGameValues& toss = game.prepared;
  const auto& coaches = game.situation.CoachControl;
  const int winner = toss.CoinTossWinner;
  const int loser = toss.CoinTossLoser;
  toss.CoinTossChoiceSide = winner;

  CoinTossQuestion question;
  question.winner = winner;
  question.loser = loser;
  question.choosingSide = winner;
  question.deferAllowed = flow.rules.DeferCoinToss != 0;

  if (coaches[winner] == kComputerCoach) {
    if (question.deferAllowed && coaches[loser] == kHumanCoach && ComputerDefers(flow)) {
      toss.CoinTossDeferred = true;
      game.tables.SecondHalfChooser = winner;
    }
    if (coaches[loser] == kComputerCoach) return;
    if (toss.CoinTossDeferred) {
      question.choosingSide = loser;
      question.deferAllowed = false;
      question.deferred = true;
      toss.CoinTossChoiceSide = loser;
      const CoinTossChoice answer = flow.host.ChooseCoinToss(game, question);
      ApplyChoice(game, loser, answer == CoinTossChoice::KickFirstHalf);
    } else if (!game.modes.InstantMode) {
      // Only a notice that the winner receives: the answer changes nothing.
      flow.host.ChooseCoinToss(game, question);
    }
    return;
  }
  if (coaches[winner] != kHumanCoach) return;

  if (flow.program.InternetHost) SendTossToClient(flow);
  switch (flow.host.ChooseCoinToss(game, question)) {
    case CoinTossChoice::ReceiveFirstHalf:
      ApplyChoice(game, winner, false);
      break;
    case CoinTossChoice::KickFirstHalf:
      ApplyChoice(game, winner, true);
      break;
    case CoinTossChoice::DeferToSecondHalf:
      if (question.deferAllowed) Defer(flow, question);
      break;
    case CoinTossChoice::Continue:
      break;
  }
}

}  // namespace

void TossCoin(GameFlow& flow) {
  Game& game = flow.game;
  PreparedGameValues& toss = game.prepared;
  const int winner = flow.env.draws.Roll(2);
  const int loser = 3 - winner;
  toss.CoinTossWinner = winner;
  toss.CoinTossLoser = loser;
  toss.CoinTossChoiceSide = winner;
  toss.CoinTossDeferred = false;
  game.tables.SecondHalfChooser = loser;
  // The winner receives first and the loser after the half, unless a choice
  // changes it.
  SetSides(game, winner, loser);

  OfferCoinTossChoice(flow);
  game.situation.PlayBoxState = PlayBoxCode::Kickoff;
}

}  // namespace fb
