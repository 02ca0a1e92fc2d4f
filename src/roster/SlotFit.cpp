// Whether a player plays in position at a formation slot: the fills, the
// effective ratings, the game displays and the roster screen all ask.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "roster/FormationFit.h"
#include "roster/LineupAutofill.h"
#include "roster/LineupFillShared.h"
#include "store/FormationLineups.h"
#include "store/PositionWord.h"

namespace fb {

namespace {

using position_word::Pack;
using position_word::PackBytes;

// Turns a position name into a number at build time, so that labels can be switch cases and a
// comparison is one integer test.
consteval std::uint64_t operator""_word(const char* text, std::size_t size) { return PackBytes(text, size); }

// Blanks must go before packing, or a stored position padded with them would not equal the word
// built from the bare name.
std::uint64_t PackTrimmed(std::string_view text) { return Pack(position_word::TrimStoredBlanks(text)); }

constexpr bool In(std::uint64_t p, std::initializer_list<std::uint64_t> words) {
  for (const std::uint64_t w : words)
    if (w == p) return true;
  return false;
}

// Every place's label packed once, when the program is built: a fit check
// packs only the player's position.
template <std::size_t N>
constexpr auto PackLabels(const std::array<std::array<FormationSlotLabel, kFormationSlotCount + 1>, N>& labels) {
  // Rows are formations and columns are slots. Slots count from 1, so column 0 is carried along
  // only to keep the indexes equal to the slot numbers.
  std::array<std::array<std::uint64_t, kFormationSlotCount + 1>, N> words{};
  for (std::size_t f = 0; f < N; ++f)
    for (std::size_t s = 0; s < words[f].size(); ++s) words[f][s] = PackBytes(labels[f][s].data(), labels[f][s].size());
  return words;
}

constexpr auto kPackedOffenseLabels = PackLabels(kFormationTables.offenseSlotPositions);
constexpr auto kPackedDefenseLabels = PackLabels(kFormationTables.defenseSlotPositions);

// A position may fit several labels: "HB" plays at "RB", "TE" and "T/W". A label missing from the
// switch accepts every position, so a new label needs its own case before it restricts anyone.
constexpr bool FitsOffensiveLabel(std::uint64_t label, std::uint64_t p) {
  switch (label) {
    case "QB"_word:
      return In(p, {"QB"_word, "QB-RB"_word, "QB-WR"_word});
    case "RB"_word:
      return In(p, {"RB"_word, "QB-RB"_word, "RB-WR"_word, "HB"_word});
    case "WR"_word:
      return In(p, {"WR"_word, "RB-WR"_word, "TE-WR"_word, "QB-WR"_word});
    case "TE"_word:
      return In(p, {"TE"_word, "TE-WR"_word, "HB"_word});
    // Takes tight ends and plain receivers, but not "RB-WR" or "QB-WR", although both of those fit
    // a "WR" place.
    case "T/W"_word:
      return In(p, {"TE"_word, "TE-WR"_word, "HB"_word, "WR"_word});
    case "T"_word:
      return In(p, {"T"_word, "G-T"_word, "C-T"_word, "OL"_word});
    case "G"_word:
      return In(p, {"G"_word, "G-T"_word, "C-G"_word, "OL"_word});
    case "C"_word:
      return In(p, {"C"_word, "C-G"_word, "C-T"_word, "OL"_word});
    default:
      return true;
  }
}

// The fits do not run both ways: a "DL" place takes a "DE", while a "DT" place does not. Unlike on
// offence, an unlisted label turns everyone away.
constexpr bool FitsDefensiveLabel(std::uint64_t label, std::uint64_t p) {
  switch (label) {
    case "DE"_word:
      return In(p, {"DE"_word, "DL"_word, "DE-LB"_word});
    case "DT"_word:
      return In(p, {"DT"_word, "DL"_word});
    case "DL"_word:
      return In(p, {"DL"_word, "DT"_word, "DE"_word, "DE-LB"_word});
    case "ILB"_word:
      return In(p, {"ILB"_word, "LB"_word, "LB-S"_word});
    case "OLB"_word:
      return In(p, {"OLB"_word, "LB"_word, "DE-LB"_word, "LB-S"_word});
    case "LB"_word:
      return In(p, {"LB"_word, "OLB"_word, "ILB"_word, "DE-LB"_word, "LB-S"_word});
    case "CB"_word:
      return In(p, {"CB"_word, "DB"_word});
    case "S"_word:
      return In(p, {"S"_word, "DB"_word, "LB-S"_word});
    case "DB"_word:
      return In(p, {"DB"_word, "CB"_word, "S"_word, "LB-S"_word});
    default:
      return false;
  }
}

// Formation 11 has three tight-end places; its last two also take a
// receiver or a receiving back.
constexpr int kTripleTightEnd = 11;

constexpr bool FitsTripleTightEndPlace(std::uint64_t p) {
  return In(p, {"WR"_word, "TE"_word, "TE-WR"_word, "RB-WR"_word, "HB"_word});
}

// Every position some label takes: a position outside these fits only a
// place that takes anyone.
constexpr std::array kOffensePositionWords = {
    "QB"_word, "QB-RB"_word, "QB-WR"_word, "RB"_word,  "RB-WR"_word, "HB"_word, "WR"_word,  "TE-WR"_word,
    "TE"_word, "T"_word,     "G-T"_word,   "C-T"_word, "OL"_word,    "G"_word,  "C-G"_word, "C"_word};
// A word's index is its bit in positionBits, so "DT" at index 3 has the value 8. FitPlaceOf and
// PositionBitIn read the same list and therefore agree. A position added to a defensive label must
// be added here too, or the prepared places will not hold it while CheckDefensiveSlotFit accepts
// it.
constexpr std::array kDefensePositionWords = {"DE"_word,   "DL"_word,  "DE-LB"_word, "DT"_word, "ILB"_word, "LB"_word,
                                              "LB-S"_word, "OLB"_word, "CB"_word,    "DB"_word, "S"_word};

// Tries every known position against one place and records those that fit twice, as a list of
// words and as a bit mask.
template <std::size_t N, class Fits>
constexpr FormationFitPlace FitPlaceOf(const std::array<std::uint64_t, N>& universe, bool anyoneFits, Fits fits) {
  FormationFitPlace place;
  place.anyoneFits = anyoneFits;
  if (anyoneFits) {
    // Every bit is set, including bit 31, which PositionBitIn gives to unknown positions. The list
    // of words is not filled for such a place, so a reader of the list must look at anyoneFits
    // first.
    place.positionBits = ~std::uint32_t{0};
    return place;
  }
  std::size_t count = 0;
  for (std::size_t i = 0; i < N; ++i) {
    const std::uint64_t p = universe[i];
    if (!fits(p)) continue;
    // Reached while the constant tables are being built, this throw stops the build instead of
    // cutting the list short.
    if (count == place.positions.size()) throw "a place takes more positions than FormationFitPlace holds";
    place.positions[count++] = p;
    place.positionBits |= std::uint32_t{1} << i;
  }
  return place;
}

// A label outside the offensive fit's list takes anyone; outside the
// defensive one's, nobody.
constexpr bool OffensiveLabelTakesAnyone(std::uint64_t label) {
  // Relies on kNoWord matching none of the listed words, so that only the default case can answer
  // true.
  return FitsOffensiveLabel(label, position_word::kNoWord);
}

template <std::size_t N>
constexpr auto OffenseFitPlaces(const std::array<std::array<std::uint64_t, kFormationSlotCount + 1>, N>& labels) {
  std::array<FormationFitPlaces, N> places{};
  for (std::size_t f = 0; f < N; ++f) {
    for (std::size_t s = 1; s <= kFormationSlotCount; ++s) {
      const std::uint64_t label = labels[f][s];
      // The two places ignore their labels. CheckOffensiveSlotFit makes the same exception, and
      // the two must change together or the single check and the prepared table will disagree.
      if (f == static_cast<std::size_t>(kTripleTightEnd) && (s == 4 || s == 5)) {
        places[f][s] = FitPlaceOf(kOffensePositionWords, false, FitsTripleTightEndPlace);
      } else {
        places[f][s] = FitPlaceOf(kOffensePositionWords, OffensiveLabelTakesAnyone(label),
                                  [label](std::uint64_t p) { return FitsOffensiveLabel(label, p); });
      }
    }
  }
  return places;
}

template <std::size_t N>
constexpr auto DefenseFitPlaces(const std::array<std::array<std::uint64_t, kFormationSlotCount + 1>, N>& labels) {
  std::array<FormationFitPlaces, N> places{};
  for (std::size_t f = 0; f < N; ++f)
    for (std::size_t s = 1; s <= kFormationSlotCount; ++s)
      places[f][s] = FitPlaceOf(kDefensePositionWords, false,
                                [label = labels[f][s]](std::uint64_t p) { return FitsDefensiveLabel(label, p); });
  return places;
}

// Computed when the program is built; choosing a fit at run time is then a look-up by layout.
constexpr auto kOffenseFitPlaces = OffenseFitPlaces(kPackedOffenseLabels);
constexpr auto kDefenseFitPlaces = DefenseFitPlaces(kPackedDefenseLabels);
constexpr FormationFitPlaces kEveryoneFits = [] {
  FormationFitPlaces places{};
  for (FormationFitPlace& place : places) {
    place.anyoneFits = true;
    place.positionBits = ~std::uint32_t{0};
  }
  return places;
}();
constexpr FormationFitPlaces kNobodyFits{};

}  // namespace

SlotFit CheckOffensiveSlotFit(const TeamGamePlan& plan, int formation, int slot, std::string_view offensivePosition,
                              bool playerWindowShown) {
  // The answer for a formation or slot out of range: in position, with the formation handed back
  // unchanged. The range test must come before the label tables are indexed.
  SlotFit fit{true, formation};
  if (formation < 0 || formation > kOffenseFormationCount || slot < 1 || slot > kFormationSlotCount) return fit;
  // The player window shows every formation with its own labels.
  fit.slotTableFormation = playerWindowShown ? formation : EffectiveOffenseFormationOf(plan, formation);
  const std::uint64_t p = PackTrimmed(offensivePosition);
  // Formation 0 is no formation: its places carry no label.
  const std::uint64_t label = formation == 0 ? 0 : kPackedOffenseLabels[fit.slotTableFormation][slot];
  // With label 0 for formation 0 the default case answers, so every position fits.
  fit.inPosition = FitsOffensiveLabel(label, p);
  // Looks at the layout actually used, not the formation asked for, so a formation that the plan
  // maps to layout 11 gets the wider rule as well.
  if (fit.slotTableFormation == kTripleTightEnd && (slot == 4 || slot == 5))
    fit.inPosition = FitsTripleTightEndPlace(p);
  return fit;
}

SlotFit CheckDefensiveSlotFit(const TeamGamePlan& plan, int formation, int slot, std::string_view defensivePosition,
                              bool playerWindowShown) {
  SlotFit fit{true, formation};
  if (formation < 0 || formation > kDefenseFormationCount || slot < 1 || slot > kFormationSlotCount) return fit;
  // Formation 0 has no labels, so nobody fits it.
  fit.slotTableFormation =
      playerWindowShown || formation == 0 ? formation : EffectiveDefenseFormationOf(plan, formation);
  // Label 0 is in no case of the defensive switch, so formation 0 refuses everyone, the opposite
  // of the offensive check.
  const std::uint64_t label = formation == 0 ? 0 : kPackedDefenseLabels[fit.slotTableFormation][slot];
  fit.inPosition = FitsDefensiveLabel(label, PackTrimmed(defensivePosition));
  return fit;
}

FormationFit FormationFit::Offense(const TeamGamePlan& plan, int formation) {
  // A formation out of range is taken as in position without a look-up, and
  // formation 0's places carry no label.
  if (formation <= 0 || formation > kOffenseFormationCount) return FormationFit(kEveryoneFits);
  return FormationFit(kOffenseFitPlaces[static_cast<std::size_t>(EffectiveOffenseFormationOf(plan, formation))]);
}

FormationFit FormationFit::Defense(const TeamGamePlan& plan, int formation) {
  // Only negative numbers and those past the last formation count as fitting; 0 must get through
  // to the next test, which gives the opposite answer.
  if (formation < 0 || formation > kDefenseFormationCount) return FormationFit(kEveryoneFits);
  // Formation 0 has no labels, so nobody fits it.
  if (formation == 0) return FormationFit(kNobodyFits);
  return FormationFit(kDefenseFitPlaces[static_cast<std::size_t>(EffectiveDefenseFormationOf(plan, formation))]);
}

// A position no place names takes a bit no such place holds.
template <std::size_t N>
std::uint32_t PositionBitIn(const std::array<std::uint64_t, N>& universe, std::uint64_t position) {
  // Keeps bit 31 out of the lists' reach. A position outside the list gets that bit, and only the
  // full mask of a place that takes anyone contains it.
  static_assert(N < 31);
  for (std::size_t i = 0; i < N; ++i)
    if (universe[i] == position) return std::uint32_t{1} << i;
  return std::uint32_t{1} << 31;
}

// The position must be packed from trimmed text, as PackTrimmed does, or it is treated as unknown.
// Test the bit only against offensive places, since the defensive list numbers its words
// differently.
std::uint32_t FormationFit::OffensePositionBit(std::uint64_t position) {
  return PositionBitIn(kOffensePositionWords, position);
}

std::uint32_t FormationFit::DefensePositionBit(std::uint64_t position) {
  return PositionBitIn(kDefensePositionWords, position);
}

// Takes the layout directly, without asking a game plan which one stands in for a formation. A
// negative layout becomes a huge index, so like one past the end it makes at() throw.
FormationFit FormationFit::OffenseLayout(int layout) {
  return FormationFit(kOffenseFitPlaces.at(static_cast<std::size_t>(layout)));
}

FormationFit FormationFit::DefenseLayout(int layout) {
  return FormationFit(kDefenseFitPlaces.at(static_cast<std::size_t>(layout)));
}

}  // namespace fb
