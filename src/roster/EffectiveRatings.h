#pragma once
// A player's strength at one lineup slot, and the per-formation strength
// tables that the run and pass formulas and the match-up displays read.
// Ratings describe a player at his own position; standing elsewhere, or
// playing hurt or tired, costs him by how far he is from home.

#include <array>
#include <cstdint>

#include "store/PlaySide.h"

namespace fb {

// The three defensive ratings of a player's alternate-reality season, which
// replace his stored ones while the league plays the alternate reality.
struct AlternateDefenseRatings {
  int runDefense = 0;
  int passDefense = 0;
  int passRush = 0;
};

// What besides the side decides a player's effective ratings.
struct EffectiveRatingContext {
  // While the player window is shown the flex formations keep their own
  // labels, and its "Playing Tired" box weakens whoever is rated.
  bool playerWindowShown = false;
  bool playingTiredChecked = false;
  // By player slot; set while the league plays the alternate reality.
  const BySlot<AlternateDefenseRatings>* alternateRatings = nullptr;
};

// Whole numbers, never negative. A blocker has only the run and pass
// ratings; the slot-fit result comes along because every caller wants it
// next.
struct EffectiveRatings {
  int EffectiveRunRating = 0;     // run defence, or run block
  int EffectivePassRating = 0;    // pass defence, or pass block
  int EffectivePassRush = 0;      // defenders only
  int EffectiveTotalDefense = 0;  // defenders only
  bool inPosition = true;
  int slotTableFormation = 0;  // whose slot labels apply, after the flex choice
};

// `playerSlot` 1..75 of `side` standing at `formationSlot` 1..11 of
// defensive `formation` 0..16 (offensive 0..13 for a blocker). An empty
// player slot (0) rates all zeros.
EffectiveRatings ComputeDefenderRatings(const PlaySide& side, int playerSlot, int formation, int formationSlot,
                                        const EffectiveRatingContext& context = {});
EffectiveRatings ComputeBlockerRatings(const PlaySide& side, int playerSlot, int formation, int formationSlot,
                                       const EffectiveRatingContext& context = {});

// What a running game marks of a side's men. Within one run of the play
// box's loop, every writer of what the ratings read of a lineup's men (their
// positions, their ratings, whether they play hurt) marks its change: while
// the marks stand, a lineup of the same men rates as it did.
struct LineupMarks {
  // Never the same for two runs of the loop, nor for a game and its copy;
  // none outside a run, where nothing is marked and the men are read.
  std::uint64_t run = 0;
  std::uint32_t men = 0;
  bool operator==(const LineupMarks&) const = default;
};

// The ratings of the men at each place, remembered from one snap to the
// next: a snap asks them of every place, and a lineup seldom changes between
// snaps. An entry is keyed by every input that decides the ratings (his
// ratings, alternate or stored, his position, the formation with the layout
// its flex choice gives it, the place, whether he plays hurt or tired, the
// player window), so any change figures the place afresh and the answers are
// always ComputeDefenderRatings' and ComputeBlockerRatings' own.
class PlaceRatingsMemo {
 public:
  // By formation slot 1..11.
  using LineupRatings = std::array<EffectiveRatings, kFormationSlotCount + 1>;

  EffectiveRatings Defender(const PlaySide& side, int playerSlot, int formation, int formationSlot,
                            const EffectiveRatingContext& context = {});
  EffectiveRatings Blocker(const PlaySide& side, int playerSlot, int formation, int formationSlot,
                           const EffectiveRatingContext& context = {});

  // The eleven places of the side's own lineup of `formation` at once, as
  // Defender and Blocker answer each (an empty place rates all zeros): a
  // snap asks for all of them, and what the formation decides is read once.
  // The answers are read where they are kept, not copied: they hold until
  // the next lineup of the same kind is asked on the thread. Under marks
  // that stand since the lineup's answers were last found to hold, only its
  // men are read.
  const LineupRatings& Defenders(const PlaySide& side, int formation, const EffectiveRatingContext& context,
                                 const LineupMarks& marks = {});
  const LineupRatings& Blockers(const PlaySide& side, int formation, const EffectiveRatingContext& context,
                                const LineupMarks& marks = {});

