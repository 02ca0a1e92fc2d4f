/*
 * Carries out the defence panel's choices on the game and builds the lists and captions it shows.
 * Changes that bear on coverage end in Reassign, which renews the assignments that MatchUpLines
 * and ZoneBacksText read; line play, style and shown coverage just set their own field. Slots run
 * linemen first, then linebackers, then backs, so offsets come from the formation's counts. List
 * entries are positions in freshly built rows, so an entry must be used with the same lineup it
 * was listed from.
 */
#include "gamescreen/DefenseControls.h"

#include <algorithm>

#include "engine/Game.h"
#include "engine/PassCoverage.h"
#include "engine/formulas/FormulaDraws.h"
#include "gamescreen/LineupSlots.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

constexpr int kReceivers = 5;
constexpr int kLineupSlots = 11;
constexpr int kMostZoneBacks = 3;
constexpr int kMostSpies = 11;
constexpr int kVsLinebacker = 3;
constexpr int kDefenseControlsTopRating = 10;

// The called formation, used for stored lineups, swap flags and the plan. Position labels and
// counts go by DefenseVariant instead, the effective formation, and the two numbers may differ.
int DefenseFormation(const Game& game) { return std::clamp(game.defense.DefenseFormation, 1, kDefenseFormationCount); }

std::size_t DefenseVariant(const Game& game) {
  return static_cast<std::size_t>(std::clamp(EffectiveDefenseFormationOf(game.Defense(), game.defense.DefenseFormation),
                                             1, kDefenseFormationCount));
}

// Unlike the defence's, this index may be 0.
std::size_t OffenseVariant(const Game& game) {
  return static_cast<std::size_t>(std::clamp(EffectiveOffenseFormationOf(game.Offense(), game.offense.OffenseFormation),
                                             0, kOffenseFormationColumns));
}

int Linemen(const Game& game) { return kFormationTables.formationDLCount[DefenseVariant(game)]; }
int Linebackers(const Game& game) { return kFormationTables.formationLBCount[DefenseVariant(game)]; }
int Backs(const Game& game) { return kFormationTables.formationDBCount[DefenseVariant(game)]; }

// A "T/W" slot is settled by the man in it: "TE" if that is his own position, otherwise "WR", also
// when the slot is empty.
std::string OffensePosition(const Game& game, int slot) {
  std::string position(kFormationTables.offenseSlotPositions[OffenseVariant(game)][static_cast<std::size_t>(slot)]);
  if (position == "T/W") {
    const int p = OffenseSlotPlayer(game, slot);
    position = p != 0 && TrimBlanks(game.Offense().players.at(p).player.offensePosition) == "TE" ? "TE" : "WR";
  }
  return position;
}

std::string DefensePosition(const Game& game, int slot) {
  return std::string(
      TrimBlanks(kFormationTables.defenseSlotPositions[DefenseVariant(game)][static_cast<std::size_t>(slot)]));
}

bool Blitzes(const Game& game, int player) { return player != 0 && game.defense.BlitzFlags[player] == 1; }

// The class is kept by offensive side and the receiver's roster slot, so it follows the player
// when he lines up in another slot.
int CoverClass(const Game& game, int player) {
  return game.coverage.ReceiverCoverClass[game.situation.OffenseSide][player];
}

// The coverage after a change of the call, drawn apart from the game.
void Reassign(Game& game) {
  LocalDraws draws;
  AssignPassCoverage(game, draws);
  CountDoubleCoverageDefenders(game);
}

// Flags, selection and count are cleared together so that they cannot disagree.
void DefenseControlsClearBlitzers(Game& game) {
  auto& d = game.defense;
  d.BlitzFlags.fill(0);
  d.BlitzSelection.fill(0);
  d.BlitzerCount = 0;
}

// A rating of 10 prints as "10", and 11 or more as "10+".
std::string DefenseControlsRating(int rating) {
  return rating > kDefenseControlsTopRating ? "10+" : std::to_string(rating);
}

// A name longer than `longest` shows its first `kept` characters and two dots. With both at 11, a
// 12-letter name takes 13 characters, so the limits do not include the dots.
std::string Cut(std::string_view name, std::size_t longest, std::size_t kept) {
  std::string text(TrimBlanks(name));
  if (text.size() > longest) text = text.substr(0, kept) + "..";
  return text;
}

