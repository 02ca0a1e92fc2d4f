#include "net/NetPlayByPlay.h"

#include <algorithm>
#include <array>

#include "net/NetFraming.h"
#include "net/NetRecordIo.h"

namespace fb {
namespace {

constexpr int kPlayLines = 50;
constexpr int kPlayLineWidth = 60;

struct PlayByPlayRecord {
  int lineCount = 0;
  int NarrationFirstLine = 1;
  std::array<std::string, kPlayLines> lines;
  std::array<int, kPlayLines> effectSound{};
  std::array<int, kPlayLines> crowdSound{};
  std::array<double, kPlayLines> crowdVolume{};
  int PlayKind = 0;
  int PlayYards = 0;
  std::string PassRoute;
  std::string OffensivePlayCall;
  int BallCarrier = 0;
  int Tackler = 0;
  int KickDistance = 0;
  std::string PassResult;
  std::string KickOutcome;
  int BallSpot = 0;
  int Interceptor = 0;
  int OffenseFormation = 1;
  int DefenseFormation = 1;
  int Sacker = 0;
  int KickReturnYards = 0;
  std::string DefensivePlayCall;
  std::string CoverageKind;
  // The side that had the ball at the snap, as the play routines recorded it.
  int snapOffenseSide = 0;
};

void PlayByPlaySlot(NetRecordIo& io, int offset, int& value, const char* name) {
  io.Byte(offset, value, name);
  io.Require(value <= kMaxPlayerSlot, name);
}

void PlayByPlayFields(NetRecordIo& io, PlayByPlayRecord& r) {
  io.Byte(20, r.lineCount, "NarrationLineCount");
  io.Require(r.lineCount <= kPlayLines, "NarrationLineCount");
  io.Byte(21, r.NarrationFirstLine, "NarrationFirstLine");
  io.Require(r.NarrationFirstLine <= kPlayLines, "NarrationFirstLine");
  for (int n = 0; n < std::min(r.lineCount, kPlayLines); ++n) {
    const auto i = static_cast<std::size_t>(n);
    io.Text(22 + kPlayLineWidth * n, kPlayLineWidth, r.lines[i], "PlayNarrationLines");
    io.Byte(3026 + n, r.effectSound[i], "LineEffectSound");
    io.Byte(3076 + n, r.crowdSound[i], "LineCrowdSound");
    io.Real(3126 + 8 * n, r.crowdVolume[i], "LineCrowdVolume");
    io.Require(r.crowdVolume[i] >= 0 && r.crowdVolume[i] <= 1, "LineCrowdVolume");
  }
  io.Text(3526, 10, r.DefensivePlayCall, "DefensivePlayCall");
  io.Text(3536, 4, r.CoverageKind, "CoverageKind");
  io.Byte(3562, r.PlayKind, "PlayKind");
  io.Require(r.PlayKind <= kPlayKindExtraPoint || r.PlayKind == kPlayKindAudibleTimeout, "PlayKind");
  io.Integer(4108, r.PlayYards, "PlayYards");
  io.Require(r.PlayYards >= -110 && r.PlayYards <= 110, "PlayYards");
  io.Text(4110, 12, r.PassRoute, "PassRoute");
  io.Text(4122, 20, r.OffensivePlayCall, "OffensivePlayCall");
  PlayByPlaySlot(io, 4221, r.BallCarrier, "BallCarrier");
  PlayByPlaySlot(io, 4222, r.Tackler, "Tackler");
  io.Integer(4224, r.KickDistance, "KickDistance");
  io.Require(r.KickDistance >= -20 && r.KickDistance <= 120, "KickDistance");
  io.Text(4226, 2, r.PassResult, "PassResult");
  io.Text(4228, 3, r.KickOutcome, "KickOutcome");
  io.Byte(4251, r.BallSpot, "BallSpot");
  io.Require(r.BallSpot <= 100, "BallSpot");
  PlayByPlaySlot(io, 4252, r.Interceptor, "Interceptor");
  io.Byte(4254, r.OffenseFormation, "OffenseFormation");
  io.Require(r.OffenseFormation >= 1 && r.OffenseFormation <= kOffenseFormationCount, "OffenseFormation");
  io.Byte(4255, r.DefenseFormation, "DefenseFormation");
  io.Require(r.DefenseFormation >= 1 && r.DefenseFormation <= kDefenseFormationCount, "DefenseFormation");
  PlayByPlaySlot(io, 4258, r.Sacker, "Sacker");
  io.Integer(4260, r.KickReturnYards, "KickReturnYards");
  io.Byte(4523, r.snapOffenseSide, "snap offence side");
  io.Require(r.snapOffenseSide <= 2, "snap offence side");
  io.Require(r.KickReturnYards >= -110 && r.KickReturnYards <= 120, "KickReturnYards");
}

}  // namespace

std::string BuildPlayByPlay(const Game& game) {
  PlayByPlayRecord r;
  const NarrationScript& script = game.narration;
  r.lineCount = std::min(script.LineCount(), kPlayLines);
  r.NarrationFirstLine = std::clamp(script.NarrationFirstLine, 0, kPlayLines);
  for (int n = 1; n <= r.lineCount; ++n) {
    const NarrationLine& line = script.Line(n);
    const auto i = static_cast<std::size_t>(n - 1);
    r.lines[i] = line.text;
    r.effectSound[i] = line.effectSound;
    r.crowdSound[i] = line.crowdSound;
    r.crowdVolume[i] = line.crowdVolume;
  }
  const PlayResult& p = game.result;
  r.PlayKind = game.offense.OffensivePlayCall == "DELAY" ? 0 : p.PlayKind;
  r.PlayYards = p.PlayYards;
  r.PassRoute = game.offense.PassRoute;
  r.OffensivePlayCall = game.offense.OffensivePlayCall;
  r.BallCarrier = game.offense.BallCarrier;
  r.Tackler = p.Tackler;
  r.KickDistance = game.kick.KickDistance;
  r.PassResult = p.PassResult;
  r.KickOutcome = game.kick.KickOutcome;
  // A kick caught deep in the end zone puts the ball past the goal line,
  // which the field does not hold: it is sent at the line.
  r.BallSpot = std::clamp(game.situation.BallSpot, 0, 100);
  r.Interceptor = p.Interceptor;
  r.OffenseFormation = game.offense.OffenseFormation;
  r.DefenseFormation = game.defense.DefenseFormation;
  r.Sacker = p.Sacker;
  r.KickReturnYards = game.kick.KickReturnYards;
  r.DefensivePlayCall = game.defense.DefensivePlayCall;
  r.CoverageKind = game.defense.CoverageKind;
  r.snapOffenseSide = game.situation.OffenseSide;
  std::string message = EncodeNetFrame(NetTag::PlayByPlay, {}, '\0');
  NetRecordIo io(message, true);
  PlayByPlayFields(io, r);
  return message;
}

bool ApplyPlayByPlay(std::string_view message, Game& game) {
  if (message.size() != static_cast<std::size_t>(NetTagLength(NetTag::PlayByPlay)) ||
      FindNetTag(message.substr(0, kNetTagWidth)) != NetTag::PlayByPlay) {
    return false;
  }
  std::string bytes(message);
  NetRecordIo io(bytes, false);
  PlayByPlayRecord r;
  PlayByPlayFields(io, r);
  if (!io.Fault().empty()) return false;
  ResetNarration(game);
  for (int n = 1; n <= r.lineCount; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    game.narration.Append(r.lines[i]);
    NarrationLine& line = game.narration.At(n);
    line.effectSound = r.effectSound[i];
    line.crowdSound = r.crowdSound[i];
    line.crowdVolume = r.crowdVolume[i];
  }
  PlayResult& p = game.result;
  p.PlayKind = r.PlayKind;
  p.PlayYards = r.PlayYards;
  game.offense.PassRoute = r.PassRoute;
  game.offense.OffensivePlayCall = r.OffensivePlayCall;
  game.offense.BallCarrier = r.BallCarrier;
  p.Tackler = r.Tackler;
  game.kick.KickDistance = r.KickDistance;
  p.PassResult = r.PassResult;
  game.kick.KickOutcome = r.KickOutcome;
  game.situation.BallSpot = r.BallSpot;
  p.Interceptor = r.Interceptor;
  game.offense.OffenseFormation = r.OffenseFormation;
  game.defense.DefenseFormation = r.DefenseFormation;
  p.Sacker = r.Sacker;
  game.kick.KickReturnYards = r.KickReturnYards;
  game.narration.NarrationFirstLine = std::max(r.NarrationFirstLine, 1);
  game.defense.DefensivePlayCall = r.DefensivePlayCall;
  game.defense.CoverageKind = r.CoverageKind;
  // The client resolves no play: the play's traces and its number come from
  // the host, a continued kick play staying on the play it continues.
  const int play = game.situation.PlayIndex + 1;
  game.log.PlayKindTrace[static_cast<std::size_t>(play)] = r.PlayKind;
  if (r.snapOffenseSide != 0) game.log.PlayOffenseSideTrace[static_cast<std::size_t>(play)] = r.snapOffenseSide;
  if (game.narration.NarrationFirstLine == 1) game.situation.PlayIndex = play;
  return true;
}

}  // namespace fb
