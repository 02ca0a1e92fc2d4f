#pragma once
// A word of the calls ("SPIKE", "KICKDEEP", "BLITZ"; the route "HITCH", the
// coverage "ZONE", the line play "INSIDE", the side "L" ...) kept as a small
// number for it. The saved game, the internet messages and the screens
// read and write the word; the engine asks the number, since a snap tests its
// calls some hundreds of times and a word compared as text costs a length
// check and a memcmp each time.
//
// A known word is kept as its number alone and read back as the table's
// text, so the two never disagree and setting a word copies no characters. A
// word the table does not know (an old file, a message from an older
// program) keeps number 0, which no known word has, beside its own text: it
// compares equal to no known word, exactly as its text would. `Is("...")`
// and `IsOneOf({...})` look their words up while compiling, and a word
// missing from the table stops the build rather than silently comparing as
// unknown.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "platform/TextCase.h"

// Clang 14 leaves some of these immediate calls to run time (in lambdas,
// templates and other functions alike) and then finds no body to link.
// Clang before 17 therefore takes them as constant expressions the optimiser
// folds: a word missing from the table throws when the word is reached
// rather than stopping the build, which GCC's builds still do.
#if defined(__clang__) && __clang_major__ < 17
#define FB_WORD_CONSTEVAL constexpr
#else
#define FB_WORD_CONSTEVAL consteval
#endif