// Needs a below b, as just the lower end of a and the upper end of b are tested. The flag flips
// with each swap, so swapping the same pair again restores both the lineup and the flag.
void SwapSlots(Game& game, int a, int b, int& flag) {
  if (a < 1 || b > kLineupSlots || a == b) return;
  PlaySide& side = game.Defense();
  const int formation = DefenseFormation(game);
  FormationLineup& lineup = side.defenseLineups[formation];
  std::swap(lineup[a], lineup[b]);
  auto& marks = side.defenseFormationSlots[formation];
  // This table is the lineup's reverse, from roster slot to lineup slot, and must change with it.
  // An empty slot has no man to record.
  if (lineup[a] != 0) marks[lineup[a]] = static_cast<std::uint8_t>(a);
  if (lineup[b] != 0) marks[lineup[b]] = static_cast<std::uint8_t>(b);
  flag = flag == 1 ? 0 : 1;
  Reassign(game);
}

// The order is that of the button labels, which count from 1: label 3 is "LEFT".
constexpr std::array<const char*, 4> kLinePlays{"INSIDE", "OUTSIDE", "LEFT", "RIGHT"};
constexpr std::array<const char*, 2> kStyles{"AGGRESSIVE", "CONSERVATIVE"};

}  // namespace

void ToggleShowCoverage(Game& game, int label) {
  if (label < 1 || label > 3) return;
  auto& d = game.defense;
  const bool normal = d.CoverageDepth == "NORMAL";
  // Label 2 needs a coverage depth other than "NORMAL", and labels 1 and 3 need "NORMAL". A label
  // that is not allowed clears the option, including one chosen earlier.
  const bool allowed = label == 2 ? !normal : normal;
  if (!allowed) {
    d.ShowCoverageOption = 0;
    return;
  }
  d.ShowCoverageOption = d.ShowCoverageOption == label ? 0 : label;
}

// Works out how many backs are free for zone: the highest number offered, the number the formation
// gives by itself, and the current choice. With 4 linemen, 4 backs, 2 wide receivers, 1 tight end
// and no blitz, the limit is 2 and the base is 1 before the receivers' cover classes are applied.
ZoneBacks ZoneBacksOf(const Game& game) {
  ZoneBacks z;
  const int dl = Linemen(game);
  const int lb = Linebackers(game);
  const int b = Backs(game);
  const int wr = kFormationTables.formationWRCount[OffenseVariant(game)];
  const int te = kFormationTables.formationTECount[OffenseVariant(game)];
  int blitzingBacks = 0;
  for (int slot = dl + lb + 1; slot <= kLineupSlots; ++slot)
    if (Blitzes(game, DefenseSlotPlayer(game, slot))) ++blitzingBacks;
  // Five linemen take one back from the zone count, and six take two.
  const int lineShift = dl == 5 ? 1 : dl == 6 ? 2 : 0;
  z.limit = b - wr - blitzingBacks - lineShift;
  if (dl == 4) z.limit = std::min(z.limit, 2);
  z.base = b - wr - te - blitzingBacks - lineShift;
  for (int slot = 1; slot <= kReceivers; ++slot) {
    const int p = OffenseSlotPlayer(game, slot);
    if (p == 0) continue;
    const std::string position = OffensePosition(game, slot);
    // A tight end left to a linebacker frees the back subtracted for him above, and a running back
    // not left to a linebacker uses one up. In the example, the first makes the base 2 and the
    // second brings it back to 1.
    if (position == "TE" && CoverClass(game, p) == kVsLinebacker) ++z.base;
    if (position == "RB" && CoverClass(game, p) != kVsLinebacker) --z.base;
  }
  // Four linemen and five backs against two wide receivers and no tight end would give 3, which is
  // cut to 2.
  if (dl == 4 && b == 5) z.base = std::min(z.base, 2);
  z.base = std::max(z.base, 0);
  z.shown = game.defense.CoverageKind == "MAN";
  // The choice is stored as a difference from the base, so it moves when the base does. Outside
  // man coverage it reads 0.
  z.choice = z.shown ? std::clamp(z.base + game.defense.DeepCountAdjust, 0, kMostZoneBacks) : 0;
  return z;
}

