#pragma once
// The working state of one call of the pass formula and its five stages,
// shared by the files that hold the stages, and the stages' small rules
// that the tests check one by one. Not for callers outside the formula.

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/formulas/PassFormula.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb::pass {

inline constexpr int kNoSeasonYear = 0;

inline double Clamp(double x, double lo, double hi) { return std::min(std::max(x, lo), hi); }
// Halves to the even neighbour, as the rules round.
inline double RoundEven(double x) { return std::nearbyint(x); }
inline int IntPart(double x) { return static_cast<int>(std::floor(x)); }

inline int SeasonYearOf(const PlayerStatLine& line) { return line.seasonYearByte + kSeasonYearByteBase; }

inline bool In(std::string_view x, std::initializer_list<std::string_view> set) {
  return std::find(set.begin(), set.end(), x) != set.end();
}

inline bool IsTight(std::string_view depth) { return depth == "TIGHT" || depth == "SHORT"; }
inline bool IsLoose(std::string_view depth) { return depth == "DEEP" || depth == "LOOSE"; }

// Share of plays that are runs in the offence team's season, 25..70.
double EraRunShareOf(const PlaySide& offense, const EraTables& era, double teamRunShare);

struct Call {
  Call(Game& g, const PassFormulaInputs& in, PassOutcomeFigures& o, PassCalibrationTallies& t, FormulaDraws& dr,
       std::string_view k)
      : game(g),
        m(in.matchups),
        lg(in.league),
        era(*in.league.era),
        out(o),
        tallies(t),
        draws(dr),
        kind(k),
        off(g.Offense()),
        def(g.Defense()) {}

  Game& game;
  const PassMatchupFigures& m;
  const PassLeagueFigures& lg;
  const EraTables& era;
  PassOutcomeFigures& out;
  PassCalibrationTallies& tallies;
  FormulaDraws& draws;
  std::string kind;
  std::string route;
  PlaySide& off;
  PlaySide& def;

  bool preview = false;
  bool fake = false;
  int passer = 0;
  int target = 0;
  int targetSlot = 0;
  int qbSlotPlayer = 0;
  int coverMan = 0;
  int coverSlot = 0;
  int effOff = 1;
  int effDef = 1;
  int dl = 4, lb = 3, db = 4;
  std::string targetLabel;

  double a = 0, c = 0, i = 0, r = 0, k = 0, d = 0;
  double s = 1;  // catch scale
  int Lr = 0, Lp = 0;
  int extraBlockers = 0;
  double Tc = 0, Tk = 0;
  double d0 = 0;
  int Dt = 0;
  double teamRunShare = 50;
  double teamYardsPerCompletion = 11;
  double teamCatchRating = 5;

  int Roll(int n) { return draws.Roll(static_cast<std::int16_t>(n)); }
  double Real() { return draws.Real(); }

  const PlayerStatLine& Real1(const PlaySide& side, int slot) const {
    return PlayerStats(side, StatsKindCode::RealSeason, slot);
  }
  const PlayerStatLine& Replay(const PlaySide& side, int slot) const {
    return PlayerStats(side, StatsKindCode::ReplaySeason, slot);
  }
  const PlayerStatLine& ThisGame(const PlaySide& side, int slot) const {
    return PlayerStats(side, StatsKindCode::CurrentGame, slot);
  }
  bool Valid(int slot) const { return slot >= 1 && slot <= kMaxPlayerSlot; }
  const PlayerBlock& OffBlock(int slot) const { return off.players[slot]; }
  const PlayerBlock& DefBlock(int slot) const { return def.players[slot]; }
  std::string OffPos(int slot) const {
    return Valid(slot) ? std::string(TrimBlanks(OffBlock(slot).player.offensePosition)) : "";
  }
  std::string DefPos(int slot) const {
    return Valid(slot) ? std::string(TrimBlanks(DefBlock(slot).player.defensePosition)) : "";
  }
  int OffPlayerAt(int formationSlot) const;
  int DefPlayerAt(int formationSlot) const;
  std::string_view OffLabel(int formationSlot) const;
  std::string_view DefLabel(int formationSlot) const;
  // The last defensive slot 1..11 holding the player, 0 when he is not there.
  int DefSlotOf(int player) const;
  int OffTeamYear() const { return off.team.seasonYear; }
  int DefTeamYear() const { return def.team.seasonYear; }
  int OffYear(int slot) const { return Valid(slot) ? SeasonYearOf(OffBlock(slot).realSeason) : kSeasonYearByteBase; }
  int DefYear(int slot) const { return Valid(slot) ? SeasonYearOf(DefBlock(slot).realSeason) : kSeasonYearByteBase; }
  double CatchRatingOf(int slot) const { return Valid(slot) ? OffBlock(slot).ratings.receivingRating : 0; }
  double PassDefenseOf(int slot) const { return Valid(slot) ? DefBlock(slot).ratings.passDefenseRating : 0; }
  bool Blitzes(int defender) const { return Valid(defender) && game.defense.BlitzFlags[defender] != 0; }
  bool IsDoubled(int player) const;
  bool IsMan() const { return std::string_view(game.defense.CoverageKind) == "MAN"; }
  bool IsZone() const { return std::string_view(game.defense.CoverageKind) == "ZONE"; }
  bool InGame() const { return lg.GameInProgress; }
  // An evaluation inside a game while the offence is not the one calling.
  bool PreviewOffTheOffenseBox() const {
    return preview && InGame() && game.situation.PlayBoxState != PlayBoxCode::Offense;
  }
  bool SplitWideBack(int player) const;
  bool SplitWideEnd(int player) const;
  int ExtraBlockerMarks() const;
  int EraRow(int leagueCode) const { return leagueCode == 0 ? 1 : leagueCode; }
  // The player's alternate-reality figures while the rule is on, else null.
  const PassAlternateFactors* Alternate(int slot) const {
    if (!lg.AlternateRealityRule || lg.OffenseAlternate == nullptr || !Valid(slot)) return nullptr;
    return &(*lg.OffenseAlternate)[slot];
  }
};

// The rush on the passer, softened at both ends of the scale.
double EffectivePassRush(double passRushTotal);

// The ceiling of the completion chance for the kind, before the final
// raise. `replayAndGameAttempts` and `gameAttempts` count the passer's throws
// (a fake punt's own cap reads them); `oddBacks` is the number of back slots
// held by players who are no defensive backs.
struct CompletionCapInputs {
  std::string_view kind;
  int realAttempts = 0;
  int replayAndGameAttempts = 0;
  int gameAttempts = 0;
  bool routePlus = false;
  int coverRating = 5;
  bool coverManOutOfPosition = false;
  int oddBacks = 0;
};
double CompletionCapOf(const CompletionCapInputs& in);

// The touchdown field of the preview line: the odds, or " <.1" for a
// touchdown chance below a tenth of a percent.
std::string TouchdownOddsField(double touchdownChance, double odds);

void RunPassSetup(Call& call);
// Returns false for a "SECONDARY" throw, which goes straight on to the
// position checks of the rush stage.
bool RunPassAdjustments(Call& call);
void RunPassDumpOff(Call& call);
void RunPassRush(Call& call, bool secondaryThrow);
void RunPassCoverageDepth(Call& call);

}  // namespace fb::pass
