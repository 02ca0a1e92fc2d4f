/*
 * Runs a substitution from the click on a marker to the change in the lineup. A marker click gives
 * either a selection or a refusal; the selection then decides the job, which settles who is
 * eligible, how the list and the player's card are laid out, and which table is changed. Only
 * ApplyQuickSub writes to the game. The question about the original starter compares the standing
 * lineup with the slot assignments, so it has to be worked out before the change is applied.
 */
#include "gamescreen/QuickSub.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "engine/Game.h"
#include "engine/clock/GameClock.h"
#include "roster/EffectiveRatings.h"
#include "roster/LineupAutofill.h"
#include "store/FormationLineups.h"
#include "store/PasserRating.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

// Stored texts are blank-padded; the windows show them trimmed.
std::string QuickSubTrimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

// Below this freshness a chosen player is only used once the coach agrees.
constexpr double kReducedEffectiveness = 79.5;
// From 99.5 up the meter would round to 100%, so the column stays blank; 99.4 still shows 99%.
constexpr double kShownAsFresh = 99.5;
// Offence slots from here up are treated as the line: they can be widened to all linemen and their
// card stops after the blocking ratings.
constexpr int kFirstLineSlot = 7;
// Added to every defender's key alike, so it does not affect their order among themselves.
constexpr int kDefenseKeyBase = 1000;
// A change across all defence formations starts here; formations 1 and 2 change only when one of
// them is the current one.
constexpr int kFirstGlobalDefense = 3;

// Matches whole codes, so padded positions must be trimmed first.
bool QuickSubIsOneOf(std::string_view code, std::initializer_list<std::string_view> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool IsLinemanCode(std::string_view code) { return QuickSubIsOneOf(code, {"C", "G", "T", "C-G", "C-T", "G-T", "OL"}); }

// Right-aligned in `width`; a longer value keeps its last characters.
std::string Right(const std::string& text, std::size_t width) {
  // The cut is made at the front to keep the columns aligned: 1234 in width 3 becomes "234".
  if (text.size() >= width) return text.substr(text.size() - width);
  return std::string(width - text.size(), ' ') + text;
}

std::string Right(int value, std::size_t width) { return Right(std::to_string(value), width); }

std::string QuickSubOneDecimal(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  return buffer;
}

// Cuts a long text at the end and fills a short one with blanks, so the result always has exactly
// the given width and later columns line up.
std::string QuickSubPadded(const std::string& text, std::size_t width) {
  std::string out = text.substr(0, std::min(text.size(), width));
  out.resize(width, ' ');
  return out;
}

std::string Name15(const PlaySide& side, int p) { return QuickSubPadded(QuickSubTrimmed(side.lastNames[p]), 15); }

// No attempts gives 0 rather than a division by zero, so such a player shows an average of 0.0.
double PerAttempt(int yards, int attempts) { return attempts > 0 ? static_cast<double>(yards) / attempts : 0; }

std::string TenPlus(int value) { return value >= 11 ? "10+" : std::to_string(value); }

// The clamp keeps the formation usable as a table index: with no formation set (0), formation 1 is
// used.
int OffenseFormationOf(const Game& game) { return std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount); }
int DefenseFormationOf(const Game& game) { return std::clamp(game.defense.DefenseFormation, 1, kDefenseFormationCount); }

// The label comes from the team's effective formation, which may differ from the number passed in,
// so do not index the table with the raw number.
std::string_view OffenseSlotLabel(const PlaySide& side, int formation, int slot) {
  return kFormationTables.offenseSlotPositions[static_cast<std::size_t>(EffectiveOffenseFormationOf(side, formation))]
                                              [static_cast<std::size_t>(slot)];
}

std::string_view DefenseSlotLabel(const PlaySide& side, int formation, int slot) {
  return kFormationTables.defenseSlotPositions[static_cast<std::size_t>(EffectiveDefenseFormationOf(side, formation))]
                                              [static_cast<std::size_t>(slot)];
}

