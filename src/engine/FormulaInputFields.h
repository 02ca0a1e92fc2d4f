#pragma once
// Every field of the run and pass formulas' inputs, by name, so that an
// input nobody filled can be found instead of passing for a figure. The
// adapters start from an object whose fields all carry a mark no game
// produces (a NaN, INT_MIN, a text no call or position uses, a pointer
// nobody else hands out); whatever still carries its mark afterwards was
// never filled. A bool has no value to spare: the adapter fills two objects,
// one whose bools start false and one whose bools start true, and a bool
// that kept its start in both was never filled.
//
// The tables list each struct's members in declaration order; their length
// is held to the struct's member count at compile time, so a member added to
// an inputs struct stops the build until it is listed here.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/formulas/PassFormula.h"
#include "engine/formulas/RunFormula.h"
#include "platform/OneBased.h"

namespace fb {

namespace input_fields {

// One member of an inputs struct. An array member lists its elements from
// `first` on, and so do the arrays inside it: the tables by player slot or
// side leave element 0 unused.
template <class S, class T>
struct Field {
  std::string_view name;
  T S::*member;
  std::size_t first = 0;
};

template <class S, class T>
constexpr Field<S, T> F(std::string_view name, T S::*member, std::size_t first = 0) {
  return {name, member, first};
}

// The members of S, specialised for each struct of the inputs.
template <class S>
struct Fields {};

template <>
struct Fields<RunnerLine> {
  using S = RunnerLine;
  static constexpr auto list = std::make_tuple(
      F("Games", &S::Games), F("RushAttempts", &S::RushAttempts), F("RushYards", &S::RushYards),
      F("RushLong", &S::RushLong), F("RushTD", &S::RushTD), F("PassAttempts", &S::PassAttempts),
      F("PassTimesSacked", &S::PassTimesSacked), F("Receptions", &S::Receptions), F("ReceivingLong", &S::ReceivingLong),
      F("KickReturns", &S::KickReturns), F("KickReturnLong", &S::KickReturnLong), F("PuntReturns", &S::PuntReturns),
      F("PuntReturnLong", &S::PuntReturnLong), F("InterceptionLong", &S::InterceptionLong));
};

template <>
struct Fields<RunnerCarries> {
  using S = RunnerCarries;
  static constexpr auto list = std::make_tuple(F("RushAttempts", &S::RushAttempts), F("RushYards", &S::RushYards),
                                               F("RushLong", &S::RushLong), F("RushTD", &S::RushTD));
};

template <>
struct Fields<RunCarrier> {
  using S = RunCarrier;
  static constexpr auto list = std::make_tuple(
      F("Slot", &S::Slot), F("SeasonYear", &S::SeasonYear), F("Real", &S::Real), F("Replay", &S::Replay),
      F("ThisGame", &S::ThisGame), F("Breakaway", &S::Breakaway), F("RushingStyle", &S::RushingStyle),
      F("ShortYardage", &S::ShortYardage), F("WorkhorseBonus", &S::WorkhorseBonus),
      F("KeyedRunPenalty", &S::KeyedRunPenalty), F("RunBlockRating", &S::RunBlockRating),
      F("RushUsageLevel", &S::RushUsageLevel), F("Fatigue", &S::Fatigue), F("PlaysOut", &S::PlaysOut),
      F("OffensePosition", &S::OffensePosition), F("Holder", &S::Holder), F("CarriesFactor", &S::CarriesFactor),
      F("YardsFactor", &S::YardsFactor), F("Age", &S::Age));
};

template <>
struct Fields<RunSlotPlayer> {
  using S = RunSlotPlayer;
  static constexpr auto list = std::make_tuple(
      F("Slot", &S::Slot), F("Label", &S::Label), F("OffensePosition", &S::OffensePosition),
      F("RunBlockRating", &S::RunBlockRating), F("WorkhorseBonus", &S::WorkhorseBonus), F("Audible", &S::Audible),
      F("Age", &S::Age), F("SeasonYear", &S::SeasonYear), F("PassAttempts", &S::PassAttempts), F("Games", &S::Games));
};

template <>
struct Fields<RunDefLineman> {
  using S = RunDefLineman;
  static constexpr auto list = std::make_tuple(F("RunDefenseRating", &S::RunDefenseRating), F("Stuffs", &S::Stuffs));
};

template <>
struct Fields<RunPlayInputs> {
  using S = RunPlayInputs;
  static constexpr auto list = std::make_tuple(
      // Arguments of the formula.
      F("RunnerYardsPerCarry", &S::RunnerYardsPerCarry), F("RunnerLongRun", &S::RunnerLongRun),
      // Situation.
      F("GameInProgress", &S::GameInProgress), F("PreviewOffenseView", &S::PreviewOffenseView),
      F("PreviewDefenseView", &S::PreviewDefenseView), F("PrePlayAnalysis", &S::PrePlayAnalysis),
      F("BallSpot", &S::BallSpot), F("Down", &S::Down), F("YardsToGo", &S::YardsToGo), F("Quarter", &S::Quarter),
      F("OffenseSide", &S::OffenseSide), F("ScoreMargin", &S::ScoreMargin), F("DriveSeconds", &S::DriveSeconds),
      F("OffenseComputer", &S::OffenseComputer), F("DefenseComputer", &S::DefenseComputer),
      F("PlayoffGame", &S::PlayoffGame), F("LeagueGame", &S::LeagueGame),
      F("SeasonGamesReached", &S::SeasonGamesReached), F("HomeTeamCheck", &S::HomeTeamCheck),
      // League and rules.
      F("LeagueLevel", &S::LeagueLevel), F("OffenseLevelCode", &S::OffenseLevelCode), F("GameEra", &S::GameEra),
      F("GameEraYardsPerRush", &S::GameEraYardsPerRush), F("AlternateReality", &S::AlternateReality),
      F("SeasonUsagePenalties", &S::SeasonUsagePenalties), F("AudiblesPerHalf", &S::AudiblesPerHalf),
      F("HomeFieldAdvantage", &S::HomeFieldAdvantage), F("HomeFieldStrength", &S::HomeFieldStrength),
      F("ParkHomeAdvantage", &S::ParkHomeAdvantage), F("WeatherFactor", &S::WeatherFactor),
      F("GameRunAdjust", &S::GameRunAdjust), F("GameInsideRunAdjust", &S::GameInsideRunAdjust),
      F("GameOutsideRunAdjust", &S::GameOutsideRunAdjust),
      // Teams.
      F("OffenseSeasonYear", &S::OffenseSeasonYear), F("DefenseSeasonYear", &S::DefenseSeasonYear),
      F("OffenseWon", &S::OffenseWon), F("OffenseLost", &S::OffenseLost), F("OffenseTied", &S::OffenseTied),
      F("OffenseScheduleStrength", &S::OffenseScheduleStrength),
      F("DefenseScheduleStrength", &S::DefenseScheduleStrength), F("TrickPlayCount", &S::TrickPlayCount),
      F("PunterHasPunts", &S::PunterHasPunts),
      // Era table.
      F("EraYardsPerRush", &S::EraYardsPerRush), F("DefenseEraYardsPerRush", &S::DefenseEraYardsPerRush),
      F("EraRushAttempts", &S::EraRushAttempts), F("EraPassAttempts", &S::EraPassAttempts),
      F("EraSackPct", &S::EraSackPct), F("TeamRunShare", &S::TeamRunShare),
      // The offensive call.
      F("Call", &S::Call), F("PlayDirection", &S::PlayDirection), F("StrongSide", &S::StrongSide),
      F("CarrierSlot", &S::CarrierSlot), F("Alignment", &S::Alignment), F("Tempo", &S::Tempo),
      F("NoHuddle", &S::NoHuddle), F("Shotgun", &S::Shotgun), F("Pistol", &S::Pistol),
      F("AudibleOffered", &S::AudibleOffered), F("HardCount", &S::HardCount), F("RunSafe", &S::RunSafe),
      F("StayIn", &S::StayIn), F("RunCounter", &S::RunCounter), F("HeadOutOfBounds", &S::HeadOutOfBounds),
      F("OptionFlags", &S::OptionFlags), F("PuntQuick", &S::PuntQuick), F("SlotFits", &S::SlotFits),
      F("RbSplitWideCarrierMarks", &S::RbSplitWideCarrierMarks), F("HolderPosition", &S::HolderPosition),
      // Formations.
      F("RBCount", &S::RBCount), F("TECount", &S::TECount), F("WRCount", &S::WRCount),
      F("FormationRBCount", &S::FormationRBCount), F("FormationTECount", &S::FormationTECount),
      F("DLCount", &S::DLCount), F("LBCount", &S::LBCount), F("DBCount", &S::DBCount), F("Slots", &S::Slots, 1),
      F("DefLinemen", &S::DefLinemen, 1),
      // The defensive call.
      F("DefenseCall", &S::DefenseCall), F("Attitude", &S::Attitude), F("CoverageKind", &S::CoverageKind),
      F("CoverageDepth", &S::CoverageDepth), F("LinePlay", &S::LinePlay), F("QBSpy", &S::QBSpy),
      F("ShowCoverage", &S::ShowCoverage), F("BlitzOption", &S::BlitzOption), F("BlitzerCount", &S::BlitzerCount),
      F("SafetyBlitz", &S::SafetyBlitz), F("CornerBlitz", &S::CornerBlitz), F("RunSupport", &S::RunSupport),
      F("FreeSafetyRunDefense", &S::FreeSafetyRunDefense), F("DoubledReceiver", &S::DoubledReceiver),
      F("DoubledEntries", &S::DoubledEntries), F("DoubleCoverageCount", &S::DoubleCoverageCount),
      F("DoubleCoverBacksAvailable", &S::DoubleCoverBacksAvailable), F("DeepCoverShift", &S::DeepCoverShift),
      F("CoverShare", &S::CoverShare), F("WatchFakes", &S::WatchFakes),
      F("FieldGoalWatchFakes", &S::FieldGoalWatchFakes), F("DefenseHoldMark", &S::DefenseHoldMark),
      F("DefenseFormation", &S::DefenseFormation),
      // Match-up totals and formation strengths.
      F("RunDefenseTotal", &S::RunDefenseTotal), F("SkillBlockTotal", &S::SkillBlockTotal),
      F("BaseSkillBlockTotal", &S::BaseSkillBlockTotal), F("LineBlockTotal", &S::LineBlockTotal),
      F("DefenseRushTotal", &S::DefenseRushTotal), F("BlockMiddle", &S::BlockMiddle), F("BlockLeft", &S::BlockLeft),
      F("BlockRight", &S::BlockRight), F("DefendMiddle", &S::DefendMiddle), F("DefendLeft", &S::DefendLeft),
      F("DefendRight", &S::DefendRight),
      // The carrier.
      F("Carrier", &S::Carrier));
};

template <>
struct Fields<PassMatchupFigures> {
  using S = PassMatchupFigures;
  static constexpr auto list = std::make_tuple(
      F("CoverageTotal", &S::CoverageTotal), F("PassRushTotal", &S::PassRushTotal),
      F("PassBlockTotal", &S::PassBlockTotal), F("LinePassRushTotal", &S::LinePassRushTotal),
      F("SkillPassBlockRaw", &S::SkillPassBlockRaw), F("SkillPassBlockEffective", &S::SkillPassBlockEffective),
      F("BlitzPressure", &S::BlitzPressure), F("LinebackerBlitzers", &S::LinebackerBlitzers),
      F("InsideLinebackerBlitzers", &S::InsideLinebackerBlitzers),
      F("OutsideLinebackerBlitzers", &S::OutsideLinebackerBlitzers),
      F("DefensiveBackBlitzers", &S::DefensiveBackBlitzers), F("DefenseEraFactor", &S::DefenseEraFactor),
      F("DefenseEraCompletionPct", &S::DefenseEraCompletionPct),
      F("DefenseEraInterceptionPct", &S::DefenseEraInterceptionPct), F("DefenseEraSackPct", &S::DefenseEraSackPct),
      F("DefenseCoverShare", &S::DefenseCoverShare), F("SecondaryCoverShare", &S::SecondaryCoverShare),
      F("DoubleCoverageCount", &S::DoubleCoverageCount), F("FreeBackHelp", &S::FreeBackHelp),
      F("DoubleCoverBacksAvailable", &S::DoubleCoverBacksAvailable), F("PassLengthWeight", &S::PassLengthWeight),
      F("FreeSafetySlot", &S::FreeSafetySlot), F("CarrierSlot", &S::CarrierSlot), F("RouteAtSnap", &S::RouteAtSnap),
      F("ComboDepths", &S::ComboDepths, 1), F("PassSafeOption", &S::PassSafeOption),
      F("RunSafeOption", &S::RunSafeOption));
};

template <>
struct Fields<PassLeagueFigures> {
  using S = PassLeagueFigures;
  static constexpr auto list = std::make_tuple(
      F("era", &S::era), F("GameEra", &S::GameEra), F("LeagueLevel", &S::LeagueLevel),
      F("SeasonUsagePenalties", &S::SeasonUsagePenalties), F("AlternateRealityRule", &S::AlternateRealityRule),
      F("OffenseAlternate", &S::OffenseAlternate), F("HomeFieldAdvantage", &S::HomeFieldAdvantage),
      F("AudiblesPerHalf", &S::AudiblesPerHalf), F("PrePlayAnalysis", &S::PrePlayAnalysis),
      F("GameInProgress", &S::GameInProgress), F("InstantMode", &S::InstantMode),
      F("ComputerOnlyGame", &S::ComputerOnlyGame), F("PlayoffGameFlag", &S::PlayoffGameFlag),
      F("LeagueCompletionAdjust", &S::LeagueCompletionAdjust),
      F("LeagueInterceptionAdjust", &S::LeagueInterceptionAdjust), F("LeagueSackAdjust", &S::LeagueSackAdjust),
      F("LeaguePassYardsAdjust", &S::LeaguePassYardsAdjust),
      F("LeagueInterceptionReturnAdjust", &S::LeagueInterceptionReturnAdjust), F("HomeAdvantage", &S::HomeAdvantage),
      F("WindDirection", &S::WindDirection), F("WindSpeed", &S::WindSpeed), F("WeatherFactor", &S::WeatherFactor),
      F("HomeTeamCheck", &S::HomeTeamCheck), F("BoardWindDirection", &S::BoardWindDirection),
      F("TeamYardsPerCompletion", &S::TeamYardsPerCompletion, 1), F("TeamRunShare", &S::TeamRunShare, 1),
      F("TeamCatchRating", &S::TeamCatchRating, 1), F("SeasonLengthBySide", &S::SeasonLengthBySide, 1),
      F("GamesPlayedBySide", &S::GamesPlayedBySide, 1), F("TargetReceivingUsageLevel", &S::TargetReceivingUsageLevel),
      F("TargetShortClassTargets", &S::TargetShortClassTargets), F("PasserHits", &S::PasserHits),
      F("DefenseHoldMark", &S::DefenseHoldMark), F("PreThrowScrambleYards", &S::PreThrowScrambleYards),
      F("FieldGoalDefenseChoice", &S::FieldGoalDefenseChoice));
};

template <class T>
concept Described = requires {
  Fields<T>::list;
};

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsOneBasedTable : std::false_type {};
template <class T, std::size_t N>
struct IsOneBasedTable<OneBased<T, N>> : std::true_type {};

template <class Object, class S, class T, class Visit>
void VisitMember(const std::string& prefix, Object& object, const Field<S, T>& field, Visit& visit);

template <class Place, class Visit>
void VisitPlace(const std::string& name, Place& place, std::size_t first, Visit& visit) {
  using T = std::remove_const_t<Place>;
  if constexpr (Described<T>) {
    std::apply([&](const auto&... field) { (VisitMember(name, place, field, visit), ...); }, Fields<T>::list);
  } else if constexpr (IsStdArray<T>::value) {
    for (std::size_t i = first; i < place.size(); ++i)
      VisitPlace(name + "[" + std::to_string(i) + "]", place[i], first, visit);
  } else if constexpr (IsOneBasedTable<T>::value) {
    // A one-based table has no element 0 to fill.
    for (int i = 1; i < static_cast<int>(place.size()); ++i)
      VisitPlace(name + "[" + std::to_string(i) + "]", place[i], first, visit);
  } else {
    visit(std::string_view(name), place);
  }
}

template <class Object, class S, class T, class Visit>
void VisitMember(const std::string& prefix, Object& object, const Field<S, T>& field, Visit& visit) {
  static_assert(std::is_same_v<std::remove_const_t<Object>, S>);
  const std::string name = prefix.empty() ? std::string(field.name) : prefix + "." + std::string(field.name);
  VisitPlace(name, object.*field.member, field.first, visit);
}

}  // namespace input_fields

// Calls `visit(name, place)` for every number, character, bool, text and
// pointer of an inputs object ("Carrier.Real.RushYards", "Slots[3].Label",
// "TeamRunShare[2]"), in declaration order.
template <class Inputs, class Visit>
void ForEachFormulaInputField(Inputs& inputs, Visit&& visit) {
  static_assert(input_fields::Described<std::remove_const_t<Inputs>>);
  input_fields::VisitPlace(std::string(), inputs, 0, visit);
}

// Puts the unset mark into every field; every bool becomes `boolStart`.
void MarkFormulaInputsUnset(RunPlayInputs& inputs, bool boolStart);
void MarkFormulaInputsUnset(PassMatchupFigures& inputs, bool boolStart);
void MarkFormulaInputsUnset(PassLeagueFigures& inputs, bool boolStart);

// The names of the fields of `filled` that still carry their mark. `twin` is
// the same object filled the same way from the other bool start: a bool the
// two disagree on kept its start, so nobody filled it.
std::vector<std::string> UnsetFormulaInputs(const RunPlayInputs& filled, const RunPlayInputs& twin);
std::vector<std::string> UnsetFormulaInputs(const PassMatchupFigures& filled, const PassMatchupFigures& twin);
std::vector<std::string> UnsetFormulaInputs(const PassLeagueFigures& filled, const PassLeagueFigures& twin);

}  // namespace fb
