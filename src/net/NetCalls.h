#pragma once
// The client's calls as they travel to the host: the offensive call, the
// defensive call, the special-teams call and the penalty choice. Each has
// one field table (NetCalls.cpp) that packs it byte for byte and reads it
// back, refusing a message whose fields hold what no panel could send.
// Whether the call fits the game (the side's turn, its players, the
// formations the rules allow) is the host's gate's to judge.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "net/NetFraming.h"

namespace fb {

struct OffenseCallRecord {
  NetTag tag = NetTag::Offense;  // Offense or ExtraPointOffense
  int PlayListChoice = 0;
  std::string OffensivePlayCall;
  int PlayKind = 0;
  std::string PassRoute;
  int BallCarrier = 0;
  int Passer = 0;
  int OffenseFormation = 1;
  std::string PlayDirection;  // "L", "R" or ""
  bool MotionOption = false;
  bool PlayActionOption = false;
  bool ShotgunOption = false;
  int PistolOption = 0;
  bool RolloutOption = false;
  bool RunCounterOption = false;
  std::string StrongSide;  // "L", "R" or ""
  bool HeadOutOfBoundsOption = false;
  int StayInOption = 0;
  bool NDOption = false;
  int RunSafeOption = 0;
  int HardCountOption = 0;
  std::string ConversionKind;  // "TRYTWO" or ""
  bool QBMustPassOption = false;
  // Number 1 then number 2.
  std::array<int, 2> BackWide{}, BackSlot{}, BackPlayer{}, TightEndWide{}, TightEndSlot{}, TightEndPlayer{};
  int Tempo = 0;
  int OffenseAlignment = 0;
  std::array<int, 4> ExtraBlocker{};
  int AudibleOffered = 0;
  int AudibleCalled = 0;
  int OptionPlayFlag = 0;
  int OptionPlayFlag3 = 0;
  int OptionPlayFlag2 = 0;
  std::array<int, 5> ComboDepths{};
  int ComboPassCall = 0;
  int PassSafeOption = 0;
  int AudibleRequested = 0;
  bool NoHuddle = false;
  int TimeoutRunOffChoice = 0;
  int RoutePlusOption = 0;
  // The offence's game plan: its flex formations 1..3 (0 none) and whether
  // it rotates them.
  std::array<int, 3> FlexOffenseFormation{};
  int RotateFlexOffenses = 0;
};

struct DefenseCallRecord {
  NetTag tag = NetTag::Defense;  // Defense or ExtraPointDefense
  std::string DefensivePlayCall;
  std::string CoverageKind;  // "MAN", "ZONE" ("ZO" reads as "ZONE")
  std::string CoverageDepth;
  int KeyedRunner = 0;
  std::array<int, 5> DoubledReceivers{};
  int BlitzerCount = 0;
  std::string LinePlay;
  int DefenseFormation = 1;
  std::string ConversionKind;
  std::array<int, 75> BlitzFlags{};  // defenders 1..75
  std::array<int, 2> CornerbackSwap{};
  std::string DefenseAttitude;
  std::string CoverageSpread;
  int QBSpy = 0;
  // Of the side that is not the client's, by player slot 1..75.
  std::array<int, 75> CoverPreference{};
  int RotateCoverage = 0;
  int RunSupport = 0;
  int ShowCoverageOption = 0;
  int BlitzOption = 0;
  int ZoneDeepShift = 0;
  int AutoBlitz = 0;
  // The defence's game plan: the free safety's formation slot in each
  // defensive formation (0 none), its flex formations 1 and 2 and whether it
  // rotates them.
  std::array<int, kDefenseFormationCount> FreeSafetySlotByFormation{};
  std::array<int, 2> FlexDefenseFormation{};
  int RotateFlexDefenses = 0;
};

struct SpecialTeamsCallRecord {
  NetTag tag = NetTag::Kickoff;  // the box answered
  std::string OffensivePlayCall;
  std::string PuntReturnChoice;
  std::string WatchFakes;
  std::string WatchOnside;
  // Side 1 then side 2.
  std::array<std::array<int, 3>, 2> KickReturners{};
  std::array<int, 2> ReturnerBySide{};
  std::array<int, 2> KickerBySide{};
  std::array<int, 2> PunterBySide{};
  std::array<int, 2> KickoffKickerBySide{};
  std::string PlayBoxState;
  std::string KickReturnChoice;
  int ReturnSafe = 0;
  // The entry of the panel chosen, in the two bytes the layout leaves
  // unwritten: the host needs the entry, which the words alone do not name.
  int PlayListChoice = 0;
};

struct PenaltyChoiceRecord {
  std::string PenaltyDecision = "A";  // "A" accepted, "D" declined
  int FieldGoalPenaltyOption = 0;     // 0..2
  int PuntPenaltyOption = 0;          // 0..2
};

template <class Record>
struct NetDecoded {
  std::optional<Record> record;
  std::string fault;  // the field at fault when `record` is empty
};

std::string EncodeOffenseCall(const OffenseCallRecord& record);
NetDecoded<OffenseCallRecord> DecodeOffenseCall(std::string_view message);
std::string EncodeDefenseCall(const DefenseCallRecord& record);
NetDecoded<DefenseCallRecord> DecodeDefenseCall(std::string_view message);
std::string EncodeSpecialTeamsCall(const SpecialTeamsCallRecord& record);
NetDecoded<SpecialTeamsCallRecord> DecodeSpecialTeamsCall(std::string_view message);
std::string EncodePenaltyChoice(const PenaltyChoiceRecord& record);
NetDecoded<PenaltyChoiceRecord> DecodePenaltyChoice(std::string_view message);

// The calls as the client's game holds them, for the client to send.
OffenseCallRecord OffenseCallFromGame(const Game& game);
DefenseCallRecord DefenseCallFromGame(const Game& game, int remoteSide);
SpecialTeamsCallRecord SpecialTeamsCallFromGame(const Game& game, PlayBoxCode box, int choice);

// The tag of the special-teams message that answers `box`, if one does.
std::optional<NetTag> SpecialTeamsTagFor(PlayBoxCode box);
// The box a call message answers, Blank for a message that is no call.
PlayBoxCode BoxOfCallTag(NetTag tag);

}  // namespace fb