// Widens the choice beyond the normal slot fit, by the group of the man being replaced. For a
// DE-LB the slot decides: above 4 linebackers are added, otherwise only a pure DE. An empty or
// unlisted position adds nobody.
bool ShowMoreDefender(std::string_view replaced, std::string_view candidate, int slot) {
  if (QuickSubIsOneOf(replaced, {"DT", "DL", "DE"})) return QuickSubIsOneOf(candidate, {"DE", "DT", "DL", "DE-LB"});
  if (replaced == "DE-LB") return slot > 4 ? QuickSubIsOneOf(candidate, {"OLB", "ILB"}) : candidate == "DE";
  if (QuickSubIsOneOf(replaced, {"OLB", "ILB", "LB"})) return QuickSubIsOneOf(candidate, {"OLB", "ILB", "LB"});
  if (QuickSubIsOneOf(replaced, {"DB", "CB", "S"})) return QuickSubIsOneOf(candidate, {"DB", "CB", "S"});
  return false;
}

// One reason is enough: injury, the inactive list, another team's number, plays still to sit out,
// or scheduled rest.
bool KeptOut(const PlaySide& side, int p) {
  const PlayerRecord& r = side.players[p].player;
  return r.injuryGames != 0 || r.status == kInactiveListMark || r.teamNumber != side.teamNumber ||
         side.playsOut[p] > 0 || side.scheduledRest[p] == 1;
}

// The side with the ball is judged by offensive position, the other by defensive position. With no
// valid player selected the result is empty, which matches none of the position groups.
std::string ReplacedPosition(const Game& game, const QuickSubSelection& sel) {
  if (sel.player < 1 || sel.player > kMaxPlayerSlot) return {};
  const PlayerRecord& r = game.Side(sel.side).players[sel.player].player;
  return QuickSubTrimmed(sel.side == game.situation.OffenseSide ? r.offensePosition : r.defensePosition);
}

}  // namespace

// The result is always five characters wide, like the blank version, so the rows stay aligned:
// 85.5 rounds up and gives " 86% ".
std::string FatigueColumn(double meter) {
  if (meter >= kShownAsFresh) return "     ";
  return Right(std::to_string(static_cast<int>(std::floor(meter + 0.5))) + "%", 4) + " ";
}

// The side comes first and the box second. Any box other than the matching return box means an
// ordinary lineup change, extra points included.
QuickSubJob QuickSubJobOf(const Game& game, const QuickSubSelection& selection) {
  if (selection.side == game.situation.OffenseSide)
    return selection.box == PlayBoxCode::KickReturn ? QuickSubJob::KickReturn : QuickSubJob::Offense;
  return selection.box == PlayBoxCode::PuntReturn ? QuickSubJob::PuntReturn : QuickSubJob::Defense;
}

// Return men and the offence's slots 1 to 6 have no wider list, so the offer is left out for them.
bool ShowMoreOffered(const QuickSubSelection& selection) {
  return (selection.box == PlayBoxCode::Offense && selection.slot >= kFirstLineSlot) ||
         selection.box == PlayBoxCode::Defense;
}

