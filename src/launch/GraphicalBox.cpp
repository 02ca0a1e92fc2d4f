/*
 * Prepares the graphical box score as finished text, so that the window only has to place it.
 * BuildGraphicalBox writes the caption and the score line, lets BuildSide collect the rows of each
 * team, and then adds the logo that ShownLogo finds. The figures come from the loaded game; only
 * the logo needs a look at the disk. The game numbers its sides 1 and 2, the box stores them at 0
 * and 1.
 */
#include "launch/GraphicalBox.h"

#include <algorithm>
#include <system_error>

#include "office/TeamSlots.h"
#include "platform/NumberFormat.h"
#include "platform/Paths.h"
#include "platform/TextTrim.h"
#include "store/PasserRating.h"

namespace fb {

namespace {

// A minus sign takes the place of the leading blank: 21 gives " 21", 0 gives " 0" and -3 gives
// "-3".
std::string GraphicalBoxSignedText(int value) { return (value < 0 ? "" : " ") + std::to_string(value); }

// The stored name must pass as a bare file name before it is looked up in the logo folder. Asking
// for the size with an error code makes a missing file an ordinary "no logo", answered with an
// empty path, instead of an exception.
std::filesystem::path ShownLogo(const std::string& storedName, const std::filesystem::path& logoFolder) {
  const std::string name(TrimRightBlanks(storedName));
  if (!IsSafeBareName(TrimBlanks(name))) return {};
  const std::filesystem::path file = ResolveInFolder(logoFolder, name);
  std::error_code ec;
  const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
  if (ec || !TeamListLogoShown(name, bytes)) return {};
  return file;
}

// One pass over the slots fills both lists, and a player who passed and ran appears in each. The
// logo is left empty for the caller to fill.
GraphicalBoxSide BuildSide(const Game& game, int side) {
  const PlaySide& team = game.Side(side);
  GraphicalBoxSide shown;
  shown.nickname = std::string(TrimBlanks(team.team.nickname));
  shown.textColor = team.misc.primaryColor;
  shown.backColor = team.misc.secondaryColor;
  // The yards are kept as a number beside the finished row because sorting the cell text would put
  // "9" above "112".
  struct Rusher {
    int yards;
    GraphicalBoxRow row;
  };
  std::vector<Rusher> rushers;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    if (team.players[slot].player.teamNumber != game.SideTeamNumber[side]) continue;
    const PlayerStatLine& s = team.gameStats[slot];
    const std::string& name = team.lastNames[slot];
    // A player who was sacked but never threw still gets a row, with 0 attempts. The eight cells
    // must stay in the order of kGraphicalPassingHeadings after its first entry.
    if (s.passAttempts > 0 || s.timesSacked != 0) {
      const double rating = ComputePasserRating(s.passAttempts, s.completions, s.passingYards, s.passingTouchdowns,
                                                s.interceptionsThrown);
      shown.passers.push_back(
          {name,
           {std::to_string(s.passAttempts), std::to_string(s.completions), std::to_string(s.passingYards),
            std::to_string(s.completionsOf25Plus), std::to_string(s.interceptionsThrown),
            std::to_string(s.passingTouchdowns), std::to_string(s.timesSacked), FormatFixed(rating, 1)}});
    }
    if (s.rushingAttempts > 0 || s.rushingYards != 0) {
      // Yards can stand without an attempt, so the division is guarded and the average is then 0.
      // The cast keeps the fraction: 22 yards on 5 runs give 4.4, not 4.
      const double average = s.rushingAttempts > 0 ? static_cast<double>(s.rushingYards) / s.rushingAttempts : 0;
      rushers.push_back({s.rushingYards,
                         {name,
                          {std::to_string(s.rushingAttempts), std::to_string(s.rushingYards), FormatFixed(average, 1),
                           std::to_string(s.rushingFirstDowns), std::to_string(s.runsOf10Plus),
                           std::to_string(s.longestRun), std::to_string(s.rushingTouchdowns)}}});
    }
  }
  // The sort is stable, so players with equal yards stay in slot order; negative totals come last.
  std::stable_sort(rushers.begin(), rushers.end(), [](const Rusher& a, const Rusher& b) { return a.yards > b.yards; });
  for (Rusher& r : rushers) shown.rushers.push_back(std::move(r.row));
  return shown;
}

}  // namespace

GraphicalBox BuildGraphicalBox(const Game& game, const std::filesystem::path& logoFolder) {
  GraphicalBox box;
  const auto& score = game.situation.Score;
  const std::string visitor(TrimBlanks(game.Side(1).team.city));
  const std::string home(TrimBlanks(game.Side(2).team.city));
  box.caption = " " + visitor + GraphicalBoxSignedText(score[1]) + " " + home + GraphicalBoxSignedText(score[2]);
  box.teamLine = visitor + GraphicalBoxSignedText(score[1]) + "  " + home + GraphicalBoxSignedText(score[2]);
  for (int side = 1; side <= 2; ++side) {
    box.sides[static_cast<std::size_t>(side - 1)] = BuildSide(game, side);
    box.sides[static_cast<std::size_t>(side - 1)].logo = ShownLogo(game.Side(side).misc.logoFileName, logoFolder);
  }
  return box;
}

}  // namespace fb
