/*
 * Keeps the grid of pick owners, made marks and pick texts that a draft runs on: it lists the
 * teams, fills or clears owners, draws a random order and formats cells and reports. Picks and
 * rounds count from 1, and MatchingPick maps a round 1 pick to its place in a later round for both
 * the manual and the random fill. Owner, made mark and text are separate, so each operation
 * changes just the ones it needs.
 */
#include "office/DraftOrder.h"

#include <algorithm>
#include <utility>

#include "platform/TextTrim.h"
#include "store/RandomDraw.h"

namespace fb {

namespace {

std::string RightAligned(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// Pick 105 lists as "05", pick 7 as " 7".
std::string LastTwoDigits(int pick) {
  std::string text = std::to_string(pick);
  if (text.size() > 2) text.erase(0, text.size() - 2);
  return RightAligned(std::move(text), 2);
}

// Converts from 1-based numbers without a range check, so pick and round must be at least 1 and
// within the log.
const std::string& PickText(const DraftLog& log, int pick, int round) {
  return log.rounds[static_cast<std::size_t>(round - 1)].PickTexts[static_cast<std::size_t>(pick - 1)];
}

std::string& PickText(DraftLog& log, int pick, int round) {
  return log.rounds[static_cast<std::size_t>(round - 1)].PickTexts[static_cast<std::size_t>(pick - 1)];
}

}  // namespace

std::vector<int> BuildDraftTeamOrder(const TeamCityTable& cities) {
  std::vector<std::pair<std::string, int>> listed;
  for (int team = 1; team <= kTeamSlotCount; ++team) {
    const std::string_view city = TrimRightBlanks(cities[team]);
    // Only the test for an empty city trims both ends; leading blanks stay in the sort key and put
    // that city ahead of names starting with a letter.
    if (!TrimBlanks(city).empty()) listed.emplace_back(std::string(city), team);
  }
  // By character code (the string order compares bytes as unsigned); equal
  // cities keep the lower team number first.
  std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> order;
  order.reserve(listed.size());
  for (const auto& entry : listed) order.push_back(entry.second);
  return order;
}

int DraftRoundsShown(const DraftState& state) { return std::min<int>(state.DraftRounds, kDraftRoundSlots); }

std::string DraftPickCaption(int pick) { return "Pick " + std::to_string(pick); }

std::string DraftRoundCaption(int round) { return "Round " + std::to_string(round); }

// With 12 teams, pick 3 falls at position 10 in round 2 of a loop draft and at 3 again in round 3.
// A pick above teamCount gives 0 or less in even rounds, so callers must check or limit it.
int MatchingPick(std::uint8_t style, int teamCount, int pick, int round) {
  if (style == kLoopDraftStyle && round % 2 == 0) return teamCount - pick + 1;
  return pick;
}

std::string DraftOrderCellText(const DraftLog& log, const TeamCityTable& cities, int pick, int round) {
  if (log.state.PickMade(pick, round) == 1) return PickText(log, pick, round);
  const int owner = log.state.PickOwner(pick, round);
  if (owner < 1 || owner > kTeamSlotCount) return {};
  return std::string(TrimRightBlanks(cities[owner]));
}

void FillEveryRound(DraftState& state, int teamCount, int pick, int team) {
  const int rounds = DraftRoundsShown(state);
  for (int round = 2; round <= rounds; ++round) {
    const int position = MatchingPick(state.DraftStyle, teamCount, pick, round);
    // In a loop draft a pick past the last team lands below 1, outside the grid.
    if (position < 1 || position > kDraftPickPositions) continue;
    if (state.PickMade(position, round) == 1) continue;
    state.PickOwner(position, round) = static_cast<std::uint8_t>(team);
  }
}

std::string CancelMadePick(DraftLog& log, int pick, int round) {
  // The text is copied before the record is cleared. The owner stays, which makes the pick open
  // again for the same team.
  std::string text(TrimBlanks(PickText(log, pick, round)));
  log.state.PickMade(pick, round) = 0;
  PickText(log, pick, round).clear();
  return text;
}

void ClearDraftOrder(DraftLog& log) {
  const int rounds = DraftRoundsShown(log.state);
  for (int round = 1; round <= rounds; ++round) {
    for (int pick = 1; pick <= kDraftPickPositions; ++pick) {
      // Goes through all positions, not just those of the present teams, so owners left from a
      // larger league vanish too.
      log.state.PickOwner(pick, round) = 0;
      PickText(log, pick, round).clear();
    }
  }
}

bool DraftHasBegun(const DraftState& state, int teamCount) {
  const int rounds = DraftRoundsShown(state);
  const int picks = std::min(teamCount, kDraftPickPositions);
  for (int round = 1; round <= rounds; ++round) {
    for (int pick = 1; pick <= picks; ++pick) {
      if (state.PickMade(pick, round) == 1) return true;
    }
  }
  return false;
}

void SetRandomDraftOrder(DraftState& state, const std::vector<int>& teamOrder) {
  state.DraftPickOwners.fill(0);
  // Keeping the count within the grid also keeps MatchingPick between 1 and teamCount below, so
  // its result needs no check.
  const int teamCount = std::min(static_cast<int>(teamOrder.size()), kDraftPickPositions);
  // Drawing only among the teams still to be placed takes one draw a pick
  // and always ends.
  std::vector<int> waiting(teamOrder.begin(), teamOrder.begin() + teamCount);
  for (int pick = 1; pick <= teamCount; ++pick) {
    // RollNumber counts from 1, the vector from 0. Erasing the drawn team means no team is placed
    // twice.
    const auto drawn = static_cast<std::size_t>(RollNumber(static_cast<std::int16_t>(waiting.size())) - 1);
    const int team = waiting[drawn];
    waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(drawn));
    for (int round = 1; round <= kDraftRoundSlots; ++round)
      state.PickOwner(MatchingPick(state.DraftStyle, teamCount, pick, round), round) = static_cast<std::uint8_t>(team);
  }
}

std::vector<std::string> TeamDraftChoiceLines(const DraftLog& log, int team, const std::string& city) {
  std::vector<std::string> lines{city + " Draft choices", ""};
  const int rounds = DraftRoundsShown(log.state);
  for (int round = 1; round <= rounds; ++round) {
    for (int pick = 1; pick <= kDraftPickPositions; ++pick) {
      if (log.state.PickOwner(pick, round) != team) continue;
      // Round 2, pick 7 starts the line as " 2- 7  ", so the texts line up.
      std::string line = RightAligned(std::to_string(round), 2) + "-" + LastTwoDigits(pick) + "  ";
      line += log.state.PickMade(pick, round) == 1 ? PickText(log, pick, round) : std::string(" ");
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

}  // namespace fb
