#include "narration/PlayPhraseDraw.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Game.h"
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

// The same value as draws.Roll(n): r * n is never negative for n >= 1, so
// cutting off the fraction is the floor, without floor's checks for values
// too large for an integer. A play takes some 300 of these.
int RollOf(LocalDraws& draws, int n) { return static_cast<int>(draws.Real() * static_cast<double>(n)) + 1; }

// Variant 1 on 30 draws in 100; the rarer the band, the further down the
// table it reaches.
int DrawVariant(LocalDraws& draws) {
  const int r = RollOf(draws, 100);
  if (r <= 30) return 1;
  if (r <= 80) return 1 + RollOf(draws, 4);
  if (r <= 95) return 4 + RollOf(draws, 6);
  if (r <= 99) return 10 + RollOf(draws, 5);
  return 15 + RollOf(draws, 5);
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

void TellPhrase(const DrawnPhrases& draw, int id, std::string& text) {
  const int worded = WordedId(draw, id);
  text.assign(DrawnText(StoredText(draw.Table(), worded, draw.Variant(worded)), worded));
  for (const Correction& c : kCorrections) {
    if (c.id == id && std::string_view(text).starts_with(c.oldStart)) text.assign(c.text);
  }
}

}  // namespace

void DrawPlayPhrases(Game& game, const PhraseTable& table) {
  // The generator's own type, so that its 300-odd draws a play are direct
  // calls.
  LocalDraws& draws = game.narrationDraws;
  std::array<std::uint8_t, kPhraseIds + 1> variants{};
  for (int id = 1; id <= kPhraseIds; ++id)
    variants[static_cast<std::size_t>(id)] = static_cast<std::uint8_t>(DrawVariant(draws));
  const bool slip = draws.Roll(kWetFieldOdds) == 1;
  game.narration.CurrentPhrases.Draw(table, variants, game.weather.WeatherFactor < 0 && slip, &TellPhrase);
}

}  // namespace fb
