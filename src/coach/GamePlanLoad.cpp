/*
 * Brings a team's stored game plan up to date in place, one field group after another. Most steps
 * compare a marker with its current value and, on a mismatch, set it, fill or convert the fields
 * and log the upgrade, so a saved plan passes that step untouched next time. The stages share the
 * plan in context.side, and the log carries lineupsBuilt from the defaults stage to the
 * renumbering. A few repairs have no marker and run at each load. Order counts: bases are put in
 * range before regeneration preserves them, and formations are renumbered before the receiver
 * limits compare numbers.
 */
#include "coach/GamePlanLoad.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "coach/DefaultPlans.h"
#include "coach/HistoricalPreferences.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

using Plan = TeamGamePlan;

constexpr std::uint8_t kDefaultCoverReceiversBasis = 2;  // the blend
constexpr std::uint8_t kDefaultCoverTightEndRatingMinimum = 8;
constexpr std::uint8_t kDefaultCoverTightEndAvgMinimum = 15;
// A stored minimum above either of these limits counts as damage, and RepairPlanAfterRead then
// resets both tight-end minimums.
constexpr std::uint8_t kMaxCoverTightEndRatingMinimum = 10;
constexpr std::uint8_t kMaxCoverTightEndAvgMinimum = 20;
constexpr std::uint8_t kNextGameNoChange = 5;
constexpr std::uint8_t kLevelAverage = 2;
constexpr std::uint8_t kLevelBelowAverage = 1;
constexpr std::uint8_t kLevelNever = 0;
// Highest formation numbers accepted in the choice and flex tables. Base formations have tighter
// limits of their own in RepairPlanRanges.
constexpr int kLastOffenseFormation = 13;
constexpr int kLastDefenseFormation = 16;
// The defensive formation whose early-down RUN weights were recomputed.
constexpr std::uint8_t kNickelFormation = 5;
// Third index into DefenseCallPreference, counted from 1 within a down and to-go band.
constexpr int kDefenseCallBasic = 1;
constexpr int kDefenseCallRun = 2;
constexpr int kDefenseCallPass = 3;
// Choices per down and band in the offence table; the defence table is walked with three.
constexpr int kGamePlanLoadChoiceCount = 5;

// Halves go to the even neighbour only while the floating-point rounding mode is the default one,
// which nearbyint follows.
double GamePlanLoadRoundHalfEven(double x) { return std::nearbyint(x); }

// A computed weight is stored in a byte; a damaged plan must not wrap it
// around into a small value.
std::uint8_t ToByte(double x) {
  // The clamp must come before the cast, because converting a double outside the byte's range is
  // undefined. So 61.8 becomes 62, 2.5 becomes 2 and 300 becomes 255.
  return static_cast<std::uint8_t>(std::clamp(GamePlanLoadRoundHalfEven(x), 0.0, 255.0));
}

int GamePlanLoadSeason(const PlanLoadContext& c) { return c.side.team.seasonYear; }

void Note(PlanLoadLog& log, PlanUpgrade upgrade) { log.applied.push_back(upgrade); }

// These accessors return references into the plan, so an assignment through them changes it in
// place. Downs, bands and choices all count from 1, and nothing here checks their range.
std::uint8_t& OffenseChoice(Plan& p, int down, int band, int choice) {
  return p.OffenseFormationChoice[static_cast<std::size_t>(DownBandChoiceIndex(down, band, choice))];
}
std::uint8_t& DefenseChoice(Plan& p, int down, int band, int choice) {
  return p.DefenseFormationChoice[static_cast<std::size_t>(DownBandChoiceIndex(down, band, choice))];
}
std::uint8_t& DefenseCall(Plan& p, int down, int band, int kind) {
  return p.DefenseCallPreference[static_cast<std::size_t>(DownBandChoiceIndex(down, band, kind))];
}
std::uint8_t& RunPercentAt(Plan& p, int down, int band) {
  return p.RunPercent[static_cast<std::size_t>(DownBandIndex(down, band))];
}
std::uint8_t& RunKind(Plan& p, int down, int band, int kind) {
  return p.RunPreference[static_cast<std::size_t>(DownBandChoiceIndex(down, band, kind))];
}

DefaultPlanInputs GeneratorInputs(const PlanLoadContext& c) { return {c.side, c.era, c.draftLeagueSizeFactor}; }

