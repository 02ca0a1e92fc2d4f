// "FbTeamRules" from outside: every row kept names a team, a season range in
// order and a rule this build knows, and writing the kept rows out again
// reads back the same table.

#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/Paths.h"
#include "store/TeamNameRules.h"

namespace fb::fuzz::team_name_rules {
namespace {

constexpr const char* kName = "teamnamerules";

// Run checks the kind before it asks for the word, so the second word stands for StandsLeap and no
// other kind.
std::string RuleWord(TeamNameRuleKind kind) {
  return kind == TeamNameRuleKind::RunShareCut ? "RUNSHARE-CUT" : "STANDS-LEAP";
}

// Rows are compared in order, so the same rows in another order count as different. The size check
// comes first and keeps b.rules[i] in range.
bool Same(const TeamNameRuleTable& a, const TeamNameRuleTable& b) {
  if (a.rules.size() != b.rules.size()) return false;
  for (std::size_t i = 0; i < a.rules.size(); ++i) {
    const TeamNameRule& x = a.rules[i];
    const TeamNameRule& y = b.rules[i];
    if (x.teamName != y.teamName || x.firstSeason != y.firstSeason || x.lastSeason != y.lastSeason || x.kind != y.kind)
      return false;
  }
  return true;
}

void Run(Input input) {
  Scratch folder;
  // The whole input is the file's content, with no leading byte to pick anything; an empty input
  // makes an empty file.
  WriteFileBytes(folder.Path() / std::string(kTeamNameRulesFileName), input);
  const TeamNameRuleTable table = LoadTeamNameRules(folder.Path());
  std::string written;
  for (const TeamNameRule& rule : table.rules) {
    if (rule.teamName.empty()) Fail(kName, "a row without a team name");
    if (rule.firstSeason > rule.lastSeason) Fail(kName, "a season range out of order");
    if (rule.kind != TeamNameRuleKind::RunShareCut && rule.kind != TeamNameRuleKind::StandsLeap)
      Fail(kName, "a rule this build does not know");
    // The first season belongs to its own range, so even a one-season row must apply there.
    if (!table.Applies(rule.kind, rule.teamName, rule.firstSeason)) Fail(kName, "a row that applies nowhere");
    // A kept row becomes a line such as "Rovers|1990|1995|STANDS-LEAP".
    written += rule.teamName + "|" + std::to_string(rule.firstSeason) + "|" + std::to_string(rule.lastSeason) + "|" +
               RuleWord(rule.kind) + "\n";
  }
  // With no row kept, the empty text must parse to an empty table too.
  if (!Same(ParseTeamNameRules(written), table)) Fail(kName, "the kept rows read back differently");
}

std::vector<Bytes> Seeds(const SeedSource&) {
  return {ReadFileBytes(InstalledDataFolder() / std::string(kTeamNameRulesFileName))};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::team_name_rules
