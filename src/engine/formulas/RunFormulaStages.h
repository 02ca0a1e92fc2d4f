#pragma once
// The working values the six stages of the run formula hand on to one
// another, and the stages themselves, in the order they run.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <type_traits>

#include "engine/formulas/RunFormula.h"
#include "platform/HalfEvenRounding.h"

namespace fb::run {

// The calls the stages tell apart, a bit each: the call is looked up once a
// run and every test of it after that is a mask.
inline constexpr std::string_view kRunCallWords[] = {
    "BOOTLEG",  "DELAYDRAW", "DIVE",    "DOUBLEREV", "DRAW",        "ENDAROUND",      "FAKEREVERSE",
    "FAKERUN",  "OFFTACKLE", "OVERTOP", "PITCH",     "QBKNEEL",     "QBSNEAK",        "QUICK",
    "REVERSE",  "SCRAMBLE",  "STATUE",  "STRETCH",   "SWEEP",       "TAKESAFETY",     "TRAP",
    "FAKERUN-HOLDER", "FAKERUN-KICKER", "SCRAMBLE-PITCH", "BADSNAP", "BADSNAP-HOLDERRUN", "BADSNAP-KICKERRUN",
    "FUMBLEPUNT", "FUMBLEPUNT-RUN", "QBPITCH",
};
static_assert(std::size(kRunCallWords) <= 32);

// Where a call's word may sit in the list, from its length and three of its
// letters: no two of the words share a place, so a run compares its call
// with one word at most, where a walk down the list compared it with a dozen
// on average and called the library's compare for each of the same length.
// The letter past the middle tells the holder's runs from the kicker's.
inline constexpr std::size_t kRunCallPlaces = 128;
inline constexpr std::size_t kShortestRunCall = 4;

// For a call of kShortestRunCall letters or more.
constexpr std::size_t RunCallPlace(std::string_view call) {
  const std::size_t n = call.size();
  const auto letter = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(call[i])); };
  return (n + letter(0) * 9 + letter(n - 1) * 3 + letter(n / 2 + 1)) % kRunCallPlaces;
}

// Each place holds one more than the index of its word, 0 for none.
consteval std::array<std::uint8_t, kRunCallPlaces> RunCallPlaces() {
  std::array<std::uint8_t, kRunCallPlaces> places{};
  for (std::size_t i = 0; i < std::size(kRunCallWords); ++i) {
    const std::size_t letters = kRunCallWords[i].size();
    if (letters < kShortestRunCall || letters > 24) throw "a run call longer or shorter than the places allow";
    std::uint8_t& place = places[RunCallPlace(kRunCallWords[i])];
    if (place != 0) throw "two run calls share a place";
    place = static_cast<std::uint8_t>(i + 1);
  }
  return places;
}
inline constexpr std::array<std::uint8_t, kRunCallPlaces> kRunCallPlacesTable = RunCallPlaces();

// Whether a call of kShortestRunCall to 24 letters has the letters of a word
// of its length: the ends and, past 16 letters, the middle, read a word of
// the machine at a time, as the library's compare is a call.
constexpr bool SameRunCallLetters(std::string_view word, std::string_view call) {
  if (std::is_constant_evaluated()) return word == call;
  const std::size_t n = call.size();
  const auto eight = [](const char* at) {
    std::uint64_t v;
    std::memcpy(&v, at, sizeof v);
    return v;
  };
  const auto four = [](const char* at) {
    std::uint32_t v;
    std::memcpy(&v, at, sizeof v);
    return v;
  };
  const char* w = word.data();
  const char* c = call.data();
  if (n < 8) return ((four(w) ^ four(c)) | (four(w + n - 4) ^ four(c + n - 4))) == 0;
  std::uint64_t differ = (eight(w) ^ eight(c)) | (eight(w + n - 8) ^ eight(c + n - 8));
  if (n > 16) differ |= eight(w + 8) ^ eight(c + 8);
  return differ == 0;
}

constexpr std::uint32_t RunCallBit(std::string_view call) {
  if (call.size() < kShortestRunCall) return 0;
  const std::uint8_t place = kRunCallPlacesTable[RunCallPlace(call)];
  if (place == 0) return 0;
  const std::string_view word = kRunCallWords[place - 1];
  if (word.size() != call.size() || !SameRunCallLetters(word, call)) return 0;
  return std::uint32_t{1} << (place - 1);
}

// Calls named in the source; a name missing from the table fails the build
// rather than never matching.
struct RunCallSet {
  std::uint32_t bits = 0;
  consteval RunCallSet(std::initializer_list<std::string_view> calls) {
    for (auto c : calls) {
      const std::uint32_t bit = RunCallBit(c);
      if (bit == 0) throw "a run call the stages do not know";
      bits |= bit;
    }
  }
};