bool ChooseZoneBacks(Game& game, int index) {
  const ZoneBacks z = ZoneBacksOf(game);
  // False means nothing was changed, which includes choosing the number already in force.
  if (!z.shown || index < 0 || index > kMostZoneBacks || index > z.limit || index == z.choice) return false;
  game.defense.RunSupport = 0;
  // With a base of 1, choosing 2 stores 1, and ZoneBacksOf then adds it back to show 2.
  game.defense.DeepCountAdjust = index - z.base;
  Reassign(game);
  return true;
}

void ToggleLinePlay(Game& game, int label) {
  if (label < 1 || label > static_cast<int>(kLinePlays.size())) return;
  CallWord& line = game.defense.LinePlay;
  const char* chosen = kLinePlays[static_cast<std::size_t>(label - 1)];
  line = line == chosen ? "NORMAL" : chosen;
}

// Gives 0, for no button, when the word is "NORMAL" or not in the list.
int LinePlayLabel(const Game& game) {
  for (std::size_t k = 0; k < kLinePlays.size(); ++k)
    if (game.defense.LinePlay == kLinePlays[k]) return static_cast<int>(k) + 1;
  return 0;
}

void ToggleStyle(Game& game, int label) {
  if (label < 1 || label > static_cast<int>(kStyles.size())) return;
  CallWord& style = game.defense.DefenseAttitude;
  const char* chosen = kStyles[static_cast<std::size_t>(label - 1)];
  style = style == chosen ? "NORMAL" : chosen;
}

int StyleLabel(const Game& game) {
  for (std::size_t k = 0; k < kStyles.size(); ++k)
    if (game.defense.DefenseAttitude == kStyles[k]) return static_cast<int>(k) + 1;
  return 0;
}

void ToggleBlitzOption(Game& game, int label) {
  if (label != 1 && label != 2) return;
  int& option = game.defense.BlitzOption;
  option = option == label ? 0 : label;
  // Option 2 drops the chosen blitzers and renews the coverage. Switching it off again does not
  // bring them back, and option 1 leaves them alone.
  if (option == 2) {
    DefenseControlsClearBlitzers(game);
    Reassign(game);
  }
}

std::vector<SpyRow> SpyRows(const Game& game) {
  std::vector<SpyRow> rows{{0, "None"}};
  // The search starts behind the linemen, and the size test allows eleven men besides the "None"
  // row.
  for (int slot = Linemen(game) + 1; slot <= kLineupSlots && static_cast<int>(rows.size()) <= kMostSpies; ++slot) {
    const int p = DefenseSlotPlayer(game, slot);
    if (p == 0) continue;
    const std::string position(TrimBlanks(game.Defense().players.at(p).player.defensePosition));
    // This goes by the player's own position, not the slot's, so a lineman or back placed in a
    // linebacker's slot is left out.
    if (position == "DE" || position == "DT" || position == "DL" || position == "CB" || position == "S" ||
        position == "DB")
      continue;
    std::string name(TrimBlanks(game.Defense().lastNames[p]));
    // Trimmed again because the cut at ten characters can end on a blank.
    name = std::string(TrimBlanks(name.substr(0, std::min<std::size_t>(name.size(), 10))));
    rows.push_back({p, position + " " + name});
  }
  return rows;
}

// The spy is stored as a roster slot. If he is no longer among the rows, entry 0 is shown while
// the stored value stays.
int SpyEntry(const Game& game) {
  const int spy = game.defense.QBSpy[game.situation.DefenseSide];
  if (spy == 0) return 0;
  const auto rows = SpyRows(game);
  for (std::size_t k = 1; k < rows.size(); ++k)
    if (rows[k].player == spy) return static_cast<int>(k);
  return 0;
}

void ChooseSpy(Game& game, int entry) {
  int& spy = game.defense.QBSpy[game.situation.DefenseSide];
  if (entry == 0) spy = 0;
  const auto rows = SpyRows(game);
  if (entry < 0 || entry >= static_cast<int>(rows.size())) return;
  // Row 0 holds player 0, so choosing "None" runs the same resets and reassignment as choosing a
  // man.
  spy = rows[static_cast<std::size_t>(entry)].player;
  game.defense.DeepCountAdjust = 0;
  game.defense.DoubledReceivers.fill(0);
  Reassign(game);
}