// Decides in three steps: does the position suit the job, is the man already in use, and is he
// kept out. The wider list loosens only the first step, so a lineman added by it is still refused
// if he is injured or stands in another slot.
bool QuickSubEligible(const Game& game, const QuickSubSelection& sel, int p, bool showMore) {
  if (sel.side != 1 && sel.side != 2) return false;
  const PlaySide& side = game.Side(sel.side);
  const PlayerRecord& r = side.players[p].player;
  const QuickSubJob job = QuickSubJobOf(game, sel);
  bool eligible = false;
  switch (job) {
    case QuickSubJob::Offense: {
      const std::string pos = QuickSubTrimmed(r.offensePosition);
      eligible = CheckOffensiveSlotFit(side.plan, OffenseFormationOf(game), sel.slot, pos).inPosition;
      // For a line slot any lineman will do, whatever the fit check said about his exact position.
      if (showMore && sel.slot >= kFirstLineSlot && IsLinemanCode(pos)) eligible = true;
      break;
    }
    case QuickSubJob::KickReturn: {
      eligible = QuickSubIsOneOf(QuickSubTrimmed(r.specialTeamsPosition), {"KR", "KR-PR", "ALL", "RET"});
      // Every current returner is excluded, the one being replaced included, so nobody can hold
      // two returner places.
      for (int k = 1; k <= kKickReturnerCount; ++k)
        if (side.roles.kickReturners[k] == p) eligible = false;
      break;
    }
    case QuickSubJob::PuntReturn:
      eligible = QuickSubIsOneOf(QuickSubTrimmed(r.specialTeamsPosition), {"PR", "KR-PR", "ALL", "RET"});
      break;
    case QuickSubJob::Defense: {
      const std::string pos = QuickSubTrimmed(r.defensePosition);
      eligible = CheckDefensiveSlotFit(side.plan, DefenseFormationOf(game), sel.slot, pos).inPosition;
      if (showMore && ShowMoreDefender(ReplacedPosition(game, sel), pos, sel.slot)) eligible = true;
      break;
    }
  }
  // A man in another slot of the current formation would stand on the field twice. The selected
  // slot is skipped, so its present holder can still appear in the list.
  if (job == QuickSubJob::Offense || job == QuickSubJob::Defense) {
    const FormationLineup& lineup = job == QuickSubJob::Offense ? side.offenseLineups[OffenseFormationOf(game)]
                                                                : side.defenseLineups[DefenseFormationOf(game)];
    for (int s = 1; s <= kFormationSlotCount; ++s)
      if (s != sel.slot && lineup[s] == p) eligible = false;
  }
  return eligible && !KeptOut(side, p);
}

