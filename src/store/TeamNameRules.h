#pragma once
// The few rules of play and narration that belong to real teams of real
// seasons. They are data shipped beside the program, not code: a league
// whose teams carry other names is untouched by them.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

inline constexpr std::string_view kTeamNameRulesFileName = "FbTeamRules";

// What a row lets a team do; a row naming a rule this build does not know
// is skipped.
enum class TeamNameRuleKind { RunShareCut, StandsLeap };

struct TeamNameRule {
  std::string teamName;  // the team record's first name field, trimmed
  int firstSeason = 0;
  int lastSeason = 0;
  TeamNameRuleKind kind = TeamNameRuleKind::RunShareCut;
};

struct TeamNameRuleTable {
  std::vector<TeamNameRule> rules;

  bool Applies(TeamNameRuleKind kind, std::string_view teamName, int season) const;
};

// Reads the table from its text; damaged lines are skipped, never fatal.
TeamNameRuleTable ParseTeamNameRules(std::string_view text);
// A missing or unreadable file gives an empty table.
TeamNameRuleTable LoadTeamNameRules(const std::filesystem::path& programFolder);

}  // namespace fb
