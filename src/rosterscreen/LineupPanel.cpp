/*
 * Produces the texts of the lineup panel: the formation lists, the rows of the chosen page and the
 * help lines with the formation ratings. Two numbers run through the code: the formation picks the
 * stored lineup, while the layout, worked out from the game plan, picks the position codes, and
 * the two can differ for the flexible lineups 1 and 2. Each fill function appends one row per slot
 * or role together with its player, or 0, so the row index plus 1 is the slot that
 * PutPlayerInLineup works on. BuildLineupHelp needs a side it can change, because it has the
 * ratings worked out before it reads them.
 */
#include "rosterscreen/LineupPanel.h"

#include <array>
#include <string_view>

#include "platform/TextTrim.h"
#include "roster/EffectiveRatings.h"
#include "roster/LineupAutofill.h"
#include "roster/LineupEditRules.h"
#include "rosterscreen/LineupEditing.h"
#include "rosterscreen/LineupFigures.h"
#include "platform/TextGrid.h"
#include "store/FormationLineups.h"

namespace fb {

using namespace lineup_figures;

namespace {

constexpr int kFlexNameWidth = 13;
constexpr std::string_view kUsageNote = "  ! Indicates player may be removed from lineup based on usage settings.  ";
constexpr std::string_view kUsageMark = " !";

bool LineupPanelValidPlayer(int p) { return p >= 1 && p <= kMaxPlayerSlot; }

// An item outside the list, such as -1 for no selection, falls back to formation 1, so the result
// can be used as an index at once.
int FormationOfItem(int item, int formationCount) {
  const int formation = item + 1;
  return formation >= 1 && formation <= formationCount ? formation : 1;
}

// The two flexible lineups are listed under the formation whose layout they
// take, padded so that their flex marks line up.
std::string ListedName(int formation, std::string_view layoutName, std::string_view ownName) {
  if (formation <= 2) return PadCut(layoutName, kFlexNameWidth);
  return std::string(ownName);
}

// The number stays that of the formation while the name may come from its layout: if lineup 1
// takes the layout of formation 5, it is listed as 1 under the name of 5.
std::string OffenseName(const TeamGamePlan& plan, int formation) {
  const int layout = EffectiveOffenseFormationOf(plan, formation);
  const auto& names = kFormationTables.offenseFormationNames;
  return ListedName(formation, names[static_cast<std::size_t>(layout)], names[static_cast<std::size_t>(formation)]);
}

std::string DefenseName(const TeamGamePlan& plan, int formation) {
  const int layout = EffectiveDefenseFormationOf(plan, formation);
  const auto& names = kFormationTables.defenseFormationNames;
  return ListedName(formation, names[static_cast<std::size_t>(layout)], names[static_cast<std::size_t>(formation)]);
}

// The number is padded to two places so that the names start in one column: " 2> " for the second
// formation and "12> " for the twelfth. The first two also get their flex mark at the end.
std::string ListItem(int formation, const std::string& name) {
  std::string item = RightAlign(std::to_string(formation), 2) + "> " + name;
  if (formation <= 2) item += "   *FLEX " + std::to_string(formation);
  return item;
}

std::string BasicListItem(int formation, const std::string& name) { return std::to_string(formation) + ">  " + name; }

// One situation whose flag is 0 is enough for false. Situations count from 1. The flags' type is a
// template parameter so that offensive and defensive usage can share the loop.
template <class Flags>
bool PlaysEverySituation(const Flags& usage) {
  for (int situation = 1; situation <= kUsageSituationCount; ++situation)
    if (UsageSituationFlag(usage, situation) == 0) return false;
  return true;
}

// The tooltip is set as soon as one row is marked, so a lineup without marks leaves it unset.
// Further marks store the same text again.
void MarkUsage(LineupPanelText& out, std::string& entry, bool playsEverySituation) {
  if (playsEverySituation) return;
  entry += kUsageMark;
  out.slotsToolTip = kUsageNote;
}

// The offence page's first column: the position code, with the side of the line
// or of the receivers in front.
std::string OffenseLabel(int formation, int layout, int slot) {
  const auto& t = kFormationTables;
  const std::string_view code =
      t.offenseSlotPositions[static_cast<std::size_t>(layout)][static_cast<std::size_t>(slot)];
  // The tackles and guards keep the chosen formation's own codes.
  const std::string_view ownCode =
      t.offenseSlotPositions[static_cast<std::size_t>(formation)][static_cast<std::size_t>(slot)];
  // The plain code is the starting point, and the rules below replace it where a side is known:
  // slots 7 and 8 are left, 10 and 11 right, and slot 9 between them keeps its code.
  std::string label = RightAlign(code, 3);
  if (slot == 7 || slot == 8) label = RightAlign("L" + std::string(ownCode), 3);
  if (slot == 10 || slot == 11) label = RightAlign("R" + std::string(ownCode), 3);
  // Sides are told apart only when the layout has more than one receiver. They alternate from the
  // first slot after the backs: with two backs, receivers in slots 3 and 5 are LWR and one in slot
  // 4 is RWR. With a single back, slots 2 and 4 are the left ones.
  if (t.formationWRCount[static_cast<std::size_t>(layout)] > 1 && code == "WR") {
    const int backs = t.formationRBCount[static_cast<std::size_t>(layout)];
    const bool left = slot == backs + 1 || slot == backs + 3 || slot == backs + 5;
    label = left ? "LWR" : "RWR";
  }
  return label;
}

std::string OffenseRating(const PlaySide& side, int formation, int slot, int p, std::string_view code) {
  const PlayerBlock& block = side.players[p];
  const PlayerStatLine& real = block.realSeason;
  // The first five slots hold the backs and receivers. Only the exact code "RB" is shown by yards
  // per carry; the other codes here get the receiving rating and yards per catch.
  if (slot <= 5) {
    if (code == "RB") return YardsPerText(real.rushingYards, real.rushingAttempts);
    return RightAlign(RatingText(block.ratings.receivingRating), 3) + " " +
           RightAlign(YardsPerText(real.receivingYards, real.receptions), 4);
  }
  if (slot == kQuarterbackSlot) return PasserRatingText(real);
  // Blockers are rated for this formation and slot, so the same man can show another figure
  // elsewhere. The star marks one who is out of position.
  const EffectiveRatings r = ComputeBlockerRatings(side, p, formation, slot);
  std::string text = BlockMeanText(r.EffectiveRunRating, r.EffectivePassRating);
  if (!r.inPosition) text = std::string(TrimBlanks(text)) + "*";
  return text;
}

void FillOffense(const PlaySide& side, int formation, LineupPanelText& out) {
  const int layout = EffectiveOffenseFormationOf(side.plan, formation);
  for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
    const std::string label = OffenseLabel(formation, layout, slot);
    // The lineup is looked up by the formation, not the layout: a flexible lineup borrows the
    // codes of another formation but keeps its own players.
    const int p = side.offenseLineups[formation][slot];
    // Empty slots are recorded too, as 0. Leaving them out would shift the later players against
    // their rows.
    out.slotPlayers.push_back(LineupPanelValidPlayer(p) ? p : 0);
    if (!LineupPanelValidPlayer(p)) {
      out.slots.push_back(label);
      continue;
    }
    const std::string_view code =
        kFormationTables.offenseSlotPositions[static_cast<std::size_t>(layout)][static_cast<std::size_t>(slot)];
    std::string entry = label + " " + PadCut(side.shortNames[p], 12) + " " +
                        RightAlign(OffenseRating(side, formation, slot, p, code), 10);
    // The mark is added after the figure has been padded, which keeps the figures in line whether
    // a row is marked or not.
    MarkUsage(out, entry, PlaysEverySituation(side.players[p].profile.offenseUsage));
    out.slots.push_back(std::move(entry));
  }
}

// Slot 0 stands for none.
struct SidedSlots {
  // The layout number the entry is for, not the chosen formation. A layout without an entry keeps
  // the sides found by the general rules.
  int layout;
  // The entry {7, {3, 5}, {4, 6}} puts slots 3 and 5 of layout 7 on the right and slots 4 and 6 on
  // the left.
  std::array<int, 2> right;
  std::array<int, 2> left;
};

// The linebackers' and other front sides that the line counts alone do not
// give, by layout formation.
constexpr std::array<SidedSlots, 8> kSidedSlots{{{1, {5, 0}, {7, 0}},
                                                 {2, {4, 6}, {5, 7}},
                                                 {4, {4, 0}, {6, 0}},
                                                 {7, {3, 5}, {4, 6}},
                                                 {11, {5, 7}, {6, 8}},
                                                 {12, {6, 0}, {8, 0}},
                                                 {13, {6, 8}, {7, 9}},
                                                 {15, {7, 0}, {9, 0}}}};

// The filler 0 can never match, because slots count from 1.
bool Holds(const std::array<int, 2>& slots, int slot) { return slots[0] == slot || slots[1] == slot; }

// The side letter is settled in three steps, and a later step overrides an earlier one: the size
// of the line, then the cornerbacks, then the table of exceptions. Changing that order would
// change labels.
std::string DefenseLabel(int formation, int layout, int slot) {
  const auto& t = kFormationTables;
  const auto l = static_cast<std::size_t>(layout);
  const int line = t.formationDLCount[l];
  const int backers = t.formationLBCount[l];
  const std::string_view code = TrimBlanks(t.defenseSlotPositions[l][static_cast<std::size_t>(slot)]);

  std::string_view side;
  // In a line of four to six the outer pair of the first four slots is right and the inner pair
  // left. A line of three gets letters only for slots 1 and 2, so its third man shows the bare
  // code.
  if (line >= 4 && line <= 6) {
    if (slot == 1 || slot == 4) side = "R";
    if (slot == 2 || slot == 3) side = "L";
  } else if (line == 3) {
    if (slot == 1) side = "R";
    if (slot == 2) side = "L";
  }
  if (code == "CB") {
    // The cornerbacks are looked for directly behind the front: with four linemen and three
    // linebackers, slot 8 is the right one and slot 9 the left.
    if (slot == line + backers + 1) side = "R";
    if (slot == line + backers + 2) side = "L";
  }
  // The table has the last word. In layout 7, slot 3 is R here even where the size of the line has
  // just made it L.
  for (const SidedSlots& sided : kSidedSlots) {
    if (sided.layout != layout) continue;
    if (Holds(sided.right, slot)) side = "R";
    if (Holds(sided.left, slot)) side = "L";
  }
  // The free safety stands four places behind the chosen formation's front.
  const auto f = static_cast<std::size_t>(formation);
  // With four linemen and three linebackers this is slot 11. The label replaces both the side
  // letter and the code, and it applies only to layouts 1 to 10.
  if (layout >= 1 && layout <= 10 && slot == t.formationDLCount[f] + t.formationLBCount[f] + 4) return "FS";
  return std::string(side) + std::string(code);
}

void FillDefense(const PlaySide& side, int formation, LineupPanelText& out) {
  const int layout = EffectiveDefenseFormationOf(side.plan, formation);
  for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
    const std::string label = RightAlign(DefenseLabel(formation, layout, slot), 4);
    const int p = side.defenseLineups[formation][slot];
    out.slotPlayers.push_back(LineupPanelValidPlayer(p) ? p : 0);
    if (!LineupPanelValidPlayer(p)) {
      out.slots.push_back(label);
      continue;
    }
    const EffectiveRatings r = ComputeDefenderRatings(side, p, formation, slot);
    std::string rating = RightAlign(RatingText(r.EffectiveTotalDefense), 3);
    // Trimming before the star is added keeps the text short, and the row then aligns it again: "
    // 7" becomes "7*", with the star in the last column.
    if (!r.inPosition) rating = std::string(TrimBlanks(rating)) + "*";
    std::string entry = label + " " + PadCut(side.shortNames[p], 10) + " " + RightAlign(rating, 11);
    MarkUsage(out, entry, PlaysEverySituation(side.players[p].profile.defenseUsage));
    out.slots.push_back(std::move(entry));
  }
}

