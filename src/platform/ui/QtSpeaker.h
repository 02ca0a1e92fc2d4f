#pragma once
// The narrator's voice on Qt TextToSpeech. The engine is made on first use
// and kept; an engine that fails (none installed, no audio device) leaves the
// speaker silent for the rest of the run, never a message.

#include <memory>

#include "platform/Speaker.h"

class QTextToSpeech;

namespace fb {

class QtSpeaker final : public Speaker {
 public:
  QtSpeaker();
  QtSpeaker(const QtSpeaker&) = delete;
  QtSpeaker& operator=(const QtSpeaker&) = delete;
  ~QtSpeaker() override;

  std::vector<std::string> Voices() override;
  void SetVoice(int index) override;
  void SetRate(int rate) override;
  void SetVolume(int volume) override;
  void Speak(std::string_view text, SpeechMode mode) override;

 private:
  // Null once the engine has failed.
  QTextToSpeech* Engine();
  void WaitUntilSpoken(int characters);

  std::unique_ptr<QTextToSpeech> engine_;
  bool failed_ = false;
};

// The descriptions of the installed speech voices, in the engine's order;
// empty when the machine has no speech engine.
std::vector<std::string> ListSpeechVoices();

}  // namespace fb
