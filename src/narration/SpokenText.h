#pragma once
// Everything the narrator says passes through here: the words are looked up
// in the pronunciation table and a few fixed rewrites, then spoken with the
// set-up's voice, speed and volume.

#include <string>
#include <string_view>

#include "platform/Speaker.h"
#include "store/NarratorTranslations.h"

namespace fb {

struct ProgramSetupRecord;

// The program's narrator: its one voice, the pronunciation table read at
// start-up, and the way of speaking its last caller chose, in which the
// callers that choose none (the pronunciation editor) speak. Until a play
// is narrated each text is spoken to its end.
struct Narrator {
  explicit Narrator(Speaker& voice) : speaker(voice) {}

  Speaker& speaker;
  NarratorTranslations translations;
  SpeechMode mode = SpeechMode::Wait;
};

// The engine's rate (-10..10) for the set-up's narrator speed, whose low end
// reads "Fast": 0..4 give 1, 5..15 give 0, 16..20 give -1.
int NarratorRate(int narratorSpeed);
// The engine's volume (0..100) for the set-up's narrator volume (0..20).
int NarratorVolume(int narratorVolume);

// A word of the text (Windows-1252) after the table and the fixed rewrites.
// Every entry is tried in table order against the word as it stands by then,
// so an entry may rewrite an earlier entry's spoken form.
std::string TranslateSpokenWord(std::string_view word, const NarratorTranslations& table);
// The text split at each blank (punctuation stays with its word), every word
// longer than two characters translated, joined again with a blank in front
// of each word.
std::string TranslateSpokenText(std::string_view text, const NarratorTranslations& table);

// Speaks a translated copy of `text` (Windows-1252) and returns what was
// said. An empty text says nothing and leaves the speaker untouched.
std::string SpeakText(std::string_view text, const NarratorTranslations& table, const ProgramSetupRecord& setup,
                      SpeechMode mode, Speaker& speaker);

// A speaker for code that says texts through the plain interface (the play
// display): each text goes through `SpeakText` with the narrator's table and
// the set-up, and its way of speaking becomes the narrator's last one.
class NarratorSpeaker final : public Speaker {
 public:
  // Both must outlive the speaker.
  NarratorSpeaker(Narrator& narrator, const ProgramSetupRecord& setup) : narrator_(narrator), setup_(setup) {}

  std::vector<std::string> Voices() override { return narrator_.speaker.Voices(); }
  void SetVoice(int index) override { narrator_.speaker.SetVoice(index); }
  void SetRate(int rate) override { narrator_.speaker.SetRate(rate); }
  void SetVolume(int volume) override { narrator_.speaker.SetVolume(volume); }
  // `text` is UTF-8, as the interface has it.
  void Speak(std::string_view text, SpeechMode mode) override;

 private:
  Narrator& narrator_;
  const ProgramSetupRecord& setup_;
};

}  // namespace fb
