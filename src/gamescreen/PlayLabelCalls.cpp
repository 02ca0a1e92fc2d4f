/*
 * Turns the play labels of the game screen into offensive calls and decides which labels the
 * present situation permits. A label index selects a row of kLabels; CallOfPlayLabel makes a call
 * of it, and SetPlayerRowCall writes that call into the game with the player of the chosen slot as
 * carrier. PlayLabelsAllowed works separately from formation, ball spot and tempo, and neither of
 * the other two consults it, so the caller has to combine them.
 */
#include "gamescreen/PlayLabelCalls.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "engine/Game.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

// The position of a row is its label index, which kPageOne and the lists in PlayLabelsAllowed use
// as bare numbers, so moving a row means changing those as well.
struct LabelRow {
  std::string_view caption;
  std::string_view call;  // empty: not offered here
  std::string_view routeOrDirection;
  bool pass;
};

// By label index. "*" marks a direction taken from the strong side, "~" one
// away from it.
constexpr std::array<LabelRow, kPlayLabelCount> kLabels{{
    {"Draw", "DRAW", "", false},
    {"Dive", "DIVE", "", false},
    {"Trap-Left", "TRAP", "L", false},
    {"Trap-Right", "TRAP", "R", false},
    {"Off Tackle-L", "OFFTACKLE", "L", false},
    {"Off Tackle-R", "OFFTACKLE", "R", false},
    {"Fake Reverse", "FAKEREVERSE", "", false},
    {"Over The Top", "OVERTOP", "", false},
    {"Sweep-Left", "SWEEP", "L", false},
    {"Sweep-Right", "SWEEP", "R", false},
    {"Pitch-Left", "PITCH", "L", false},
    {"Pitch-Right", "PITCH", "R", false},
    {"Stretch", "STRETCH", "*", false},
    {"Quick Pitch", "QUICK", "~", false},
    {"End Around", "ENDAROUND", "", false},
    {"Reverse", "REVERSE", "", false},
    {"Short-Cross", "SHORT", "CROSS", true},
    {"Short-Slant", "SHORT", "SLANT", true},
    {"Short-Hitch", "SHORT", "HITCH", true},
    {"Short-Out", "SHORT", "OUT", true},
    {"Short-Flat", "SHORT", "FLAT", true},
    {"Short-Quick", "SHORT", "QUICK", true},
    {"Screen", "SCREEN", "", true},
    {"Shovel Pass", "SHORT", "SHOVEL", true},
    {"Medium-Cross", "MEDIUM", "CROSS", true},
    {"Medium-Slant", "MEDIUM", "SLANT", true},
    {"Medium-Hitch", "MEDIUM", "HITCH", true},
    {"Medium-Out", "MEDIUM", "OUT", true},
    {"Medium-Fly", "MEDIUM", "FLY", true},
    {"Delayed Draw", "DELAYDRAW", "", false},
    {"Run/Pass-R", "", "", true},
    {"Corner Fade", "MEDIUM", "FADE", true},
    {"Long-Cross", "LONG", "CROSS", true},
    {"Long-Slant", "LONG", "SLANT", true},
    {"Long-Hitch", "LONG", "HITCH", true},
    {"Long-Out", "LONG", "OUT", true},
    {"Long-Fly", "LONG", "FLY", true},
    {"Long-Slant+Go", "LONG", "SLUGO", true},
    {"Bomb-Post", "BOMB", "POST", true},
    {"Bomb-Fly", "BOMB", "FLY", true},
    {"Double Reverse", "DOUBLEREV", "", false},
    {"Read-Option-L", "", "", false},
    {"Statue", "STATUE", "", false},
    {"Hook + Ladder", "MEDIUM", "LADDER", true},
    {"Flea Flicker", "FLEAFLKR", "", true},
    {"Hail Mary", "HAILMARY", "", true},
    {"Reverse Flea", "REVERSEFLEAFLKR", "", true},
    {"Trick Pass", "", "", true},
    {"Read-Option-R", "", "", false},
    {"Run/Pass-L", "", "", true},
    {"Triple Opt-L", "", "", false},
    {"Triple Opt-R", "", "", false},
    {"QB Bootleg", "BOOTLEG", "", false},
}};

constexpr int kHailMaryRange = 65;
constexpr int kWeakArmRange = 55;
constexpr int kFairArmRange = 60;
constexpr int kStrongArmRange = 70;
constexpr int kHailMaryShortest = 35;
constexpr int kPlayLabelCallsBombLimit = 25;
constexpr int kPlayLabelCallsLongLimit = 15;
constexpr int kFadeLimit = 20;
constexpr int kRbSnapAlignment = 5;
constexpr int kWrSnapAlignment = 6;
constexpr int kHurryUpTempo = 1;

// The second label of each place of the grid stands on page 1.
constexpr std::array<int, 24> kPageOne{6,  7,  12, 13, 14, 15, 23, 29, 30, 31, 37, 40,
                                       41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52};

}  // namespace

std::string_view PlayLabelCaption(int index) {
  return index >= 0 && index < kPlayLabelCount ? kLabels[static_cast<std::size_t>(index)].caption : "";
}