// Builds one row for each eligible player, with the header chosen by the same tests that choose
// the row layout. A new layout therefore needs both its header and its row changed together.
QuickSubList BuildQuickSubList(const Game& game, const QuickSubSelection& sel, bool showMore) {
  QuickSubList list;
  if (sel.side != 1 && sel.side != 2) return list;
  const PlaySide& side = game.Side(sel.side);
  const QuickSubJob job = QuickSubJobOf(game, sel);
  const std::string replaced = ReplacedPosition(game, sel);
  const int offenseFormation = OffenseFormationOf(game);
  const int defenseFormation = DefenseFormationOf(game);

  // For the offence the columns follow the position of the man being replaced, not the slot or the
  // candidate.
  if (job == QuickSubJob::KickReturn)
    list.header = "Possible Subs     Att   Ave  Td";
  else if (job == QuickSubJob::PuntReturn)
    list.header = "Possible Subs    Att   Ave";
  else if (job == QuickSubJob::Defense)
    list.header = "Possible Subs         Run Sack Pass Defense";
  else if (IsLinemanCode(replaced))
    list.header = "Possible Subs          Run Pass  Tot";
  else if (replaced == "QB")
    list.header = "Possible Subs        Att   Rate   Run   Ave";
  else
    list.header = "Possible Subs        Rush  Ave   Rec  Ave";
  // Over the fatigue column.
  list.header = "     " + list.header;

  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    if (!QuickSubEligible(game, sel, p, showMore)) continue;
    const PlayerBlock& block = side.players[p];
    const PlayerStatLine& season = block.realSeason;
    QuickSubRow row;
    row.player = p;
    const std::string offPos = QuickSubPadded(block.player.offensePosition, 5);
    switch (job) {
      case QuickSubJob::KickReturn:
        row.text = Name15(side, p) + " " + Right(season.kickReturns, 4) + "   " +
                   Right(QuickSubOneDecimal(PerAttempt(season.kickReturnYards, season.kickReturns)), 4) + "   " +
                   std::to_string(season.kickReturnTouchdowns);
        break;
      case QuickSubJob::PuntReturn:
        row.text = Name15(side, p) + " " + Right(season.puntReturns, 3) + "  " +
                   Right(QuickSubOneDecimal(PerAttempt(season.puntReturnYards, season.puntReturns)), 5);
        break;
      case QuickSubJob::Defense: {
        // Defenders are rated for the selected slot of the current formation, so a man's figures
        // depend on where he would play.
        const EffectiveRatings e = ComputeDefenderRatings(side, p, defenseFormation, sel.slot);
        row.text = QuickSubPadded(block.player.defensePosition, 5) + " " + Name15(side, p) + " " +
                   Right(e.EffectiveRunRating, 2) + "   " + Right(e.EffectivePassRush, 2) + "   " +
                   Right(e.EffectivePassRating, 2) + "   " + "   ";
        row.keyed = true;
        row.key = e.EffectiveTotalDefense + kDefenseKeyBase;
        break;
      }
      case QuickSubJob::Offense:
        if (IsLinemanCode(replaced)) {
          const EffectiveRatings e = ComputeBlockerRatings(side, p, offenseFormation, sel.slot);
          const int run = e.EffectiveRunRating;
          const int pass = e.EffectivePassRating;
          // Dividing by 2.0 keeps the half: 7 and 8 show 7.5, 7 and 7 show 7, and 10 and 11
          // average 10.5, which shows as 10+.
          const double total = (run + pass) / 2.0;
          std::string totalText = total > 10              ? " 10+"
                                  : (run + pass) % 2 == 0 ? std::to_string((run + pass) / 2)
                                                          : QuickSubOneDecimal(total);
          row.text = offPos + " " + Name15(side, p) + " " + Right(TenPlus(run), 3) + " " + Right(TenPlus(pass), 3) +
                     "  " + Right(totalText, 4);
          // The sum sorts just as the average would, without fractions.
          row.key = run + pass;
        } else if (replaced == "QB") {
          row.text = "QB    " + Name15(side, p) + Right(season.passAttempts, 3) + "  " +
                     Right(QuickSubOneDecimal(ComputePasserRating(season)), 5) + "   " +
                     Right(season.rushingAttempts, 3) + "  " +
                     Right(QuickSubOneDecimal(PerAttempt(season.rushingYards, season.rushingAttempts)), 4);
          // Passers are ranked by their real-season attempts, not by the rating shown beside them.
          row.key = season.passAttempts;
        } else {
          const int catchRating = block.ratings.receivingRating;
          row.text = offPos + " " + Name15(side, p) + Right(season.rushingAttempts, 3) + "   " +
                     Right(QuickSubOneDecimal(PerAttempt(season.rushingYards, season.rushingAttempts)), 3) + " " +
                     Right(catchRating > 10 ? "10+" : std::to_string(catchRating), 4) + "  " +
                     Right(QuickSubOneDecimal(PerAttempt(season.receivingYards, season.receptions)), 4);
          // In a slot labelled RB the season's carries rank the candidates; in other slots the
          // catch rating does.
          row.key = OffenseSlotLabel(side, offenseFormation, sel.slot) == "RB" ? season.rushingAttempts : catchRating;
        }
        row.keyed = true;
        break;
    }
    // Put on last so that every layout gets the fatigue column in the same place.
    row.text = FatigueColumn(side.fatigueMeter[p]) + row.text;
    list.rows.push_back(std::move(row));
  }

  // The window's own exchange sort, kept so that equal keys fall as they
  // always have.
  auto& rows = list.rows;
  // All rows of a list share one job, so the first tells for all. Return men have no key and stay
  // in roster order.
  const bool keyed = !rows.empty() && rows.front().keyed;
  // Both loops run over the whole list, and the result is highest key first: 3, 7, 5 stays as it
  // is in the first pass, becomes 7, 3, 5 in the second and 7, 5, 3 in the third. A library sort
  // could order equal keys differently.
  if (keyed)
    for (std::size_t i = 0; i < rows.size(); ++i)
      for (std::size_t j = 0; j < rows.size(); ++j)
        if (rows[i].key > rows[j].key) std::swap(rows[i], rows[j]);
  return list;
}