void FillSpecialTeams(const RosterContext& context, LineupPanelText& out) {
  const PlaySide& side = context.side;
  const SpecialTeamsRoles& roles = side.roles;
  const bool oneDeepReturner = side.plan.DeepPuntReturnersOption == 1;
  // The tags and the holders below are parallel and follow the role numbers, index 0 being role 1.
  // A row moved in one table alone would show a player under the wrong role, and a click on it
  // would fill another role than the one displayed.
  constexpr std::array<std::string_view, kSpecialTeamsRoleCount> kTags{"  FG ", "  KO ", "   P ", " PR1 ", " PR2 ",
                                                                       " KR1 ", " KR2 ", " KR3 ", "  LS ", " HLD "};
  const std::array<int, kSpecialTeamsRoleCount> holders{
      roles.kicker,           roles.kickoffKicker,    roles.punter,           roles.returner,    roles.secondReturner,
      roles.kickReturners[1], roles.kickReturners[2], roles.kickReturners[3], roles.longSnapper, roles.holder};
  for (std::size_t i = 0; i < kTags.size(); ++i) {
    std::string entry(kTags[i]);
    const int player = LineupPanelValidPlayer(holders[i]) ? holders[i] : 0;
    if (player != 0) {
      entry += TrimRightBlanks(side.shortNames[player]);
      // The game plan sends one man back, so the second returner is only
      // listed.
      const bool secondReturner = static_cast<int>(i) + 1 == static_cast<int>(SpecialTeamsRole::SecondPuntReturner);
      // The star goes only to a second returner who exists, while the note about him set below
      // depends on the plan alone.
      if (secondReturner && oneDeepReturner) entry += "*";
    }
    out.slots.push_back(std::move(entry));
    out.slotPlayers.push_back(player);
  }
  out.lineupLabel = "Special Teams";
  out.secondPuntReturnerNote = oneDeepReturner;
  out.coverageLabelShown = context.league.rules.SpecialTeamsCoverage != 0;
}

}  // namespace