// The generators may pick a new base formation; the load keeps the team's
// own, except a single-wing base, which only the generator knows to give.
void RegenerateOffenseKeepingBase(PlanLoadContext& c) {
  Plan& plan = c.side.plan;
  // Read before the generator runs, since it may overwrite the field.
  const std::uint8_t base = plan.BaseOffenseFormation;
  const DefaultOffenseOutcome outcome = GenerateDefaultOffensePlan(plan, GeneratorInputs(c));
  if (!outcome.singleWingBase) plan.BaseOffenseFormation = base;
}

void RegenerateDefenseKeepingBase(PlanLoadContext& c) {
  Plan& plan = c.side.plan;
  const std::uint8_t base = plan.BaseDefenseFormation;
  GenerateDefaultDefensePlan(plan, GeneratorInputs(c));
  plan.BaseDefenseFormation = base;
}

// One impossible entry at any down and band is enough. Zero counts as impossible, so a table that
// was never filled is caught as well.
bool AnyFormationChoiceInvalid(const Plan& plan) {
  // Offensive formations run 1..13: 14 is as impossible as 0.
  const auto badOffense = [](std::uint8_t f) { return f == 0 || f > kLastOffenseFormation; };
  const auto badDefense = [](std::uint8_t f) { return f == 0 || f > kLastDefenseFormation; };
  return std::any_of(plan.OffenseFormationChoice.begin(), plan.OffenseFormationChoice.end(), badOffense) ||
         std::any_of(plan.DefenseFormationChoice.begin(), plan.DefenseFormationChoice.end(), badDefense);
}

// The formation lists were renumbered twice. Formation 7 of the current
// offensive list is new; formations 7 and 11 of the defensive list too. A
// player's entry per formation is shifted the same way in his ratings record
// and in the side's table; `at(f)` gives one of the two.
template <class At>
void ShiftOffenseEntries(At at) {
  // Runs from the top down so that each entry is copied before it is overwritten; counting upwards
  // would spread formation 7's entry over 8 to 12.
  for (int k = 12; k >= 8; --k) at(k) = at(k - 1);
  at(7) = 0;
  // The new formation 7 takes the receivers of formation 6 one slot up, and
  // the backs of formation 1 in slots 5 and 6.
  for (int s = 1; s <= 4; ++s) {
    // A player in slot 3 of formation 6 gets slot 2 of formation 7; slot 1 of formation 6 gives
    // him nothing here.
    if (at(6) == s + 1) at(7) = static_cast<std::uint8_t>(s);
  }
  // A slot already taken over from formation 6 wins; the backs are looked at only while the entry
  // is still 0.
  for (int s : {5, 6}) {
    if (at(1) == s && at(7) == 0) at(7) = static_cast<std::uint8_t>(s);
  }
}

// Works out a player's slots in defensive formations 7 and 11 from those he holds in 1, 2, 4 and
// 12. The entry in formation 1 is tried first for both, and a player matching no case gets 0.
template <class At>
void ShiftDefenseEntries(At at) {
  at(7) = 0;
  at(11) = 0;
  const int f1 = at(1);
  const int f2 = at(2);
  const int f4 = at(4);
  const int f12 = at(12);
  int seven = 0;
  // Slot 7 in formation 1 becomes slot 4 here. A player whose formation 1 slot matches no case,
  // such as 5, is judged by formation 4, where slots 7 to 11 carry over unchanged.
  if (f1 == 1) {
    seven = 1;
  } else if (f1 == 4) {
    seven = 2;
  } else if (f1 >= 6 && f1 <= 9) {
    seven = f1 - 3;
  } else if (f4 >= 7 && f4 <= 11) {
    seven = f4;
  }
  int eleven = 0;
  // Slots 1 to 4 of formation 1 carry over as they are. Failing that, slot 5 of formation 2
  // becomes slot 6, and slots 9 to 11 of formation 12 stay the same.
  if (f1 >= 1 && f1 <= 4) {
    eleven = f1;
  } else if (f2 >= 4 && f2 <= 7) {
    eleven = f2 + 1;
  } else if (f12 >= 9 && f12 <= 11) {
    eleven = f12;
  }
  at(7) = static_cast<std::uint8_t>(seven);
  at(11) = static_cast<std::uint8_t>(eleven);
}

