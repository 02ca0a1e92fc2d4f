/*
 * Decides whether the punter is hurt on a punt and, if so, enters the injury in the game's
 * records. Run compares the games he has missed this season with those his real season owes him,
 * makes two one-in-a-hundred draws and lets Spared veto the result. Hurt then draws the length and
 * writes the injury state, the narration, the depth status, the statistics markers and both injury
 * lists. The offence's side is taken as the kicking side when the check is built, so the sides
 * must not be swapped before it runs.
 */
#include "engine/kicks/PunterInjury.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/injuries/InjuryApplication.h"
#include "engine/stats/GameRecords.h"
#include "platform/TextTrim.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kFullDurability = 10;
// Real-season games missed count for at most this much per point of
// durability below full.
constexpr double kMissedGamesPerDurabilityPoint = 1.6;
constexpr int kSideLineWidth = 25;

// Ties go to the even number under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int PunterInjuryRoundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

// Right-aligned in `width`, cut from the left when longer.
std::string RightAligned(const std::string& text, std::size_t width) {
  const std::string padded = std::string(width, ' ') + text;
  return padded.substr(padded.size() - width);
}

// Somebody else on the roster who has punted, and is out now: the team
// cannot afford to lose its punter too.
bool BackupPunterOut(const PlaySide& side, int punter) {
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const PlayerBlock& b = side.players[slot];
    if (slot == punter || b.player.teamNumber != side.teamNumber || b.realSeason.punts == 0) continue;
    if (b.player.injuryGames != 0 || side.playsOut[slot] > 0) return true;
  }
  return false;
}

bool AnyonePunted(const PlaySide& side) {
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    if (side.players[slot].realSeason.punts != 0) return true;
  }
  return false;
}

int GamesOfRecord(const TeamRecord& team) { return team.won + team.lost + team.tied; }

class PunterInjuryCheck {
 public:
  PunterInjuryCheck(Game& game, GameEnvironment& env)
      : g_(game),
        env_(env),
        d_(env.draws),
        kickingSide_(game.situation.OffenseSide),
        kicking_(game.Side(kickingSide_)),
        receiving_(game.Side(game.situation.DefenseSide)),
        punter_(kicking_.roles.punter) {}

  void Run() {
    // Stored before the slot check, so the side's game count is brought up to date even when no
    // punter is set.
    kicking_.load.SideGamesPlayed = GamesOfRecord(kicking_.team);
    if (punter_ < 1 || punter_ > kMaxPlayerSlot) return;
    PlayerBlock& block = kicking_.players[punter_];
    const int durability = block.depth.durabilityRating;

    const int missedNow = std::max(kicking_.load.SideGamesPlayed - block.replaySeason.games, 0);
    double missedReal = std::max(kicking_.load.SeasonGames - block.realSeason.games, 0);
    // Durability 7 caps the debt at 3 * 1.6 = 4.8 games; at full durability the cap is 0, which
    // rules out both ways of being hurt below.
    missedReal = std::min(missedReal, (kFullDurability - durability) * kMissedGamesPerDurabilityPoint);
    // In this mode the era's figure replaces the real games missed and their cap altogether.
    if (env_.rules.AlternateRealityMode == 1) {
      const int year = block.realSeason.seasonYearByte + kSeasonYearByteBase;
      missedReal = (kFullDurability - durability) * env_.era.EraGames(1, year) / 10.0;
    }

    // Drawn into its own variable so that a durable punter costs the same number of draws as a
    // fragile one.
    const bool fragileRoll = d_.Roll(100) == 1;
    const bool fragile = durability < kFullDurability && missedNow < missedReal && fragileRoll;
    const bool unlucky = d_.Roll(100) == 1 && missedReal >= 1;
    // The exclusions draw whether or not the rolls above hurt him.
    const bool spared = Spared(durability);
    // An unlucky punter may owe nothing, or less than nothing; Hurt raises that to one game.
    if ((fragile || unlucky) && !spared) Hurt(missedReal - missedNow);
  }

