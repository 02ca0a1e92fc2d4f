#include "engine/NarrationScript.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/PlayLog.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

// Outside the function rather than a static of it: the film and the play
// list read every line of every play, and a function's static is checked for
// its first use on each read. (Not constinit: not every compiler's library
// makes an empty string in a constant expression.)
const NarrationLine kNoNarrationLine{};

// A kept line starts over as a new one would, its text's storage aside. Each
// member is named, so a member added to the line fails to compile here
// rather than carry a cue over from an earlier play. The values are the
// line's defaults written as constants: the constant empty line is made at
// start-up, so each value read from it had been a load before its store,
// and the stores could not be merged. A fresh line made on the stack for
// them cost a string's making and unmaking every line.
void StartOver(NarrationLine& line) {
  auto& [text, displayCode, effectSound, crowdSound, crowdVolume, hurtSide, hurtPlayer, seriousInjurySide,
         seriousInjuryPlayer] = line;
  text.clear();
  displayCode = kOffenseColoursCode;
  effectSound = 0;
  crowdSound = 0;
  crowdVolume = 0;
  hurtSide = 0;
  hurtPlayer = 0;
  seriousInjurySide = 0;
  seriousInjuryPlayer = 0;
}

}  // namespace

void DrawnPhrases::Draw(const PhraseTable& table, std::uint64_t drawStart, bool wetSlip, Wording wording) {
  table_ = &table;
  drawStart_ = drawStart;
  wetSlip_ = wetSlip;
  wording_ = wording;
  untold_.fill(true);
  untold_[0] = false;
}

void DrawnPhrases::Tell(int id) const {
  if (!untold_[static_cast<std::size_t>(id)]) return;
  untold_[static_cast<std::size_t>(id)] = false;
  texts_[id] = wording_(*this, id);
}

std::string_view DrawnPhrases::operator[](int id) const {
  Tell(id);
  return texts_[id];
}

bool DrawnPhrases::operator==(const DrawnPhrases& other) const {
  for (int id = 1; id <= kPhraseIds; ++id) {
    if ((*this)[id] != other[id]) return false;
  }
  return true;
}

// Up to the room's size the copies load the whole text before they store
// it, so a text that views this one moves safely; a longer one goes through
// the string, which allows it too.
ScriptText& ScriptText::assign(std::string_view text) {
  if (text.size() <= kRoom) {
    if (text.size() <= kMostShortText) [[likely]]
      CopyShortTextInPlace(room_.data(), text.data(), text.size());
    else
      std::memmove(room_.data(), text.data(), text.size());
    size_ = static_cast<std::uint32_t>(text.size());
    return *this;
  }
  long_.assign(text);
  size_ = static_cast<std::uint32_t>(long_.size());
  return *this;
}

ScriptText& ScriptText::append(std::string_view text) {
  const std::size_t size = size_ + text.size();
  if (size <= kRoom) {
    if (text.size() <= kMostShortText) [[likely]]
      CopyShortTextInPlace(room_.data() + size_, text.data(), text.size());
    else
      std::memmove(room_.data() + size_, text.data(), text.size());
    size_ = static_cast<std::uint32_t>(size);
    return *this;
  }
  if (size_ <= kRoom) {
    std::string longer;
    longer.reserve(size);
    longer.append(room_.data(), size_).append(text);
    long_ = std::move(longer);
  } else {
    long_.append(text);
  }
  size_ = static_cast<std::uint32_t>(size);
  return *this;
}

ScriptText& ScriptText::insert(std::size_t at, std::string_view text) {
  std::string joined(view());
  joined.insert(at, text);
  return assign(joined);
}

void ScriptText::resize(std::size_t size) {
  if (size > size_) {
    append(std::string(size - size_, '\0'));
  } else if (size_ > kRoom && size <= kRoom) {
    assign(std::string_view(long_).substr(0, size));
  } else {
    if (size_ > kRoom) long_.resize(size);
    size_ = static_cast<std::uint32_t>(size);
  }
}

std::ostream& operator<<(std::ostream& out, const ScriptText& text) { return out << text.view(); }

namespace {

// A text of a few words, the usual one, is written without the call.
[[gnu::always_inline]] inline void PutText(ScriptText& line, std::string_view text) {
  if (text.size() <= kMostShortText) [[likely]] {
    CopyShortTextInPlace(line.Room(), text.data(), text.size());
    line.SetRoomSize(text.size());
    return;
  }
  line.assign(text);
}

}  // namespace

namespace {

[[gnu::always_inline]] inline void ClearLineMarks(NarrationLine& line) {
  line.displayCode = kOffenseColoursCode;
  line.hurtSide = line.hurtPlayer = 0;
  line.seriousInjurySide = line.seriousInjuryPlayer = 0;
}

}  // namespace

const NarrationLine& NarrationScript::NoLine() { return kNoNarrationLine; }

NarrationLine& NarrationScript::Grow(int n) {
  // Lines kept from earlier plays start over, the usual case once the first
  // plays have grown the script; making lines stays out of this path.
  if (n < 1 || static_cast<std::size_t>(n) > lines_.size()) return Extend(n);
  const auto wanted = static_cast<std::size_t>(n);
  for (; used_ < wanted; ++used_) {
    StartOver(lines_[used_]);
    lines_[used_].displayCode = codeToCome_;
  }
  return lines_[wanted - 1];
}