// Converts both copies of the lineups, the one in each player's ratings and the one in the side. A
// second run would shift the offence entries again, so the caller guards it with the numbering
// marker.
void ShiftLineupsToCurrentNumbering(PlaySide& side) {
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    auto& ratings = side.players[slot].ratings;
    // The player's array starts with formation 1 at index 0, hence f - 1, while the side's table
    // is indexed by the formation number itself and then by slot.
    ShiftOffenseEntries(
        [&](int f) -> std::uint8_t& { return ratings.offenseFormationSlots[static_cast<std::size_t>(f - 1)]; });
    ShiftOffenseEntries([&](int f) -> std::uint8_t& { return side.offenseFormationSlots[f][slot]; });
    ShiftDefenseEntries(
        [&](int f) -> std::uint8_t& { return ratings.defenseFormationSlots[static_cast<std::size_t>(f - 1)]; });
    ShiftDefenseEntries([&](int f) -> std::uint8_t& { return side.defenseFormationSlots[f][slot]; });
  }
}

// Only the first five to-go bands were stored in the old numberings; bands 6
// and 7 were written in the current one.
constexpr int kRenumberedBands = 5;

// Converts offence choices only; the defence table keeps its numbers.
void RenumberFromPreviousList(Plan& plan) {
  for (int c = 1; c <= kGamePlanLoadChoiceCount; ++c) {
    for (int a = 1; a <= 4; ++a) {
      for (int b = 1; b <= kRenumberedBands; ++b) {
        std::uint8_t& f = OffenseChoice(plan, a, b, c);
        // Each cell goes through one branch once, so a moved number is not moved again: 11 becomes
        // 12 and stays there, while a stored 12 becomes 7.
        if (f == 12) {
          f = 7;
        } else if (f >= 7 && f <= 11) {
          ++f;
        }
      }
    }
  }
}

// Converts both tables from any numbering that is neither the current nor the previous one. It
// must run once per plan, since a second pass would move the shifted numbers again.
void RenumberFromOlderList(Plan& plan) {
  for (int c = 1; c <= kGamePlanLoadChoiceCount; ++c) {
    for (int a = 1; a <= 4; ++a) {
      for (int b = 1; b <= kRenumberedBands; ++b) {
        std::uint8_t& f = OffenseChoice(plan, a, b, c);
        // Unlike in the previous list, 12 has no counterpart here and falls back to formation 1.
        if (f == 12) {
          f = 1;
        } else if (f >= 7 && f <= 11) {
          ++f;
        }
      }
    }
  }
  for (int c = 1; c <= 3; ++c) {
    for (int a = 1; a <= 4; ++a) {
      for (int b = 1; b <= kRenumberedBands; ++b) {
        std::uint8_t& f = DefenseChoice(plan, a, b, c);
        // Opens gaps at the new formations 7 and 11: 9 becomes 10, 10 becomes 12 and 13 becomes
        // 15. The chain of else branches keeps the 9 that became 10 from going on to 12.
        if (f >= 7 && f <= 9) {
          f = static_cast<std::uint8_t>(f + 1);
        } else if (f >= 10 && f <= 13) {
          f = static_cast<std::uint8_t>(f + 2);
        } else if (f == 14 || f == 15) {
          f = 1;
        }
      }
    }
  }
  // In the third choice alone, formation 4 gives way to 5, the nickel formation.
  for (int a = 1; a <= 4; ++a) {
    for (int b = 1; b <= kRenumberedBands; ++b) {
      std::uint8_t& f = DefenseChoice(plan, a, b, 3);
      if (f == 4) f = 5;
    }
  }
}

// Swaps one formation for another at all four downs and seven bands, in choices 1 to lastChoice.
// Calls can be chained, a later one picking up what an earlier one wrote.
void ReplaceOffenseFormation(Plan& plan, int lastChoice, std::uint8_t from, std::uint8_t to) {
  for (int c = 1; c <= lastChoice; ++c) {
    for (int a = 1; a <= 4; ++a) {
      for (int b = 1; b <= 7; ++b) {
        std::uint8_t& f = OffenseChoice(plan, a, b, c);
        if (f == from) f = to;
      }
    }
  }
}