namespace fb {

namespace call_word_detail {

// Sorted (std::string_view's order), every word starting with a capital.
// Adding a word renumbers the words after it, which is harmless: the numbers
// never leave the running program.
inline constexpr auto kWords = std::to_array<std::string_view>({
    "AGGRESSIVE", "BADSNAP", "BADSNAP-HOLDERRUN", "BADSNAP-KICKERRUN", "BASIC", "BLITZ", "BOMB", "BOOTLEG", "BUSTED",
    "BUSTEDL", "CONSERVATIVE", "CROSS", "CUSTOM", "DEEP", "DEFLECTL", "DEFLECTQB", "DELAY", "DELAYDRAW",
    "DELAYEDDRAW", "DIVE", "DOUBLE", "DOUBLEPASS", "DOUBLEREV", "DRAW", "ENDAROUND", "FADE", "FAKE", "FAKEPASS",
    "FAKEPASS-HOLDER", "FAKEREVERSE", "FAKERUN", "FAKERUN-HOLDER", "FAKERUN-KICKER", "FG", "FIELDGOAL", "FLAT",
    "FLEAFLKR", "FLY", "FUMBLE-FG", "FUMBLEPUNT", "FUMBLEPUNT-RUN", "GOALLINE", "HAILMARY", "HITCH", "IN", "INSIDE",
    "KEY", "KICKANGLE", "KICKDEEP", "KICKOFF", "KICKONSIDE", "KICKSQUIB", "L", "LADDER", "LEFT", "LONG", "LOOSE",
    "MAN", "MEDIUM", "NO-PLAY", "NORMAL", "ODDPASS", "OFFTACKLE", "OUT", "OUTSIDE", "OVERTOP", "PASS", "PASSTOQB",
    "PITCH", "POST", "PREVENT", "PT", "PUNTDEEP", "PUNTPOOCH", "PUNTQUICK", "PUNTRETURN", "PUNTSIDELINE", "QBKNEEL",
    "QBPITCH", "QBRUN", "QBSNEAK", "QUICK", "R", "RBPASS", "REVERSE", "REVERSEFLEAFLKR", "RIGHT", "RUN", "SCRAMBLE",
    "SCRAMBLE-PITCH", "SCREEN", "SECONDARY", "SHORT", "SHOVEL", "SLANT", "SPIKE", "STARTHALF", "STATUE", "STRETCH",
    "SWEEP", "TAKESAFETY", "TEPASS", "TIGHT", "TIME", "TIME-DEFENSE", "TIME-OFFENSE", "TIMEOUT", "TIMEOUT-DEFENSE",
    "TIMEOUT-OFFENSE", "TRAP", "TRICK-RUN", "WRONGWAY", "WRPASS", "ZONE",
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

// The known words lowered ("sweep") and capitalised ("Sweep") while
// compiling, for the summaries and the film, which show a few of them every
// play and changed them a letter a turn.
inline constexpr std::size_t kLongestWord = std::ranges::max(kWords, {}, &std::string_view::size).size();
using CasedWords = std::array<std::array<char, kLongestWord>, kWords.size()>;
template <class Cased>
constexpr CasedWords CasedFrom(Cased cased) {
  CasedWords words{};
  for (std::size_t w = 0; w < words.size(); ++w)
    for (std::size_t i = 0; i < kWords[w].size(); ++i) words[w][i] = cased(i, kWords[w][i]);
  return words;
}
inline constexpr CasedWords kLoweredWords = CasedFrom([](std::size_t, char c) { return LowerAsciiLetter(c); });
inline constexpr CasedWords kCapitalisedWords =
    CasedFrom([](std::size_t i, char c) { return i == 0 ? UpperAsciiLetter(c) : LowerAsciiLetter(c); });
// A known word (code >= 1) as one of the tables has it.
constexpr std::string_view CasedWord(const CasedWords& words, std::uint8_t code) {
  return {words[code - 1u].data(), kWords[code - 1u].size()};
}

// The known words as strings, for the readers that want a std::string.
inline const std::string& KnownText(std::uint8_t code) {
  static const auto kTexts = [] {
    std::array<std::string, kWords.size()> texts;
    for (std::size_t i = 0; i < kWords.size(); ++i) texts[i] = std::string(kWords[i]);
    return texts;
  }();
  return kTexts[code - 1];
}

}  // namespace call_word_detail

// A known call word, numbered while compiling: a word the table lacks does
// not compile.
class CallWordLiteral {
 public:
  FB_WORD_CONSTEVAL CallWordLiteral(const char* word) : code_(call_word_detail::Lookup(word)) {  // NOLINT(google-explicit-constructor)
    if (code_ == 0) throw "call word missing from the table in engine/CallWord.h";
  }
  constexpr std::uint8_t Code() const { return code_; }

 private:
  std::uint8_t code_;
};

// "SWEEP"_word: a known word for an assignment, where a bare literal would
// be looked up at run time.
FB_WORD_CONSTEVAL CallWordLiteral operator""_word(const char* word, std::size_t) { return CallWordLiteral(word); }

// Known call words as a set of their numbers, built while compiling: a word
// is tested against the whole set in one step, where a list would be walked
// word by word. Number 0, the word the table lacks, is in no set.
class CallWordSet {
 public:
  FB_WORD_CONSTEVAL CallWordSet(std::initializer_list<CallWordLiteral> words) {  // NOLINT(google-explicit-constructor)
    for (const CallWordLiteral w : words) bits_[w.Code() / 64] |= std::uint64_t{1} << (w.Code() % 64);
  }
  constexpr bool Has(std::uint8_t code) const { return ((bits_[code / 64] >> (code % 64)) & 1) != 0; }

 private:
  static_assert(call_word_detail::kWords.size() < 128, "the set holds numbers 0..127");
  std::uint64_t bits_[2] = {};
};

class CallWord {
 public:
  CallWord() = default;
  explicit CallWord(std::string text) { *this = std::move(text); }  // NOLINT(google-explicit-constructor)
  explicit CallWord(const char* text) { *this = std::string_view(text); }
  explicit CallWord(std::string_view text) { *this = text; }

  // A word of the code, numbered while compiling ("SWEEP"_word): the calls
  // set a few dozen words a play and need no look-up for them.
  CallWord& operator=(CallWordLiteral word) {
    code_ = word.Code();
    if (!other_.empty()) other_.clear();
    return *this;
  }
  CallWord& operator=(std::string_view text) {
    code_ = call_word_detail::Lookup(text);
    if (code_ != 0) {
      if (!other_.empty()) other_.clear();
    } else {
      other_.assign(text);
    }
    return *this;
  }
  CallWord& operator=(const std::string& text) { return *this = std::string_view(text); }
  CallWord& operator=(const char* text) { return *this = std::string_view(text); }
  CallWord& operator=(std::string&& text) {
    code_ = call_word_detail::Lookup(text);
    if (code_ != 0) {
      if (!other_.empty()) other_.clear();
    } else {
      other_ = std::move(text);
    }
    return *this;
  }

  // A copy that takes a known word as its number alone, with no call into
  // the string for its empty text; the text reads the same as after `=`.
  void CopyFrom(const CallWord& word) {
    code_ = word.code_;
    if (code_ == 0)
      other_ = word.other_;
    else if (!other_.empty())
      other_.clear();
  }

  bool Is(CallWordLiteral word) const { return code_ == word.Code(); }
  bool IsOneOf(CallWordSet words) const { return words.Has(code_); }
  // The word's number, 0 for a word the table lacks: for a reader that keeps
  // the number apart from the word.
  std::uint8_t Code() const { return code_; }

  const std::string& str() const { return code_ != 0 ? call_word_detail::KnownText(code_) : other_; }
  operator const std::string&() const { return str(); }  // NOLINT(google-explicit-constructor)
  operator std::string_view() const { return view(); }   // NOLINT(google-explicit-constructor)
  std::string_view view() const { return code_ != 0 ? call_word_detail::kWords[code_ - 1] : std::string_view(other_); }
  const char* c_str() const { return str().c_str(); }
  const char* data() const { return view().data(); }
  std::size_t size() const { return view().size(); }
  std::size_t length() const { return view().size(); }
  bool empty() const { return code_ == 0 && other_.empty(); }
  char operator[](std::size_t i) const { return view()[i]; }
  std::string substr(std::size_t pos, std::size_t n = std::string::npos) const { return str().substr(pos, n); }
  std::size_t find(std::string_view s, std::size_t pos = 0) const { return view().find(s, pos); }
  std::size_t find(char c, std::size_t pos = 0) const { return view().find(c, pos); }
  std::size_t rfind(std::string_view s, std::size_t pos = std::string::npos) const { return view().rfind(s, pos); }
  std::size_t rfind(char c, std::size_t pos = std::string::npos) const { return view().rfind(c, pos); }
  bool starts_with(std::string_view s) const { return view().starts_with(s); }
  bool ends_with(std::string_view s) const { return view().ends_with(s); }
  auto begin() const { return view().begin(); }
  auto end() const { return view().end(); }
  void clear() {
    other_.clear();
    code_ = 0;
  }

  friend bool operator==(const CallWord& a, const CallWord& b) {
    return a.code_ == b.code_ && (a.code_ != 0 || a.other_ == b.other_);
  }
  friend bool operator==(const CallWord& a, std::string_view b) { return a.view() == b; }
  friend std::ostream& operator<<(std::ostream& os, const CallWord& w) { return os << w.view(); }
  friend std::string operator+(const CallWord& a, std::string_view b) { return std::string(a.view()) + std::string(b); }
  friend std::string operator+(std::string_view a, const CallWord& b) { return std::string(a) + std::string(b.view()); }

 private:
  // Only a word the table lacks is kept as text; a known word is its number
  // alone, so that setting one copies no characters.
  std::string other_;
  std::uint8_t code_ = 0;
};

}  // namespace fb