// Formation f is always entry f - 1 in each list, which is what lets a list index be turned back
// into a formation by adding 1.
FormationLists BuildFormationLists(const RosterContext& context) {
  const TeamGamePlan& plan = context.side.plan;
  FormationLists lists;
  for (int f = 1; f <= kOffenseFormationCount; ++f) {
    const std::string name = OffenseName(plan, f);
    lists.offense.push_back(ListItem(f, name));
    lists.basicOffense.push_back(BasicListItem(f, name));
  }
  for (int f = 1; f <= kDefenseFormationCount; ++f) {
    const std::string name = DefenseName(plan, f);
    lists.defense.push_back(ListItem(f, name));
    lists.basicDefense.push_back(BasicListItem(f, name));
  }
  return lists;
}

// The page's formation is written back to the view, so an item that was out of range leaves
// formation 1 there. Special teams has no formation and leaves the old number standing.
LineupPanelText BuildLineupPanel(RosterContext& context, LineupView& view) {
  LineupPanelText out;
  const PlaySide& side = context.side;
  switch (view.mode) {
    case 'S':
      FillSpecialTeams(context, out);
      break;
    case 'D':
      view.formation = FormationOfItem(view.defenseItem, kDefenseFormationCount);
      out.lineupLabel = TrimBlanks(ListItem(view.formation, DefenseName(side.plan, view.formation)));
      FillDefense(side, view.formation, out);
      break;
    // Any mode other than 'S' and 'D' shows the offence.
    default:
      view.formation = FormationOfItem(view.offenseItem, kOffenseFormationCount);
      out.lineupLabel = TrimBlanks(ListItem(view.formation, OffenseName(side.plan, view.formation)));
      FillOffense(side, view.formation, out);
      break;
  }
  return out;
}