void SetThirdChoiceToFormationOne(Plan& plan) {
  for (int a = 1; a <= 4; ++a) {
    for (int b = 1; b <= 7; ++b) OffenseChoice(plan, a, b, 3) = 1;
  }
}

// Formations with more receivers than the roster can fill fall back to ones
// it can.
void LimitFormationsByReceivers(PlaySide& side) {
  // Count the team's receivers with at least 10 and at least 20 receptions in their real season;
  // someone with 20 is in both counts.
  int count10 = 0;
  int count20 = 0;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const PlayerBlock& block = side.players[slot];
    // The roster table can hold players of other teams, who must not count towards this one's
    // receivers.
    if (block.player.teamNumber != side.teamNumber) continue;
    const std::string_view position = TrimBlanks(block.player.offensePosition);
    if (position != "WR" && position != "RB-WR" && position != "TE-WR") continue;
    const int receptions = block.realSeason.receptions;
    if (receptions <= 2) continue;
    if (receptions > 9) ++count10;
    if (receptions > 19) ++count20;
  }
  Plan& plan = side.plan;
  // The replacements run in falling order so that they cascade. With four receivers at 10 catches
  // and two of them at 20, an 8 becomes 6 here and then 4 in the next block, where it stays.
  if (count10 < 5) ReplaceOffenseFormation(plan, kGamePlanLoadChoiceCount, 8, 6);
  if (count20 < 3 || count10 < 4) {
    ReplaceOffenseFormation(plan, kGamePlanLoadChoiceCount, 6, 4);
    ReplaceOffenseFormation(plan, kGamePlanLoadChoiceCount, 7, 4);
    if (count20 < 2) SetThirdChoiceToFormationOne(plan);
  }
  if (count20 < 2 || count10 < 3) {
    // Only the first three choices lose formation 4; the fourth and fifth may keep it.
    ReplaceOffenseFormation(plan, 3, 4, 1);
    if (count20 < 1) SetThirdChoiceToFormationOne(plan);
  }
}

// The font list of the team button holds names starting with these letters.
bool FontNameLooksValid(std::string_view name) {
  if (name.empty()) return false;
  const char c = name.front();
  const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return upper >= 'A' && upper <= 'Z' && upper != 'Y';
}

}  // namespace

void RepairPlanAfterRead(PlanLoadContext& c, PlanLoadLog& log) {
  Plan& plan = c.side.plan;
  // The marker is set together with its fields, so a value changed later is kept on the following
  // loads.
  if (plan.CoverReceiversMarker != Plan::kCoverReceiversMarker) {
    plan.CoverReceiversMarker = Plan::kCoverReceiversMarker;
    plan.CoverReceiversBasis = kDefaultCoverReceiversBasis;
    Note(log, PlanUpgrade::CoverReceivers);
  }
  // Damage to either minimum resets both, even when the marker is present.
  if (plan.CoverTightEndMarker != Plan::kCoverTightEndMarker ||
      plan.CoverTightEndRatingMinimum > kMaxCoverTightEndRatingMinimum ||
      plan.CoverTightEndAvgMinimum > kMaxCoverTightEndAvgMinimum) {
    plan.CoverTightEndMarker = Plan::kCoverTightEndMarker;
    plan.CoverTightEndRatingMinimum = kDefaultCoverTightEndRatingMinimum;
    plan.CoverTightEndAvgMinimum = kDefaultCoverTightEndAvgMinimum;
    Note(log, PlanUpgrade::CoverTightEnd);
  }
  if (plan.UniformMarker != Plan::kUniformMarker) {
    plan.UniformMarker = Plan::kUniformMarker;
    // Copied into a string of its own with the padding blanks removed, as blanks would end up
    // inside the file names. Index 0 is the road picture and index 1 the home one.
    const std::string city(TrimBlanks(c.side.team.city));
    plan.UniformPictureName[0] = "Uni-Road-" + city + ".jpg";
    plan.UniformPictureName[1] = "Uni-Home-" + city + ".jpg";
    Note(log, PlanUpgrade::UniformPictures);
  }
  if (plan.CoachPictureMarker != Plan::kCoachPictureMarker) {
    plan.CoachPictureMarker = Plan::kCoachPictureMarker;
    plan.CoachPictureName = std::string(TrimBlanks(c.side.team.coachName)) + ".jpg";
    Note(log, PlanUpgrade::CoachPicture);
  }
}

