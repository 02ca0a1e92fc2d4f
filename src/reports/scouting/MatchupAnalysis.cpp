/*
 * Grades a formation match-up in three grids: man coverage, zone coverage and runs.
 * MatchupAnalysis rates a copy of the offence, asks TempCover who covers whom, and turns each
 * strength difference into a grade on which 5 is average, worded by MatchupGradeWord. TempCover
 * ranks receivers and defenders by composite keys whose thousands hold the class and whose lower
 * digits hold the rating, then lets the receivers take defenders in turn.
 */
#include "reports/scouting/MatchupAnalysis.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Game.h"
#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"
#include "roster/EffectiveRatings.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

constexpr int kMatchupReceivers = 5;
// Length of each cover list: longer lists are cut to it and shorter ones padded with blank places.
constexpr std::size_t kCoverPlaces = 7;
constexpr int kCatchClassLimit = 6;
constexpr int kMatchupRatingCap = 10;
// Pass defence totals read against this middle, run values against 34.5.
constexpr double kManMiddle = 30;
// Four points make one grade: a pass defence of 39 against 35 gives 5 - 1 = 4, Below Average.
constexpr double kZoneMiddle = 35;
constexpr double kRunMiddle = 34.5;
// Even sides thus have a base run value of 28, which grades 5 + (28 - 34.5) / 4 = 3.375, rounded
// to 3, Fair.
constexpr int kRunBaseShift = 28;

// A place with slot 0 is blank. Its key of 0 sorts it behind the real places, whose keys start
// from 1000 or more, and the search skips it.
struct CoverPlace {
  int slot = 0;
  int key = 0;
};

// Halves go to the even neighbour, as the grades and run values round.
double RoundEven(double value) { return std::nearbyint(value); }

// The exchange procedure of the receivers and the cover lists: for x and y
// over all places, x and y change places when the key at x is above the
// key at y. It leaves the keys in descending order.
template <class Entry>
void MatchupExchangeSort(std::vector<Entry>& entries) {
  // Both loops must run over all places. Keys 1, 3, 2 become 3, 1, 2 at x = 1 and 3, 2, 1 at x =
  // 2.
  for (std::size_t x = 0; x < entries.size(); ++x)
    for (std::size_t y = 0; y < entries.size(); ++y)
      if (entries[x].key > entries[y].key) std::swap(entries[x], entries[y]);
}

// Class 1 ranks first and 3 last. The catch rating moves a back up from 3 to 2 when it is above 6,
// so 7 is enough and 6 is not.
int ReceiverClass(std::string_view position, int catchRating) {
  if (position == "RB" || position == "HB" || position == "QB-QB" || position == "RB-WR")
    return catchRating > kCatchClassLimit ? 2 : 3;
  if (position == "WR") return 1;
  if (position == "TE") return 2;
  return catchRating > kCatchClassLimit ? 1 : 2;
}

// Judges the formation slot, not the player's own position. At most 300 is added, which orders
// receivers within a class without lifting them into the next.
int SlotPositionKey(std::string_view position) {
  if (position == "WR") return 300;
  if (position == "TE") return 200;
  if (position == "RB") return 100;
  return 0;
}

// Only the text is capped: 10 stays "10" and 11 becomes "10+", while the grades use the full
// rating.
std::string MatchupRatingText(int rating) { return rating > kMatchupRatingCap ? "10+" : std::to_string(rating); }

}  // namespace

std::string_view MatchupGradeWord(double grade) {
  // Rounds before clamping, so 2.5 gives 2, Poor, and 3.5 gives 4, Below Average. Halves go to
  // even only in the default floating-point rounding mode.
  const int g = std::clamp(static_cast<int>(RoundEven(grade)), 0, 10);
  return kMatchupGradeWords[static_cast<std::size_t>(g)];
}

