/*
 * Builds the small player card as plain text from the current game, changing nothing in it. The
 * marker's sign picks offence or defence and its size the slot; the lineup of the formation now in
 * use turns that slot into a roster slot, from which the ratings, match-up and statistics are
 * read. Each guard returns the card as it stands, so a caller must look at shown before using the
 * rest. The helpers only format text or pick the set of statistics.
 */
#include "gamescreen/PlayerCard.h"

#include <cstdio>

#include "engine/Game.h"
#include "platform/TextTrim.h"
#include "roster/EffectiveRatings.h"
#include "store/FormationLineups.h"
#include "store/PasserRating.h"

namespace fb {

namespace {

// Compares whole strings, so stored codes must be trimmed of their blanks before they come here.
bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words)
    if (w == word) return true;
  return false;
}

// A value of 10 with a mark reads "Run Bk: 10*", while 11 or more reads "10+" with no mark.
std::string PlayerCardRating(const char* label, int value, const std::string& mark) {
  if (value > 10) return std::string(label) + " 10+";
  return std::string(label) + " " + std::to_string(value) + mark;
}

std::string Format(const char* format, double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// Anything but 0 and 2 falls back to the replay season, so a bad preference still gives a line of
// statistics.
StatsKindCode StatsSetOf(int choice) {
  switch (choice) {
    case 0:
      return StatsKindCode::RealSeason;
    case 2:
      return StatsKindCode::CurrentGame;
    default:
      return StatsKindCode::ReplaySeason;
  }
}

}  // namespace