namespace {

// The flex formations carry their mark and name real formations.
bool FlexFormationsMarked(const Plan& plan) {
  const auto badOffense = [](std::uint8_t f) { return f == 0 || f > kLastOffenseFormation; };
  const auto badDefense = [](std::uint8_t f) { return f == 0 || f > kLastDefenseFormation; };
  const auto& fo = plan.FlexOffenseFormation;
  const auto& fd = plan.FlexDefenseFormation;
  return plan.FlexMarker == Plan::kFlexMarker && !badOffense(fo[1]) && !badOffense(fo[2]) && !badOffense(fo[3]) &&
         !badDefense(fd[1]) && !badDefense(fd[2]);
}

}  // namespace

bool UpgradePlanFlexAndTables(PlanLoadContext& c, PlanLoadLog& log) {
  Plan& plan = c.side.plan;
  bool writeNow = false;
  // Entries past the two flex formations carry no formation; they are kept
  // at 1 so that a stray read finds a real one.
  for (std::size_t k = 4; k < plan.FlexOffenseFormation.size(); ++k) plan.FlexOffenseFormation[k] = 1;
  for (std::size_t k = 3; k < plan.FlexDefenseFormation.size(); ++k) plan.FlexDefenseFormation[k] = 1;

  // A present marker does not save a plan with a bad formation: one invalid entry resets all five
  // formations and turns both rotations off.
  if (!FlexFormationsMarked(plan)) {
    plan.FlexMarker = Plan::kFlexMarker;
    plan.RotateFlexOffenses = 0;
    plan.RotateFlexDefenses = 0;
    plan.FlexOffenseFormation[1] = plan.FlexOffenseFormation[2] = plan.FlexOffenseFormation[3] = 3;
    plan.FlexDefenseFormation[1] = 1;
    plan.FlexDefenseFormation[2] = 2;
    Note(log, PlanUpgrade::FlexFormations);
    writeNow = true;
  }

  if (plan.SpecialFormationMarker != Plan::kSpecialFormationMarker) {
    plan.SpecialFormationMarker = Plan::kSpecialFormationMarker;
    // Formation 5 of the situation table meant what is now formation 6.
    std::replace(plan.OffenseSpecialFormation.begin(), plan.OffenseSpecialFormation.end(), std::uint8_t{5},
                 std::uint8_t{6});
    Note(log, PlanUpgrade::SpecialFormations);
    writeNow = true;
  }

  if (plan.NickelRunMarker != Plan::kNickelRunMarker) {
    plan.NickelRunMarker = Plan::kNickelRunMarker;
    for (int a = 1; a <= 4; ++a) {
      // The number of bands shrinks with the down: 1 to 5 on first down, 1 to 2 on fourth.
      for (int b = 1; b <= 6 - a; ++b) {
        if (DefenseChoice(plan, a, b, 1) != kNickelFormation) continue;
        const int basic = DefenseCall(plan, a, b, kDefenseCallBasic);
        const int pass = DefenseCall(plan, a, b, kDefenseCallPass);
        // With a basic weight of 50 and a pass weight of 25 the run weight becomes 125 / 25 = 5.
        // The old run weight plays no part.
        DefenseCall(plan, a, b, kDefenseCallRun) = ToByte((2.0 * basic + pass) / 25.0);
      }
    }
    Note(log, PlanUpgrade::NickelRunWeights);
    writeNow = true;
  }
  return writeNow;
}

// Changes nothing and tests the marks of the five upgrades for which WritesAtOnce is true. An
// upgrade added there needs its test here too, or the load would keep no copy to fall back on.
bool PlanLacksAnUpgradeWrittenAtOnce(const TeamGamePlan& plan) {
  return !FlexFormationsMarked(plan) || plan.SpecialFormationMarker != Plan::kSpecialFormationMarker ||
         plan.NickelRunMarker != Plan::kNickelRunMarker || plan.DefensePlanMarker != Plan::kDefensePlanMarker ||
         plan.RunMixMarker != Plan::kRunMixMarker;
}