// Needs exactly four backs and a free safety who is in the lineup and not blitzing.
bool RunSupportOffered(const Game& game) {
  const int slot = game.coverage.FreeSafetySlot;
  if (Backs(game) != 4 || slot < 1 || slot > kLineupSlots) return false;
  const int p = DefenseSlotPlayer(game, slot);
  return p != 0 && !Blitzes(game, p);
}

std::string RunSupportCaption(const Game& game) {
  if (!RunSupportOffered(game)) return {};
  const int p = DefenseSlotPlayer(game, game.coverage.FreeSafetySlot);
  return " " + std::string(TrimBlanks(game.Defense().lastNames[p])) + " ";
}

void ToggleRunSupport(Game& game) {
  int& support = game.defense.RunSupport;
  // When run support is no longer offered, this switches it off whatever it was before.
  support = RunSupportOffered(game) && support != 1 ? 1 : 0;
  Reassign(game);
}

void ToggleCornerbackSwap(Game& game) {
  int& swapped = game.coverage.CornerbacksSwapped[game.situation.DefenseSide];
  swapped = swapped == 1 ? 0 : 1;
  Reassign(game);
}

void SwapDefensiveEnds(Game& game) {
  const int side = game.situation.DefenseSide;
  SwapSlots(game, 1, 2, game.swaps.DELBSwap[side][static_cast<std::size_t>(DefenseFormation(game))]);
}

void SwapOutsideLinebackers(Game& game) {
  const int side = game.situation.DefenseSide;
  const int dl = Linemen(game);
  const int lb = Linebackers(game);
  if (lb < 2) return;
  // The first and last linebackers change places: with 4 linemen and 3 linebackers, slots 5 and 7.
  SwapSlots(game, dl + 1, dl + lb, game.swaps.OLBSwap[side][static_cast<std::size_t>(DefenseFormation(game))]);
}

// Lines are indexed by receiver slot 1..5. Entry 0 and the entries of empty slots stay blank.
std::array<std::string, 6> MatchUpLines(const Game& game) {
  std::array<std::string, 6> lines;
  for (int slot = 1; slot <= kReceivers; ++slot) {
    const int p = OffenseSlotPlayer(game, slot);
    if (p == 0) continue;
    const std::string receiver = OffensePosition(game, slot) + " " + Cut(game.Offense().lastNames[p], 11, 11) + " " +
                                 DefenseControlsRating(game.Offense().players.at(p).ratings.receivingRating);
    const int cover = game.snap.CoverageAssignment[p];
    // The assignment holds a roster slot, so his lineup slot must be found for the position label.
    // A defender who is not in the lineup counts as none.
    int coverSlot = 0;
    for (int d = 1; d <= kLineupSlots && cover != 0; ++d)
      if (DefenseSlotPlayer(game, d) == cover) coverSlot = d;
    std::string& line = lines[static_cast<std::size_t>(slot)];
    if (cover < 1 || cover > kMaxPlayerSlot || coverSlot == 0) {
      line = receiver + " vs NONE!";
      continue;
    }
    const std::string name = Cut(game.Defense().lastNames[cover], 9, 9);
    line = receiver + " vs " + DefensePosition(game, coverSlot) + " " + name;
    line += Blitzes(game, cover)
                ? " (BLITZ!)"
                : " " + DefenseControlsRating(game.Defense().players.at(cover).ratings.passDefenseRating);
  }
  return lines;
}

int CoverPreferenceEntry(const Game& game, int slot) {
  const int p = slot >= 1 && slot <= kReceivers ? OffenseSlotPlayer(game, slot) : 0;
  if (p == 0) return -1;
  const int cover = CoverClass(game, p);
  // Classes 1..3 become list entries 0..2; another value, or an empty slot, gives -1 for no
  // selection.
  return cover >= kCoverClassCorner && cover <= kCoverClassLinebacker ? cover - 1 : -1;
}

void ChooseCoverPreference(Game& game, int slot, int entry) {
  const int p = slot >= 1 && slot <= kReceivers ? OffenseSlotPlayer(game, slot) : 0;
  if (p == 0 || entry < 0 || entry > 2) return;
  game.coverage.ReceiverCoverClass[game.situation.OffenseSide][p] = entry + 1;
  // The class affects the base in ZoneBacksOf, so an old adjustment would be measured from a base
  // that has moved.
  game.defense.DeepCountAdjust = 0;
  Reassign(game);
}