// Greedy assignment: the receiver with the highest key chooses first, and a defender once taken is
// not offered again.
std::vector<MatchupCover> TempCover(const PlaySide& offense, int offenseFormation, const PlaySide& defense,
                                    int defenseFormation, const CoverSwitches& switches) {
  offenseFormation = std::clamp(offenseFormation, 1, kOffenseFormationCount);
  defenseFormation = std::clamp(defenseFormation, 1, kDefenseFormationCount);
  struct Receiver {
    int player = 0;
    int key = 0;
  };
  std::vector<Receiver> receivers;
  for (int i = 1; i <= kMatchupReceivers; ++i) {
    const int p = offense.offenseLineups[offenseFormation][i];
    if (p < 1 || p > kMaxPlayerSlot) {
      // An empty receiver slot ends the assignment: nobody is covered.
      std::vector<MatchupCover> uncovered;
      // Only receivers read so far are returned, in lineup order: with slot 3 empty, the two from
      // slots 1 and 2.
      for (const Receiver& r : receivers) uncovered.push_back({r.player, 0});
      return uncovered;
    }
    const PlayerBlock& b = offense.players[p];
    const int catchRating = b.ratings.receivingRating;
    const int receiverClass = ReceiverClass(TrimBlanks(b.player.offensePosition), catchRating);
    const std::string_view slotPosition =
        kFormationTables.offenseSlotPositions[static_cast<std::size_t>(offenseFormation)][static_cast<std::size_t>(i)];
    // A WR rated 8 in a WR slot gets 8 + 300 + 3000 = 3308; a TE rated 9 in a TE slot gets 9 + 200
    // + 2000 = 2209.
    receivers.push_back({p, catchRating + SlotPositionKey(slotPosition) + 1000 * (4 - receiverClass)});
  }
  MatchupExchangeSort(receivers);

  const auto df = static_cast<std::size_t>(defenseFormation);
  const int linemen = kFormationTables.formationDLCount[df];
  const int linebackers = kFormationTables.formationLBCount[df];
  const bool manyBacks = kFormationTables.formationDBCount[df] > 4;
  const bool freeSafetyFormation = defenseFormation <= 9 || defenseFormation == 14 || defenseFormation == 15;
  std::vector<CoverPlace> corners, safeties, backers;
  for (int i = 1; i <= kFormationSlotCount; ++i) {
    const int d = defense.defenseLineups[defenseFormation][i];
    // An empty defensive slot counts as rating 0 but still makes a place, so a receiver can draw
    // it and the caller must check the defender's number.
    const int passDefense = d >= 1 && d <= kMaxPlayerSlot ? defense.players[d].ratings.passDefenseRating : 0;
    std::string_view position = kFormationTables.defenseSlotPositions[df][static_cast<std::size_t>(i)];
    // With more than four backs, the fifth place past the linemen and linebackers counts as a
    // safety whatever the table says.
    if (manyBacks && i == linemen + linebackers + 5) position = "S";
    const bool blitzing = switches.rotateWhenBlitzing && switches.blitzers != nullptr && d >= 1 &&
                          d <= kMaxPlayerSlot && (*switches.blitzers)[d] == 1;
    const auto append = [](std::vector<CoverPlace>& list, CoverPlace place) {
      if (list.size() < kCoverPlaces) list.push_back(place);
    };
    if (position == "CB" || position == "DB") {
      append(corners, {i, passDefense + 3000});
    } else if (position == "S") {
      CoverPlace place{i, passDefense + 2000};
      // The loss of 100 puts this safety behind the others: rated 8 he gets 1908, below a safety
      // rated 5 with 2005.
      if (freeSafetyFormation && i == linemen + linebackers + 4) place.key -= 100;
      // A blitzing safety or linebacker leaves a blank place and so covers nobody. Corners are
      // entered whether they blitz or not.
      append(safeties, blitzing ? CoverPlace{} : place);
    } else if (position == "LB" || position == "OLB" || position == "ILB") {
      append(backers, blitzing ? CoverPlace{} : CoverPlace{i, passDefense + 1000});
    }
  }
  for (auto* list : {&corners, &safeties, &backers}) {
    // Padding guarantees that the first two corners exist for the swap below, which must follow
    // the sort or the sort would undo it.
    list->resize(kCoverPlaces);
    MatchupExchangeSort(*list);
  }
  if (switches.cornerbacksSwapped && defenseFormation != 13 && defenseFormation != 16)
    std::swap(corners[0], corners[1]);

  std::vector<MatchupCover> covers;
  std::array<bool, kFormationSlotCount + 1> taken{};
  for (const Receiver& r : receivers) {
    MatchupCover cover{r.player, 0};
    std::array<std::vector<CoverPlace>*, 3> search{};
    // The class picks which list is tried first. The others are fallbacks, so a class 1 receiver
    // with no corner left takes the best free safety, then a linebacker.
    if (r.key >= 3000)
      search = {&corners, &safeties, &backers};
    else if (r.key >= 2000)
      search = {&safeties, &corners, &backers};
    else if (r.key >= 1000)
      search = {&backers, &safeties, &corners};
    bool found = false;
    for (std::vector<CoverPlace>* list : search) {
      if (list == nullptr || found) continue;
      for (const CoverPlace& place : *list) {
        if (place.slot <= 0 || taken[static_cast<std::size_t>(place.slot)]) continue;
        taken[static_cast<std::size_t>(place.slot)] = true;
        cover.defender = defense.defenseLineups[defenseFormation][place.slot];
        found = true;
        break;
      }
    }
    covers.push_back(cover);
  }
  return covers;
}