// Moves the selection to the formation now on the field, provided this side is the one playing
// that part in the attached game. Otherwise the list keeps its own choice. Special teams mode
// changes nothing.
void SelectShownFormation(const RosterContext& context, LineupView& view) {
  const Game* game = context.game;
  if (view.mode == 'O') {
    int f = FormationOfItem(view.offenseItem, kOffenseFormationCount);
    if (game != nullptr && context.sideNumber == game->situation.OffenseSide) {
      const int current = game->offense.OffenseFormation;
      // A number outside the list, as when no formation has been called, does not disturb the
      // selection.
      if (current >= 1 && current <= kOffenseFormationCount) f = current;
    }
    view.offenseItem = f - 1;
    view.formation = f;
  } else if (view.mode == 'D') {
    int f = FormationOfItem(view.defenseItem, kDefenseFormationCount);
    if (game != nullptr && context.sideNumber == game->situation.DefenseSide) {
      const int current = game->defense.DefenseFormation;
      if (current >= 1 && current <= kDefenseFormationCount) f = current;
    }
    view.defenseItem = f - 1;
    view.formation = f;
  }
}

LineupHelpTexts BuildLineupHelp(RosterContext& context, const LineupView& view) {
  PlaySide& side = context.side;
  LineupFillSituation situation = SideFillSituation(context);
  // The flag must be set before the call: the help wants only the ratings, whereas
  // AutofillSideLineups passes the situation on without it to fill the lineups.
  situation.formationRatingsOnly = true;
  AutofillLineups(side, situation, SideRatingContext(context));
  const FormationRatings& r = side.formationRatings;

  LineupHelpTexts help;
  // Both help lines are made whichever page is open, each from its own list's selection.
  const int d = view.defenseItem + 1;
  help.defense = "Defense #" + std::to_string(d) + "    Run: " + std::to_string(r.FormationRunDefense.OrNone(d)) +
                 " Pass: " + std::to_string(r.FormationPassDefense.OrNone(d)) +
                 " Rush: " + std::to_string(r.FormationPassRush.OrNone(d));
  help.defenseTip = " " + help.defense + " (Pass and sack vary depending on blitz status.) ";

  const int o = view.offenseItem + 1;
  help.offense = "Offense #" + std::to_string(o) + "    Run: " + std::to_string(r.FormationRunBlock.OrNone(o)) +
                 "  Pass: " + std::to_string(r.FormationPassBlock.OrNone(o));
  help.offenseTip =
      " " + help.offense +
      " (Run is lower when ball carrier removed. Pass is higher if RB or receivers are held in to block). ";

  help.offenseBase = side.plan.RotateFlexOffenses == 1 ? "Base(FLEX)" : "Base";
  help.defenseBase = side.plan.RotateFlexDefenses == 1 ? "Base(FLEX)" : "Base";
  // The carriage return puts the names of the coverage players on a line below the rating.
  help.coverage = "ST Coverage: " + std::to_string(r.CoverageUnitRating) + "\r" + r.CoverageUnitNames;
  help.coverageTip = "Total of top 3 special teams coverage players. League average is just over 3. ";
  return help;
}

}  // namespace fb
