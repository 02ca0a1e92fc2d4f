#pragma once
// What the catch and incompletion builders share: a teller that writes the
// play's lines unless the set-up keeps the play-by-play short, and the
// words and players they name.

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/NarrationScript.h"
#include "engine/ScriptLines.h"
#include "platform/TextTrim.h"
#include "store/BuiltInPhrases.h"

namespace fb::pass_telling {

inline constexpr int kHomeSide = 2;

inline bool IsOneOf(std::string_view value, std::initializer_list<std::string_view> list) {
  for (std::string_view v : list) {
    if (value == v) return true;
  }
  return false;
}

inline bool ShortPlayByPlay(const GameEnvironment& env) { return env.program.setup.record.ShortPlayByPlay != 0; }

// The text drawn for phrase `id` on this play, trimmed; the built-in one when
// none was drawn.
inline std::string Phrase(const Game& game, int id) {
  const std::string_view drawn = TrimBlanks(game.narration.CurrentPhrases[id]);
  return std::string(drawn.empty() ? TrimBlanks(BuiltInPhrase(id)) : drawn);
}

// The same phrase as the table holds it, blanks and all.
inline std::string PhraseAsDrawn(const Game& game, int id) { return game.narration.Phrase(id); }

// Writes the lines of a builder. A quiet teller (a builder the short
// play-by-play leaves silent) writes nothing, while the builder still makes
// every decision it makes when it speaks.
class Teller {
 public:
  Teller(Game& game, bool quiet) : script_(game.narration), quiet_(quiet) {}

  bool Quiet() const { return quiet_; }
  // A line, most often a literal, copied into the line's kept storage.
  void Add(std::string_view text) {
    if (!quiet_) script_.Append(text);
  }
  void Replace(std::string_view text) {
    if (!quiet_) script_.Replace(text);
  }
  // The pieces joined into the line's kept storage, without a string of
  // their own on the heap.
  void Add(std::initializer_list<std::string_view> pieces) {
    if (!quiet_) AppendLine(script_, pieces);
  }
  void Replace(std::initializer_list<std::string_view> pieces) {
    if (!quiet_) ReplaceLine(script_, pieces);
  }
  void Extend(std::string_view text) {
    if (!quiet_) script_.ExtendAfter(text);
  }
  // The current line without its outer blanks; empty when quiet.
  std::string Trimmed() const {
    return quiet_ ? std::string() : std::string(TrimBlanks(script_.Text(script_.LineCount())));
  }
  void SetDisplayCode(int code) {
    if (!quiet_) script_.Current().displayCode = code;
  }
  void CueLinesToCome(int code) {
    if (!quiet_) script_.CueLinesToCome(code);
  }
  void StepBack() {
    if (!quiet_) script_.DropLastLine();
  }
  NarrationScript& Script() { return script_; }

 private:
  NarrationScript& script_;
  bool quiet_;
};

inline const CastName& CarrierName(const Game& game) { return game.narration.cast.CarrierName; }
inline const CastName& PasserName(const Game& game) { return game.narration.cast.PasserName; }

}  // namespace fb::pass_telling
