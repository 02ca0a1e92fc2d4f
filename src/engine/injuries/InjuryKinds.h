#pragma once
// What every injury path reads alike: the body part an injury kind names,
// and the league's limit on games missed.

#include <string_view>

#include "store/LeagueRules.h"

namespace fb {

// The body part of an `InjuryBodyPart` code; codes outside the table read as
// "shaken".
std::string_view BodyPartText(int kind);

// "Limit injuries": the rules window keeps its one check box in two fields.
inline bool LimitInjury(const LeagueRulesRecord& rules) {
  return rules.LimitGamesMissed == 1 || rules.LimitInjuryOption == 1;
}

}  // namespace fb
