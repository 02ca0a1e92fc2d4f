#include "rosterscreen/StatPages.h"

#include <algorithm>
#include <cmath>

#include "rosterscreen/StatPageText.h"
#include "platform/TextGrid.h"

namespace fb {

namespace {

constexpr int kReplayChoice = 2;

// Ratios of small whole numbers never fall this close to a half without
// being one, so the nudge only undoes the binary error of a true half.
constexpr double kHalfNudge = 1e-7;

}  // namespace

std::string WholeText(long long value, bool blankForZero) {
  if (value == 0 && blankForZero) return {};
  return std::to_string(value);
}

std::string TenthsText(double value) {
  const double scaled = value * 10.0;
  const long long tenths = std::llround(scaled + (scaled >= 0 ? kHalfNudge : -kHalfNudge));
  const long long magnitude = tenths < 0 ? -tenths : tenths;
  std::string text = tenths < 0 ? "-" : "";
  text += std::to_string(magnitude / 10);
  text += '.';
  text += static_cast<char>('0' + magnitude % 10);
  return text;
}

double NearestTenth(double value) { return std::floor(value * 10.0 + 0.5 + kHalfNudge) / 10.0; }

std::string PrintColumn(std::string_view text, int width) {
  std::string out;
  if (static_cast<int>(text.size()) < width) out.assign(static_cast<std::size_t>(width) - text.size(), ' ');
  out.append(text);
  return out;
}

std::string PrintColumn(long long value, int width) { return PrintColumn(WholeText(value), width); }

std::string NameColumn(const PlaySide& side, int slot, int width) { return PadCut(side.shortNames[slot], width); }

StatGridBox& AddStatGrid(StatPage& page, int number, std::string title) {
  StatGridBox& grid = page.grids.emplace_back();
  grid.number = number;
  grid.rows.push_back({std::move(title)});
  return grid;
}

void AddPlayerRow(StatGridBox& grid, std::string text, int slot) {
  grid.rows.push_back({std::move(text)});
  grid.rowPlayers.push_back(slot);
}

double NextLeftInRow(const StatPage& page, double gap) {
  const StatGridBox& last = page.grids.back();
  return last.left + last.width + gap;
}

void CapHeight(StatGridBox& grid, int cap) { grid.heightRows = std::min(static_cast<int>(grid.rows.size()), cap); }

StatPage BuildStatPage(RosterContext& context, int page) {
  StatPage built;
  if (page < 0 || page >= static_cast<int>(kStatPageNames.size())) return built;
  const StatsKindCode set = context.program.setup.record.RosterStatsChoice == kReplayChoice
                                ? StatsKindCode::ReplaySeason
                                : StatsKindCode::RealSeason;
  StatPageSource source{context, set, context.side.teamNumber, {}, {}};
  source.lists = BuildStatPlayerLists(context.side, source.teamNumber, set, source.totals);
  switch (page) {
    case 0:
      AddOffenseGrids(source, built);
      break;
    case 1:
      AddDefenseGrids(source, built);
      break;
    case 2:
      AddSpecialTeamGrids(source, built);
      break;
    default:
      AddInjuryGrid(context, built);
      break;
  }
  return built;
}

}  // namespace fb