void RepairPlanRanges(PlanLoadContext& c, PlanLoadLog& log) {
  Plan& plan = c.side.plan;
  // Runs before UpgradePlanDefaults, whose regeneration puts back the base it finds; a bad base
  // left here would survive it. The limits are one below those of the choice tables.
  if (plan.BaseOffenseFormation == 0 || plan.BaseOffenseFormation > 12) plan.BaseOffenseFormation = 1;
  if (plan.BaseDefenseFormation == 0 || plan.BaseDefenseFormation > 15) plan.BaseDefenseFormation = 1;

  if (plan.FreeSafetyMarker != Plan::kFreeSafetyMarker) {
    plan.FreeSafetyMarker = Plan::kFreeSafetyMarker;
    // With four or more defensive backs the free safety stands behind the
    // line, the linebackers and the first four backs.
    for (int f = 1; f <= kDefenseFormationCount; ++f) {
      // With four linemen and two linebackers in front of five backs this gives 4 + 2 + 4 = slot
      // 10. Fewer than four backs gives 0, no free safety.
      const int slot = kFormationTables.formationDBCount[f] > 3
                           ? kFormationTables.formationDLCount[f] + kFormationTables.formationLBCount[f] + 4
                           : 0;
      // The formation tables are indexed from 1, the plan's slots from 0.
      plan.FreeSafetySlotByFormation[f - 1] = static_cast<std::uint8_t>(slot);
    }
    Note(log, PlanUpgrade::FreeSafetySlots);
  }

  if (plan.OffenseOptionMarker != Plan::kOffenseOptionMarker) {
    plan.OffenseOptionMarker = Plan::kOffenseOptionMarker;
    const int season = GamePlanLoadSeason(c);
    // 1980 and later gives average, 1971 to 1979 below average, and 1970 or earlier never.
    const std::uint8_t level = season > 1979 ? kLevelAverage : season > 1970 ? kLevelBelowAverage : kLevelNever;
    plan.OtherTwoBackSetLevel.fill(level);
    Note(log, PlanUpgrade::OtherTwoBackSet);
  }
}

bool UpgradePlanDefaults(PlanLoadContext& c, PlanLoadLog& log) {
  Plan& plan = c.side.plan;
  bool writeNow = false;

  // Stack formations do not belong on long third and fourth downs.
  for (int a = 3; a <= 4; ++a) {
    for (int b = 4; b <= 5; ++b) {
      std::uint8_t& third = DefenseChoice(plan, a, b, 3);
      // The first choice of the same down and band takes its place. This has no marker, so a stack
      // formation chosen there later is replaced at the next load.
      if (third >= 11 && third <= 15) third = DefenseChoice(plan, a, b, 1);
    }
  }

  if (plan.LineupsBuiltMarker != Plan::kLineupsBuiltMarker) {
    c.services.buildLineups(c.side);
    // Tells UpgradePlanTables that these lineups must not be shifted to the current numbering.
    log.lineupsBuilt = true;
    Note(log, PlanUpgrade::LineupsBuilt);
  }
  plan.LineupsBuiltMarker = Plan::kLineupsBuiltMarker;

  // Clearing the marker sends a damaged plan down the same path as one never generated, so its
  // other choices are replaced too.
  if (AnyFormationChoiceInvalid(plan)) plan.PlanValidMarker = 0;
  if (plan.PlanValidMarker != Plan::kPlanValidMarker) {
    // Saved by hand because the defence generator is called directly below;
    // RegenerateOffenseKeepingBase looks after the offence base itself.
    const std::uint8_t baseDefense = plan.BaseDefenseFormation;
    plan.PlanValidMarker = Plan::kPlanValidMarker;
    RegenerateOffenseKeepingBase(c);
    GenerateDefaultDefensePlan(plan, GeneratorInputs(c));
    SetDefaultFourthDownPlan(plan);
    plan.BaseDefenseFormation = baseDefense;
    Note(log, PlanUpgrade::PlanGenerated);
  }

  // Later seasons leave this marker unset, as the step does not apply to them.
  if (GamePlanLoadSeason(c) <= 1978 && plan.OldEraOffenseMarker != Plan::kOldEraOffenseMarker) {
    plan.OldEraOffenseMarker = Plan::kOldEraOffenseMarker;
    RegenerateOffenseKeepingBase(c);
    Note(log, PlanUpgrade::OldEraOffense);
  }

  if (plan.DefensePlanMarker != Plan::kDefensePlanMarker) {
    plan.DefensePlanMarker = Plan::kDefensePlanMarker;
    RegenerateDefenseKeepingBase(c);
    Note(log, PlanUpgrade::DefensePlan);
    writeNow = true;
  }

  if (plan.RunMixMarker != Plan::kRunMixMarker) {
    plan.RunMixMarker = Plan::kRunMixMarker;
    // Raises each share by three per cent, capped at 100: 60 becomes 62, and 98 would become 101
    // but stays at 100.
    for (auto& percent : plan.RunPercent) percent = ToByte(std::min(GamePlanLoadRoundHalfEven(percent * 1.03), 100.0));
    for (int b = 2; b <= 7; ++b) {
      // Second down has already been raised above, so an original 60 is read as 62 and gives 22 on
      // third down and 9 on fourth. Band 1 keeps its own late-down values.
      const int second = RunPercentAt(plan, 2, b);
      RunPercentAt(plan, 3, b) = ToByte(second * 0.35);
      RunPercentAt(plan, 4, b) = ToByte(second * 0.15);
    }
    // Late downs with yards to go: mostly draws.
    for (int b = 3; b <= 7; ++b) {
      for (int a = 3; a <= 4; ++a) {
        // The sum is taken before any of the three is overwritten. Each part is rounded on its
        // own, so the total can drift: 12 becomes 8, 2 and 1. Three large bytes can push the 70
        // per cent share past 255, where ToByte stops it.
        const int s = RunKind(plan, a, b, 1) + RunKind(plan, a, b, 2) + RunKind(plan, a, b, 3);
        RunKind(plan, a, b, 1) = ToByte(0.7 * s);
        RunKind(plan, a, b, 2) = ToByte(0.2 * s);
        RunKind(plan, a, b, 3) = ToByte(0.1 * s);
      }
    }
    Note(log, PlanUpgrade::RunMix);
    writeNow = true;
  }
  return writeNow;
}