// The limit agrees with the rounded column: 79.4 shows as 79% and asks, while 79.5 shows as 80%
// and does not.
bool NeedsReducedEffectivenessQuestion(const PlaySide& side, int player) {
  return side.playsOut[player] > 0 || side.fatigueMeter[player] < kReducedEffectiveness;
}

std::string ReducedEffectivenessQuestion(const PlaySide& side, int player) {
  return "Use " + QuickSubTrimmed(side.lastNames[player]) + " at reduced effectiveness?";
}

// Returns the original starter when someone else already stands in his slot, or 0 when there is
// nothing to ask. If 22 is assigned to the slot, 30 stands there and 41 is chosen, the answer is
// 22; with 22 himself standing there it is 0.
int QuickSubStarterToAsk(const Game& game, const QuickSubSelection& sel, int chosen) {
  const QuickSubJob job = QuickSubJobOf(game, sel);
  if (job != QuickSubJob::Offense && job != QuickSubJob::Defense) return 0;
  const PlaySide& side = game.Side(sel.side);
  const bool offense = job == QuickSubJob::Offense;
  const int formation = offense ? OffenseFormationOf(game) : DefenseFormationOf(game);
  int starter = 0;
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    const int assigned = offense ? side.offenseFormationSlots[formation][p] : side.defenseFormationSlots[formation][p];
    // The assignment table is read by player, so the slot's owner has to be searched for; an
    // assigned man without a game in today's statistics does not count.
    if (assigned == sel.slot && side.gameStats[p].games != 0) starter = p;
  }
  const int standing = offense ? side.offenseLineups[formation][sel.slot] : side.defenseLineups[formation][sel.slot];
  // Also covers the case where no starter was found, since 0 is returned either way.
  if (starter == standing || starter == chosen) return 0;
  return starter;
}

std::string PermanentChangeQuestion(const PlaySide& side, int starter) {
  return "Also replace the orignal starter (" + QuickSubTrimmed(side.lastNames[starter]) +
         ") in this lineup for the remainder of the game?";
}