// An index outside the table also gives page 0.
int PlayLabelPage(int index) { return std::ranges::find(kPageOne, index) != kPageOne.end() ? 1 : 0; }

std::optional<PlayLabelCall> CallOfPlayLabel(int index, std::string_view strongSide) {
  if (index < 0 || index >= kPlayLabelCount) return std::nullopt;
  const LabelRow& row = kLabels[static_cast<std::size_t>(index)];
  // Seven labels, Trick Pass among them, have a caption and a page but no call, even when
  // PlayLabelsAllowed leaves them on.
  if (row.call.empty()) return std::nullopt;
  PlayLabelCall call{std::string(row.call), "", "", row.pass};
  std::string value(row.routeOrDirection);
  // With strong side "L", Stretch goes "L" and Quick Pitch "R". Any value other than "L" counts as
  // a strong right side.
  if (value == "*") value = strongSide == "L" ? "L" : "R";
  if (value == "~") value = strongSide == "L" ? "R" : "L";
  (row.pass ? call.route : call.direction) = value;
  return call;
}

int HailMaryRange(const Game& game) {
  const PlaySide& side = game.Offense();
  const int formation = std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount);
  const int quarterback = side.offenseLineups[formation][kQuarterbackSlot];
  int range = kHailMaryRange;
  // Without a valid quarterback in the lineup the range stays at 65.
  if (quarterback >= 1 && quarterback <= kMaxPlayerSlot) {
    const PlayerStatLine& line = side.players.at(quarterback).realSeason;
    // The added 0.1 avoids a division by zero, so a passer without attempts or yards averages 0
    // and gets 55. With 3000 yards on 400 attempts the average is about 7.5, also 55; from 9 up to
    // 10 gives 60, from 10 to 14 keeps 65, and above 14 gives 70.
    const double perAttempt = line.passingYards / (line.passAttempts + 0.1);
    if (perAttempt < 9) range = kWeakArmRange;
    if (perAttempt < 10 && perAttempt >= 9) range = kFairArmRange;
    if (perAttempt > 14) range = kStrongArmRange;
  }
  return std::min(range, kStrongArmRange);
}

std::array<bool, kPlayLabelCount> PlayLabelsAllowed(const Game& game) {
  std::array<bool, kPlayLabelCount> allowed{};
  allowed.fill(true);
  const auto off = [&](std::initializer_list<int> labels) {
    for (int label : labels) allowed[static_cast<std::size_t>(label)] = false;
  };
  // The back and receiver counts go by the effective formation, whereas the lineups elsewhere here
  // are indexed by OffenseFormation itself.
  const int variant = std::clamp(EffectiveOffenseFormationOf(game.Offense(), game.offense.OffenseFormation), 0,
                                 kOffenseFormationColumns);
  const int backs = kFormationTables.formationRBCount[static_cast<std::size_t>(variant)];
  const int receivers = kFormationTables.formationWRCount[static_cast<std::size_t>(variant)];
  const int alignment = game.offense.OffenseAlignment;
  const int spot = game.situation.BallSpot;
  const bool snapToOther = alignment == kRbSnapAlignment || alignment == kWrSnapAlignment;
  // Several rules may switch off the same label, and none switches one back on, so their order
  // does not matter.
  if (backs == 0) off({2, 3, 6, 10, 11, 12, 13, 23, 29, 40, 44, 52});
  if (spot < kPlayLabelCallsBombLimit) off({38, 39, 43, 44, 45});
  // A passer with range 55 loses the Hail Mary at spot 58, while one with range 60 keeps it.
  if (spot > HailMaryRange(game) || spot < kHailMaryShortest || receivers == 0) off({45});
  if (backs < 2 || snapToOther) off({50, 51});
  if (backs == 0 || snapToOther) off({41, 48});
  if (game.situation.Tempo == kHurryUpTempo) off({6, 14, 15, 37, 40, 42, 43, 44, 46, 47});
  // At spot 18 the bombs are gone but the long routes remain; at 14 those go too.
  if (spot < kPlayLabelCallsLongLimit) off({32, 33, 34, 35, 36, 37});
  if (spot > kFadeLimit) off({31});
  return allowed;
}

// Every check comes before the first write, so a false result leaves the game as it was. The
// quarterback's own slot is accepted, which makes him carrier and passer at once.
bool SetPlayerRowCall(Game& game, const PlayLabelCall& call, int slot) {
  if (slot < 1 || slot > kQuarterbackSlot) return false;
  const PlaySide& side = game.Offense();
  const int formation = std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount);
  const int player = side.offenseLineups[formation][slot];
  if (player < 1 || player > kMaxPlayerSlot) return false;
  OffensiveCall& o = game.offense;
  o.OffensivePlayCall = call.call;
  o.PassRoute = call.route;
  o.PlayDirection = call.direction;
  o.BallCarrier = player;
  // The slot is stored here and the player number in BallCarrier; both must come from the same
  // lineup entry.
  game.matchups.CarrierSlot = slot;
  game.snap.Passer = side.offenseLineups[formation][kQuarterbackSlot];
  return true;
}

}  // namespace fb
