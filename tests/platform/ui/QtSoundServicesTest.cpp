#include <gtest/gtest.h>

#include <QObject>

#include "platform/ui/QtSoundPlayer.h"
#include "platform/ui/QtSpeaker.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// Whatever the machine has (an audio device or none, a speech engine or
// none), the services never fail loudly and never hold the caller.

TEST(QtSoundPlayer, AClipThatCannotPlayLeavesThePlayerIdle) {
  test::QtApp();
  QObject owner;
  QtSoundPlayer player(&owner);
  const test::TempFolder folder;
  EXPECT_FALSE(player.Busy());
  player.SetVolume(250);
  player.Play(folder / "TLV Tackle 1.wav");
  player.Stop();
  EXPECT_FALSE(player.Busy());
  player.Play({});
  EXPECT_FALSE(player.Busy());
}

TEST(QtSpeaker, EveryModeReturnsAndAVoiceBeyondTheListIsIgnored) {
  test::QtApp();
  QtSpeaker speaker;
  const auto voices = speaker.Voices();
  speaker.SetVoice(static_cast<int>(voices.size()));
  speaker.SetRate(-30);
  speaker.SetVolume(0);
  for (const auto mode : {SpeechMode::Background, SpeechMode::Interrupt, SpeechMode::Wait}) speaker.Speak("a", mode);
  speaker.Speak("", SpeechMode::Wait);
  // An engine that failed to speak (no audio device) stays silent for the
  // run and lists no voices any more.
  const auto after = speaker.Voices();
  EXPECT_TRUE(after.empty() || after == voices);
  speaker.Speak("b", SpeechMode::Wait);
}

}  // namespace
}  // namespace fb