// Return jobs write a single role and ignore both flags. For a lineup, permanent also updates the
// slot assignments, while global repeats the change in other formations. Eligibility is not
// checked again here, so callers should pass a player from the list.
void ApplyQuickSub(Game& game, const QuickSubSelection& sel, int chosen, bool permanent, bool global) {
  if (sel.side != 1 && sel.side != 2) return;
  // These values index the roster and lineup tables below, so a bad one leaves the game unchanged.
  if (chosen < 1 || chosen > kMaxPlayerSlot || sel.slot < 1 || sel.slot > kFormationSlotCount) return;
  PlaySide& side = game.Side(sel.side);
  const auto player = static_cast<std::uint8_t>(chosen);
  const QuickSubJob job = QuickSubJobOf(game, sel);
  if (job == QuickSubJob::KickReturn) {
    if (sel.returner >= 1 && sel.returner <= kKickReturnerCount) side.roles.kickReturners[sel.returner] = player;
    return;
  }
  if (job == QuickSubJob::PuntReturn) {
    side.roles.returner = player;
    return;
  }
  const bool offense = job == QuickSubJob::Offense;
  const int current = offense ? OffenseFormationOf(game) : DefenseFormationOf(game);
  // Changes one formation. It captures the side by reference, so each call works on the game
  // itself.
  const auto replaceIn = [&](int formation) {
    FormationLineup& lineup = offense ? side.offenseLineups[formation] : side.defenseLineups[formation];
    auto& slots = offense ? side.offenseFormationSlots[formation] : side.defenseFormationSlots[formation];
    if (permanent) {
      // The standing man must be read before the lineup is overwritten below. His assignment is
      // cleared before the new one is set, so choosing the man who already stands there keeps his
      // slot instead of erasing it.
      const int standing = lineup[sel.slot];
      if (standing >= 1 && standing <= kMaxPlayerSlot) slots[standing] = 0;
      slots[chosen] = static_cast<std::uint8_t>(sel.slot);
    }
    lineup[sel.slot] = player;
  };
  // The current formation is changed whether or not the change is global.
  replaceIn(current);
  if (!global) return;
  // The same slot number can mean another position elsewhere, so the label of the current
  // formation decides which others follow: a slot that is RB here and TE there is left alone.
  const std::string_view label =
      offense ? OffenseSlotLabel(side, current, sel.slot) : DefenseSlotLabel(side, current, sel.slot);
  const int first = offense ? 1 : kFirstGlobalDefense;
  const int last = offense ? kOffenseFormationCount : kDefenseFormationCount;
  for (int f = first; f <= last; ++f) {
    if (f == current) continue;
    const std::string_view other = offense ? OffenseSlotLabel(side, f, sel.slot) : DefenseSlotLabel(side, f, sel.slot);
    if (other != label) continue;
    const FormationLineup& lineup = offense ? side.offenseLineups[f] : side.defenseLineups[f];
    bool standsThere = false;
    // A man already in that lineup would otherwise fill two slots, so such a formation keeps its
    // lineup as it is.
    for (int s = 1; s <= kFormationSlotCount; ++s)
      if (lineup[s] == player) standsThere = true;
    if (!standsThere) replaceIn(f);
  }
}

namespace {

// A hurried offence rules out changes for both teams, unless an injury has stopped the clock.
bool NoTimeToChange(const Game& game) {
  return (game.situation.Tempo == 1 || game.offense.NoHuddle) && !InjuryStoppedClock(game);
}

// Leaves the selection empty, which is how a refusal differs from an accepted click.
MarkerClick Refuse(std::string message, std::string title) {
  MarkerClick click;
  click.message = std::move(message);
  click.title = std::move(title);
  return click;
}

constexpr const char* kNotYourTeam = "You can only change your team!";

}  // namespace

// Checks go from the general to the particular: time, marker, who coaches the side, then the kind
// of play. A marker outside the slots gives an empty click, with neither selection nor message.
MarkerClick OffenseMarkerClick(const Game& game, int marker) {
  const GameSituation& s = game.situation;
  // Sets only the last member, so no message text comes with it.
  if (NoTimeToChange(game)) return MarkerClick{std::nullopt, {}, {}, true};
  if (marker < 1 || marker > kFormationSlotCount) return {};
  if (s.CoachControl[s.OffenseSide] == 'C') return Refuse(kNotYourTeam, "Illegal choice");
  if (s.PlayBoxState != PlayBoxCode::Offense && s.PlayBoxState != PlayBoxCode::ExtraPointOffense)
    return Refuse("You can't change the offense.", "Invalid choice!");
  QuickSubSelection sel;
  sel.side = s.OffenseSide;
  sel.slot = marker;
  // An extra point is passed on as ordinary offence, so the wider list, which asks for exactly
  // this box, works there too.
  sel.box = PlayBoxCode::Offense;
  sel.player = game.Offense().offenseLineups[OffenseFormationOf(game)][marker];
  MarkerClick click;
  click.selection = sel;
  return click;
}

