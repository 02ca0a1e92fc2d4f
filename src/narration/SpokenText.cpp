#include "narration/SpokenText.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/Cp1252.h"
#include "platform/TextCase.h"
#include "platform/TextTrim.h"
#include "store/ProgramSetup.h"

namespace fb {

namespace {

// Words of one or two characters are said as written: most are articles,
// initials or numbers the engine says well.
constexpr std::size_t kShortestTranslatedWord = 3;
constexpr int kLoudestNarrator = 100;

struct Rewrite {
  std::string_view upper;
  std::string_view spoken;
};

// Roster marks and name suffixes say nothing; the rest are words the
// engine says wrong.
constexpr std::array<Rewrite, 15> kFixedRewrites{{
    {"(A)", ""},
    {"(N)", ""},
    {"(C)", ""},
    {"(B)", ""},
    {"9", "nine"},
    {"II", ""},
    {"III", ""},
    {"JR.", ""},
    {"JR", ""},
    {"SR.", ""},
    {"SR", ""},
    {"STD", "Stadium"},
    {"STD.", "Stadium"},
    {"LEAD", "lleed"},
    {"SHOTGUN", "shot gun"},
}};

}  // namespace

int NarratorRate(int narratorSpeed) {
  // 1 - speed / 10 to the nearest whole number, a half to the even one.
  const int tenths = 10 - narratorSpeed;
  int whole = tenths / 10;
  const int rest = tenths % 10;
  if (rest > 5 || (rest == 5 && whole % 2 != 0)) ++whole;
  if (rest < -5 || (rest == -5 && whole % 2 != 0)) --whole;
  return std::clamp(whole, -10, 10);
}

int NarratorVolume(int narratorVolume) { return std::clamp(narratorVolume * 5, 0, kLoudestNarrator); }

std::string TranslateSpokenWord(std::string_view word, const NarratorTranslations& table) {
  std::string current(word);
  for (const auto& entry : table)
    if (UpperAscii(entry.word) == UpperAscii(TrimBlanks(current))) current = entry.spokenForm;
  const std::string upper = UpperAscii(current);
  for (const auto& rewrite : kFixedRewrites)
    if (upper == rewrite.upper) return std::string(rewrite.spoken);
  return current;
}

std::string TranslateSpokenText(std::string_view text, const NarratorTranslations& table) {
  std::vector<std::string> words(1);
  for (const char c : TrimBlanks(text)) {
    if (c == ' ')
      words.emplace_back();
    else
      words.back() += c;
  }
  std::string spoken;
  for (auto& word : words) {
    word = std::string(TrimBlanks(word));
    if (word.size() >= kShortestTranslatedWord) word = TranslateSpokenWord(word, table);
    spoken += ' ';
    spoken += word;
  }
  return spoken;
}

std::string SpeakText(std::string_view text, const NarratorTranslations& table, const ProgramSetupRecord& setup,
                      SpeechMode mode, Speaker& speaker) {
  if (text.empty()) return {};
  // Read on every line, so a change in the set-up is heard on the next one.
  speaker.SetVoice(setup.SpeechVoice);
  std::string said(text);
  if (said.starts_with("gain of")) said.insert(0, "a ");
  said = TranslateSpokenText(said, table);
  speaker.SetRate(NarratorRate(setup.NarratorRate));
  speaker.SetVolume(NarratorVolume(setup.NarratorVolume));
  speaker.Speak(Cp1252ToUtf8(said), mode);
  return said;
}

void NarratorSpeaker::Speak(std::string_view text, SpeechMode mode) {
  narrator_.mode = mode;
  SpeakText(Utf8ToCp1252(text), narrator_.translations, setup_, mode, narrator_.speaker);
}

}  // namespace fb
