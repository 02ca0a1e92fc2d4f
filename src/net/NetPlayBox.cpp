/*
 * Writes the state a play-calling panel needs into a fixed-length message and stores such a
 * message in the receiving game. PlayBoxFields holds the shared layout: it writes from the game or
 * reads into it, depending on how the NetRecordIo was opened. Some bad values are faults that
 * refuse the whole box, while others are brought to a default or leave the old value standing.
 * ApplyPlayBox reads into a copy of the game, puts back the fields that do not belong to the box's
 * phase, and then replaces the game in one move.
 */
#include "net/NetPlayBox.h"

#include "net/NetFraming.h"
#include "net/NetRecordIo.h"

namespace fb {
namespace {

// A phase left out of this list is not refused: ApplyPlayBox turns it into Offense. A new phase
// that the client should see must be added here.
bool PlayBoxKnownPhase(PlayBoxCode box) {
  switch (box) {
    case PlayBoxCode::Offense:
    case PlayBoxCode::OffenseAudible:
    case PlayBoxCode::ExtraPointOffense:
    case PlayBoxCode::Defense:
    case PlayBoxCode::ExtraPointDefense:
    case PlayBoxCode::FieldGoal:
    case PlayBoxCode::FieldGoalReturn:
    case PlayBoxCode::PuntReturn:
    case PlayBoxCode::PuntReturn2:
    case PlayBoxCode::Punt:
    case PlayBoxCode::ExtraPoint:
    case PlayBoxCode::Kickoff:
    case PlayBoxCode::KickReturn:
    case PlayBoxCode::KickReturn2:
      return true;
    default:
      return false;
  }
}

// The int keeps the byte as read, so a slot past kMaxPlayerSlot is caught before the value is
// narrowed.
void PlayBoxSlot(NetRecordIo& io, int offset, std::uint8_t& value, const char* name) {
  int v = value;
  io.Byte(offset, v, name);
  io.Require(v <= kMaxPlayerSlot, name);
  value = static_cast<std::uint8_t>(v);
}

// The box's fields the client's screen reads; `box` carries the phase text.
void PlayBoxFields(NetRecordIo& io, Game& g, std::string& box) {
  auto& s = g.situation;
  io.Text(20, 25, box, "PlayBoxState");
  io.Byte(45, s.OffenseSide, "OffenseSide");
  io.Byte(46, s.DefenseSide, "DefenseSide");
  // The sides must be 1 and 2 in either order; a 0, or the same side twice, refuses the box.
  io.Require((s.OffenseSide == 1 && s.DefenseSide == 2) || (s.OffenseSide == 2 && s.DefenseSide == 1), "sides");
  io.Byte(47, g.offense.OffenseFormation, "OffenseFormation");
  io.Require(g.offense.OffenseFormation >= 1 && g.offense.OffenseFormation <= kOffenseFormationCount,
             "OffenseFormation");
  io.Byte(48, g.defense.DefenseFormation, "DefenseFormation");
  io.Require(g.defense.DefenseFormation >= 1 && g.defense.DefenseFormation <= kDefenseFormationCount,
             "DefenseFormation");
  for (int k = 1; k <= 2; ++k) {
    PlaySide& side = g.Side(k);
    // The two sides alternate byte by byte, so places lie 2 apart and formations 22 apart: side 2,
    // formation 2, place 3 sits at 49 + 1 + 4 + 22 = 76. The defensive table below follows the
    // same pattern from 335.
    for (int f = 1; f <= kOffenseFormationCount; ++f)
      for (int sl = 1; sl <= kFormationSlotCount; ++sl)
        PlayBoxSlot(io, 49 + (k - 1) + 2 * (sl - 1) + 22 * (f - 1), side.offenseLineups[f][sl], "OffenseLineups");
    for (int f = 1; f <= kDefenseFormationCount; ++f)
      for (int sl = 1; sl <= kFormationSlotCount; ++sl)
        PlayBoxSlot(io, 335 + (k - 1) + 2 * (sl - 1) + 22 * (f - 1), side.defenseLineups[f][sl], "DefenseLineups");
    SpecialTeamsRoles& r = side.roles;
    for (int n = 1; n <= 3; ++n) PlayBoxSlot(io, 687 + (k - 1) + 2 * (n - 1), r.kickReturners[n], "KickReturners");
    PlayBoxSlot(io, 693 + k - 1, r.returner, "ReturnerBySide");
    PlayBoxSlot(io, 695 + k - 1, r.secondReturner, "SecondReturnerBySide");
    PlayBoxSlot(io, 697 + k - 1, r.punter, "PunterBySide");
    PlayBoxSlot(io, 699 + k - 1, r.kicker, "KickerBySide");
    PlayBoxSlot(io, 701 + k - 1, r.kickoffKicker, "KickoffKickerBySide");
    int swap = g.coverage.CornerbacksSwapped[k];
    io.Byte(705 + k - 1, swap, "CornerbackSwap");
    // The layout's own clamp: a swap above 1 reads as 1.
    if (!io.Writing()) g.coverage.CornerbacksSwapped[k] = std::min(swap, 1);
    PlayBoxSlot(io, 717 + k - 1, r.longSnapper, "LongSnapperBySide");
    PlayBoxSlot(io, 719 + k - 1, r.holder, "HolderBySide");
    io.Byte(802 + k - 1, s.TimeoutCalled[k], "TimeoutCalled");
    io.Require(s.TimeoutCalled[k] <= 1, "TimeoutCalled");
    int audibles = s.AudiblesLeft[k];
    io.Byte(841 + k - 1, audibles, "AudiblesLeft");
    // More than nine audibles left is no count a host keeps: the old stays.
    if (io.Writing() || audibles <= 9) s.AudiblesLeft[k] = audibles;
  }
  // The client's caption says who kicks with the wind, and a kick after a
  // safety turns the direction round; the client's game learns both here.
  io.YesNo(703, g.snap.SafetyFlag, "SafetyFlag");
  // Letter works on a string, so the single character passes through one; if it is empty after
  // reading, the wind is taken as '+'.
  std::string wind(1, g.weather.WindDirection);
  io.Letter(704, wind, "+-", "WindDirection");
  if (!io.Writing()) g.weather.WindDirection = wind.empty() ? '+' : wind[0];
  io.Byte(721, g.offense.OffenseAlignment, "OffenseAlignment");
  // An alignment such as 9 becomes 0 and the box still counts, unlike the ranges held by Require.
  if (!io.Writing() && g.offense.OffenseAlignment > 7) g.offense.OffenseAlignment = 0;
  io.Byte(722, s.Tempo, "Tempo");
  io.Require(s.Tempo <= 2, "Tempo");
  io.Byte(723, s.TempoBeforeStop, "TempoBeforeStop");
  io.Require(s.TempoBeforeStop <= 2, "TempoBeforeStop");
  io.YesNo(724, g.offense.ShotgunOption, "ShotgunOption");
  io.Byte(725, g.offense.PistolOption, "PistolOption");
  io.Require(g.offense.PistolOption <= 1, "PistolOption");
  io.Byte(800, g.offense.AudibleOffered, "AudibleOffered");
  io.Require(g.offense.AudibleOffered <= 1, "AudibleOffered");
  io.Text(805, 10, g.defense.DefensivePlayCall, "DefensivePlayCall");
  io.Byte(815, g.defense.BlitzerCount, "BlitzerCount");
  io.Require(g.defense.BlitzerCount <= 11, "BlitzerCount");
  io.Text(816, 10, g.defense.CoverageDepth, "CoverageDepth");
  io.Byte(826, g.defense.RunSupport, "RunSupport");
  io.Byte(827, g.defense.ShowCoverageOption, "ShowCoverageOption");
  io.YesNo(829, g.offense.NoHuddle, "NoHuddle");
  // Written as one of two words; when reading, the text stays in this local and changes nothing in
  // the game.
  std::string noPlay = g.offense.OffensivePlayCall == "NO-PLAY" ? "NO-PLAY" : "OFFENSE";
  io.Text(1060, 20, noPlay, "NoPlay");
}

}  // namespace

std::string BuildPlayBox(Game& game, const LeagueRulesRecord& rules) {
  std::string message = EncodeNetFrame(NetTag::PlayBox, {}, '\0');
  NetRecordIo io(message, true);
  std::string box(PlayBoxCodeText(game.situation.PlayBoxState));
  PlayBoxFields(io, game, box);
  // These bytes are written outside PlayBoxFields, so ApplyPlayBox does not take them into the
  // game. Formations start at 1, which puts the first offensive byte at index 1426 and the first
  // defensive one at 1440.
  for (int f = 1; f <= kOffenseFormationCount; ++f)
    message[static_cast<std::size_t>(1425 + f)] =
        static_cast<char>(rules.OffensivePlatoonsAllowed[static_cast<std::size_t>(f)]);
  for (int f = 1; f <= kDefenseFormationCount; ++f)
    message[static_cast<std::size_t>(1439 + f)] =
        static_cast<char>(rules.DefensivePlatoonsAllowed[static_cast<std::size_t>(f)]);
  return message;
}

bool ApplyPlayBox(std::string_view message, Game& game) {
  if (message.size() != static_cast<std::size_t>(NetTagLength(NetTag::PlayBox)) ||
      FindNetTag(message.substr(0, kNetTagWidth)) != NetTag::PlayBox) {
    return false;
  }
  // Read into a copy: a refusal leaves the client's game as it was.
  Game read = game;
  std::string bytes(message);
  NetRecordIo io(bytes, false);
  std::string box;
  PlayBoxFields(io, read, box);
  // The fields note their faults as they are read, so this one test covers them all, and it must
  // stand before the copy replaces `game`.
  if (!io.Fault().empty()) return false;
  PlayBoxCode code = ParsePlayBoxCode(box);
  if (!PlayBoxKnownPhase(code)) code = PlayBoxCode::Offense;
  read.situation.PlayBoxState = code;
  // Some fields count only in their own phase.
  if (code != PlayBoxCode::OffenseAudible) {
    // `game` still holds the old values, so a box in another phase leaves these three as they
    // were. An unknown phase already counts as Offense by now and keeps them too.
    read.defense.DefensivePlayCall = game.defense.DefensivePlayCall;
    read.defense.RunSupport = game.defense.RunSupport;
    read.defense.ShowCoverageOption = game.defense.ShowCoverageOption;
  }
  if (code != PlayBoxCode::Defense) {
    // An Offense box that carries PistolOption 1 leaves the receiving game's own 0 standing; a
    // Defense box sets it to 1.
    read.offense.ShotgunOption = game.offense.ShotgunOption;
    read.offense.PistolOption = game.offense.PistolOption;
  }
  game = std::move(read);
  return true;
}

}  // namespace fb
