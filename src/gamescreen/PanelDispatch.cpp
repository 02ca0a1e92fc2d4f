/*
 * Works out from the pending play box which panel to show and which side calls, and writes the
 * kick returners' rows. Offence, defence and audible boxes are settled early; what falls through
 * the switch is a special-teams box, which gets a caption and, depending on the box, a timeout
 * flag or the return team's list.
 */
#include "gamescreen/PanelDispatch.h"

#include <cstdio>

#include "engine/Game.h"
#include "engine/snap/Stoppage.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr std::size_t kReturnerNameWidth = 12;
constexpr int kKickReturners = 3;

// The resize both pads and cuts, so the figures after the name line up.
std::string Fitted(std::string_view name, std::size_t width) {
  std::string text(TrimRightBlanks(name));
  text.resize(width, ' ');
  return text;
}

}  // namespace

std::string KickReturnerRow(const Game& game, int side, int returner) {
  const PlaySide& team = game.Side(side);
  const int player = team.roles.kickReturners[returner];
  std::string row = returner == 1 ? "  Deep - " : " Short - ";
  // With no player assigned, only the lead text is shown, and the player table is not read.
  if (player == 0) return row;
  const PlayerStatLine& line = team.players.at(player).realSeason;
  // No returns gives 0.0 and avoids a division by zero; 450 yards on 20 returns gives 22.5.
  const double average = line.kickReturns == 0 ? 0.0 : static_cast<double>(line.kickReturnYards) / line.kickReturns;
  char figures[32];
  std::snprintf(figures, sizeof figures, " %5.1f", average);
  row += Fitted(team.lastNames[player], kReturnerNameWidth) + figures;
  if (line.kickReturnTouchdowns == 0) {
    // A number keeps the blank its sign would take.
    const int longest = line.longestKickReturn;
    row += std::string("  Lg") + (longest >= 0 ? " " : "") + std::to_string(longest);
  } else {
    row += "   " + std::to_string(line.kickReturnTouchdowns) + " Td";
  }
  return row;
}

PanelDispatch DispatchPanel(const Game& game) {
  PanelDispatch d;
  const auto& s = game.situation;
  // A blank box is handled as the offence's turn.
  const PlayBoxCode box = s.PlayBoxState == PlayBoxCode::Blank ? PlayBoxCode::Offense : s.PlayBoxState;
  d.callingSide = s.OffenseSide;
  switch (box) {
    case PlayBoxCode::OffenseAudible:
      d.panel = CallingPanel::Audible;
      return d;
    case PlayBoxCode::Offense:
    case PlayBoxCode::ExtraPointOffense:
      d.panel = CallingPanel::Offense;
      return d;
    case PlayBoxCode::Defense:
    case PlayBoxCode::ExtraPointDefense:
      d.panel = CallingPanel::Defense;
      d.callingSide = s.DefenseSide;
      return d;
    // The panel keeps its default here, with the offence still set as the calling side.
    case PlayBoxCode::GameDone:
    case PlayBoxCode::DefenseTimeOption:
      return d;
    default:
      break;
  }
  d.panel = CallingPanel::SpecialTeams;
  // In these boxes the defence side makes the call.
  const bool receiving = box == PlayBoxCode::Kickoff || box == PlayBoxCode::PuntReturn ||
                         box == PlayBoxCode::PuntReturn2 || box == PlayBoxCode::FieldGoalReturn;
  if (receiving) d.callingSide = s.DefenseSide;
  d.caption = SideTeamName(game, d.callingSide) + " Special Teams";
  if (box == PlayBoxCode::PuntReturn) {
    d.timeoutShown = s.TimeoutsLeft[s.DefenseSide] > 0 && !s.ClockStopped && !game.snap.SafetyFlag;
  }
  if (box == PlayBoxCode::Kickoff || box == PlayBoxCode::KickReturn || box == PlayBoxCode::KickReturn2) {
    // The returners belong to the offence side, even in the kickoff box, where the caption names
    // the other team.
    d.returnTeam = "  " + SideTeamName(game, s.OffenseSide) + " Return Team";
    for (int k = 1; k <= kKickReturners; ++k) d.returnerRows.push_back(KickReturnerRow(game, s.OffenseSide, k));
  }
  return d;
}

}  // namespace fb
