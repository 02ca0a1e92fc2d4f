/*
 * Walks the inputs structs field by field to plant marks that no filled value should equal, and
 * later to list the fields still carrying them. A caller marks two objects with opposite bool
 * starts, fills both the same way, then compares them. Compile-time checks hold each field table
 * to its struct's real member count, so neither walk can silently skip a new member.
 */
#include "engine/FormulaInputFields.h"

#include <climits>
#include <cmath>
#include <limits>

namespace fb {

namespace {

// Stands in for any member in a brace list; only asked whether it converts,
// never converted.
struct AnyMember {
  template <class T>
  operator T() const;
};

template <class S, std::size_t... I>
constexpr bool BracesTake(std::index_sequence<I...>) {
  return requires { S{(static_cast<void>(I), AnyMember{})...}; };
}

// The number of members of the aggregate S: the longest brace list it takes.
template <class S, std::size_t N = 0>
constexpr std::size_t MemberCount() {
  // Tries one more initialiser each time and stops at the first count the braces refuse.
  // RunDefLineman takes one and two but not three, so the answer is 2.
  if constexpr (BracesTake<S>(std::make_index_sequence<N + 1>{})) {
    return MemberCount<S, N + 1>();
  } else {
    return N;
  }
}

template <class S>
constexpr bool ListsEveryMember() {
  return std::tuple_size_v<decltype(input_fields::Fields<S>::list)> == MemberCount<S>();
}

static_assert(ListsEveryMember<RunnerLine>());
static_assert(ListsEveryMember<RunnerCarries>());
static_assert(ListsEveryMember<RunCarrier>());
static_assert(ListsEveryMember<RunSlotPlayer>());
static_assert(ListsEveryMember<RunDefLineman>());
static_assert(ListsEveryMember<RunPlayInputs>());
static_assert(ListsEveryMember<PassMatchupFigures>());
static_assert(ListsEveryMember<PassLeagueFigures>());

constexpr int kUnsetNumber = INT_MIN;
constexpr char kUnsetCharacter = '\x7f';
// No call, label, position, route or rules word looks like this.
const std::string kUnsetText = "\x7f<unset>\x7f";

// A formula reading this under the alternate-reality rule gets nothing but
// NaNs, never a figure that looks like a season.
const BySlot<PassAlternateFactors>& UnsetAlternateSeasons() {
  // Built once and shared, because the mark is this table's address: IsMarked compares pointers,
  // not contents.
  static const BySlot<PassAlternateFactors> seasons = [] {
    BySlot<PassAlternateFactors> s{};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (PassAlternateFactors& f : s) f = {nan, nan, nan, nan, nan};
    return s;
  }();
  return seasons;
}

struct Marker {
  bool boolStart;
  void operator()(std::string_view, double& x) const { x = std::numeric_limits<double>::quiet_NaN(); }
  void operator()(std::string_view, int& x) const { x = kUnsetNumber; }
  void operator()(std::string_view, char& x) const { x = kUnsetCharacter; }
  void operator()(std::string_view, bool& x) const { x = boolStart; }
  void operator()(std::string_view, std::string& x) const { x = kUnsetText; }
  // The view points into kUnsetText, which lives as long as the program, so a marked view never
  // dangles.
  void operator()(std::string_view, std::string_view& x) const { x = kUnsetText; }
  // The era table is required: a filled one is never null.
  void operator()(std::string_view, const EraTables*& x) const { x = nullptr; }
  // Null cannot be the mark here, since the pass adapter stores null when the alternate-reality
  // rule is off.
  void operator()(std::string_view, const BySlot<PassAlternateFactors>*& x) const { x = &UnsetAlternateSeasons(); }
};

// A NaN compares unequal even to itself, so an equality test would miss every unset double.
bool IsMarked(double x) { return std::isnan(x); }
bool IsMarked(int x) { return x == kUnsetNumber; }
bool IsMarked(char x) { return x == kUnsetCharacter; }
bool IsMarked(std::string_view x) { return x == kUnsetText; }
bool IsMarked(const EraTables* x) { return x == nullptr; }
bool IsMarked(const BySlot<PassAlternateFactors>* x) { return x == &UnsetAlternateSeasons(); }

template <class Inputs>
std::vector<std::string> Unset(const Inputs& filled, const Inputs& twin) {
  // Both walks visit fields in the same order, so the nth bool here pairs with the nth bool of
  // `filled`. The two objects need opposite starts: untouched bools then read false and true and
  // are reported, while a bool filled with true reads true in both and is not. With equal starts
  // an unfilled bool would go unnoticed.
  std::vector<bool> twinBools;
  ForEachFormulaInputField(twin, [&](std::string_view, const auto& place) {
    if constexpr (std::is_same_v<std::decay_t<decltype(place)>, bool>) twinBools.push_back(place);
  });
  std::vector<std::string> unset;
  std::size_t nextBool = 0;
  ForEachFormulaInputField(filled, [&](std::string_view name, const auto& place) {
    bool marked = false;
    if constexpr (std::is_same_v<std::decay_t<decltype(place)>, bool>) {
      marked = place != twinBools.at(nextBool++);
    } else {
      marked = IsMarked(place);
    }
    if (marked) unset.emplace_back(name);
  });
  return unset;
}

}  // namespace

// Elements below a field's `first`, such as Slots[0], are not visited, so they keep their value
// and are never reported.
void MarkFormulaInputsUnset(RunPlayInputs& inputs, bool boolStart) {
  ForEachFormulaInputField(inputs, Marker{boolStart});
}
void MarkFormulaInputsUnset(PassMatchupFigures& inputs, bool boolStart) {
  ForEachFormulaInputField(inputs, Marker{boolStart});
}
void MarkFormulaInputsUnset(PassLeagueFigures& inputs, bool boolStart) {
  ForEachFormulaInputField(inputs, Marker{boolStart});
}

std::vector<std::string> UnsetFormulaInputs(const RunPlayInputs& filled, const RunPlayInputs& twin) {
  return Unset(filled, twin);
}
std::vector<std::string> UnsetFormulaInputs(const PassMatchupFigures& filled, const PassMatchupFigures& twin) {
  return Unset(filled, twin);
}
std::vector<std::string> UnsetFormulaInputs(const PassLeagueFigures& filled, const PassLeagueFigures& twin) {
  return Unset(filled, twin);
}

}  // namespace fb
