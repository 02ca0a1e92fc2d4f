/*
 * Carries a penalty ruling, with the play and kick figures that go with it, from one Game to
 * another as a single fixed-length message. BuildReferee copies the values out of the Game into a
 * flat record and packs that into a framed message; ApplyReferee unpacks a received message into
 * such a record and moves it into its own Game only once the whole message has passed. Both run
 * the same field list, so a changed offset, width or range applies to sender and receiver alike.
 */
#include "net/NetReferee.h"

#include <algorithm>

#include "net/NetFraming.h"
#include "net/NetRecordIo.h"

namespace fb {
namespace {

struct RefereeRecord {
  std::string FoulCategory;
  bool LossOfDown = false;
  bool AutomaticFirstDown = false;
  bool PenaltyAddedToPlay = false;
  bool PenaltyAutoAccepted = false;
  bool PenaltyAutoDeclined = false;
  bool PenaltyAccepted = false;
  int PenaltyDecisionSide = 0;
  std::string PenaltyName;
  int PlayYards = 0;
  int PenaltyYards = 0;
  std::string PenaltyCallText;
  int PenalizedSide = 0;
  int PenalizedPlayer = 0;
  int PuntPenaltyOption = 0;
  // Held as 0 or 255 rather than as a bool, because it travels as a raw byte.
  int acceptOptionsShown = 0;
  int assessedOnKickoffShown = 0;
  int PlayKind = 0;
  std::string KickResult;
};

// Accepts ASCII letters, digits, hyphens and blanks, so a dot or a slash fails. An empty text
// passes, which lets a blank field through.
bool RefereeMediaKey(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == ' ';
  });
}

// Offsets count from the start of the message, and neighbouring fields must not overlap:
// PenaltyName takes 80 bytes from 37, so PlayYards starts at 117. Require acts only on reading;
// the writer does not refuse a value out of range.
void RefereeFields(NetRecordIo& io, RefereeRecord& r) {
  io.Text(20, 10, r.FoulCategory, "FoulCategory");
  io.Require(RefereeMediaKey(r.FoulCategory), "FoulCategory");
  io.YesNo(30, r.LossOfDown, "LossOfDown");
  io.YesNo(31, r.AutomaticFirstDown, "AutomaticFirstDown");
  io.YesNo(32, r.PenaltyAddedToPlay, "PenaltyAddedToPlay");
  io.YesNo(33, r.PenaltyAutoAccepted, "PenaltyAutoAccepted");
  io.YesNo(34, r.PenaltyAutoDeclined, "PenaltyAutoDeclined");
  io.YesNo(35, r.PenaltyAccepted, "PenaltyAccepted");
  io.Byte(36, r.PenaltyDecisionSide, "PenaltyDecisionSide");
  // A byte reads back as 0 to 255, so only the upper bound needs a test.
  io.Require(r.PenaltyDecisionSide <= 2, "PenaltyDecisionSide");
  io.Text(37, 80, r.PenaltyName, "PenaltyName");
  io.Integer(117, r.PlayYards, "PlayYards");
  // The 16-bit field is signed, since a play can lose yards, so both ends are tested.
  io.Require(r.PlayYards >= -110 && r.PlayYards <= 110, "PlayYards");
  io.Integer(119, r.PenaltyYards, "PenaltyYards");
  io.Require(r.PenaltyYards >= -110 && r.PenaltyYards <= 110, "PenaltyYards");
  io.Text(121, 30, r.PenaltyCallText, "PenaltyCallText");
  io.Require(RefereeMediaKey(r.PenaltyCallText), "PenaltyCallText");
  io.Byte(151, r.PenalizedSide, "PenalizedSide");
  io.Require(r.PenalizedSide <= 2, "PenalizedSide");
  io.Byte(152, r.PenalizedPlayer, "PenalizedPlayer");
  io.Require(r.PenalizedPlayer <= kMaxPlayerSlot, "PenalizedPlayer");
  io.Byte(169, r.PuntPenaltyOption, "PuntPenaltyOption");
  io.Require(r.PuntPenaltyOption <= 2, "PuntPenaltyOption");
  io.Byte(170, r.acceptOptionsShown, "AcceptOptionsShown");
  io.Require(r.acceptOptionsShown == 0 || r.acceptOptionsShown == 255, "AcceptOptionsShown");
  io.Byte(171, r.assessedOnKickoffShown, "AssessedOnKickoffShown");
  io.Require(r.assessedOnKickoffShown == 0 || r.assessedOnKickoffShown == 255, "AssessedOnKickoffShown");
  io.Byte(172, r.PlayKind, "PlayKind");
  io.Require(r.PlayKind <= kPlayKindExtraPoint || r.PlayKind == kPlayKindAudibleTimeout, "PlayKind");
  io.Text(173, 5, r.KickResult, "KickResult");
}

}  // namespace