 private:
  bool Spared(int durability) {
    // Early in the season injuries are damped, by the receiving team's
    // record as the rule has it.
    const bool earlySeason = d_.Roll(3) >= GamesOfRecord(receiving_.team);
    // Roll(3) gives 1 to 3, so a receiving team with no game or one on record passes the early
    // test every time, with two games in two cases of three, with three in one of three, and from
    // four on never; the coin then halves the protection.
    if (d_.Roll(2) == 1 && earlySeason) return true;
    if (durability == kFullDurability) return true;
    const PlayResult& r = g_.result;
    if (r.FumbleState != "N"sv || g_.snap.SafetyFlag || g_.situation.TouchdownFlag || g_.penalty.FlagOnPlay)
      return true;
    if (env_.program.InternetClient || env_.program.InternetHost) return true;
    if (BackupPunterOut(kicking_, punter_)) return true;
    if (kicking_.team.levelCode != kDevelopmentLeague && !AnyonePunted(kicking_)) return true;
    return g_.kick.MuffedBy != 0;
  }

  void Hurt(double gamesOwed) {
    InjuryState& injury = g_.injury;
    g_.kick.PunterInjured = 1;
    injury.InjuredSide = kickingSide_;
    injury.InjuredPlayer = punter_;
    const std::string name = LastNameOf(kicking_, punter_);
    AppendNarrationLine(g_, name + " was injured on the play", 0);

    // A debt of 3.8 games rounds to 4, and the length is drawn from 1 to 4 with this game
    // included.
    const int length = d_.Roll(static_cast<std::int16_t>(std::max(PunterInjuryRoundHalfEven(gamesOwed), 1)));
    injury.InjuryLength = length;
    PickInjuryType(g_, env_);

    PlayerBlock& block = kicking_.players[punter_];
    if (length == 1) {
      AppendNarrationLine(g_, "Out this game.", 0);
      injury.InjuryNarration = name + " out this game.";
    } else {
      const std::string more = NumberText(length - 1) + " game(s).";
      AppendNarrationLine(g_, "Out this game plus" + more, 0);
      injury.InjuryNarration = name + " out this game plus" + more;
      static constexpr std::array<std::string_view, 4> kLetters{"p", "q", "d", "o"};
      // An injury that ends with this game leaves the status alone; a longer one sets it first and
      // then reports the change to the platoons.
      block.depth.injuryStatus = std::string(kLetters[static_cast<std::size_t>(d_.Roll(4) - 1)]);
      g_.platoons.MenChanged(kickingSide_);
    }

    // The clock of the play itself: the scoring lines keep their own clock
    // text in another layout.
    const GameSituation& s = g_.situation;
    const std::string clock = RightAligned(TimeText(s.ClockSeconds), 5);
    const std::string quarter = std::to_string(s.Quarter);
    const std::string who = AbbreviationField(kicking_) + " " + ShortNameOf(kicking_, punter_);
    const std::string gamesOut = std::to_string(length - 1);

    std::string& list = g_.tables.PlayInjuryList;
    if (!TrimBlanks(list).empty()) list += ", "sv;
    list += quarter + " " + RightAligned(clock, 6) + " " + who +
            (length > 1 ? " Out " + gamesOut + " Games" : std::string(" Out 1 Game"));

    // The current game's marker includes this game, the season's leaves it out: a length of 3
    // stores 3 and 2.
    PlayerStats(kicking_, StatsKindCode::CurrentGame, punter_).injuryMarker = static_cast<std::uint8_t>(length);
    PlayerStats(kicking_, StatsKindCode::ReplaySeason, punter_).injuryMarker = static_cast<std::uint8_t>(length - 1);

    g_.tables.InjuryNotes[kickingSide_].push_back(
        FitText(quarter + RightAligned(clock, 6) + " " + who, kSideLineWidth) +
        (length > 1 ? "Out " + gamesOut + " Weeks" : std::string("Out 1 Week")));
  }

  Game& g_;
  GameEnvironment& env_;
  FormulaDraws& d_;
  int kickingSide_;
  PlaySide& kicking_;
  const PlaySide& receiving_;
  int punter_;
};

}  // namespace

void CheckPunterInjury(Game& game, GameEnvironment& env) { PunterInjuryCheck(game, env).Run(); }

}  // namespace fb
