#pragma once
// The narrator's voice: one for the whole program, made on first use. The
// desktop's speaks through Qt TextToSpeech; the quiet one, for instant mode
// and tests, only records what it was asked.

#include <string>
#include <string_view>
#include <vector>

namespace fb {

// How a text is spoken, as the callers set it before speaking.
enum class SpeechMode {
  // Speak and return when done (or when the engine gives up).
  Wait = 0,
  // Return at once; speech goes on in the background.
  Background = 1,
  // Cut off whatever is still being spoken, then speak.
  Interrupt = 2,
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  // The installed voices' names in the engine's order; empty without an
  // engine.
  virtual std::vector<std::string> Voices() = 0;
  // A 0-based position in `Voices()`; one beyond the list keeps the voice
  // as it was.
  virtual void SetVoice(int index) = 0;
  // -10 (slowest) .. 10 (fastest); outside values are taken to the nearer end.
  virtual void SetRate(int rate) = 0;
  // 0..100; outside values are taken to the nearer end.
  virtual void SetVolume(int volume) = 0;
  // `text` is UTF-8. Without an engine or an audio device nothing is heard
  // and nothing is shown.
  virtual void Speak(std::string_view text, SpeechMode mode) = 0;
};

class QuietSpeaker final : public Speaker {
 public:
  struct Request {
    std::string text;
    SpeechMode mode = SpeechMode::Wait;
    int voice = 0;
    int rate = 0;
    int volume = 100;

    bool operator==(const Request&) const = default;
  };

  std::vector<std::string> Voices() override { return voices; }
  void SetVoice(int index) override;
  void SetRate(int rate) override;
  void SetVolume(int volume) override;
  // Records the text with the voice, rate and volume it would be said in.
  void Speak(std::string_view text, SpeechMode mode) override;

  // What `Voices` answers.
  std::vector<std::string> voices;
  std::vector<Request> spoken;
  // Calls of the three setters, so a test can tell that nothing was touched.
  int settingsCalls = 0;

 private:
  int voice_ = 0;
  int rate_ = 0;
  int volume_ = 100;
};

}  // namespace fb
