/*
 * Checks the way from narration text to a speaker request: words are rewritten through a
 * translation table, numbers from the program setup become a voice, rate and volume, and both
 * reach the speaker together. A recording speaker stands in for the audio device, so the tests
 * compare whole requests. The first tests call the conversions directly, the later ones go through
 * the calls that combine them.
 */
#include <gtest/gtest.h>

#include "narration/SpokenText.h"
#include "platform/Speaker.h"
#include "store/ProgramSetup.h"

namespace fb {
namespace {

TEST(SpokenText, WordsPassTheTableInItsOrderThenTheFixedRewrites) {
  const NarratorTranslations bayou{{"Bayou", "By-you"}, {"Ed", "Eddie"}};
  // Entries run in order on the text so far: Mesa becomes Maysa, which the second entry turns into
  // May-sah. In the reversed table the Maysa entry has already passed, so the word stays Maysa.
  const NarratorTranslations chain{{"Mesa", "Maysa"}, {"Maysa", "May-sah"}};
  const NarratorTranslations reversed{{"Maysa", "May-sah"}, {"Mesa", "Maysa"}};
  // The entry yields jr, which the fixed rewrites then drop; its space stays, hence two spaces
  // before Smith.
  const NarratorTranslations toSuffix{{"Junior", "jr"}};
  struct Case {
    const NarratorTranslations* table;
    std::string_view text;
    std::string_view spoken;
  };
  const Case cases[] = {
      {&bayou, "bayou BAYOU Bayou, Ed", " By-you By-you Bayou, Ed"},
      {&chain, "Mesa", " May-sah"},
      {&reversed, "Mesa", " Maysa"},
      // A two-letter word is only reached through a table entry.
      {&toSuffix, "Junior Smith", "  Smith"},
      {&bayou, "Smith Jr. leads, Std. LEAD (A) III sr. Shotgun", " Smith  leads, Stadium lleed    shot gun"},
      {&bayou, "  to  the 9 ", " to  the 9"},
      {&bayou, "", " "},
  };
  for (const auto& c : cases) EXPECT_EQ(TranslateSpokenText(c.text, *c.table), c.spoken) << c.text;
}

TEST(SpokenText, TheSetUpGivesRateAndVolume) {
  const std::pair<int, int> rates[] = {{0, 1}, {4, 1}, {5, 0}, {10, 0}, {15, 0}, {16, -1}, {20, -1}, {255, -10}};
  for (const auto& [speed, rate] : rates) EXPECT_EQ(NarratorRate(speed), rate) << speed;
  // These values fit five per step with a ceiling: 255 would give 1275 but stays at 100.
  EXPECT_EQ(NarratorVolume(10), 50);
  EXPECT_EQ(NarratorVolume(20), 100);
  EXPECT_EQ(NarratorVolume(255), 100);
}

TEST(SpokenText, SpeaksATranslatedCopyWithTheSetUpsVoice) {
  QuietSpeaker speaker;
  speaker.voices = {"one", "two"};
  ProgramSetupRecord setup;
  setup.SpeechVoice = 1;
  setup.NarratorRate = 16;
  setup.NarratorVolume = 20;
  const NarratorTranslations table{{"Jos\xE9", "Ho-zay"}};

  // Empty text must stop before the speaker is touched, although the translation alone would
  // return a single space.
  EXPECT_EQ(SpeakText("", table, setup, SpeechMode::Interrupt, speaker), "");
  EXPECT_TRUE(speaker.spoken.empty());
  EXPECT_EQ(speaker.settingsCalls, 0);

  const std::string text = "gain of 5 by Jos\xE9";
  EXPECT_EQ(SpeakText(text, table, setup, SpeechMode::Interrupt, speaker), " a gain of 5 by Ho-zay");
  EXPECT_EQ(text, "gain of 5 by Jos\xE9");
  // The capital G keeps the article from being added, and the single byte FC leaves as the UTF-8
  // pair C3 BC.
  SpeakText("Gain of 5 by M\xFCller", table, setup, SpeechMode::Background, speaker);
  ASSERT_EQ(speaker.spoken.size(), 2U);
  EXPECT_EQ(speaker.spoken[0], (QuietSpeaker::Request{" a gain of 5 by Ho-zay", SpeechMode::Interrupt, 1, -1, 100}));
  EXPECT_EQ(speaker.spoken[1].text, " Gain of 5 by M\xC3\xBCller");
}

TEST(SpokenText, TheNarratorsSpeakerTranslatesAndKeepsTheLastMode) {
  QuietSpeaker voice;
  Narrator narrator(voice);
  narrator.translations = {{"Jos\xE9", "Ho-zay"}};
  ProgramSetupRecord setup;
  setup.NarratorVolume = 10;
  NarratorSpeaker speaker(narrator, setup);
  // This text is UTF-8 while the table holds the single byte E9, so the match needs a conversion
  // first.
  speaker.Speak("gain of 5 by Jos\xC3\xA9", SpeechMode::Background);
  EXPECT_EQ(narrator.mode, SpeechMode::Background);
  ASSERT_EQ(voice.spoken.size(), 1U);
  EXPECT_EQ(voice.spoken[0], (QuietSpeaker::Request{" a gain of 5 by Ho-zay", SpeechMode::Background, 0, 1, 50}));
}

}  // namespace
}  // namespace fb