std::vector<std::string> FreeSafetyRows(const Game& game) {
  std::vector<std::string> rows;
  for (int slot = Linemen(game) + Linebackers(game) + 1; slot <= kLineupSlots; ++slot) {
    std::string position = DefensePosition(game, slot);
    // Labels are brought to two characters so that the names line up: "S" gets a leading blank,
    // and a longer label keeps its last two.
    position =
        position.size() > 2 ? position.substr(position.size() - 2) : std::string(2 - position.size(), ' ') + position;
    // An empty slot still gets a row, since FreeSafetyEntry and ChooseFreeSafety turn rows into
    // slots by a fixed offset.
    const int p = DefenseSlotPlayer(game, slot);
    const std::string name = p == 0 ? std::string()
                                    : std::string(TrimBlanks(game.Defense().firstNames[p])) + " " +
                                          std::string(TrimBlanks(game.Defense().lastNames[p]));
    rows.push_back(position + " " + name);
  }
  return rows;
}

int FreeSafetyEntry(const Game& game) {
  // With 4 linemen and 3 linebackers the first back is slot 8, so slot 10 is entry 2.
  const int first = Linemen(game) + Linebackers(game) + 1;
  const int slot = game.coverage.FreeSafetySlot;
  return slot >= first && slot <= kLineupSlots ? slot - first : -1;
}

void ChooseFreeSafety(Game& game, int entry) {
  const int slot = Linemen(game) + Linebackers(game) + 1 + entry;
  if (entry < 0 || slot > kLineupSlots) return;
  // The plan counts formations from 0, unlike the lineups. This writes the plan and not
  // coverage.FreeSafetySlot, which the queries here read.
  game.Defense().plan.FreeSafetySlotByFormation[static_cast<std::size_t>(DefenseFormation(game) - 1)] =
      static_cast<std::uint8_t>(slot);
  Reassign(game);
}

bool RotateCoverage(const Game& game) {
  return game.coverage.RotateCoverageWhenBlitzing[game.situation.DefenseSide] == 1;
}

void SetRotateCoverage(Game& game, bool rotate) {
  game.coverage.RotateCoverageWhenBlitzing[game.situation.DefenseSide] = rotate ? 1 : 0;
  Reassign(game);
}

// Clears cover classes, blitzers, run support and the zone adjustment, then reassigns once at the
// end, when all are set. The spy, the cornerback swap and the rotation setting are left as they
// are.
void ResetCoverage(Game& game) {
  for (int slot = 1; slot <= kReceivers; ++slot) {
    const int p = OffenseSlotPlayer(game, slot);
    if (p != 0) game.coverage.ReceiverCoverClass[game.situation.OffenseSide][p] = kCoverClassUnset;
  }
  // The free safety goes back to the fourth back: slot 11 with 4 linemen and 3 linebackers, slot
  // 10 with 4 and 2. With three backs or fewer, 0 is stored.
  const int fourthBack = Backs(game) > 3 ? Linemen(game) + Linebackers(game) + 4 : 0;
  game.Defense().plan.FreeSafetySlotByFormation[static_cast<std::size_t>(DefenseFormation(game) - 1)] =
      static_cast<std::uint8_t>(fourthBack);
  DefenseControlsClearBlitzers(game);
  game.defense.RunSupport = 0;
  game.defense.DeepCountAdjust = 0;
  Reassign(game);
}

std::string ZoneBacksText(const Game& game) {
  std::string text = "Zone DB(s):  ";
  for (int slot = 1; slot <= kLineupSlots; ++slot) {
    const std::string position = DefensePosition(game, slot);
    if (position != "S" && position != "CB" && position != "DB") continue;
    const int p = DefenseSlotPlayer(game, slot);
    if (p == 0 || Blitzes(game, p)) continue;
    // A free safety in run support is not free for zone, so he is left out even with no receiver
    // assigned to him.
    if (slot == game.coverage.FreeSafetySlot && game.defense.RunSupport == 1) continue;
    bool covers = false;
    for (int r = 1; r <= kReceivers; ++r) {
      const int receiver = OffenseSlotPlayer(game, r);
      if (receiver != 0 && game.snap.CoverageAssignment[receiver] == p) covers = true;
    }
    if (!covers) text += std::string(TrimBlanks(game.Defense().lastNames[p])) + "  ";
  }
  return text;
}

}  // namespace fb