// The two shown flags come from the caller, as they are not read from the Game.
std::string BuildReferee(const Game& game, bool acceptOptionsShown, bool assessedOnKickoffShown) {
  const PenaltyState& p = game.penalty;
  RefereeRecord r;
  r.FoulCategory = p.FoulCategory;
  r.LossOfDown = p.LossOfDown;
  r.AutomaticFirstDown = p.AutomaticFirstDown;
  r.PenaltyAddedToPlay = p.PenaltyAddedToPlay;
  r.PenaltyAutoAccepted = p.PenaltyAutoAccepted;
  r.PenaltyAutoDeclined = p.PenaltyAutoDeclined;
  r.PenaltyAccepted = p.PenaltyAccepted;
  r.PenaltyDecisionSide = p.PenaltyDecisionSide;
  r.PenaltyName = p.PenaltyName;
  r.PlayYards = game.result.PlayYards;
  r.PenaltyYards = p.PenaltyYards;
  r.PenaltyCallText = p.PenaltyCallText;
  r.PenalizedSide = p.PenalizedSide;
  r.PenalizedPlayer = p.PenalizedPlayer;
  r.PuntPenaltyOption = p.PuntFoulOption;
  r.acceptOptionsShown = acceptOptionsShown ? 255 : 0;
  r.assessedOnKickoffShown = assessedOnKickoffShown ? 255 : 0;
  r.PlayKind = game.result.PlayKind;
  r.KickResult = game.kick.KickResult;
  // The frame must have its full length first, because the fields are written into it in place.
  std::string message = EncodeNetFrame(NetTag::Referee, {}, '\0');
  NetRecordIo io(message, true);
  RefereeFields(io, r);
  return message;
}

bool ApplyReferee(std::string_view message, Game& game) {
  if (message.size() != static_cast<std::size_t>(NetTagLength(NetTag::Referee)) ||
      FindNetTag(message.substr(0, kNetTagWidth)) != NetTag::Referee) {
    return false;
  }
  // NetRecordIo needs a mutable string even for reading, hence the copy of the view.
  std::string bytes(message);
  NetRecordIo io(bytes, false);
  RefereeRecord r;
  RefereeFields(io, r);
  // Nothing in the game has changed up to here, so one damaged field rejects the message whole.
  if (!io.Fault().empty()) return false;
  PenaltyState& p = game.penalty;
  // Reading trims trailing blanks, so an all-blank category arrives empty and is stored as "N".
  p.FoulCategory = r.FoulCategory.empty() ? "N" : r.FoulCategory;
  p.LossOfDown = r.LossOfDown;
  p.AutomaticFirstDown = r.AutomaticFirstDown;
  p.PenaltyAddedToPlay = r.PenaltyAddedToPlay;
  p.PenaltyAutoAccepted = r.PenaltyAutoAccepted;
  p.PenaltyAutoDeclined = r.PenaltyAutoDeclined;
  p.PenaltyAccepted = r.PenaltyAccepted;
  p.PenaltyDecisionSide = r.PenaltyDecisionSide;
  p.PenaltyName = r.PenaltyName;
  game.result.PlayYards = r.PlayYards;
  p.PenaltyYards = r.PenaltyYards;
  p.PenaltyCallText = r.PenaltyCallText;
  p.PenalizedSide = r.PenalizedSide;
  p.PenalizedPlayer = r.PenalizedPlayer;
  p.PuntFoulOption = r.PuntPenaltyOption;
  game.result.PlayKind = r.PlayKind;
  // A KickResult of " " is trimmed to empty on the way and becomes a single blank again here.
  game.kick.KickResult = r.KickResult.empty() ? " " : r.KickResult;
  return true;
}

}  // namespace fb
