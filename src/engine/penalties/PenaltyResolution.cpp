/*
 * Settles one flag from a blank foul state to the final book-keeping. CheckForPenalty wipes the
 * old foul, has the likely culprits drawn, passes the category to a picker and then books what the
 * picker left behind. The stages share game.penalty, so their order matters: a later reset would
 * erase the picker's answer, and booking reads the sides, yards and accepted flag set before it.
 * Booking has three parts, each with its own condition: the culprit's stat lines, the program's
 * tallies and the film entry.
 */
#include "engine/penalties/PenaltyResolution.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/penalties/FoulCandidates.h"
#include "engine/penalties/FoulPickers.h"

namespace fb {

using namespace std::string_view_literals;
namespace {

// FoulCategory is not cleared here, because it is the caller's input and HandToPicker still has to
// read it.
void ResetFoulState(Game& game) {
  PenaltyState& p = game.penalty;
  p.PenaltyDecision.clear();
  game.offense.NoHuddle = false;
  p.LossOfDown = false;
  p.AutomaticFirstDown = false;
  p.PenaltyAddedToPlay = false;
  p.PenaltyAutoAccepted = false;
  p.PenaltyAssessedOnKickoff = false;
  p.PenaltyAutoDeclined = false;
  p.PenaltyAccepted = false;
  p.PenaltyName.clear();
  p.PenalizedPlayer = 0;
  game.situation.Tempo = 0;
  p.SafetyByPenalty = 0;
  p.PuntTackOnYards = 0;
  // Starts at 10 rather than 0, so a path that sets no yards of its own is booked as a ten-yard
  // foul.
  p.PenaltyYards = 10;
}

// Who answers and who pays, then the category's picker.
void HandToPicker(Game& game, GameEnvironment& env) {
  PenaltyState& p = game.penalty;
  const int offence = game.situation.OffenseSide;
  const int defence = game.situation.DefenseSide;
  const auto sides = [&p](int deciding, int penalised) {
    p.PenaltyDecisionSide = deciding;
    p.PenalizedSide = penalised;
  };
  // The raw category stands in as the call text until NameFoul overwrites it with the foul's own
  // wording.
  p.PenaltyCallText = p.FoulCategory;
  const std::string& category = p.FoulCategory;
  if (category == "OFF"sv) {
    sides(defence, offence);
    PickOffensivePenalty(game, env);
  } else if (category == "DEFPRE"sv) {
    sides(offence, defence);
    PickDefensivePreSnapPenalty(game, env);
  } else if (category == "OFFPRE"sv) {
    sides(defence, offence);
    PickOffensivePreSnapPenalty(game, env);
  } else if (category == "KICKOB"sv) {
    sides(offence, defence);
    PickKickOutOfBoundsPenalty(game, env);
  } else if (category == "CLIP"sv) {
    // On a punt the return team is the defence.
    if (game.result.PlayKind == kPlayKindPunt)
      sides(offence, defence);
    else
      sides(defence, offence);
    PickReturnTeamPenalty(game, env);
  } else if (category == "KICK"sv) {
    // No sides are set on this path, and ResetFoulState does not clear them, so the picker starts
    // with whatever sides are already stored.
    PickKickoffPenalty(game, env);
  } else {
    // Every category not matched above, an empty one included, is handled as a foul by the
    // defence.
    sides(offence, defence);
    PickDefensivePenalty(game, env);
  }
}

// Saturates instead of wrapping: 300 is stored as 255 and -3 as 0.
std::uint8_t FilmByte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

void ChargeCulprit(Game& game) {
  const PenaltyState& p = game.penalty;
  const int player = p.PenalizedPlayer;
  // Slot 0 stands for "Team", so a team foul leaves no mark on a player. The side check protects
  // the lookup that follows.
  if (player < 1 || player > kMaxPlayerSlot || p.PenalizedSide < 1 || p.PenalizedSide > kPlaySideCount) return;
  PlaySide& side = game.Side(p.PenalizedSide);
  // Offensive fouls carry negative yards; -10 adds 10 to the player's total.
  const int yards = std::abs(p.PenaltyYards);
  for (PlayerLineStats* line : {&side.players[player].lineStats, &side.gameLineStats[player]}) {
    line->penalties = static_cast<std::uint8_t>(line->penalties + 1);
    line->penaltyYards = static_cast<std::int16_t>(line->penaltyYards + yards);
  }
  // Set rather than added to, so a second foul in the same game still leaves 1.
  side.gameStats[player].games = 1;
}

void CountForCalibration(Game& game, GameEnvironment& env) {
  const PenaltyState& p = game.penalty;
  ProgramState::PenaltyTallies& t = env.program.penaltyTallies;
  const int kind = game.result.PlayKind;
  // The deciding side is the one that was fouled, so a decision by the defence means the offence
  // is at fault.
  const bool defenceDecided = p.PenaltyDecisionSide == game.situation.DefenseSide;
  if (kind <= kPlayKindPass) {
    if (p.PenaltyDecisionSide == game.situation.OffenseSide) ++t.DefensePenaltyTally;
    if (defenceDecided) ++t.OffensePenaltyTally;
  } else {
    ++t.SpecialPenaltyTally;
  }
  // The named tallies sit outside the split by play kind, so a holding call on a special play
  // raises both SpecialPenaltyTally and this one.
  if ((p.PenaltyCallText == "Holding-Offense"sv && defenceDecided) || p.PenaltyCallText == "Holding-Receiving Team"sv)
    ++t.OffenseHoldingTally;
  if (p.PenaltyCallText == "False Start-Offense"sv) ++t.FalseStartTally;
}

// The foul's line follows the play's narration in its film entry; the last
// of the entry's lines takes it when the narration already fills them.
void WriteFilmLine(Game& game) {
  const GameSituation& s = game.situation;
  if (s.FilmPlayCount < 1) return;
  const PenaltyState& p = game.penalty;
  const int line = std::clamp(NarrationLineCount(game) + 1, 1, FilmPlay::kLineCount);
  // Put together in place, as the line is short; the film cuts it to its
  // width.
  constexpr std::size_t kWidth = FilmPlay::kLineWidth;
  // The 16 spare characters hold the space and the digits: a name one short of the width plus the
  // space fills kWidth, and an int needs at most ten digits.
  char text[kWidth + 16];
  std::size_t size = std::min(p.PenaltyName.size(), kWidth);
  std::memcpy(text, p.PenaltyName.data(), size);
  // Yards are left out when they are 0 or when the name already fills the width. With room,
  // "Team-Holding-Offense" and -10 become "Team-Holding-Offense 10".
  if (p.PenaltyYards != 0 && size < kWidth) {
    text[size++] = ' ';
    size = static_cast<std::size_t>(std::to_chars(text + size, std::end(text), std::abs(p.PenaltyYards)).ptr - text);
  }
  FilmPlay& film = game.log.Film(s.FilmPlayCount);
  film.lines.Set(static_cast<std::size_t>(line - 1), std::string_view(text, size));
  film.lineCount = FilmByte(line);
  film.quarter = FilmByte(s.Quarter);
  film.visitorScore = FilmByte(s.Score[1]);
  film.homeScore = FilmByte(s.Score[2]);
}

}  // namespace

void BookFoulDecision(Game& game, GameEnvironment& env) {
  PenaltyState& p = game.penalty;
  game.situation.Tempo = 0;
  // An accepted foul takes the touchdown flag down whichever side committed it.
  if (p.PenaltyAccepted) game.situation.TouchdownFlag = false;
  // Yards carried to the next play or to the kickoff count against the
  // culprit even though the foul was declined on this play.
  if (p.PuntTackOnYards != 0 || game.period.PenaltyOnKickoff == 1 || p.PenaltyAccepted) ChargeCulprit(game);
  if (p.PenaltyAccepted) CountForCalibration(game, env);
  if (!game.modes.InstantMode) env.host.UpdateScreen(game, ScreenUpdate::RefreshGameScreen);
  if (p.PenaltyAccepted) WriteFilmLine(game);
}

void CheckForPenalty(Game& game, GameEnvironment& env) {
  ResetFoulState(game);
  DrawFoulCandidates(game, env);
  HandToPicker(game, env);
  BookFoulDecision(game, env);
}

}  // namespace fb