MatchupGrids MatchupAnalysis(const Game& game, int offenseFormation, int defenseFormation) {
  offenseFormation = std::clamp(offenseFormation, 1, kOffenseFormationCount);
  defenseFormation = std::clamp(defenseFormation, 1, kDefenseFormationCount);
  const int offenseSide = game.situation.OffenseSide;
  const int defenseSide = offenseSide == 1 ? 2 : 1;
  // Copies: rating a formation must not touch the game's sides.
  auto offense = std::make_unique<PlaySide>(game.Side(offenseSide));
  const PlaySide& defense = game.Side(defenseSide);
  FormationRatingContext rating;
  rating.gameInProgress = true;
  CalculateFormationRatings(*offense, rating);
  const FormationRatings& o = offense->formationRatings;
  const FormationRatings& d = defense.formationRatings;

  MatchupGrids grids;
  const double passDefense = d.FormationPassDefense[defenseFormation];
  grids.cover.push_back({"Matchup", "Success"});
  grids.cover.push_back({"Average Man Def", std::string(MatchupGradeWord(5 - (passDefense - kManMiddle) / 4))});
  CoverSwitches switches;
  switches.rotateWhenBlitzing = game.coverage.RotateCoverageWhenBlitzing[defenseSide] == 1;
  switches.cornerbacksSwapped = game.coverage.CornerbacksSwapped[defenseSide] == 1;
  switches.blitzers = &game.defense.BlitzFlags;
  for (const MatchupCover& c : TempCover(*offense, offenseFormation, defense, defenseFormation, switches)) {
    const int catchRating = offense->players[c.receiver].ratings.receivingRating;
    std::string text = std::string(TrimBlanks(offense->shortNames[c.receiver])) + " (" + MatchupRatingText(catchRating) + ")";
    // Catches both an unassigned receiver and a drawn slot that holds no player, before the number
    // is used as an index. The row then shows the receiver with an empty grade.
    if (c.defender < 1 || c.defender > kMaxPlayerSlot) {
      grids.cover.push_back({text, ""});
      continue;
    }
    const int defenderRating = defense.players[c.defender].ratings.passDefenseRating;
    text += " vs " + std::string(TrimBlanks(defense.shortNames[c.defender])) + " (" + MatchupRatingText(defenderRating) + ")";
    // Equal ratings grade 5, Average; a receiver rated 9 against a defender rated 6 grades 8, Very
    // Good.
    grids.cover.push_back({text, std::string(MatchupGradeWord(catchRating - defenderRating + 5))});
  }

  grids.zone.push_back({"Zone", "Success"});
  grids.zone.push_back({"Average Zone", std::string(MatchupGradeWord(5 + (kZoneMiddle - passDefense) / 4))});
  const std::array<std::pair<const char*, int>, 3> zones = {{{"Short Zone", d.FormationShortZone[defenseFormation]},
                                                             {"Medium Zone", d.FormationMediumZone[defenseFormation]},
                                                             {"Long Zone", d.FormationLongZone[defenseFormation]}}};
  // The zone's adjustment adds to the pass defence, so a positive one lowers the grade: 31 alone
  // gives 6, while 31 + 8 gives 4.
  for (const auto& [name, adjust] : zones)
    grids.zone.push_back({name, std::string(MatchupGradeWord(5 + (kZoneMiddle - (passDefense + adjust)) / 4))});

  const double base = o.FormationRunBlock[offenseFormation] + kRunBaseShift - d.FormationRunDefense[defenseFormation];
  const double inside = o.FormationRunBlockMiddle[offenseFormation];
  const double left = o.FormationRunBlockLeft[offenseFormation];
  const double right = o.FormationRunBlockRight[offenseFormation];
  const double insideStop = d.FormationRunDefenseMiddle[defenseFormation];
  const double leftStop = d.FormationRunDefenseLeft[defenseFormation];
  const double rightStop = d.FormationRunDefenseRight[defenseFormation];
  // Rounded here and again after the side term, so the steps cannot be merged: 40.4 becomes 40,
  // and adding 0.3 still gives 40, where a single rounding of 40.7 would give 41.
  const double trap = RoundEven(base + 0.05 * inside - 0.05 * insideStop);
  const double tackleLeft = RoundEven(base + 0.04 * inside - 0.04 * insideStop);
  const double tackleRight = RoundEven(base + 0.5 * inside - 0.5 * insideStop);
  const std::array<std::pair<const char*, double>, 10> runs = {{
      {"Average Run", base},
      {"Draw/Dive", RoundEven(base + 0.08 * inside - 0.08 * insideStop)},
      {"Trap-Left", RoundEven(trap + 0.03 * left - 0.03 * leftStop)},
      {"Trap-Right", RoundEven(trap + 0.03 * right - 0.03 * rightStop)},
      {"Off Tackle-L", RoundEven(tackleLeft + 0.05 * left - 0.5 * leftStop)},
      {"Off Tackle-R", RoundEven(tackleRight + 0.7 * right - 0.7 * rightStop)},
      {"Sweep-L", RoundEven(base + 0.07 * left - 0.07 * leftStop)},
      {"Sweep-R", RoundEven(base + 0.07 * right - 0.07 * rightStop)},
      {"Pitch-L", RoundEven(base + 0.09 * left - 0.09 * leftStop)},
      {"Pitch-R", RoundEven(base + 0.09 * right - 0.09 * rightStop)},
  }};
  grids.run.push_back({"Play", "Adj", "Success"});
  // A value of 42.5 is 8 above the middle, so it shows an adjustment of 0.8 and grades 5 + 8 / 4 =
  // 7, Good.
  for (const auto& [name, v] : runs)
    grids.run.push_back(
        {name, FormatMask(0.1 * (v - kRunMiddle), "#0.0"), std::string(MatchupGradeWord(5 + (v - kRunMiddle) / 4))});
  return grids;
}

}  // namespace fb