void AssignPlanFieldPictures(PlanLoadContext& c, PlanLoadLog& log) {
  Plan& plan = c.side.plan;
  if (plan.FieldPictureMarker == Plan::kFieldPictureMarker) return;
  plan.FieldPictureMarker = Plan::kFieldPictureMarker;
  c.services.assignFieldPictures(c.side);
  Note(log, PlanUpgrade::FieldPictures);
}

void UpgradePlanWorkloadDurability(PlanLoadContext& c, PlanLoadLog& log) {
  Plan& plan = c.side.plan;
  // Recent seasons and playoff folders already carry qualifiers that fit.
  if (GamePlanLoadSeason(c) > 2010 || c.playoffFolder) {
    // Marked as done without running or logging anything, so the derivation stays off even if the
    // plan is later loaded outside a playoff folder.
    plan.PlayerUpgradeMarker1 = Plan::kPlayerUpgradeMarker1;
    return;
  }
  if (plan.PlayerUpgradeMarker1 == Plan::kPlayerUpgradeMarker1) return;
  plan.PlayerUpgradeMarker1 = Plan::kPlayerUpgradeMarker1;
  c.services.deriveWorkloadDurability(c.side);
  Note(log, PlanUpgrade::WorkloadDurability);
}

void UpgradePlanTables(PlanLoadContext& c, PlanLoadLog& log) {
  Plan& plan = c.side.plan;
  if (plan.SwapOptionsMarker != Plan::kSwapOptionsMarker) {
    plan.SwapOptionsMarker = Plan::kSwapOptionsMarker;
    // Corner matching starts switched on for seasons before 1970 and off from then on.
    plan.CornerMatchOption = GamePlanLoadSeason(c) < 1970 ? 1 : 0;
    plan.CornerbackSwapOption.fill(0);
    plan.DefensiveEndSwapOption.fill(0);
    plan.OutsideLinebackerSwapOption.fill(0);
    Note(log, PlanUpgrade::SwapOptions);
  }
  // Formation 8 is no base formation.
  if (plan.BaseOffenseFormation == 0 || plan.BaseOffenseFormation == 8) plan.BaseOffenseFormation = 1;
  if (plan.DefenseSpecialMarker != Plan::kDefenseSpecialMarker) {
    plan.DefenseSpecialMarker = Plan::kDefenseSpecialMarker;
    // Fourth quarter under six minutes, trailing by 4-7: guess run a little more.
    plan.DefenseSpecialAdjustment[static_cast<std::size_t>(TimeScoreIndex(4, 2))] = 1;
    Note(log, PlanUpgrade::DefenseSpecialCell);
  }
  if (plan.NextGameMarker != Plan::kNextGameMarker) {
    plan.NextGameMarker = Plan::kNextGameMarker;
    // No change is stored as 5, not 0, so a zeroed plan needs both values written.
    plan.NextGameOffenseRunAdjustment = kNextGameNoChange;
    plan.NextGameDefenseRunAdjustment = kNextGameNoChange;
    Note(log, PlanUpgrade::NextGameAdjustments);
  }
  if (plan.FourthDownMarker != Plan::kFourthDownMarker) {
    plan.FourthDownMarker = Plan::kFourthDownMarker;
    SetDefaultFourthDownPlan(plan);
    Note(log, PlanUpgrade::FourthDownPlan);
  }
  if (plan.QuickDefenseMarker != Plan::kQuickDefenseMarker) {
    plan.QuickDefenseMarker = Plan::kQuickDefenseMarker;
    SetDefaultQuickDefenses(plan);
    Note(log, PlanUpgrade::QuickDefenses);
  }

  // The marker has three readings: current, previous, and anything else, which is taken as the
  // older list.
  if (plan.FormationNumberingMarker != Plan::kFormationNumberingMarker) {
    if (plan.FormationNumberingMarker == Plan::kPreviousFormationNumbering) {
      RenumberFromPreviousList(plan);
    } else {
      RenumberFromOlderList(plan);
    }
    // Lineups built in this load already follow the current numbering.
    if (!log.lineupsBuilt) ShiftLineupsToCurrentNumbering(c.side);
    // Set last, since the branch above still needs the old value to pick the conversion.
    plan.FormationNumberingMarker = Plan::kFormationNumberingMarker;
    Note(log, PlanUpgrade::FormationNumbering);
  }

  // Comes after the renumbering because the limits compare formations by their current numbers. It
  // runs once, so formations chosen afterwards are not cut back again.
  if (plan.PlayerUpgradeMarker2 != Plan::kPlayerUpgradeMarker2) {
    plan.PlayerUpgradeMarker2 = Plan::kPlayerUpgradeMarker2;
    LimitFormationsByReceivers(c.side);
    Note(log, PlanUpgrade::ReceiverLimits);
  }
}

