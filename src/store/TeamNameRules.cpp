#include "store/TeamNameRules.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"

namespace fb {
namespace {

// The shipped table holds a handful of rows; a file far longer than any
// hand-kept table is not one.
constexpr std::uintmax_t kMaxTeamNameRulesBytes = 64 * 1024;

constexpr char kFieldSeparator = '|';
constexpr char kCommentMark = '#';

std::string_view TrimField(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<int> ReadSeason(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<TeamNameRuleKind> ReadKind(std::string_view word) {
  if (word == "RUNSHARE-CUT") return TeamNameRuleKind::RunShareCut;
  if (word == "STANDS-LEAP") return TeamNameRuleKind::StandsLeap;
  return std::nullopt;
}

// One row: team name, first season, last season, rule.
std::optional<TeamNameRule> ReadRow(std::string_view line) {
  std::string_view fields[4];
  for (int i = 0; i < 4; ++i) {
    const auto bar = line.find(kFieldSeparator);
    if ((bar == std::string_view::npos) != (i == 3)) return std::nullopt;
    fields[i] = TrimField(line.substr(0, bar));
    if (bar != std::string_view::npos) line.remove_prefix(bar + 1);
  }
  const auto first = ReadSeason(fields[1]);
  const auto last = ReadSeason(fields[2]);
  const auto kind = ReadKind(fields[3]);
  if (fields[0].empty() || !first || !last || !kind || *first > *last) return std::nullopt;
  return TeamNameRule{std::string(fields[0]), *first, *last, *kind};
}

}  // namespace

bool TeamNameRuleTable::Applies(TeamNameRuleKind kind, std::string_view teamName, int season) const {
  // The name is trimmed only for a row of the kind and the season asked: the
  // run share asks on every snap, and on nearly every snap no row is one.
  for (const TeamNameRule& rule : rules) {
    if (rule.kind == kind && rule.firstSeason <= season && season <= rule.lastSeason &&
        rule.teamName == TrimBlanks(teamName))
      return true;
  }
  return false;
}

TeamNameRuleTable ParseTeamNameRules(std::string_view text) {
  TeamNameRuleTable table;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = TrimField(line);
    if (line.empty() || line.front() == kCommentMark) continue;
    if (auto rule = ReadRow(line)) table.rules.push_back(std::move(*rule));
  }
  return table;
}

TeamNameRuleTable LoadTeamNameRules(const std::filesystem::path& programFolder) {
  try {
    const auto bytes = ReadWholeFile(ResolveInFolder(programFolder, kTeamNameRulesFileName), kMaxTeamNameRulesBytes);
    if (!bytes) return {};
    return ParseTeamNameRules(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  } catch (const FileError&) {
    return {};
  }
}

}  // namespace fb
