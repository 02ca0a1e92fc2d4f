#include "narration/PlayPhraseDraw.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/formulas/FormulaDraws.h"
#include "narration/PhraseWalk.h"
#include "platform/TextTrim.h"
#include "store/BuiltInPhrases.h"

namespace fb {
namespace {

constexpr int kShortestKeptText = 3;
constexpr int kFumblePhrase = 4;
constexpr int kDropPhraseA = 16;
constexpr int kDropPhraseB = 18;
constexpr int kSlippedHandsPhrase = 121;
constexpr int kSlippedTurfPhrase = 122;
constexpr int kWetFieldOdds = 5;

struct Rewording {
  std::string_view from;
  std::string_view to;
};

// Wordings some phrase files carry that the narration never says.
constexpr std::array<Rewording, 3> kRewordings{{
    {"earholed by", "brought down by"},
    {"showded by", "chased by"},
    {"burried under", "surrounded"},
}};

struct Correction {
  int id;
  std::string_view oldStart;
  std::string_view text;
};

// Texts of older phrase tables, known by how they begin.
constexpr std::array<Correction, 11> kCorrections{{
    {103, "HOLY", "towering kick"},
    {126, "snow white", "snowing very hard now"},
    {116, "but he stubbed", "but wide left"},
    {4, "he ran into the official", "he slipped and fell"},
    {116, "but he shanked it", "but it's wide left"},
    {1, "pancaked by", "dragged down by"},
    {128, "they're leaving the arena", "they're leaving the stadium"},
    {69, "with a bullet quick drop", "with a quick drop"},
    {69, "with a lightening quick drop", "with a short drop"},
    {47, "got rushers everywhere", "better get rid of it"},
    {35, "slowing coming to the line", "slowly coming to the line"},
}};

using phrase_walk::OneDrawVariant;
using phrase_walk::RollOf;

// A processor with AVX2 walks the phrase ids four draws at a time.
const bool kPhraseWalkFourWide = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();

// The narration generator's state moves by this step a draw.
std::uint64_t OneDrawStep() {
  LocalDraws oneDraw(0);
  oneDraw.Skip(1);
  return oneDraw.State();
}

// The inverse of an odd number modulo 2^16 (Newton's step doubles the bits
// that are right, and an odd number is its own inverse modulo 8).
constexpr std::uint16_t InverseOfOdd(std::uint16_t odd) {
  std::uint32_t x = odd;
  for (int i = 0; i < 3; ++i) x = x * (2 - odd * x);
  return static_cast<std::uint16_t>(x);
}
static_assert(static_cast<std::uint16_t>(InverseOfOdd(3) * 3u) == 1 &&
              static_cast<std::uint16_t>(InverseOfOdd(0xFFFF) * 0xFFFFu) == 1);

// How many draws after `start` the state ending in `bits` lies. The states
// move by an odd step, so the low 16 bits of n steps tell n while n stays
// below 2^16; a play's walk takes at most 400 draws.
std::uint64_t DrawsTo(std::uint64_t start, std::uint16_t bits) {
  const std::uint64_t step = OneDrawStep();
  const auto moved = static_cast<std::uint16_t>(bits - static_cast<std::uint16_t>(start));
  return static_cast<std::uint16_t>(moved * InverseOfOdd(static_cast<std::uint16_t>(step)));
}

// The variant drawn `first` draws after the narration generator's `start`.
int VariantAt(std::uint64_t start, std::uint64_t first) {
  const int r = RollOf(LocalDraws::DrawAfter(start, first), 100);
  if (OneDrawVariant(r)) return 1;
  const double second = LocalDraws::DrawAfter(start, first + 1);
  if (r <= 80) return 1 + RollOf(second, 4);
  if (r <= 95) return 4 + RollOf(second, 6);
  if (r <= 99) return 10 + RollOf(second, 5);
  return 15 + RollOf(second, 5);
}

// The stored variant of the id; DrawVariant keeps both within the table.
const std::string& StoredText(const PhraseTable& table, int id, int variant) {
  const auto index = static_cast<std::size_t>((id - 1) * kPhraseVariants + variant - 1);
  return table.PhraseVariants.at(index);
}

// Phrase files keep their texts trimmed, so the blanks are looked for only
// when an edge shows one.
std::string_view Unpadded(std::string_view text) {
  if (!text.empty() && text.front() != ' ' && text.back() != ' ') return text;
  return TrimBlanks(text);
}

// A view into the table, the built-in phrases or the rewordings.
std::string_view DrawnText(const std::string& stored, int id) {
  std::string_view text = Unpadded(stored);
  if (static_cast<int>(text.size()) < kShortestKeptText) text = TrimBlanks(BuiltInPhrase(id));
  for (const Rewording& r : kRewordings) {
    if (text == r.from) return r.to;
  }
  return text;
}

// In rain or snow a drop or a fumble is sometimes told as a slip: those ids
// say what the slip's own ids drew.
int WordedId(const DrawnPhrases& draw, int id) {
  if (!draw.WetSlip()) return id;
  if (id == kDropPhraseA || id == kDropPhraseB) return kSlippedHandsPhrase;
  if (id == kFumblePhrase) return kSlippedTurfPhrase;
  return id;
}

// The ids some correction is for: most told ids have none, and skip the
// list.
constexpr std::array<bool, kPhraseIds + 1> kCorrectedIds = [] {
  std::array<bool, kPhraseIds + 1> ids{};
  for (const Correction& c : kCorrections) ids[static_cast<std::size_t>(c.id)] = true;
  return ids;
}();

std::string_view TellPhrase(const DrawnPhrases& draw, int id) {
  const int worded = WordedId(draw, id);
  const int variant = VariantAt(draw.DrawStart(), phrase_walk::FirstDrawOf(draw.PlacesDrawn(), worded));
  std::string_view text = DrawnText(StoredText(draw.Table(), worded, variant), worded);
  if (id < 1 || id > kPhraseIds || !kCorrectedIds[static_cast<std::size_t>(id)]) return text;
  for (const Correction& c : kCorrections) {
    if (c.id == id && text.starts_with(c.oldStart)) text = c.text;
  }
  return text;
}

}  // namespace

void DrawPlayPhrases(Game& game, const PhraseTable& table) {
  // Every id draws its variant, one draw or two, but a play tells only a
  // handful: the bands alone settle where each id's draws lie, and a variant
  // is made only when its id is told.
  LocalDraws& draws = game.narrationDraws;
  const std::uint64_t start = draws.State();
  DrawnPhrases& drawn = game.narration.CurrentPhrases;
  phrase_walk::Places& places = drawn.ComingPlaces();
  // Both walks place the ids alike; the four-wide one guesses no band.
  const std::uint64_t step = OneDrawStep();
  const std::uint64_t next = kPhraseWalkFourWide ? phrase_walk::WalkFourWide(start, step, places)
                                                 : phrase_walk::WalkOneByOne(start, step, places);
  draws.Skip(DrawsTo(start, static_cast<std::uint16_t>(next)) - 1);
  const bool slip = draws.Roll(kWetFieldOdds) == 1;
  drawn.Draw(table, start, game.weather.WeatherFactor < 0 && slip, &TellPhrase);
}

}  // namespace fb
