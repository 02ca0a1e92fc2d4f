/*
 * Picks the players who appear in the photo strip below a player grid, and builds the roster count
 * and payroll texts. ChoosePhotoStrip walks the grid's rows in their current order, so the way the
 * grid is sorted decides who gets a slot first; each row passes through Pictured, PositionOnTab
 * and PhotoFile to become one PhotoSlot. BuildPayrollLabels is independent of the grid: it scans
 * the side's player slots directly and also corrects salaries in the shared context as it goes.
 */
#include "rosterscreen/PhotoStrip.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "platform/Paths.h"
#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"
#include "rosterscreen/PlayerViews.h"
#include "store/PasserRating.h"

namespace fb {

namespace {

// The player views with a photo strip: "QB" to "Special".
constexpr int kLastPhotoTab = 10;
// These limits are inclusive and must stay in ascending order, because PositionOnTab tests them
// one after another.
constexpr int kLastOffenseTab = 4;
constexpr int kLastDefenseTab = 7;
constexpr int kLastSpecialTeamsTab = 9;
// A picture file this short holds no picture.
constexpr std::uintmax_t kShortestPhoto = 50;
// In thousands, like the salary field itself, so the limit stands for $32,000,000.
constexpr std::int32_t kHighestSalary = 32000;

std::string PhotoStripUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// With more players than slots, only those who figure in the view's play
// get a picture.
bool Pictured(const PlayerBlock& b, std::string_view caption, std::size_t rows, std::size_t slots) {
  // Rows are counted before unusable slots are skipped, so 20 rows for 20 slots picture everyone
  // while 21 rows turn the filter on.
  if (rows <= slots) return true;
  const int rushes = b.realSeason.rushingAttempts;
  const int catches = b.realSeason.receptions;
  if (caption == "SKILL" || caption == "RB" || caption == "WR/TE")
    return rushes > 29 || catches > 19 || b.ratings.runBlockRating > 4;
  if (caption == "OL") return b.ratings.runBlockRating + b.ratings.passBlockRating > 7;
  return b.ratings.totalDefenseRating > 3;
}

std::string PositionOnTab(const PlayerRecord& player, int tab) {
  if (tab <= kLastOffenseTab) return std::string(TrimBlanks(player.offensePosition));
  if (tab <= kLastDefenseTab) return std::string(TrimBlanks(player.defensePosition));
  if (tab <= kLastSpecialTeamsTab) return std::string(TrimBlanks(player.specialTeamsPosition));
  return {};
}

// The player's own photo: a picture file named in his ratings record, of a
// type the strip shows and longer than 50 bytes. Only measured here; the
// window loads it.
fs::path PhotoFile(const fs::path& folder, const PlayerRatingsRecord& ratings) {
  const auto name = ReduceToBareName(TrimBlanks(ratings.photoFileName));
  // The length test also protects the substr below, whose start would wrap round for a name
  // shorter than four characters.
  if (!name || name->size() < 4) return {};
  const std::string ending = PhotoStripUpper(std::string_view(*name).substr(name->size() - 4));
  // Just the last four characters are compared, so "smith.jpeg" yields "JPEG", which is why that
  // entry has no dot.
  static constexpr std::array<std::string_view, 4> kPictureEndings = {".BMP", ".GIF", ".JPG", "JPEG"};
  if (std::find(kPictureEndings.begin(), kPictureEndings.end(), ending) == kPictureEndings.end()) return {};
  const fs::path path = ResolveInFolder(folder, *name);
  // With an error code, a missing file falls back to an empty path instead of throwing.
  std::error_code error;
  const std::uintmax_t length = fs::file_size(path, error);
  if (error || length <= kShortestPhoto) return {};
  return path;
}

}  // namespace

std::vector<PhotoSlot> ChoosePhotoStrip(const RosterContext& context, const TextGrid& grid, int tab, int slotCount) {
  std::vector<PhotoSlot> strip;
  if (tab < 0 || tab > kLastPhotoTab || slotCount <= 0) return strip;
  const auto slots = static_cast<std::size_t>(std::min(slotCount, kMaxPhotoSlots));
  const std::string caption = PhotoStripUpper(kRosterTabCaptions[static_cast<std::size_t>(tab)]);
  // One folder for the whole strip, as the last rules load set it.
  const fs::path& folder = context.program.PhotoFolder;
  const PlaySide& side = context.side;
  const std::size_t rows = grid.rows.size();

  for (std::size_t row = 0; row < rows && strip.size() < slots; ++row) {
    // A row with no slot entry becomes 0 and is dropped by the range check that follows.
    const int slot = row < grid.rowSlots.size() ? grid.rowSlots[row] : 0;
    if (slot < 1 || slot > kMaxPlayerSlot) continue;
    const PlayerBlock& block = side.players[slot];
    if (!Pictured(block, caption, rows, slots)) continue;
    PhotoSlot shown;
    shown.player = slot;
    // On tab 10 the position is empty, so the caption ends with the line break.
    shown.caption = side.lastNames[slot] + "\n" + PositionOnTab(block.player, tab);
    shown.photo = PhotoFile(folder, block.ratings);
    if (shown.photo.empty()) shown.stockKind = std::string(GetPlayerImageKind(block.player, block.realSeason));
    strip.push_back(std::move(shown));
  }
  return strip;
}

PayrollLabels BuildPayrollLabels(RosterContext& context) {
  PlaySide& side = context.side;
  // Games played plus one: a 3-2-0 record gives game 6, stored at gamesOff index 5.
  const int nextGame = side.team.won + side.team.lost + side.team.tied + 1;
  int players = 0;
  int available = 0;
  long long payroll = 0;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    PlayerBlock& block = side.players[slot];
    PlayerRecord& player = block.player;
    // Runs before the team check, so players of other teams in the side are corrected too; 32000
    // stays, 32001 becomes 0.
    if (player.salary < 0 || player.salary > kHighestSalary) player.salary = 0;
    if (player.teamNumber != side.teamNumber) continue;
    ++players;
    payroll += player.salary;
    // The range test must come first, since it keeps the gamesOff index within the array.
    const bool sitsOut = nextGame >= 1 && nextGame <= kGamesOffEntries &&
                         block.depth.gamesOff[static_cast<std::size_t>(nextGame - 1)] == kGameOffMark;
    if (player.injuryGames == 0 && player.status == 0 && !sitsOut) ++available;
  }

  PayrollLabels labels;
  labels.players = std::to_string(players) + " players (" + std::to_string(available) + " available)";
  // The sum is in thousands, so a payroll of 45300 means $45,300,000; without a salary cap the
  // label stays empty.
  if (context.league.rules.SalaryCapOn != 0)
    labels.salary = "$" + FormatMask(static_cast<double>(payroll), "##,###,###") + ",000";
  return labels;
}

}  // namespace fb