// The box decides what a marker stands for: a lineup slot on defence, but a returner on kicks and
// punts. The coach check follows the side that owns those players.
MarkerClick DefenseMarkerClick(const Game& game, int marker) {
  const GameSituation& s = game.situation;
  if (NoTimeToChange(game)) return MarkerClick{std::nullopt, {}, {}, true};
  if (marker < 1 || marker > kFormationSlotCount) return {};
  const PlayBoxCode box = s.PlayBoxState;
  // The receiving side's returners are kept under the offence on a kickoff.
  const int side = box == PlayBoxCode::KickReturn ? s.OffenseSide : s.DefenseSide;
  if (s.CoachControl[side] == 'C') return Refuse(kNotYourTeam, "Illegal choice");
  QuickSubSelection sel;
  sel.side = side;
  sel.box = box;
  if (box == PlayBoxCode::PuntReturn) {
    // Only the last marker, 11, is the punt returner.
    if (marker != kFormationSlotCount) return Refuse("You may only change the return man.", "Invalid choice!");
    // The punt job does not use the slot, but ApplyQuickSub refuses one outside 1 to 11.
    sel.slot = 1;
    sel.player = game.Side(side).roles.returner;
  } else if (box == PlayBoxCode::KickReturn) {
    if (marker < 9) return Refuse("You can only change your return men.", "Illegal choice");
    // Counts down from the last marker: 11 is returner 1, 10 is returner 2 and 9 is returner 3.
    sel.returner = kFormationSlotCount + 1 - marker;
    sel.player = game.Side(side).roles.kickReturners[sel.returner];
  } else if (box == PlayBoxCode::Defense || box == PlayBoxCode::ExtraPointDefense) {
    // An extra point becomes ordinary defence here, so later steps need to know one box only.
    sel.box = PlayBoxCode::Defense;
    sel.slot = marker;
    sel.player = game.Side(side).defenseLineups[DefenseFormationOf(game)][marker];
  } else {
    return Refuse("You can't change the defense.", "Invalid choice!");
  }
  MarkerClick click;
  click.selection = sel;
  return click;
}

namespace {

// An unknown code gives an empty text, which the caller takes as no line at all.
std::string RunningStyleLine(std::string_view style) {
  if (style == "I") return "   Inside Runner";
  if (style == "O") return "   Outside Runner";
  if (style == "B") return "   Balanced Runner";
  return "";
}

// Joins count, yards and touchdowns, then the average: 10 carries for 45 yards and 1 touchdown
// read "10-45-1    4.5".
std::string CountLine(const char* caption, int count, int yards, int touchdowns) {
  return std::string(caption) + std::to_string(count) + "-" + std::to_string(yards) + "-" + std::to_string(touchdowns) +
         "    " + QuickSubOneDecimal(PerAttempt(yards, count));
}

}  // namespace