void RepairPlanFontAndSides(PlanLoadContext& c, PlanLoadLog& log) {
  Plan& plan = c.side.plan;
  // A name that fails the check clears the marker, so the block below replaces it although the
  // plan was marked before.
  if (!FontNameLooksValid(plan.TeamFontName)) plan.FontMarker = 0;
  if (plan.FontMarker != Plan::kFontMarker) {
    plan.FontMarker = Plan::kFontMarker;
    plan.TeamFontName = "Arial";
    Note(log, PlanUpgrade::TeamFont);
  }

  if (GamePlanLoadSeason(c) < 1980 && plan.HistoricalSidesMarker != Plan::kHistoricalSidesMarker) {
    plan.HistoricalSidesMarker = Plan::kHistoricalSidesMarker;
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      // Players of other teams keep their preferred sides.
      if (c.side.players[slot].player.teamNumber != c.side.teamNumber) continue;
      SetHistoricalSidePreference(c.side, slot);
    }
    // Called once after the loop, when the sides of the whole team are settled.
    c.services.rebuildNeutralLineups(c.side);
    Note(log, PlanUpgrade::HistoricalSides);
  }
}

// Asks for at most two writes per load, after the second and the fourth stage. Each hands over the
// plan as it stands then, with the earlier repairs but without those of the stages still to come.
void RunPlanLoadUpgrades(PlanLoadContext& context, PlanLoadLog& log,
                         const std::function<void(const TeamGamePlan&)>& writeAtOnce) {
  RepairPlanAfterRead(context, log);
  if (UpgradePlanFlexAndTables(context, log)) writeAtOnce(context.side.plan);
  RepairPlanRanges(context, log);
  if (UpgradePlanDefaults(context, log)) writeAtOnce(context.side.plan);
  AssignPlanFieldPictures(context, log);
  UpgradePlanWorkloadDurability(context, log);
  UpgradePlanTables(context, log);
  RepairPlanFontAndSides(context, log);
}

}  // namespace fb
