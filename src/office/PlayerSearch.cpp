/*
 * Finds players by reading season folders. The league search reads the team list, then the teams'
 * rosters in team-number order, tests the players of each against the filter and turns the matches
 * into fixed-width lines. The research list takes a roster already read and sorts its players by
 * short name. Results carry the slot beside the text, so a chosen line leads back to its player
 * without parsing.
 */
#include "office/PlayerSearch.h"

#include <algorithm>
#include <cctype>

#include "platform/TextTrim.h"
#include "team/PlayerNames.h"

namespace fb {

namespace {

constexpr std::size_t kNameWidth = 20;
constexpr std::size_t kPositionsWidth = 18;
constexpr std::size_t kCollegeWidth = 30;

char PlayerSearchUpper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Cuts as well as pads, so a column is equally wide for any text and the columns after it stay
// aligned.
std::string PlayerSearchPadded(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace

bool MatchesSearchBox(std::string_view box, std::string_view field) {
  const std::string_view wanted = TrimRightBlanks(box);
  // std::equal reads as many field characters as the box has, so a shorter field has to be refused
  // first. Box "q " matches field "QB"; a box of blanks alone is trimmed to nothing and matches
  // any field.
  if (field.size() < wanted.size()) return false;
  return std::equal(wanted.begin(), wanted.end(), field.begin(),
                    [](char a, char b) { return PlayerSearchUpper(a) == PlayerSearchUpper(b); });
}

bool PassesSearchFilter(const PlayerBlock& player, const PlayerSearchFilter& filter) {
  const PlayerRecord& p = player.player;
  const auto passes = [](const std::string& box, std::string_view field) {
    return box.empty() || MatchesSearchBox(box, field);
  };
  return passes(filter.name, p.fullName) && passes(filter.offense, p.offensePosition) &&
         passes(filter.defense, p.defensePosition) && passes(filter.special, p.specialTeamsPosition) &&
         passes(filter.college, player.profile.college);
}

std::string PlayerSearchLine(std::string_view abbreviation, const PlayerBlock& player) {
  const PlayerRecord& p = player.player;
  std::string positions;
  for (const std::string* field : {&p.offensePosition, &p.defensePosition, &p.specialTeamsPosition}) {
    const std::string_view position = TrimBlanks(std::string_view(*field));
    if (position.empty()) continue;
    if (!positions.empty()) positions += ' ';
    positions += position;
  }
  // The line is always 3 + 1 + 20 + 1 + 18 + 1 + 30 = 74 characters, with the name at offset 4,
  // the positions at 25 and the college at 44.
  return PlayerSearchPadded(abbreviation, 3) + " " + PlayerSearchPadded(p.fullName, kNameWidth) + " " +
         PlayerSearchPadded(positions, kPositionsWidth) + " " +
         PlayerSearchPadded(player.profile.college, kCollegeWidth);
}

std::optional<std::vector<PlayerSearchResult>> SearchLeaguePlayers(const fs::path& leagueFolder,
                                                                   const PlayerSearchFilter& filter, Prompt& prompt) {
  auto teams = ReadSeasonTeams(leagueFolder, prompt);
  if (!teams) return std::nullopt;
  std::sort(teams->begin(), teams->end(),
            [](const BrowsedTeam& a, const BrowsedTeam& b) { return a.teamNumber < b.teamNumber; });
  std::vector<PlayerSearchResult> results;
  for (const BrowsedTeam& team : *teams) {
    const auto roster = ReadSeasonRoster(leagueFolder, team.teamNumber, prompt);
    // Matches from earlier teams are dropped here: nullopt means the search failed, an empty list
    // that nobody matched.
    if (!roster) return std::nullopt;
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      if (!PlaysForBrowsedTeam(*roster, slot) || !PassesSearchFilter(roster->players[slot], filter)) continue;
      results.push_back({team.teamNumber, slot, PlayerSearchLine(roster->team.abbreviation, roster->players[slot])});
    }
  }
  return results;
}

std::string PlayersFoundText(std::size_t count) { return std::to_string(count) + " Players Found"; }

std::vector<ResearchPlayer> ResearchPlayerList(const BrowsedRoster& roster) {
  struct Entry {
    int slot;
    std::string shortName;
  };
  std::vector<Entry> entries;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
    if (PlaysForBrowsedTeam(roster, slot)) entries.push_back({slot, roster.players[slot].player.shortName});
  ExchangeSort(entries, [](const Entry& e) -> const std::string& { return e.shortName; });

  const auto trimmed = [](const std::string& text) { return std::string(TrimBlanks(std::string_view(text))); };
  std::vector<ResearchPlayer> players;
  for (const Entry& e : entries) {
    const PlayerRecord& p = roster.players[e.slot].player;
    // A quarterback with no other position reads "Venmar QB" followed by two blanks, since the
    // separators stay, unlike in PlayerSearchLine.
    players.push_back({e.slot, SplitFullName(p.fullName).last + " " + trimmed(p.offensePosition) + " " +
                                   trimmed(p.defensePosition) + " " + trimmed(p.specialTeamsPosition)});
  }
  return players;
}

}  // namespace fb