// The carrier's slot label and the defence's call as the stages tell them
// apart: read once a run and tested as a number after that, where each of
// some sixty tests compared the text with a word.
enum class RunLabel : std::uint8_t { Other, RB, QB, WR, TE };
enum class RunDefence : std::uint8_t { Other, Basic, Pass, Prevent, Run, GoalLine };

constexpr RunLabel RunLabelOf(std::string_view label) {
  if (label == "RB") return RunLabel::RB;
  if (label == "QB") return RunLabel::QB;
  if (label == "WR") return RunLabel::WR;
  if (label == "TE") return RunLabel::TE;
  return RunLabel::Other;
}

constexpr RunDefence RunDefenceOf(std::string_view call) {
  if (call == "BASIC") return RunDefence::Basic;
  if (call == "PASS") return RunDefence::Pass;
  if (call == "PREVENT") return RunDefence::Prevent;
  if (call == "RUN") return RunDefence::Run;
  if (call == "GOALLINE") return RunDefence::GoalLine;
  return RunDefence::Other;
}

struct Work {
  Work(const RunPlayInputs& inputs, RunMode runMode, FormulaDraws& drawSource, RunPreviewFigures& figures)
      : in(inputs),
        mode(runMode),
        draws(drawSource),
        out(figures),
        callBit(RunCallBit(inputs.Call)),
        defence(RunDefenceOf(inputs.DefenseCall)) {}

  const RunPlayInputs& in;
  RunMode mode;
  FormulaDraws& draws;
  RunPreviewFigures& out;
  std::uint32_t callBit;  // of `in.Call`, 0 for a call outside the table
  RunDefence defence;     // of `in.DefenseCall`

  double y = 0;    // working yards per carry
  double l = 0;    // long-run figure
  double m = 0;    // run mean
  double u = 0;    // longest gain
  double n = 0;    // era norm
  double c = 0;    // carries per game
  double c20 = 0;  // carries per game for the style step, at most 20
  double E = 0;
  double D = 0;
  RunLabel label = RunLabel::Other;  // of the carrier's slot
  int breakaway = 0;
  int B = 0;  // breakaway chance, percent
  int G = 0;  // gain chance, percent
  int leadBlockers = 0;
  bool overuse = false;
  int gainCopy = 0;
  // Whether anyone reads the chances shown to a coach; a real run on the
  // instant path leaves them unworked.
  bool shown = true;

  bool Preview() const { return mode == RunMode::Preview; }
  bool CallIs(RunCallSet calls) const { return (callBit & calls.bits) != 0; }
  bool CarrierKeyed() const { return in.DoubledReceiver != 0 && in.DoubledReceiver == in.Carrier.Slot; }
  bool OtherKeyed() const { return in.DoubledReceiver != 0 && in.DoubledReceiver != in.Carrier.Slot; }
  bool CarrierIsBack() const { return in.CarrierSlot <= in.FormationRBCount; }
  double Draw() { return draws.Real(); }
  int Roll(int n) { return draws.Roll(static_cast<std::int16_t>(n)); }
  // A stretch of draws the stage takes whatever the play, copied from the
  // batch at once and read in their order: one test of the batch for the
  // stretch instead of one for each draw.
  template <std::size_t N>
  [[gnu::always_inline]] std::array<double, N> Reals() {
    std::array<double, N> r;
    draws.Reals(r.data(), N);
    return r;
  }
  // Roll's answer for a draw already taken.
  static int RollOf(double real, int n) { return random_detail::RollOf(real, static_cast<std::int16_t>(n)); }
  // C++ leaves the order of an operator's operands open, so a difference of
  // two draws takes them one statement at a time, the left one first.
  double DrawDifference(double left, double right) {
    const double first = Draw() * left;
    return first - Draw() * right;
  }
  int RollDifference(int left, int right) {
    const int first = Roll(left);
    return first - Roll(right);
  }
};

// Nearest whole number, halves to the even one.
inline double RoundEven(double x) { return std::nearbyint(x); }
// Rounded in place rather than through the library: a run rounds its
// chances some twenty times. Any value a whole number can hold is far inside
// the range where the two agree, and a zero's sign is lost to the int.
inline int RoundEvenInt(double x) { return RoundHalfToEven(x); }

// The average breakaway: the share-weighted lengths of the breakaway branch.
double BreakawayAverage(double cap, double longGain);

void SetUpRunMean(Work& w);          // stage 1
void AdjustRunMean(Work& w);         // stage 2
void ApplyDefenceResponse(Work& w);  // stage 3
void SetRunChances(Work& w);         // stage 4
void SetRunPreview(Work& w);         // stage 5
RunResult DrawRunYards(Work& w);     // stage 6

// The most draws stage 6 takes in one play, counted along its longest path
// (a gain with every rule reached, the fumbled punt's run, the goal line,
// both busted plays and a scoring run): 149. It reads the batch in place
// only where the batch holds that many.
inline constexpr std::size_t kMostRunYardDraws = 160;

}  // namespace fb::run