NarrationLine& NarrationScript::Extend(int n) {
  if (n < 1) throw std::out_of_range("narration line below 1");
  const auto wanted = static_cast<std::size_t>(n);
  for (; used_ < lines_.size(); ++used_) {
    StartOver(lines_[used_]);
    lines_[used_].displayCode = codeToCome_;
  }
  for (; used_ < wanted; ++used_) lines_.emplace_back().displayCode = codeToCome_;
  return lines_[wanted - 1];
}

NarrationLine& NarrationScript::Arrive() {
  // The count never passes the lines in use, so the line reached is one cued
  // ahead, or the one line after them: a line kept from an earlier play,
  // started over here rather than through the general growth, or a new one.
  const auto at = static_cast<std::size_t>(count_++);
  if (at < used_) return lines_[at];
  if (at < lines_.size()) [[likely]] {
    NarrationLine& line = lines_[at];
    StartOver(line);
    line.displayCode = codeToCome_;
    ++used_;
    return line;
  }
  return Extend(count_);
}

namespace {

bool LiesIn(const ScriptText& line, std::string_view text) {
  const auto at = reinterpret_cast<std::uintptr_t>(text.data());
  const auto own = reinterpret_cast<std::uintptr_t>(line.data());
  return line.Holds(text) || (at >= own && at <= own + line.size());
}

}  // namespace

void NarrationScript::Append(std::string_view text) {
  const auto next = static_cast<std::size_t>(count_);
  // Reaching the next line may grow the script, which moves every line, or
  // start a kept line over, which clears its text: a text that could lie
  // there is copied out first. Neither happens on the usual append, of a
  // text from elsewhere onto a line kept from an earlier play.
  if (next >= lines_.size() || (next >= used_ && LiesIn(lines_[next].text, text))) [[unlikely]] {
    const std::string copy(text);
    Arrive().text.assign(copy);
    return;
  }
  // A line cued ahead may hold a text of its own, which assign replaces even
  // when `text` views it; a line started over is empty, and takes the text
  // on its end. The count never passes the lines in use, so the line kept
  // from an earlier play, the usual one, is the one just past them.
  if (next < used_) {
    PutText(Arrive().text, text);
    return;
  }
  NarrationLine& line = lines_[next];
  ++count_;
  ++used_;
  StartOver(line);
  line.displayCode = codeToCome_;
  PutText(line.text, text);
}

void NarrationScript::Replace(std::string_view text) {
  // An empty script opens its first line, which may grow the script or start
  // a kept line over under the text.
  if (count_ < 1) [[unlikely]] {
    const std::string copy(text);
    CurrentLine().text.assign(copy);
    return;
  }
  PutText(CurrentLine().text, text);
}

void NarrationScript::ExtendBefore(std::string_view text) {
  CurrentLine().text.insert(0, text);
}

void NarrationScript::ExtendAfter(std::string_view text) { CurrentLine().text.append(text); }

NarrationLine& NarrationScript::OpenLine() {
  marksClear_ = false;
  return Arrive();
}

NarrationLine* NarrationScript::OpenKeptLine() {
  marksClear_ = false;
  const auto at = static_cast<std::size_t>(count_);
  if (at < used_ || lines_.data() + at >= std::to_address(lines_.end())) [[unlikely]]
    return nullptr;
  NarrationLine& line = lines_[at];
  ++count_;
  ++used_;
  StartOver(line);
  line.displayCode = codeToCome_;
  return &line;
}

void NarrationScript::DropLastLine() {
  if (count_ < 1) return;
  LineAt(count_).text.clear();
  --count_;
}

void NarrationScript::CueLinesToCome(int code) {
  marksClear_ = false;
  codeToCome_ = code;
  for (std::size_t i = static_cast<std::size_t>(count_); i < used_; ++i) lines_[i].displayCode = code;
}

void NarrationScript::ClearCrowdSounds() {
  for (std::size_t i = 0; i < used_; ++i) lines_[i].crowdSound = 0;
}

void NarrationScript::Reset() {
  used_ = 0;
  count_ = 0;
  ClearMarks();
}

void NarrationScript::ClearMarks() {
  if (!marksClear_) {
    // Two lines a turn, the odd one first, in a loop kept from the
    // vectoriser: a play has a dozen lines, and the vectorised loop, eight
    // lines a turn with its tails, was some 500 bytes of code fetched for it.
    NarrationLine* line = lines_.data();
    NarrationLine* const end = line + used_;
    if (used_ % 2 != 0) ClearLineMarks(*line++);
    for (; line != end; line += 2) {
      ClearLineMarks(line[0]);
      ClearLineMarks(line[1]);
      asm("" : "+r"(line));
    }
    codeToCome_ = kOffenseColoursCode;
    marksClear_ = true;
  }
  NarrationFirstLine = 1;
  NarrationSnapLine = 0;
  NarrationPlayEndLine = 0;
  FlagLine = 0;
  NarrationEventLine1 = 0;
  NarrationEventLine2 = 0;
  NarrationEventLine3 = 0;
  NarrationEventLine4 = 0;
}

std::string NarrationScript::Phrase(int id, bool trimmedBuiltIn) const {
  return std::string(PhraseView(id, trimmedBuiltIn));
}

std::string_view NarrationScript::PhraseView(int id, bool trimmedBuiltIn) const {
  const std::string_view drawn = CurrentPhrases[id];
  // A text whose first character is not a blank is not blank: drawn texts
  // are kept trimmed, so that settles nearly every one without a search.
  if (!drawn.empty() && drawn.front() != ' ') return drawn;
  if (!TrimBlanks(drawn).empty()) return drawn;
  const std::string_view builtIn = BuiltInPhrase(id);
  return trimmedBuiltIn ? TrimBlanks(builtIn) : builtIn;
}

}  // namespace fb
