/*
 * Turns the play box's code into the side whose call is awaited, and from that side and the copy's
 * role settles whether the local coach may act.
 */
#include "net/NetTurn.h"

namespace fb {

int NetCallingSide(PlayBoxCode box, int offenseSide, int defenseSide) {
  switch (box) {
    case PlayBoxCode::Offense:
    case PlayBoxCode::OffenseAudible:
    case PlayBoxCode::ExtraPointOffense:
    case PlayBoxCode::FieldGoal:
    case PlayBoxCode::Punt:
    case PlayBoxCode::ExtraPoint:
    case PlayBoxCode::KickReturn:
    case PlayBoxCode::KickReturn2:
      return offenseSide;
    // On a kickoff the kicking side is the defence.
    case PlayBoxCode::Defense:
    case PlayBoxCode::ExtraPointDefense:
    case PlayBoxCode::FieldGoalReturn:
    case PlayBoxCode::PuntReturn:
    case PlayBoxCode::PuntReturn2:
    case PlayBoxCode::Kickoff:
      return defenseSide;
    default:
      return 0;
  }
}

NetTurn DecideNetTurn(PlayBoxCode box, int offenseSide, int defenseSide, NetRole role, int localSide) {
  NetTurn turn;
  turn.callingSide = NetCallingSide(box, offenseSide, defenseSide);
  // A copy with no session role, or a box that awaits no call, leaves here with `myTurn` still at
  // its default of true.
  if (role == NetRole::None || turn.callingSide == 0) return turn;
  turn.myTurn = turn.callingSide == localSide;
  return turn;
}

}  // namespace fb
