#pragma once
// A play call's word ("SPIKE", "KICKDEEP", "BLITZ" ...) kept together with a
// small number for it. The saved game, the internet messages and the screens
// read and write the word; the engine asks the number, since a snap tests its
// calls some hundreds of times and a word compared as text costs a length
// check and a memcmp each time.
//
// Every assignment sets both, so the two never disagree. A word the table
// does not know (an old file, a message from an older program) keeps number
// 0, which no known word has: it compares equal to no known word, exactly as
// its text would. `Is("...")` and `IsOneOf({...})` look their words up while
// compiling, and a word missing from the table stops the build rather than
// silently comparing as unknown.

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace fb {

namespace call_word_detail {

// Sorted (std::string_view's order), every word starting with a capital.
// Adding a word renumbers the words after it, which is harmless: the numbers
// never leave the running program.
inline constexpr auto kWords = std::to_array<std::string_view>({
    "BADSNAP", "BADSNAP-HOLDERRUN", "BADSNAP-KICKERRUN", "BASIC", "BLITZ", "BOMB", "BOOTLEG", "BUSTED", "BUSTEDL",
    "DEFLECTL", "DEFLECTQB", "DELAY", "DELAYDRAW", "DELAYEDDRAW", "DIVE", "DOUBLE", "DOUBLEPASS", "DOUBLEREV", "DRAW",
    "ENDAROUND", "FAKE", "FAKEPASS", "FAKEPASS-HOLDER", "FAKEREVERSE", "FAKERUN", "FAKERUN-HOLDER", "FAKERUN-KICKER",
    "FG", "FIELDGOAL", "FLEAFLKR", "FLY", "FUMBLE-FG", "FUMBLEPUNT", "FUMBLEPUNT-RUN", "GOALLINE", "HAILMARY", "KEY",
    "KICKANGLE", "KICKDEEP", "KICKOFF", "KICKONSIDE", "KICKSQUIB", "LADDER", "LONG", "MEDIUM", "NO-PLAY", "ODDPASS",
    "OFFTACKLE", "OVERTOP", "PASS", "PASSTOQB", "PITCH", "POST", "PREVENT", "PT", "PUNTDEEP", "PUNTPOOCH", "PUNTQUICK",
    "PUNTRETURN", "PUNTSIDELINE", "QBKNEEL", "QBPITCH", "QBRUN", "QBSNEAK", "QUICK", "RBPASS", "REVERSE",
    "REVERSEFLEAFLKR", "RUN", "SCRAMBLE", "SCRAMBLE-PITCH", "SCREEN", "SECONDARY", "SHORT", "SHOVEL", "SLANT", "SPIKE",
    "STARTHALF", "STATUE", "STRETCH", "SWEEP", "TAKESAFETY", "TEPASS", "TIGHT", "TIME", "TIME-DEFENSE", "TIME-OFFENSE",
    "TIMEOUT", "TIMEOUT-DEFENSE", "TIMEOUT-OFFENSE", "TRAP", "TRICK-RUN", "WRONGWAY", "WRPASS",
});

static_assert(std::is_sorted(kWords.begin(), kWords.end()));
static_assert(std::adjacent_find(kWords.begin(), kWords.end()) == kWords.end());
static_assert(std::all_of(kWords.begin(), kWords.end(), [](std::string_view w) { return !w.empty() && w[0] >= 'A' && w[0] <= 'Z'; }));

// Where the words of each first letter start in the table; the letter after
// the last one ends them. A word is set a few dozen times a play, and a scan
// of its letter's few words with the length checked first beats bisecting
// the whole table with a memcmp at every step.
inline constexpr std::array<std::uint8_t, 28> kLetterStarts = [] {
  std::array<std::uint8_t, 28> starts{};
  std::size_t i = 0;
  for (std::size_t letter = 0; letter < 27; ++letter) {
    while (i < kWords.size() && static_cast<std::size_t>(kWords[i][0] - 'A') < letter) ++i;
    starts[letter] = static_cast<std::uint8_t>(i);
  }
  starts[27] = static_cast<std::uint8_t>(kWords.size());
  return starts;
}();

// 0 for a word not in the table, else its place + 1.
constexpr std::uint8_t Lookup(std::string_view word) {
  if (word.empty() || word[0] < 'A' || word[0] > 'Z') return 0;
  const auto letter = static_cast<std::size_t>(word[0] - 'A');
  for (std::size_t i = kLetterStarts[letter]; i < kLetterStarts[letter + 1]; ++i)
    if (kWords[i].size() == word.size() && kWords[i] == word) return static_cast<std::uint8_t>(i + 1);
  return 0;
}

}  // namespace call_word_detail

// A known call word, numbered while compiling: a word the table lacks does
// not compile.
class CallWordLiteral {
 public:
  consteval CallWordLiteral(const char* word) : code_(call_word_detail::Lookup(word)) {  // NOLINT(google-explicit-constructor)
    if (code_ == 0) throw "call word missing from the table in engine/CallWord.h";
  }
  constexpr std::uint8_t Code() const { return code_; }

 private:
  std::uint8_t code_;
};

class CallWord {
 public:
  CallWord() = default;
  explicit CallWord(std::string text) : text_(std::move(text)), code_(call_word_detail::Lookup(text_)) {}  // NOLINT(google-explicit-constructor)
  explicit CallWord(const char* text) : CallWord(std::string(text)) {}
  explicit CallWord(std::string_view text) : CallWord(std::string(text)) {}

  CallWord& operator=(std::string_view text) {
    text_.assign(text);
    code_ = call_word_detail::Lookup(text_);
    return *this;
  }
  CallWord& operator=(const std::string& text) { return *this = std::string_view(text); }
  CallWord& operator=(const char* text) { return *this = std::string_view(text); }
  CallWord& operator=(std::string&& text) {
    text_ = std::move(text);
    code_ = call_word_detail::Lookup(text_);
    return *this;
  }

  bool Is(CallWordLiteral word) const { return code_ == word.Code(); }
  bool IsOneOf(std::initializer_list<CallWordLiteral> words) const {
    for (const CallWordLiteral w : words)
      if (code_ == w.Code()) return true;
    return false;
  }

  const std::string& str() const { return text_; }
  operator const std::string&() const { return text_; }  // NOLINT(google-explicit-constructor)
  operator std::string_view() const { return text_; }     // NOLINT(google-explicit-constructor)
  const char* c_str() const { return text_.c_str(); }
  const char* data() const { return text_.data(); }
  std::size_t size() const { return text_.size(); }
  std::size_t length() const { return text_.size(); }
  bool empty() const { return text_.empty(); }
  char operator[](std::size_t i) const { return text_[i]; }
  std::string substr(std::size_t pos, std::size_t n = std::string::npos) const { return text_.substr(pos, n); }
  std::size_t find(std::string_view s, std::size_t pos = 0) const { return text_.find(s, pos); }
  std::size_t find(char c, std::size_t pos = 0) const { return text_.find(c, pos); }
  std::size_t rfind(std::string_view s, std::size_t pos = std::string::npos) const { return text_.rfind(s, pos); }
  std::size_t rfind(char c, std::size_t pos = std::string::npos) const { return text_.rfind(c, pos); }
  bool starts_with(std::string_view s) const { return text_.starts_with(s); }
  bool ends_with(std::string_view s) const { return text_.ends_with(s); }
  auto begin() const { return text_.begin(); }
  auto end() const { return text_.end(); }
  void clear() {
    text_.clear();
    code_ = 0;
  }

  friend bool operator==(const CallWord& a, const CallWord& b) { return a.text_ == b.text_; }
  friend bool operator==(const CallWord& a, std::string_view b) { return a.text_ == b; }
  friend std::ostream& operator<<(std::ostream& os, const CallWord& w) { return os << w.text_; }
  friend std::string operator+(const CallWord& a, std::string_view b) { return a.text_ + std::string(b); }
  friend std::string operator+(std::string_view a, const CallWord& b) { return std::string(a) + b.text_; }

 private:
  std::string text_;
  std::uint8_t code_ = 0;
};

}  // namespace fb