 private:
  // Three words: his position's letters; his six stored ratings, defensive
  // and blocking alike (a blocker's key carries the defensive ones too, which
  // never change what he rates); the position's length, the layout the
  // formation's flex choice gives it, whether he plays hurt or tired, the
  // player window, and the alternate season's ratings where they apply.
  struct Key {
    std::uint64_t position = 0;
    std::uint64_t ratings = 0;
    std::uint64_t setting = 0;
    bool operator==(const Key&) const = default;
  };
  // No figured key has this setting: an entry never filled matches no ask.
  static constexpr std::uint64_t kUnfilled = ~std::uint64_t{0};
  struct Entry {
    Key key{0, 0, kUnfilled};
    EffectiveRatings ratings;
  };
  // Two entries a place of a formation, one for each team's man there.
  struct Place {
    std::array<Entry, 2> entries;
    std::uint8_t older = 0;
  };
  using FormationPlaces = std::array<Place, kFormationSlotCount + 1>;

  // A lineup no reading of it stands for.
  [[gnu::noinline]] const LineupRatings& FigureDefenders(const PlaySide& side, int formation,
                                                         const EffectiveRatingContext& context,
                                                         const LineupMarks& marks);
  [[gnu::noinline]] const LineupRatings& FigureBlockers(const PlaySide& side, int formation,
                                                        const EffectiveRatingContext& context,
                                                        const LineupMarks& marks);

  template <class Figure>
  static EffectiveRatings Recall(Place& place, const Key& key, Figure figure);
  // The key of a man at a place of a formation whose layout, as the flex
  // choice gives it, is `layout`; false for a man who cannot be keyed.
  static bool DefenderKey(const PlaySide& side, int playerSlot, int layout, const EffectiveRatingContext& context,
                          Key& key);
  static bool BlockerKey(const PlaySide& side, int playerSlot, int layout, const EffectiveRatingContext& context,
                         Key& key);

  std::array<FormationPlaces, kDefenseFormationCount + 1> defenders_{};
  std::array<FormationPlaces, kOffenseFormationCount + 1> blockers_{};
  // The last lineup of each kind that was figured place by place.
  LineupRatings figuredDefenders_{};
  LineupRatings figuredBlockers_{};
};

// What the formation ratings made of each lineup of a side, kept from one
// rating to the next while a running game's play box loops: a refill after
// an injury changes the lineups of one side of the ball, or of a few
// formations, and the others rate as they did. A formation's figures are
// kept with what they read that can change while the loop runs: its men,
// which of them play hurt, the layout its flex choice gives it, the single
// wing and the player window's settings. The men's positions and ratings
// hold for the run, which the memo keeps: a rating in another run takes
// nothing and keeps every formation afresh, so the loop's start forgets the
// memo without clearing it. A rating with the alternate season's ratings
// keeps nothing and takes nothing.
struct FormationRatingsMemo {
  struct Key {
    FormationLineup men{};
    // Kept (bit 0, so that a cleared memo matches no formation), the men
    // who play hurt by place, the layout, the window's two boxes and the
    // single wing.
    std::uint32_t setting = 0;
    bool operator==(const Key&) const = default;
  };
  struct Offense {
    Key key;
    int runBlock;
    int passBlock;
    int left;
    int right;
    std::int16_t middle;
  };
  struct Defense {
    Key key;
    int runDefense;
    int passDefense;
    int passRush;
    int total;
    int left;
    int middle;
    int right;
    int shortZone;
    int mediumZone;
    int longZone;
  };
  std::uint64_t run = 0;
  OneBased<Offense, kOffenseFormationCount> offense{};
  OneBased<Defense, kDefenseFormationCount> defense{};
};

// What CalculateFormationRatings reads of the game beyond the side.
struct FormationRatingContext {
  EffectiveRatingContext ratings;
  // Outside a game the coverage unit may take hurt and inactive players.
  bool gameInProgress = false;
  // The current offensive alignment: 7, the single wing, lets a plan that
  // always uses it count the quarterback's blocking too.
  int offenseAlignment = 0;
  // Kept by a running game's play box for the side, with the run of its
  // loop; none elsewhere.
  FormationRatingsMemo* memo = nullptr;
  std::uint64_t memoRun = 0;
};

inline constexpr int kSingleWingAlignment = 7;
inline constexpr int kCoverageUnitSize = 3;

// Rebuilds side.formationRatings whole from the side's current lineups.
void CalculateFormationRatings(PlaySide& side, const FormationRatingContext& context = {});

}  // namespace fb
