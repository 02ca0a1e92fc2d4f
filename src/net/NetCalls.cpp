/*
 * Packs the client's calls into fixed-length messages and reads them back, one field function per
 * kind of call serving both directions. On the client a FromGame function fills a record from the
 * game and an Encode function lays it out behind its tag. A Decode function checks tag and length
 * first, then runs the same field function, whose checks name the field at fault. Offsets count
 * from the start of the message, so the fields begin at 20, after the tag. Moving an offset or
 * changing a limit changes both directions at once, and both copies must agree on it.
 */
#include "net/NetCalls.h"

#include <algorithm>

#include "net/NetRecordIo.h"

namespace fb {
namespace {

// An empty word passes, since all_of holds for an empty range; small letters, blanks and
// underscores do not.
bool CallsWordOk(std::string_view word) {
  return std::all_of(word.begin(), word.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'; });
}

// A call word: capitals, digits and hyphens, or nothing.
void CallsWord(NetRecordIo& io, int offset, int width, std::string& value, const char* name) {
  io.Text(offset, width, value, name);
  io.Require(CallsWordOk(value), name);
}

// A player slot, 0 for none.
void CallsSlot(NetRecordIo& io, int offset, int& value, const char* name) {
  io.Byte(offset, value, name);
  io.Require(value >= 0 && value <= kMaxPlayerSlot, name);
}

// For flags held as int: any byte but 0 or 1 is a fault, not read as true.
void CallsFlag(NetRecordIo& io, int offset, int& value, const char* name) {
  io.Byte(offset, value, name);
  io.Require(value == 0 || value == 1, name);
}

// The io decides whether each line writes r or fills it, so a field needs just one line here. Each
// Require follows its read, because on decoding the value exists only then.
template <class Record>
void OffenseFields(NetRecordIo& io, Record& r) {
  // An integer of two bytes, 20 and 21; the play call starts at 22.
  io.Integer(20, r.PlayListChoice, "PlayListChoice");
  io.Require(r.PlayListChoice >= 0 && r.PlayListChoice <= 99, "PlayListChoice");
  CallsWord(io, 22, 15, r.OffensivePlayCall, "OffensivePlayCall");
  io.Byte(37, r.PlayKind, "PlayKind");
  // The kinds run up to the extra point, and the audible timeout is let in by name beside that
  // range.
  io.Require(r.PlayKind <= kPlayKindExtraPoint || r.PlayKind == kPlayKindAudibleTimeout, "PlayKind");
  CallsWord(io, 38, 10, r.PassRoute, "PassRoute");
  CallsSlot(io, 48, r.BallCarrier, "BallCarrier");
  CallsSlot(io, 49, r.Passer, "Passer");
  io.Byte(50, r.OffenseFormation, "OffenseFormation");
  // A formation past the last becomes the first on the host; none is no call.
  io.Require(r.OffenseFormation >= 1, "OffenseFormation");
  io.Letter(51, r.PlayDirection, "LR", "PlayDirection");
  io.YesNo(52, r.MotionOption, "MotionOption");
  io.YesNo(53, r.PlayActionOption, "PlayActionOption");
  io.YesNo(54, r.ShotgunOption, "ShotgunOption");
  CallsFlag(io, 55, r.PistolOption, "PistolOption");
  io.YesNo(56, r.RolloutOption, "RolloutOption");
  io.YesNo(57, r.RunCounterOption, "RunCounterOption");
  io.Letter(58, r.StrongSide, "LR", "StrongSide");
  io.YesNo(59, r.HeadOutOfBoundsOption, "HeadOutOfBoundsOption");
  io.Byte(60, r.StayInOption, "StayInOption");
  io.Require(r.StayInOption <= 2, "StayInOption");
  io.YesNo(61, r.NDOption, "NDOption");
  CallsFlag(io, 62, r.RunSafeOption, "RunSafeOption");
  CallsFlag(io, 63, r.HardCountOption, "HardCountOption");
  io.Text(68, 7, r.ConversionKind, "ConversionKind");
  // The offence can name only the two-point try; the defence's table also takes TRYONE.
  io.Require(r.ConversionKind.empty() || r.ConversionKind == "TRYTWO", "ConversionKind");
  io.YesNo(77, r.QBMustPassOption, "QBMustPassOption");
  // Each of these arrays takes two bytes, number 1 first, so the six fill 78 to 89.
  io.Bytes(78, r.BackWide, "BackWide");
  io.Bytes(80, r.BackSlot, "BackSlot");
  io.Bytes(82, r.BackPlayer, "BackPlayer");
  io.Bytes(84, r.TightEndWide, "TightEndWide");
  io.Bytes(86, r.TightEndSlot, "TightEndSlot");
  io.Bytes(88, r.TightEndPlayer, "TightEndPlayer");
  // Backs and tight ends are checked together under the back's name, so a fault of BackWide,
  // BackSlot or BackPlayer can also come from the matching tight end field.
  for (int i = 0; i < 2; ++i) {
    io.Require(r.BackWide[static_cast<std::size_t>(i)] <= 1 && r.TightEndWide[static_cast<std::size_t>(i)] <= 1,
               "BackWide");
    io.Require(r.BackSlot[static_cast<std::size_t>(i)] <= kFormationSlotCount &&
                   r.TightEndSlot[static_cast<std::size_t>(i)] <= kFormationSlotCount,
               "BackSlot");
    io.Require(r.BackPlayer[static_cast<std::size_t>(i)] <= kMaxPlayerSlot &&
                   r.TightEndPlayer[static_cast<std::size_t>(i)] <= kMaxPlayerSlot,
               "BackPlayer");
  }
  io.Byte(91, r.Tempo, "Tempo");
  io.Require(r.Tempo <= 2, "Tempo");
  io.Byte(92, r.OffenseAlignment, "OffenseAlignment");
  io.Require(r.OffenseAlignment <= 9, "OffenseAlignment");
  io.Bytes(93, r.ExtraBlocker, "ExtraBlocker");
  for (const int b : r.ExtraBlocker) io.Require(b <= 1, "ExtraBlocker");
  CallsFlag(io, 101, r.AudibleOffered, "AudibleOffered");
  CallsFlag(io, 102, r.AudibleCalled, "AudibleCalled");
  io.Byte(103, r.OptionPlayFlag, "OptionPlayFlag");
  // The third flag lies ahead of the second in the layout, at 104 and 105; sorting these lines by
  // number must not swap the offsets.
  io.Byte(104, r.OptionPlayFlag3, "OptionPlayFlag3");
  io.Byte(105, r.OptionPlayFlag2, "OptionPlayFlag2");
  io.Require(r.OptionPlayFlag <= 1 && r.OptionPlayFlag2 <= 1 && r.OptionPlayFlag3 <= 1, "OptionPlayFlag");
  // Five depths at 106 to 110, each 0 to 4.
  io.Bytes(106, r.ComboDepths, "ComboDepths");
  for (const int d : r.ComboDepths) io.Require(d <= 4, "ComboDepths");
  CallsFlag(io, 111, r.ComboPassCall, "ComboPassCall");
  CallsFlag(io, 112, r.PassSafeOption, "PassSafeOption");
  CallsFlag(io, 113, r.AudibleRequested, "AudibleRequested");
  io.YesNo(114, r.NoHuddle, "NoHuddle");
  io.Byte(115, r.TimeoutRunOffChoice, "TimeoutRunOffChoice");
  CallsFlag(io, 116, r.RoutePlusOption, "RoutePlusOption");
  io.Bytes(117, r.FlexOffenseFormation, "FlexOffenseFormation");
  // 0 means no flex formation and passes. Unlike OffenseFormation above, these have an upper
  // limit.
  for (const int f : r.FlexOffenseFormation) io.Require(f <= kOffenseFormationCount, "FlexOffenseFormation");
  CallsFlag(io, 120, r.RotateFlexOffenses, "RotateFlexOffenses");
}

template <class Record>
void DefenseFields(NetRecordIo& io, Record& r) {
  CallsWord(io, 20, 15, r.DefensivePlayCall, "DefensivePlayCall");
  io.Text(35, 10, r.CoverageKind, "CoverageKind");
  // The short form some copies send reads as the zone it names.
  if (!io.Writing() && r.CoverageKind == "ZO") r.CoverageKind = "ZONE";
  io.Require(r.CoverageKind.empty() || r.CoverageKind == "MAN" || r.CoverageKind == "ZONE", "CoverageKind");
  CallsWord(io, 45, 10, r.CoverageDepth, "CoverageDepth");
  CallsSlot(io, 55, r.KeyedRunner, "KeyedRunner");
  // Five slots at 56 to 60, 0 for an unused one.
  for (std::size_t i = 0; i < r.DoubledReceivers.size(); ++i)
    CallsSlot(io, 56 + static_cast<int>(i), r.DoubledReceivers[i], "DoubledReceivers");
  io.Byte(61, r.BlitzerCount, "BlitzerCount");
  // DefenseCallFromGame cuts its count to the same 8; change both together.
  io.Require(r.BlitzerCount <= 8, "BlitzerCount");
  CallsWord(io, 62, 7, r.LinePlay, "LinePlay");
  io.Byte(69, r.DefenseFormation, "DefenseFormation");
  // Bounded at both ends, where the offence's formation has just a lower limit here.
  io.Require(r.DefenseFormation >= 1 && r.DefenseFormation <= kDefenseFormationCount, "DefenseFormation");
  io.Text(73, 7, r.ConversionKind, "ConversionKind");
  io.Require(r.ConversionKind.empty() || r.ConversionKind == "TRYONE" || r.ConversionKind == "TRYTWO",
             "ConversionKind");
  // Defender n has his flag at 79 + n: defender 1 at 80, defender 75 at 154.
  for (std::size_t i = 0; i < r.BlitzFlags.size(); ++i)
    CallsFlag(io, 80 + static_cast<int>(i), r.BlitzFlags[i], "BlitzFlags");
  CallsFlag(io, 157, r.CornerbackSwap[0], "CornerbackSwap");
  CallsFlag(io, 158, r.CornerbackSwap[1], "CornerbackSwap");
  CallsWord(io, 159, 12, r.DefenseAttitude, "DefenseAttitude");
  CallsWord(io, 171, 10, r.CoverageSpread, "CoverageSpread");
  CallsSlot(io, 182, r.QBSpy, "QBSpy");
  // Two bytes for each slot: slot 1 at 184, slot 75 at 332, so the list ends at 333, right before
  // RotateCoverage.
  for (std::size_t i = 0; i < r.CoverPreference.size(); ++i) {
    io.Integer(184 + 2 * static_cast<int>(i), r.CoverPreference[i], "CoverPreference");
    io.Require(r.CoverPreference[i] >= kCoverClassUnset && r.CoverPreference[i] <= kCoverClassLinebacker,
               "CoverPreference");
  }
  CallsFlag(io, 334, r.RotateCoverage, "RotateCoverage");
  io.Byte(335, r.RunSupport, "RunSupport");
  io.Require(r.RunSupport <= 2, "RunSupport");
  // The coverage the defence shows: 0 none, 1 tight, 2 normal, 3 loose.
  io.Byte(336, r.ShowCoverageOption, "ShowCoverageOption");
  io.Require(r.ShowCoverageOption <= 3, "ShowCoverageOption");
  io.Byte(337, r.BlitzOption, "BlitzOption");
  io.Require(r.BlitzOption <= 2, "BlitzOption");
  io.Integer(338, r.ZoneDeepShift, "ZoneDeepShift");
  // The shift can be negative, so it goes as an integer in 338 and 339 and both limits are
  // checked.
  io.Require(r.ZoneDeepShift >= -3 && r.ZoneDeepShift <= 3, "ZoneDeepShift");
  // One byte per defensive formation from 340. AutoBlitz sits at 356, so 16 formations are the
  // most that fit without moving it.
  io.Bytes(340, r.FreeSafetySlotByFormation, "FreeSafetySlotByFormation");
  for (const int slot : r.FreeSafetySlotByFormation) io.Require(slot <= kFormationSlotCount, "FreeSafetySlotByFormation");
  CallsFlag(io, 356, r.AutoBlitz, "AutoBlitz");
  io.Bytes(357, r.FlexDefenseFormation, "FlexDefenseFormation");
  for (const int f : r.FlexDefenseFormation) io.Require(f <= kDefenseFormationCount, "FlexDefenseFormation");
  CallsFlag(io, 359, r.RotateFlexDefenses, "RotateFlexDefenses");
}

// Most choices here are checked only for their letters, not against a list of words, so a
// well-formed but unknown word passes this table.
template <class Record>
void SpecialTeamsFields(NetRecordIo& io, Record& r) {
  CallsWord(io, 20, 20, r.OffensivePlayCall, "OffensivePlayCall");
  CallsWord(io, 40, 15, r.PuntReturnChoice, "PuntReturnChoice");
  CallsWord(io, 55, 3, r.WatchFakes, "WatchFakes");
  CallsWord(io, 58, 3, r.WatchOnside, "WatchOnside");
  for (int k = 0; k < 2; ++k) {
    // The two sides' returners are interleaved: side 1 has 61, 63 and 65, side 2 has 62, 64 and
    // 66. The pairs below likewise put side 1 first, in adjoining bytes.
    for (int n = 0; n < 3; ++n)
      CallsSlot(io, 61 + k + 2 * n, r.KickReturners[static_cast<std::size_t>(k)][static_cast<std::size_t>(n)],
                "KickReturners");
    const auto s = static_cast<std::size_t>(k);
    CallsSlot(io, 67 + k, r.ReturnerBySide[s], "ReturnerBySide");
    CallsSlot(io, 71 + k, r.KickerBySide[s], "KickerBySide");
    CallsSlot(io, 73 + k, r.PunterBySide[s], "PunterBySide");
    CallsSlot(io, 75 + k, r.KickoffKickerBySide[s], "KickoffKickerBySide");
  }
  // Falls in the gap between the returners (67, 68) and the kickers (71, 72), so no other field
  // had to move.
  io.Byte(69, r.PlayListChoice, "PlayListChoice");
  CallsWord(io, 77, 20, r.PlayBoxState, "PlayBoxState");
  io.Letter(97, r.KickReturnChoice, "RDS", "KickReturnChoice");
  CallsFlag(io, 98, r.ReturnSafe, "ReturnSafe");
}

template <class Record>
void PenaltyFields(NetRecordIo& io, Record& r) {
  io.Letter(20, r.PenaltyDecision, "AD", "PenaltyDecision");
  // Letter lets an empty value through, as the direction fields need; a penalty answer must be A
  // or D, so empty is refused separately.
  io.Require(!r.PenaltyDecision.empty(), "PenaltyDecision");
  io.Byte(21, r.FieldGoalPenaltyOption, "FieldGoalPenaltyOption");
  io.Require(r.FieldGoalPenaltyOption <= 2, "FieldGoalPenaltyOption");
  io.Byte(22, r.PuntPenaltyOption, "PuntPenaltyOption");
  io.Require(r.PuntPenaltyOption <= 2, "PuntPenaltyOption");
}

// Builds a full-length frame for the tag, then lets the field function write into it. No fault is
// returned from here, so callers must fill the record within the table's limits.
template <class Record, class Fields>
std::string CallsEncode(NetTag tag, const Record& record, Fields fields) {
  // Unwritten bytes and the filler are zero.
  std::string message = EncodeNetFrame(tag, {}, '\0');
  NetRecordIo io(message, true);
  // The field functions take a changeable record because they also read into it; the copy keeps
  // the caller's record untouched.
  Record copy = record;
  fields(io, copy);
  return message;
}

// Yields either a record or a fault, never a half-read record. The fault is "tag" when the message
// is too short, has a tag outside `tags` or has the wrong length, and otherwise comes from the
// field checks.
template <class Record, class Fields>
NetDecoded<Record> CallsDecode(std::string_view message, std::initializer_list<NetTag> tags, Fields fields) {
  NetDecoded<Record> out;
  // The size is tested before the tag is cut out, so a message shorter than a tag becomes nullopt.
  const std::optional<NetTag> tag = message.size() >= static_cast<std::size_t>(kNetTagWidth)
                                        ? FindNetTag(message.substr(0, kNetTagWidth))
                                        : std::nullopt;
  // The exact length is required before any field is read, since the offsets are fixed and count
  // on a whole message.
  if (!tag || std::find(tags.begin(), tags.end(), *tag) == tags.end() ||
      message.size() != static_cast<std::size_t>(NetTagLength(*tag))) {
    out.fault = "tag";
    return out;
  }
  // The io works on a string it could also write to, so the view is copied first.
  std::string bytes(message);
  NetRecordIo io(bytes, false);
  Record record;
  fields(io, record);
  if (!io.Fault().empty()) {
    out.fault = io.Fault();
    return out;
  }
  // Records that can travel under several tags keep the one that came; PenaltyChoiceRecord has no
  // tag member, so this line drops out for it.
  if constexpr (requires { record.tag; }) record.tag = *tag;
  out.record = std::move(record);
  return out;
}

// Shared by the decoder and both lookups between tag and box, so a new special-teams message is
// added here once. SpecialTeamsTagFor returns the first match in this order.
constexpr std::initializer_list<NetTag> kSpecialTeamsTags{
    NetTag::ExtraPoint,      NetTag::Punt,    NetTag::PuntReturn, NetTag::PuntReturn2, NetTag::FieldGoal,
    NetTag::FieldGoalReturn, NetTag::Kickoff, NetTag::KickReturn, NetTag::KickReturn2};

}  // namespace

// The lambda fixes the record type, since the field template cannot be passed by its bare name.
// The record's own tag chooses the frame, so it must be one that the decoder below accepts.
std::string EncodeOffenseCall(const OffenseCallRecord& record) {
  return CallsEncode(record.tag, record, [](NetRecordIo& io, OffenseCallRecord& r) { OffenseFields(io, r); });
}
NetDecoded<OffenseCallRecord> DecodeOffenseCall(std::string_view message) {
  return CallsDecode<OffenseCallRecord>(message, {NetTag::Offense, NetTag::ExtraPointOffense},
                                        [](NetRecordIo& io, OffenseCallRecord& r) { OffenseFields(io, r); });
}
std::string EncodeDefenseCall(const DefenseCallRecord& record) {
  return CallsEncode(record.tag, record, [](NetRecordIo& io, DefenseCallRecord& r) { DefenseFields(io, r); });
}
NetDecoded<DefenseCallRecord> DecodeDefenseCall(std::string_view message) {
  return CallsDecode<DefenseCallRecord>(message, {NetTag::Defense, NetTag::ExtraPointDefense},
                                        [](NetRecordIo& io, DefenseCallRecord& r) { DefenseFields(io, r); });
}
std::string EncodeSpecialTeamsCall(const SpecialTeamsCallRecord& record) {
  return CallsEncode(record.tag, record, [](NetRecordIo& io, SpecialTeamsCallRecord& r) { SpecialTeamsFields(io, r); });
}
NetDecoded<SpecialTeamsCallRecord> DecodeSpecialTeamsCall(std::string_view message) {
  return CallsDecode<SpecialTeamsCallRecord>(
      message, kSpecialTeamsTags, [](NetRecordIo& io, SpecialTeamsCallRecord& r) { SpecialTeamsFields(io, r); });
}
std::string EncodePenaltyChoice(const PenaltyChoiceRecord& record) {
  return CallsEncode(NetTag::Penalty, record, [](NetRecordIo& io, PenaltyChoiceRecord& r) { PenaltyFields(io, r); });
}
NetDecoded<PenaltyChoiceRecord> DecodePenaltyChoice(std::string_view message) {
  return CallsDecode<PenaltyChoiceRecord>(message, {NetTag::Penalty},
                                          [](NetRecordIo& io, PenaltyChoiceRecord& r) { PenaltyFields(io, r); });
}

// Gathers the call from several parts of the game: the offensive call itself, the flow, the
// situation, the result (PlayKind) and the snap (Passer).
OffenseCallRecord OffenseCallFromGame(const Game& game) {
  const OffensiveCall& o = game.offense;
  OffenseCallRecord r;
  r.tag = game.situation.PlayBoxState == PlayBoxCode::ExtraPointOffense ? NetTag::ExtraPointOffense : NetTag::Offense;
  r.PlayListChoice = game.flow.PlayListChoice;
  r.OffensivePlayCall = o.OffensivePlayCall;
  r.PlayKind = game.result.PlayKind;
  r.PassRoute = o.PassRoute;
  r.BallCarrier = o.BallCarrier;
  r.Passer = game.snap.Passer;
  r.OffenseFormation = o.OffenseFormation;
  r.PlayDirection = o.PlayDirection;
  r.MotionOption = o.MotionOption;
  r.PlayActionOption = o.PlayActionOption;
  r.ShotgunOption = o.ShotgunOption;
  r.PistolOption = o.PistolOption;
  r.RolloutOption = o.RolloutOption;
  r.RunCounterOption = o.RunCounterOption;
  r.StrongSide = o.StrongSide;
  r.HeadOutOfBoundsOption = o.HeadOutOfBoundsOption;
  r.StayInOption = o.StayInOption;
  r.NDOption = o.NDOption;
  r.RunSafeOption = game.flow.RunSafeOption;
  r.HardCountOption = o.HardCountOption;
  // Derived from the tag rather than from the game's flow, so an ordinary offensive call leaves it
  // empty.
  if (r.tag == NetTag::ExtraPointOffense) r.ConversionKind = "TRYTWO";
  r.QBMustPassOption = o.QBMustPassOption;
  // The game's arrays count from 1 and the record's from 0: element 1 there becomes index 0 here.
  // The same shift recurs in the loops below.
  for (std::size_t i = 0; i < 2; ++i) {
    r.BackWide[i] = o.RbWideFlags[i + 1];
    r.BackSlot[i] = o.RbWideSlots[i + 1];
    r.BackPlayer[i] = o.RbWidePlayers[i + 1];
    r.TightEndWide[i] = o.TeWideFlags[i + 1];
    r.TightEndPlayer[i] = o.TeWidePlayers[i + 1];
  }
  r.Tempo = game.situation.Tempo;
  r.OffenseAlignment = o.OffenseAlignment;
  for (std::size_t i = 0; i < 4; ++i) r.ExtraBlocker[i] = o.ExtraBlockerFlags[i + 1];
  r.AudibleOffered = o.AudibleOffered;
  r.OptionPlayFlag = o.OptionPlayFlag;
  r.OptionPlayFlag2 = o.OptionPlayFlag2;
  r.OptionPlayFlag3 = o.OptionPlayFlag3;
  for (std::size_t i = 0; i < 5; ++i) r.ComboDepths[i] = o.ComboDepths[i + 1];
  r.ComboPassCall = o.ComboPassCall;
  r.PassSafeOption = game.flow.PassSafeOption;
  r.AudibleRequested = o.AudibleRequested;
  r.NoHuddle = o.NoHuddle;
  r.RoutePlusOption = o.RoutePlusOption;
  const int offense = game.situation.OffenseSide;
  // Without a valid side there is no plan to read, and the flex fields stay 0, meaning none.
  if (offense == 1 || offense == 2) {
    const TeamGamePlan& plan = game.Side(offense).plan;
    for (std::size_t i = 0; i < r.FlexOffenseFormation.size(); ++i) r.FlexOffenseFormation[i] = plan.FlexOffenseFormation[i + 1];
    // Any nonzero value becomes 1, as the table takes only 0 or 1.
    r.RotateFlexOffenses = plan.RotateFlexOffenses != 0 ? 1 : 0;
  }
  return r;
}

// The play itself comes from the game's defensive call, while the plan and the coverage rotation
// are those of `remoteSide`. Values that the game may hold outside the table's ranges are brought
// inside them, so that one stray entry does not get the whole call refused.
DefenseCallRecord DefenseCallFromGame(const Game& game, int remoteSide) {
  const DefensiveCall& d = game.defense;
  DefenseCallRecord r;
  r.tag = game.situation.PlayBoxState == PlayBoxCode::ExtraPointDefense ? NetTag::ExtraPointDefense : NetTag::Defense;
  r.DefensivePlayCall = d.DefensivePlayCall;
  r.CoverageKind = d.CoverageKind;
  r.CoverageDepth = d.CoverageDepth;
  // The sender keeps the counts in their ranges, in its own game too.
  for (std::size_t i = 0; i < 5; ++i) {
    // A slot below 0 or past the last becomes 0, no receiver doubled.
    const int v = d.DoubledReceivers[static_cast<int>(i) + 1];
    r.DoubledReceivers[i] = v >= 0 && v <= kMaxPlayerSlot ? v : 0;
  }
  // A count of 10 goes out as 8, the most that the table accepts.
  r.BlitzerCount = std::min(d.BlitzerCount, 8);
  r.LinePlay = d.LinePlay;
  r.DefenseFormation = d.DefenseFormation;
  // Only a try still to run travels: the letter a play-by-play leaves, or
  // a try's told outcome, is no call.
  const std::string& conversion = game.flow.ConversionKind;
  if (conversion == "TRYONE" || conversion == "TRYTWO") r.ConversionKind = conversion;
  for (std::size_t i = 0; i < 75; ++i) r.BlitzFlags[i] = d.BlitzFlags[static_cast<int>(i) + 1] != 0 ? 1 : 0;
  for (int k = 1; k <= 2; ++k)
    r.CornerbackSwap[static_cast<std::size_t>(k - 1)] = game.coverage.CornerbacksSwapped[k] == 1 ? 1 : 0;
  r.DefenseAttitude = d.DefenseAttitude;
  r.CoverageSpread = d.CoverageSpread;
  const int defense = game.situation.DefenseSide;
  // QBSpy is kept per side, so the side is checked before it serves as an index; otherwise 0 is
  // sent.
  if (defense == 1 || defense == 2) r.QBSpy = d.QBSpy[defense];
  // Cover classes belong to the receivers being covered, hence the opponent's: with remoteSide 1,
  // side 2's slots are read.
  const int other = remoteSide == 1 ? 2 : 1;
  for (std::size_t i = 0; i < 75; ++i) {
    const int v = game.coverage.ReceiverCoverClass[other][static_cast<int>(i) + 1];
    // A class out of range is sent as unset instead of being clipped to the nearest class, which
    // would name a coverage nobody chose.
    r.CoverPreference[i] = v >= kCoverClassUnset && v <= kCoverClassLinebacker ? v : kCoverClassUnset;
  }
  if (remoteSide == 1 || remoteSide == 2)
    r.RotateCoverage = game.coverage.RotateCoverageWhenBlitzing[remoteSide] ? 1 : 0;
  r.RunSupport = d.RunSupport;
  r.ShowCoverageOption = d.ShowCoverageOption;
  r.BlitzOption = d.BlitzOption;
  if (remoteSide == 1 || remoteSide == 2) {
    const TeamGamePlan& plan = game.Side(remoteSide).plan;
    for (std::size_t i = 0; i < r.FreeSafetySlotByFormation.size(); ++i)
      r.FreeSafetySlotByFormation[i] = plan.FreeSafetySlotByFormation[i];
    for (std::size_t i = 0; i < r.FlexDefenseFormation.size(); ++i) r.FlexDefenseFormation[i] = plan.FlexDefenseFormation[i + 1];
    r.RotateFlexDefenses = plan.RotateFlexDefenses != 0 ? 1 : 0;
  }
  return r;
}

// Sends both sides' kicking jobs whatever the box, side 1 at index 0; `box` gives the tag and the
// box text, and `choice` the panel entry.
SpecialTeamsCallRecord SpecialTeamsCallFromGame(const Game& game, PlayBoxCode box, int choice) {
  SpecialTeamsCallRecord r;
  // A box that no special-teams message answers falls back to the Kickoff tag, while PlayBoxState
  // still carries the text of the box itself.
  r.tag = SpecialTeamsTagFor(box).value_or(NetTag::Kickoff);
  r.OffensivePlayCall = game.offense.OffensivePlayCall;
  r.PuntReturnChoice = game.kick.PuntReturnChoice;
  // The game's yes or no travels as a word, "Y" or empty.
  r.WatchFakes = game.kick.WatchFakes ? "Y" : "";
  r.WatchOnside = game.kick.WatchOnside ? "Y" : "";
  for (int k = 1; k <= 2; ++k) {
    const SpecialTeamsRoles& roles = game.Side(k).roles;
    const auto s = static_cast<std::size_t>(k - 1);
    for (int n = 1; n <= 3; ++n) r.KickReturners[s][static_cast<std::size_t>(n - 1)] = roles.kickReturners[n];
    r.ReturnerBySide[s] = roles.returner;
    r.KickerBySide[s] = roles.kicker;
    r.PunterBySide[s] = roles.punter;
    r.KickoffKickerBySide[s] = roles.kickoffKicker;
  }
  r.PlayBoxState = std::string(PlayBoxCodeText(box));
  r.ReturnSafe = game.kick.ReturnSafe == 1 ? 1 : 0;
  r.PlayListChoice = choice;
  return r;
}

// A tag's text also reads as a box code, so parsing each listed tag finds the match without a
// second table to maintain.
std::optional<NetTag> SpecialTeamsTagFor(PlayBoxCode box) {
  for (const NetTag tag : kSpecialTeamsTags)
    if (ParsePlayBoxCode(NetTagText(tag)) == box) return tag;
  return std::nullopt;
}

// Parses the text only of tags known to be calls. Any other, the penalty choice included, gives
// Blank.
PlayBoxCode BoxOfCallTag(NetTag tag) {
  switch (tag) {
    case NetTag::Offense:
    case NetTag::ExtraPointOffense:
    case NetTag::Defense:
    case NetTag::ExtraPointDefense:
      return ParsePlayBoxCode(NetTagText(tag));
    default:
      break;
  }
  if (std::find(kSpecialTeamsTags.begin(), kSpecialTeamsTags.end(), tag) != kSpecialTeamsTags.end())
    return ParsePlayBoxCode(NetTagText(tag));
  return PlayBoxCode::Blank;
}

}  // namespace fb