PlayerCard BuildPlayerCard(const Game& game, int marker, int statsSet) {
  PlayerCard card;
  const GameSituation& s = game.situation;
  // Zero names no side, and sizes beyond 11 would index past the lineup's slots.
  if (marker == 0 || marker < -11 || marker > 11) return card;
  if (s.PlayBoxState != PlayBoxCode::Offense && s.PlayBoxState != PlayBoxCode::Defense) return card;
  // The sides are checked before they index CoachControl or the two teams are fetched.
  if (s.OffenseSide < 1 || s.OffenseSide > 2 || s.DefenseSide < 1 || s.DefenseSide > 2) return card;
  // A game between two computer coaches shows no card.
  if (s.CoachControl[1] != 'H' && s.CoachControl[2] != 'H') return card;
  const bool offense = marker > 0;
  // Marker -7 becomes defence slot 7.
  const int slot = offense ? marker : -marker;
  const int offenseFormation = game.offense.OffenseFormation;
  const int defenseFormation = game.defense.DefenseFormation;
  // Both formations must be valid whichever side was asked for, because a defender's card also
  // reads the offence's lineup to find his receiver.
  if (offenseFormation < 1 || offenseFormation > kOffenseFormationCount || defenseFormation < 1 ||
      defenseFormation > kDefenseFormationCount)
    return card;
  const PlaySide& side = offense ? game.Offense() : game.Defense();
  const PlaySide& other = offense ? game.Defense() : game.Offense();
  const int p = offense ? side.offenseLineups[offenseFormation][slot] : side.defenseLineups[defenseFormation][slot];
  // Roster slot 0 means nobody stands here; from this point on the card counts as shown.
  if (p == 0) return card;
  card.shown = true;
  card.side = offense ? s.OffenseSide : s.DefenseSide;
  card.player = p;
  const PlayerBlock& block = side.players[p];
  card.name = std::string(TrimBlanks(side.firstNames[p])) + " " + std::string(TrimBlanks(side.lastNames[p]));
  card.photoName = std::string(TrimBlanks(block.ratings.photoFileName));
  card.imageKind = std::string(GetPlayerImageKind(block.player, block.realSeason));
  // Number 0 means none is known, so the name then stands alone; number 12 gives "12    First
  // Last".
  if (block.player.uniformNumber != 0) card.name = std::to_string(block.player.uniformNumber) + "    " + card.name;
  card.frame = side.misc.primaryColor;
  card.ratingText = side.misc.primaryColorCopy;
  card.ratingBack = side.misc.secondaryColorCopy;
  const PlayerStatLine& stats = PlayerStats(side, StatsSetOf(statsSet), p);
  // A man who is out for some plays gets the same star as one playing out of position.
  const bool out = side.playsOut[p] > 0;

  if (offense) {
    const std::string position = std::string(TrimBlanks(block.player.offensePosition));
    card.position = position;
    const PlayerRatingsRecord& own = block.ratings;
    // Linemen are rated for the slot and formation they stand in, so the same man can show other
    // figures elsewhere.
    if (IsOneOf(position, {"OL", "G-T", "C-G", "C-T", "T", "C", "G"})) {
      const EffectiveRatings r = ComputeBlockerRatings(side, p, offenseFormation, slot);
      const std::string mark = out || !r.inPosition ? "*" : "";
      card.ratings[0] = PlayerCardRating("Run Bk:", r.EffectiveRunRating, mark);
      card.ratings[1] = PlayerCardRating("Pass Bk:", r.EffectivePassRating, mark);
    } else if (IsOneOf(position, {"RB", "TE", "WR", "RB-WR", "TE-WR", "HB"})) {
      // Skill players show their own stored ratings, not slot-adjusted ones, and so carry no star.
      // A plain WR gets the receiving line alone, and positions in neither group, such as QB, get
      // no ratings.
      card.ratings[0] = PlayerCardRating("Rec:", own.receivingRating, "");
      if (IsOneOf(position, {"RB", "HB", "TE", "RB-WR", "TE-WR"})) {
        card.ratings[1] = PlayerCardRating("Run Bk:", own.runBlockRating, "");
        card.ratings[2] = PlayerCardRating("Pass Bk:", own.passBlockRating, "");
      }
      if (IsOneOf(position, {"RB", "HB", "RB-WR"})) {
        const std::string style = std::string(TrimBlanks(block.player.rushingStyle));
        // An unknown style code leaves the fourth line empty.
        card.ratings[3] = style == "B" ? "Balanced" : style == "I" ? "Inside" : style == "O" ? "Outside" : "";
      }
    }
    // Only slots 1 to 5 have a cover man. CoverageAssignment is indexed by the receiver's roster
    // slot and holds the defender's, so a value outside the roster means no match-up to show.
    if (slot <= 5) {
      const int cover = game.snap.CoverageAssignment[p];
      if (cover >= 1 && cover <= kMaxPlayerSlot)
        card.defended = "vs " + std::string(TrimBlanks(other.lastNames[cover])) + "(" +
                        std::to_string(other.players[cover].ratings.passDefenseRating) + ")";
    }
    card.statistics[0] = " Rush: ";
    // The test also guards the division: 20 carries for 90 yards add "20-90  4.5", and no carries
    // leave the bare caption.
    if (stats.rushingAttempts > 0)
      card.statistics[0] += std::to_string(stats.rushingAttempts) + "-" + std::to_string(stats.rushingYards) + "  " +
                            Format("%.1f", static_cast<double>(stats.rushingYards) / stats.rushingAttempts);
    card.statistics[1] = "    Rec: ";
    if (stats.receptions > 0)
      card.statistics[1] += std::to_string(stats.receptions) + "-" + std::to_string(stats.receivingYards) + "  " +
                            Format("%.1f", static_cast<double>(stats.receivingYards) / stats.receptions);
    card.statistics[2] = "   Pass: ";
    if (stats.passAttempts > 0) {
      const double attempts = stats.passAttempts;
      // Rates are per attempt in percent: 18 of 30 with 1 interception and 2 touchdowns gives "60%
      // In 3.3 Td 6.7".
      card.statistics[2] += Format("%.0f", 100.0 * stats.completions / attempts) + "% " + " In " +
                            Format("%.1f", 100.0 * stats.interceptionsThrown / attempts) + " Td " +
                            Format("%.1f", 100.0 * stats.passingTouchdowns / attempts);
    }
  } else {
    const EffectiveRatings r = ComputeDefenderRatings(side, p, defenseFormation, slot);
    const std::string mark = out || !r.inPosition ? "*" : "";
    card.position = std::string(TrimBlanks(block.player.defensePosition)) + mark;
    card.ratings = {PlayerCardRating("Run:", r.EffectiveRunRating, mark),
                    PlayerCardRating("Pass:", r.EffectivePassRating, mark),
                    PlayerCardRating("Sack:", r.EffectivePassRush, mark),
                    PlayerCardRating("Overall:", r.EffectiveTotalDefense, mark)};
    // Searches the assignment table backwards, from defender to receiver. The loop runs on after a
    // match, so a man assigned to two receivers shows the one in the higher slot.
    for (int o = 1; o <= 5; ++o) {
      const int receiver = other.offenseLineups[offenseFormation][o];
      if (receiver == 0 || game.snap.CoverageAssignment[receiver] != p) continue;
      const int rating = other.players[receiver].ratings.receivingRating;
      card.defended = "vs " + std::string(TrimBlanks(other.lastNames[receiver])) +
                      (rating > 10 ? std::string("(10+)") : " (" + std::to_string(rating) + ")");
    }
    card.statistics[0] = " Tackles: " + (stats.tackles != 0 ? std::to_string(stats.tackles) : std::string());
    card.statistics[1] = "    Sacks: " + std::to_string(stats.sacks);
    card.statistics[2] = "         Int: ";
    if (stats.interceptions > 0)
      card.statistics[2] += std::to_string(stats.interceptions) + "   " +
                            Format("%.1f", static_cast<double>(stats.interceptionReturnYards) / stats.interceptions);
  }
  // The blanks go on last, around the defender's star as well.
  card.position = " " + card.position + " ";
  return card;
}

}  // namespace fb
