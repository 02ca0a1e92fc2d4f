/*
 * Compares the offence's lineup and call with the defence's formation and coverage, and collects
 * one line of text per finding. The checks run in a fixed order that is also the order of the
 * lines, and they share only the growing text, so one finding never suppresses a later check.
 * Player judgements rest on real-season statistics, not on what has happened in this game.
 */
#include "gamescreen/MismatchWarning.h"

#include <algorithm>

#include "engine/Game.h"
#include "engine/calls/CallReads.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

constexpr int kMismatchWarningReceiverSlots = 5;
constexpr int kFirstPassingEra = 1979;

std::string MismatchWarningSlotPosition(int formation, int slot) {
  return std::string(TrimBlanks(
      kFormationTables.offenseSlotPositions[static_cast<std::size_t>(formation)][static_cast<std::size_t>(slot)]));
}

bool ValidPlayer(int p) { return p >= 1 && p <= kMaxPlayerSlot; }

}  // namespace

std::string DefensiveMismatchText(const Game& game) {
  std::string text;
  const auto line = [&text](const std::string& words) { text += "\r" + words; };
  const PlaySide& offense = game.Offense();
  const PlaySide& defense = game.Defense();
  const int backs = kFormationTables.formationDBCount[static_cast<std::size_t>(calls::DefenseFormation(game))];
  // The label formation decides the receiver count and the tight-end total; the called formation
  // decides which slots are examined one by one for coverage and running.
  const int variant = calls::OffenseLabelFormation(game);
  const int called = calls::OffenseFormation(game);
  const auto lastName = [&offense](int p) { return std::string(TrimBlanks(offense.lastNames[p])); };

  int catchers = 0;
  for (int slot = 1; slot <= kMismatchWarningReceiverSlots; ++slot) {
    const int p = calls::OffensePlayerAt(game, slot);
    if (ValidPlayer(p) && MismatchWarningSlotPosition(variant, slot) == "WR" &&
        offense.players[p].realSeason.receptions > 2)
      ++catchers;
  }
  // Two backs are left out of the comparison, so four backs answer two receivers and a third
  // brings the warning. Receivers with two or fewer catches were not counted.
  if (catchers > backs - 2) line(" Your formation is short defensive backs to matchup with the offense. ");

  for (int slot = 1; slot <= kMismatchWarningReceiverSlots; ++slot) {
    const int p = calls::OffensePlayerAt(game, slot);
    if (!ValidPlayer(p) || MismatchWarningSlotPosition(called, slot) != "WR") continue;
    // The array is indexed by the receiver's roster number and holds his defender's; a value that
    // names no roster slot means nobody has him.
    const int cover = game.snap.CoverageAssignment[p];
    if (!ValidPlayer(cover)) {
      line(" " + lastName(p) + " is not covered. ");
      continue;
    }
    const std::string position(TrimBlanks(defense.players[cover].player.defensePosition));
    if (position == "LB" || position == "OLB" || position == "ILB") line(" " + lastName(p) + " is covered by a LB. ");
  }

  const int tightEnds = kFormationTables.formationTECount[static_cast<std::size_t>(variant)];
  if (tightEnds == 2 && backs > 5) line(" The offense has two TE's. ");
  if (tightEnds == 3 && backs > 4) line(" The offense has three TE's. ");

  switch (game.offense.OffenseAlignment) {
    case 4:
      line(" Unbalanced Line Formation. ");
      break;
    case 5:
      line(" RB Snap Formation. ");
      break;
    case 6:
      line(" WR Snap Formation. ");
      break;
    case 7:
      line(" Single Wing Formation. ");
      break;
    default:
      break;
  }

  const int quarterback = calls::OffensePlayerAt(game, kQuarterbackSlot);
  if (ValidPlayer(quarterback)) {
    const PlayerStatLine& qb = offense.players[quarterback].realSeason;
    // Strictly greater, so the first season that can bring this warning is 1980.
    if (qb.passAttempts == 0 && qb.rushingAttempts > 4 && offense.team.seasonYear > kFirstPassingEra)
      line(" The opponent QB does not pass. ");
  }

  for (int slot = 1; slot <= kMismatchWarningReceiverSlots; ++slot) {
    const int p = calls::OffensePlayerAt(game, slot);
    if (!ValidPlayer(p) || MismatchWarningSlotPosition(called, slot) != "WR") continue;
    // The slot and the player's own position must both be WR, so a back lined up as a receiver is
    // not reported.
    if (TrimBlanks(offense.players[p].player.offensePosition) != "WR") continue;
    const PlayerStatLine& s = offense.players[p].realSeason;
    const double perCarry = s.rushingAttempts > 0 ? static_cast<double>(s.rushingYards) / s.rushingAttempts : 0.0;
    // Ten carries for 45 yards with six catches pass all three tests, at 4.5 yards a carry; with
    // ten catches the line is not added.
    if (s.rushingAttempts > 4 && s.receptions < s.rushingAttempts && perCarry >= 4.0)
      line(" " + lastName(p) + " is mainly a runner. ");
  }
  return text;
}

}  // namespace fb