// Describes the man now in the slot, not a candidate. The box and side choose one of the layouts,
// and each returns as soon as it is complete; an invalid side or player gives no lines.
std::vector<QuickSubCardLine> QuickSubCardLines(const Game& game, const QuickSubSelection& sel) {
  std::vector<QuickSubCardLine> lines;
  const int p = sel.player;
  if (sel.side < 1 || sel.side > 2 || p < 1 || p > kMaxPlayerSlot) return lines;
  const PlaySide& side = game.Side(sel.side);
  const PlayerBlock& block = side.players[p];
  const PlayerStatLine& season = block.realSeason;
  const PlayerStatLine& today = side.gameStats[p];
  const auto add = [&lines](std::string text, bool bold = false) { lines.push_back({std::move(text), bold}); };
  const bool offense = sel.side == game.situation.OffenseSide;
  // The side is tested as well as the box, because the kicking team can be looked at under the
  // same box.
  if (offense && sel.box == PlayBoxCode::KickReturn) {
    add("Kick Returns", true);
    add("");
    add("  Returns: " + std::to_string(today.kickReturns));
    add("    Yards: " + std::to_string(today.kickReturnYards));
    add("      Ave: " + QuickSubOneDecimal(PerAttempt(today.kickReturnYards, today.kickReturns)));
    add("     Long: " + std::to_string(today.longestKickReturn));
    add("      TD: " + std::to_string(today.kickReturnTouchdowns));
    return lines;
  }
  if (offense) {
    // Without a carry in his real season a style would mean little, so both the line and its
    // spacer are left out.
    if (season.rushingAttempts > 0) {
      const std::string style = RunningStyleLine(QuickSubTrimmed(block.player.rushingStyle));
      if (!style.empty()) add(style);
      add("");
    }
    if (sel.slot <= kQuarterbackSlot) {
      add("   Short:" + std::to_string(block.depth.shortYardageRating) +
          "    Breakaway:" + std::to_string(block.depth.breakawayRating));
      add("");
    }
    // Blocking is rated for the selected slot in the current formation, so it matches the figures
    // in the list of substitutes.
    const EffectiveRatings e = ComputeBlockerRatings(side, p, OffenseFormationOf(game), sel.slot);
    add("   Run Block:" + TenPlus(e.EffectiveRunRating) + "  Pass Block:" + TenPlus(e.EffectivePassRating),
        sel.slot >= kFirstLineSlot);
    // A lineman's card ends here, with the blocking line in bold as its main entry.
    if (sel.slot >= kFirstLineSlot) return lines;
    add("");
    add(CountLine("   Rushing: ", season.rushingAttempts, season.rushingYards, season.rushingTouchdowns));
    add(CountLine("   Receiving: ", season.receptions, season.receivingYards, season.receivingTouchdowns));
    if (today.passAttempts >= 1) {
      add("   Passing: " + std::to_string(season.passAttempts) + "-" + std::to_string(season.completions) + "  " +
          std::to_string(season.passingTouchdowns) + " Td " + std::to_string(season.interceptionsThrown) + " Int");
      add("           Rating: " + QuickSubOneDecimal(ComputePasserRating(season)));
      add("");
      add("");
      add("   Today", true);
      add(CountLine("   Rushing: ", today.rushingAttempts, today.rushingYards, today.rushingTouchdowns));
      add(CountLine("   Receiving: ", today.receptions, today.receivingYards, today.receivingTouchdowns));
      add("   Passing: " + std::to_string(today.passAttempts) + "-" + std::to_string(today.completions) + "-" +
          std::to_string(today.passingYards) + "  " + std::to_string(today.passingTouchdowns) + " Td " +
          std::to_string(today.interceptionsThrown) + " Int");
    }
    return lines;
  }
  // The side kicking off has no card layout, so its card stays empty.
  if (sel.box == PlayBoxCode::Kickoff) return lines;
  if (sel.box == PlayBoxCode::PuntReturn) {
    add("Punt Returns", true);
    add("");
    add("  Returns: " + std::to_string(today.puntReturns));
    add("    Yards: " + std::to_string(today.puntReturnYards));
    add("      Ave: " + QuickSubOneDecimal(PerAttempt(season.puntReturnYards, season.puntReturns)));
    add("     Long: " + std::to_string(today.longestPuntReturn));
    add("       TD: " + std::to_string(today.puntReturnTouchdowns));
    return lines;
  }
  // The four ratings depend on slot and formation, while the lines under Today are plain counts
  // from this game.
  const EffectiveRatings e = ComputeDefenderRatings(side, p, DefenseFormationOf(game), sel.slot);
  add("   Overall Defense:" + TenPlus(e.EffectiveTotalDefense), true);
  add("   Run Defense:" + std::to_string(e.EffectiveRunRating));
  add("   Pass Rush:" + std::to_string(e.EffectivePassRush));
  add("   Pass Defense:" + std::to_string(e.EffectivePassRating));
  add("   ");
  add("   Today", true);
  add("   Tackles:" + std::to_string(today.tackles));
  add("   Sacks:" + std::to_string(today.sacks));
  add("   Interceptions:" + std::to_string(today.interceptions));
  add("   Stuffs:" + std::to_string(today.stuffs));
  add("   Deflections:" + std::to_string(today.passesDeflected));
  return lines;
}

}  // namespace fb
