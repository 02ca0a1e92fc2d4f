/*
 * Fills the defence panel's lists and carries out what is picked in them, from the platoon down to
 * the blitzers. A list entry becomes a lineup slot, the slot a roster index, and the choice is
 * stored in game.defense, from which the shown entries are read back. A quick defence sets the
 * platoon first, since that clears blitzers and doubles, then replays its stored choices through
 * the same functions that serve single choices. Keying a runner drops the doubled receivers, and
 * an accepted double drops the key. Previews run on a copy of the game, so the waiting call keeps
 * its values.
 */
#include "gamescreen/DefenseLists.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/PassCoverage.h"
#include "engine/PlayBox.h"
#include "engine/ScrimmageResolution.h"
#include "engine/formulas/FormulaDraws.h"
#include "gamescreen/LineupSlots.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"
#include "store/LeagueRules.h"

namespace fb {

namespace {

// Slots 1 to 6 can be keyed, but only 1 to 5 doubled; the man in slot 6 is taken as the passer
// when passes are previewed.
constexpr int kKeySlots = 6;
constexpr int kDoubleSlots = 5;
constexpr int kDefenseListsLineupSlots = 11;
constexpr int kDefenseListsNameWidth = 10;
constexpr int kShortName = 7;
constexpr int kShowBlitz = 2;

int DefenseListsOffenseVariant(const Game& game) {
  return std::clamp(EffectiveOffenseFormationOf(game.Offense(), game.offense.OffenseFormation), 0,
                    kOffenseFormationColumns);
}

int DefenseListsDefenseVariant(const Game& game) {
  return std::clamp(EffectiveDefenseFormationOf(game.Defense(), game.defense.DefenseFormation), 1,
                    kDefenseFormationCount);
}

int DefenseListsBacks(const Game& game) {
  return kFormationTables.formationDBCount[static_cast<std::size_t>(DefenseListsDefenseVariant(game))];
}

// Cuts as well as pads: at width 10 a name of 12 letters loses its last two and one of 4 gains six
// blanks, so the columns behind it line up.
std::string DefenseListsPadded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// An empty slot still gives a row with its position and a blank name, which keeps row numbers
// equal to slot numbers in the key and doubled lists.
std::string OffenseRow(const Game& game, int slot) {
  const int p = OffenseSlotPlayer(game, slot);
  const std::string position(kFormationTables.offenseSlotPositions[static_cast<std::size_t>(
      DefenseListsOffenseVariant(game))][static_cast<std::size_t>(slot)]);
  const std::string name = p == 0 ? std::string() : std::string(TrimBlanks(game.Offense().lastNames[p]));
  return position + " " + DefenseListsPadded(name, kDefenseListsNameWidth);
}

// GOALLINE counts as a pass call here, so the key list is closed for it too.
bool PassCall(const Game& game) {
  const CallWord& call = game.defense.DefensivePlayCall;
  return call == "PASS" || call == "PREVENT" || call == "GOALLINE";
}

constexpr std::array<const char*, kCoverageEntries> kCoverages{"Man",  "Tight Man",  "Loose Man",
                                                                "Zone", "Short Zone", "Deep Zone"};
// Runs parallel to kCoverages: entries 0 to 2 are man, 3 to 5 zone. NORMAL stands in both halves,
// so a depth alone does not identify an entry.
constexpr std::array<const char*, kCoverageEntries> kDepths{"NORMAL", "TIGHT", "LOOSE", "NORMAL", "SHORT", "DEEP"};

}  // namespace

// Ignore is returned only for a number out of range. A platoon the rules forbid, or a play box
// that is not on defence, gives Choose with nothing changed, so the result does not tell whether
// the platoon was taken.
PanelOutcome ChooseDefensePlatoon(GameFlow& f, int formation) {
  Game& game = f.game;
  if (formation < 1 || formation > kDefenseFormationCount) return PanelOutcome::Ignore();
  if (f.rules.DefensivePlatoonsAllowed[static_cast<std::size_t>(formation)] == 0) return PanelOutcome::Choose();
  const PlayBoxCode box = game.situation.PlayBoxState;
  if (box != PlayBoxCode::Defense && box != PlayBoxCode::ExtraPointDefense) return PanelOutcome::Choose();
  auto& d = game.defense;
  d.DefenseFormation = formation;
  f.phases.QuickLoadDefenseLineup(f, game.situation.DefenseSide);
  // Blitz flags are kept by roster index, so without clearing they would stay with men the new
  // lineup may have taken off the field.
  d.BlitzFlags.fill(0);
  d.BlitzSelection.fill(0);
  d.DoubledReceivers.fill(0);
  // Despite the similar names, DoubledReceiver holds the keyed runner, while DoubledReceivers
  // holds the doubled man of each slot.
  d.DoubledReceiver = 0;
  d.BlitzerCount = 0;
  d.ShowCoverageOption = 0;
  d.DefensivePlayCall = "BASIC";
  d.EffectiveDefenseFormation = EffectiveDefenseFormationOf(game.Defense(), formation);
  LocalDraws draws;
  AssignPassCoverage(game, draws);
  CountDoubleCoverageDefenders(game);
  return PanelOutcome::Choose();
}

std::vector<std::string> QuickDefenseNames(const Game& game) {
  std::vector<std::string> names;
  for (const std::string& label : game.Defense().plan.QuickDefenseLabel) names.emplace_back(TrimBlanks(label));
  return names;
}

PanelOutcome ApplyQuickDefense(GameFlow& f, int q) {
  Game& game = f.game;
  const TeamGamePlan& plan = game.Defense().plan;
  if (q < 1 || q > static_cast<int>(plan.QuickDefenseLabel.size())) return PanelOutcome::Ignore();
  const std::size_t i = static_cast<std::size_t>(q - 1);
  const PanelOutcome platoon = ChooseDefensePlatoon(f, plan.QuickDefenseFormation[i]);
  if (platoon.kind == PanelOutcome::Kind::Ignored) return platoon;
  ChooseCoverage(game, std::min<int>(plan.QuickDefenseCoverage[i], kCoverageEntries - 1));
  const auto rows = BlitzerRows(game, false);
  // The plan stores blitzers by row of the blitz list, not by lineup slot, so the row's slot has
  // to be looked up. ToggleBlitzer flips a flag, so this counts on the flags being clear
  // beforehand; one still set would be turned off.
  for (int entry = 1; entry <= 9 && entry <= static_cast<int>(rows.size()); ++entry) {
    if (plan.QuickDefenseBlitzer[static_cast<std::size_t>(QuickDefenseBlitzerIndex(q, entry))] != 0)
      ToggleBlitzer(game, rows[static_cast<std::size_t>(entry - 1)].slot);
  }
  // Finds the slot from 1 to 5 with the highest figure, leaving out `except`. Only a figure above
  // zero counts and a tie keeps the lower slot; 0 means nobody qualified.
  const auto best = [&](int except, auto figure) {
    int slot = 0;
    double top = 0;
    for (int k = 1; k <= kDoubleSlots; ++k) {
      const int p = OffenseSlotPlayer(game, k);
      if (p == 0 || k == except) continue;
      const double value = figure(k, game.Offense().players.at(p).realSeason);
      if (value > top) {
        top = value;
        slot = k;
      }
    }
    return slot;
  };
  if (plan.QuickDefenseKeyRunner[i] == 1) {
    // The added game keeps a man without games from dividing by zero and holds down short records:
    // 900 yards in 14 games count as 60.
    const int runner = best(0, [](int, const PlayerStatLine& l) { return l.rushingYards / (l.games + 1.0); });
    if (runner != 0) ChooseKeyedRunner(game, runner);
  }
  // Wide receivers get half as much again: 600 yards in 14 games count as 60 for a WR, ahead of
  // 750 yards at another position, which count as 50.
  const auto receiving = [&](int k, const PlayerStatLine& l) {
    const std::string_view position =
        kFormationTables.offenseSlotPositions[static_cast<std::size_t>(DefenseListsOffenseVariant(game))]
                                             [static_cast<std::size_t>(k)];
    return l.receivingYards / (l.games + 1.0) * (position == "WR" ? 1.5 : 1.0);
  };
  // The second option alone also doubles the best receiver first. This runs after the key, so when
  // both are stored, an accepted double replaces the keyed runner; a double beyond the free
  // defenders is dropped.
  if (plan.QuickDefenseDoubleOne[i] == 1 || plan.QuickDefenseDoubleTwo[i] == 1) {
    const int first = best(0, receiving);
    if (first != 0) ChooseDoubled(game, first, true);
    if (plan.QuickDefenseDoubleTwo[i] == 1 && first != 0) {
      const int second = best(first, receiving);
      if (second != 0) ChooseDoubled(game, second, true);
    }
  }
  // With another number of backs or no free safety, the run support already set is left as it is.
  if (DefenseListsBacks(game) == 4 && game.coverage.FreeSafetySlot != 0)
    game.defense.RunSupport = plan.QuickDefenseRunSupport[i] == 1 ? 1 : 0;
  static constexpr std::array<const char*, 3> kLinePlays{"NORMAL", "INSIDE", "OUTSIDE"};
  game.defense.LinePlay = kLinePlays[std::min<std::size_t>(plan.QuickDefenseLinePlay[i], 2)];
  return PanelOutcome::Choose();
}

void PrepareDefensePanel(Game& game) {
  auto& d = game.defense;
  d.CoverageDepth = "NORMAL";
  d.LinePlay = "NORMAL";
  d.CoverageSpread = "NORMAL";
  // The attitude lasts through a drive and returns to normal only before its first play, unlike
  // the settings above, which are reset each time.
  if (game.situation.DrivePlays == 0) d.DefenseAttitude = "NORMAL";
  d.BlitzFlags.fill(0);
  d.BlitzSelection.fill(0);
  d.BlitzerCount = 0;
  LocalDraws draws;
  AssignPassCoverage(game, draws);
  CountDoubleCoverageDefenders(game);
}

const char* CoverageEntryCaption(int entry) {
  return entry >= 0 && entry < kCoverageEntries ? kCoverages[static_cast<std::size_t>(entry)] : "";
}

// The kind picks the half of the table, then the depth is matched within it. A depth that does not
// belong to that half, such as TIGHT under ZONE, falls back to its first entry, here 3.
int CoverageEntry(const Game& game) {
  const auto& d = game.defense;
  const int first = d.CoverageKind == "ZONE" ? 3 : 0;
  for (int entry = first; entry < first + 3; ++entry)
    if (d.CoverageDepth == kDepths[static_cast<std::size_t>(entry)]) return entry;
  return first;
}

void ChooseCoverage(Game& game, int entry) {
  if (entry < 0 || entry >= kCoverageEntries) return;
  auto& d = game.defense;
  d.CoverageKind = entry < 3 ? "MAN" : "ZONE";
  // The kind is also kept by side in the drive's state, so both copies have to change together.
  game.drive.CoverageKindBySide[game.situation.DefenseSide] = d.CoverageKind;
  d.CoverageDepth = kDepths[static_cast<std::size_t>(entry)];
  // Zone has no doubled men; a keyed runner is kept.
  if (entry >= 3) d.DoubledReceivers.fill(0);
  d.ShowCoverageOption = 0;
  CountDoubleCoverageDefenders(game);
}

std::vector<std::string> KeyListRows(const Game& game) {
  std::vector<std::string> rows{"None           "};
  for (int slot = 1; slot <= kKeySlots; ++slot) rows.push_back(OffenseRow(game, slot));
  return rows;
}

std::vector<std::string> DoubledListRows(const Game& game) {
  std::vector<std::string> rows{"None          "};
  for (int slot = 1; slot <= kDoubleSlots; ++slot) rows.push_back(OffenseRow(game, slot));
  return rows;
}

namespace {

// A play to preview against: the caption is what the panel shows, the call and direction go into
// the copied offence. The pass previews use only the call.
struct AssumedPlay {
  const char* caption;
  const char* call;
  const char* direction;
};

constexpr std::array<AssumedPlay, kKeyedRunEntries> kKeyedRuns{{
    {"vs Ave Run", "AVERAGE", ""},
    {"Draw", "DRAW", ""},
    {"Dive", "DIVE", ""},
    {"Trap-L", "TRAP", "L"},
    {"Trap-R", "TRAP", "R"},
    {"Off Tackle-L", "OFFTACKLE", "L"},
    {"Off Tackle-R", "OFFTACKLE", "R"},
    {"Sweep-L", "SWEEP", "L"},
    {"Sweep-R", "SWEEP", "R"},
    {"Pitch-L", "PITCH", "L"},
    {"Pitch-R", "PITCH", "R"},
    {"Stretch", "STRETCH", ""},
    {"Quick", "QUICK", ""},
    {"End Around", "ENDAROUND", ""},
    {"Reverse", "REVERSE", ""},
}};

constexpr std::array<AssumedPlay, kDoubledPassEntries> kDoubledPasses{{
    {"vs Ave Pass", "AVERAGE", ""},
    {"Screen", "SCREEN", ""},
    {"Short", "SHORT", ""},
    {"Medium", "MEDIUM", ""},
    {"Long", "LONG", ""},
    {"Bomb", "BOMB", ""},
}};

// The offence as the previews take it: its options that change a play's
// figures are off, so each row shows the plain play.
Game PreviewOffense(const Game& game) {
  Game copy = game;
  auto& o = copy.offense;
  o.ShotgunOption = false;
  o.PlayActionOption = false;
  o.RunCounterOption = false;
  o.RolloutOption = false;
  return copy;
}

// What keying a back is worth is less when the backs cannot block for him.
double BackBlockingAdjustment(const Game& game) {
  const int backs = kFormationTables.formationRBCount[static_cast<std::size_t>(DefenseListsOffenseVariant(game))];
  if (backs != 2 && backs != 3) return 0;
  int blockers = 0;
  // The backs are taken from slots 1 up to their number, and the keyed man himself is counted, so
  // one figure serves every row.
  for (int slot = 1; slot <= backs; ++slot) {
    const int p = OffenseSlotPlayer(game, slot);
    if (p != 0 && game.Offense().players.at(p).ratings.runBlockRating > 1) ++blockers;
  }
  if (backs == 2) return blockers == 0 ? -1.5 : 0;
  // Three backs give -3 with no blocker and -1.5 with one; two backs lose 1.5 only when neither
  // has a rating above 1.
  return blockers == 0 ? -3 : blockers == 1 ? -1.5 : 0;
}

// The width is a minimum, padded on the left: 3 with one decimal and width 4 becomes " 3.0", while
// a longer number is not cut.
std::string Fixed(double value, int decimals, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
  return text;
}

}  // namespace

const char* KeyedRunCaption(int entry) {
  return entry >= 0 && entry < kKeyedRunEntries ? kKeyedRuns[static_cast<std::size_t>(entry)].caption : "";
}

const char* DoubledPassCaption(int entry) {
  return entry >= 0 && entry < kDoubledPassEntries ? kDoubledPasses[static_cast<std::size_t>(entry)].caption : "";
}

// Adds the preview figures and the worth of keying to each filled slot when the rules allow
// analysis. A loss of 4.5 with two backs who cannot block shows as 3.0.
std::vector<std::string> KeyListRows(const Game& game, const GameEnvironment& env, int runEntry) {
  const bool analysis = env.rules.PrePlayAnalysis != 0;
  std::vector<std::string> rows{analysis ? "None         Gain  Ave   Key" : "None           "};
  const AssumedPlay& run = kKeyedRuns[static_cast<std::size_t>(std::clamp(runEntry, 0, kKeyedRunEntries - 1))];
  Game copy = PreviewOffense(game);
  const double blocking = BackBlockingAdjustment(game);
  for (int slot = 1; slot <= kKeySlots; ++slot) {
    std::string row = OffenseRow(game, slot);
    const int p = OffenseSlotPlayer(game, slot);
    if (analysis && p != 0) {
      // One copy serves all rows, so the call, direction, carrier and carrier slot must be set
      // before each preview.
      auto& o = copy.offense;
      o.OffensivePlayCall = run.call;
      o.PlayDirection = run.direction;
      o.BallCarrier = p;
      copy.matchups.CarrierSlot = slot;
      const std::string figures = PreviewRun(copy, env).PreviewLine;
      row += " " + figures + "  " + Fixed(game.Offense().lossFactors.KeyedRunLoss[p] + blocking, 1, 4);
    }
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> DoubledListRows(const Game& game, const GameEnvironment& env, int passEntry) {
  const bool analysis = env.rules.PrePlayAnalysis != 0;
  std::vector<std::string> rows{analysis ? "None         Comp%  Rte  Ave  Dbl" : "None          "};
  const AssumedPlay& pass =
      kDoubledPasses[static_cast<std::size_t>(std::clamp(passEntry, 0, kDoubledPassEntries - 1))];
  Game copy = PreviewOffense(game);
  // The passer is the same for every receiver, so he is set once ahead of the loop.
  copy.snap.Passer = OffenseSlotPlayer(game, kKeySlots);
  for (int slot = 1; slot <= kDoubleSlots; ++slot) {
    std::string row = OffenseRow(game, slot);
    const int p = OffenseSlotPlayer(game, slot);
    if (analysis && p != 0) {
      auto& o = copy.offense;
      o.OffensivePlayCall = pass.call;
      // The route is emptied for each receiver so that none left from the waiting call or the row
      // before enters his figures.
      o.PassRoute.clear();
      o.BallCarrier = p;
      copy.matchups.CarrierSlot = slot;
      const std::string figures = PreviewPass(copy, env, pass.call).PreviewLine;
      row += " " + figures + " " + Fixed(game.Offense().lossFactors.DoubleCoverageLoss[p], 0, 3) + "%";
    }
    rows.push_back(row);
  }
  return rows;
}

// The key is stored as a player, not a slot, so it has to be searched for; a keyed man who is in
// none of the six slots shows as "None".
int KeyListEntry(const Game& game) {
  const int keyed = game.defense.DoubledReceiver;
  if (keyed == 0) return 0;
  for (int slot = 1; slot <= kKeySlots; ++slot)
    if (OffenseSlotPlayer(game, slot) == keyed) return slot;
  return 0;
}

// "None" or an entry out of range clears only the key. Any real entry also empties the doubles,
// even when its slot has no player and the key becomes 0.
void ChooseKeyedRunner(Game& game, int entry) {
  auto& d = game.defense;
  if (entry < 1 || entry > kKeySlots) {
    d.DoubledReceiver = 0;
    return;
  }
  d.DoubledReceiver = OffenseSlotPlayer(game, entry);
  d.DoubledReceivers.fill(0);
}

std::array<bool, 6> DoubledEntries(const Game& game) {
  std::array<bool, 6> entries{};
  for (int slot = 1; slot <= kDoubleSlots; ++slot) {
    const int p = OffenseSlotPlayer(game, slot);
    // Comparing with the man now in the slot keeps a double from showing on someone who has since
    // taken his place. Entry 0 stays false.
    entries[static_cast<std::size_t>(slot)] = p != 0 && game.defense.DoubledReceivers[slot] == p;
  }
  return entries;
}

// Returns false only when too few defenders are free; clearing one double or all of them needs no
// such check.
bool ChooseDoubled(Game& game, int entry, bool doubled) {
  auto& d = game.defense;
  if (entry < 1 || entry > kDoubleSlots) {
    d.DoubledReceivers.fill(0);
    return true;
  }
  if (!doubled) {
    d.DoubledReceivers[entry] = 0;
    return true;
  }
  // The free counts must be fresh before they are compared. With one free back and one free
  // linebacker, two doubles pass and a third fails, as 2 + 1 exceeds 2.
  CountDoubleCoverageDefenders(game);
  const auto entries = DoubledEntries(game);
  const auto already = std::count(entries.begin() + 1, entries.end(), true);
  const int free = game.coverage.FreeDefensiveBacks + game.coverage.FreeLinebackers;
  if (already + 1 > free) return false;
  d.DoubledReceivers[entry] = OffenseSlotPlayer(game, entry);
  d.DoubledReceiver = 0;
  return true;
}

// Shows free backs, then free linebackers, as last counted; it does not refresh them, so changes
// to the coverage must be followed by CountDoubleCoverageDefenders.
std::string DoubledCaption(const Game& game) {
  if (game.defense.CoverageKind == "ZONE") return "Doubled (Zone)";
  return "Doubled (" + std::to_string(game.coverage.FreeDefensiveBacks) + "/" +
         std::to_string(game.coverage.FreeLinebackers) + ")";
}

bool KeyListAllowed(const Game& game) { return !PassCall(game) && DefenseListsBacks(game) <= 4; }

// Needs at least four backs where keying allows at most four, so only with exactly four can both
// lists be open.
bool DoubledListAllowed(const Game& game) { return game.defense.CoverageKind != "ZONE" && DefenseListsBacks(game) > 3; }

// Linemen and empty slots are left out, so a row's number differs from its slot and each row
// carries the slot that ToggleBlitzer needs.
std::vector<BlitzRow> BlitzerRows(const Game& game, bool narrow) {
  std::vector<BlitzRow> rows;
  const int variant = DefenseListsDefenseVariant(game);
  const int linemen = kFormationTables.formationDLCount[static_cast<std::size_t>(variant)];
  for (int slot = linemen + 1; slot <= kDefenseListsLineupSlots; ++slot) {
    const int p = DefenseSlotPlayer(game, slot);
    std::string position(
        kFormationTables.defenseSlotPositions[static_cast<std::size_t>(variant)][static_cast<std::size_t>(slot)]);
    if (slot == game.coverage.FreeSafetySlot) position = "FS";
    if (p == 0 || position == "DE" || position == "DT" || position == "DL") continue;
    const PlayerBlock& block = game.Defense().players.at(p);
    const int rush = block.ratings.passRushRating;
    const int blitzes = block.depth.blitzes[kGameElement];
    const int against = TeamDefensivePlaysInGame(game.Defense(), p);
    std::string name(TrimBlanks(game.Defense().lastNames[p]));
    // Names are shortened only where a blitz percentage follows and needs the room.
    if (blitzes > 0 && narrow && name.size() > kShortName) name.resize(kShortName);
    std::string text = position + " " + name + " ";
    if (rush != 0) text += " " + std::to_string(rush);
    if (blitzes > 0) {
      const double rate = against > 0 ? static_cast<double>(blitzes) / against : 0.0;
      char percent[16];
      std::snprintf(percent, sizeof percent, "   %d%%", static_cast<int>(std::lround(rate * 100)));
      text += percent;
      // The mark needs both enough blitzes and a high enough rate. A rush rating of 6 gives a
      // limit of 3 and a share of 38, so 4 blitzes in 10 plays earn it. If the team's base
      // formation has four linebackers, the share rises to 45.6 and they do not.
      const int limit = std::clamp(rush / 2, 3, 5);
      double share = std::clamp(rush * 3 + 20, 20, 40);
      const int base = std::clamp<int>(game.Defense().plan.BaseDefenseFormation, 1, kDefenseFormationCount);
      if (kFormationTables.formationLBCount[static_cast<std::size_t>(base)] == 4) share *= 1.2;
      if (rate * 100 > share && blitzes >= limit) text += "!";
    }
    rows.push_back({slot, text, game.defense.BlitzFlags[p] == 1});
  }
  return rows;
}

// BlitzFlags, BlitzSelection and BlitzerCount must move together, as the list reads the flags and
// not the count. An empty slot changes nothing.
void ToggleBlitzer(Game& game, int slot) {
  const int p = DefenseSlotPlayer(game, slot);
  if (p == 0) return;
  auto& d = game.defense;
  if (d.BlitzFlags[p] == 1) {
    d.BlitzFlags[p] = 0;
    d.BlitzSelection[p] = 0;
    if (d.BlitzerCount > 0) --d.BlitzerCount;
    return;
  }
  d.BlitzFlags[p] = 1;
  d.BlitzSelection[p] = 1;
  ++d.BlitzerCount;
  // A real blitzer ends the mere show of a blitz; taking him off again does not bring it back.
  if (d.BlitzOption == kShowBlitz) d.BlitzOption = 0;
}

}  // namespace fb
