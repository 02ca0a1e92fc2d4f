/*
 * Converts play box codes to and from their words, manages the heap-held sides of a game, and
 * wraps its narration script. Sides 1 and 2 are made at construction, because the inline
 * operator[] dereferences them without a null test; other numbers go to BoardSide, which checks
 * the range.
 */
#include "engine/Game.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace fb {

namespace {

// Indexed by the enum's value, so the words must keep the order of PlayBoxCode.
constexpr std::array<std::string_view, static_cast<std::size_t>(PlayBoxCode::Count)> kPlayBoxWords{
    "",
    "OFFENSE",
    "DEFENSE",
    "OFFENSE-AUDIBLE",
    "EXTRAPOINT",
    "EXTRAPOINTOFFENSE",
    "EXTRAPOINTDEFENSE",
    "KICKOFF",
    "KICKRETURN",
    "KICKRETURN-2",
    "PUNT",
    "PUNTRETURN",
    "PUNTRETURN-2",
    "FIELDGOAL",
    "FIELDGOALRETURN",
    "DEFENSE-TIME-OPTION",
    "GAMEDONE"};

}  // namespace

std::string_view PlayBoxCodeText(PlayBoxCode code) { return kPlayBoxWords.at(static_cast<std::size_t>(code)); }

// Matches the whole word, case included: "PUNT" gives code 10, and a text matching no word gives
// Blank.
PlayBoxCode ParsePlayBoxCode(std::string_view text) {
  for (std::size_t i = 1; i < kPlayBoxWords.size(); ++i) {
    if (kPlayBoxWords[i] == text) return static_cast<PlayBoxCode>(i);
  }
  return PlayBoxCode::Blank;
}

PlaySides::PlaySides() {
  for (int s = 1; s <= 2; ++s) sides_[static_cast<std::size_t>(s)] = std::make_unique<PlaySide>();
}

PlaySides::PlaySides(const PlaySides& other) {
  for (std::size_t s = 1; s < sides_.size(); ++s) {
    // A side not yet made stays unmade in the copy.
    if (other.sides_[s] != nullptr) sides_[s] = std::make_unique<PlaySide>(*other.sides_[s]);
  }
}

PlaySides& PlaySides::operator=(const PlaySides& other) {
  if (this != &other) {
    for (std::size_t s = 1; s < sides_.size(); ++s) {
      // Where both sides exist the contents are copied in place, so references to this object's
      // side stay valid; a reset ends them.
      if (other.sides_[s] == nullptr)
        sides_[s].reset();
      else if (sides_[s] == nullptr)
        sides_[s] = std::make_unique<PlaySide>(*other.sides_[s]);
      else
        *sides_[s] = *other.sides_[s];
    }
  }
  return *this;
}

PlaySides::~PlaySides() = default;

bool PlaySides::Made(int side) const {
  return side >= 1 && side <= kPlaySideCount && sides_[static_cast<std::size_t>(side)] != nullptr;
}

PlaySide& PlaySides::BoardSide(int side) {
  if (side < 1 || side > kPlaySideCount) throw std::out_of_range("play side outside 1..4");
  std::unique_ptr<PlaySide>& made = sides_[static_cast<std::size_t>(side)];
  if (made == nullptr) made = std::make_unique<PlaySide>();
  return *made;
}

const PlaySide& PlaySides::BoardSide(int side) const {
  if (side < 1 || side > kPlaySideCount) throw std::out_of_range("play side outside 1..4");
  // One empty side shared by all reads; a reference to it won't show a side made later.
  static const PlaySide kEmpty{};
  const std::unique_ptr<PlaySide>& made = sides_[static_cast<std::size_t>(side)];
  return made != nullptr ? *made : kEmpty;
}

void ResetNarration(Game& game) { game.narration.Reset(); }

void AppendNarrationLine(Game& game, std::string line, int displayCode) {
  NarrationScript& script = game.narration;
  script.Append(std::move(line));
  // Set after the append, so the code lands on the new line.
  script.Current().displayCode = displayCode;
}

int NarrationLineCount(const Game& game) { return game.narration.LineCount(); }

}  // namespace fb
