#include "platform/ui/QtSpeaker.h"

#include <QEventLoop>
#include <QTextToSpeech>
#include <QTimer>
#include <QVoice>
#include <algorithm>

namespace fb {

namespace {

// A waiting text never holds the program longer than this, whatever the
// engine does: a stuck engine must not freeze the windows.
constexpr int kLongestWaitMs = 30'000;
// Slow speech takes about this long per character, plus the engine's start.
constexpr int kWaitPerCharacterMs = 150;
constexpr int kWaitStartMs = 2'000;

}  // namespace

QtSpeaker::QtSpeaker() = default;
QtSpeaker::~QtSpeaker() = default;

QTextToSpeech* QtSpeaker::Engine() {
  if (failed_) return nullptr;
  if (engine_ == nullptr) engine_ = std::make_unique<QTextToSpeech>();
  if (engine_->state() == QTextToSpeech::Error) {
    failed_ = true;
    engine_.reset();
    return nullptr;
  }
  return engine_.get();
}

std::vector<std::string> QtSpeaker::Voices() {
  std::vector<std::string> names;
  if (auto* engine = Engine())
    for (const QVoice& voice : engine->availableVoices()) names.push_back(voice.name().toStdString());
  return names;
}

void QtSpeaker::SetVoice(int index) {
  auto* engine = Engine();
  if (engine == nullptr || index < 0) return;
  const auto voices = engine->availableVoices();
  if (index < voices.size()) engine->setVoice(voices[index]);
}

void QtSpeaker::SetRate(int rate) {
  if (auto* engine = Engine()) engine->setRate(std::clamp(rate, -10, 10) / 10.0);
}

void QtSpeaker::SetVolume(int volume) {
  if (auto* engine = Engine()) engine->setVolume(std::clamp(volume, 0, 100) / 100.0);
}

void QtSpeaker::Speak(std::string_view text, SpeechMode mode) {
  auto* engine = Engine();
  if (engine == nullptr || text.empty()) return;
  if (mode == SpeechMode::Interrupt) engine->stop();
  engine->say(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  if (mode == SpeechMode::Wait) WaitUntilSpoken(static_cast<int>(text.size()));
}

void QtSpeaker::WaitUntilSpoken(int characters) {
  if (engine_->state() == QTextToSpeech::Error) return;
  // The engine speaks on a thread of its own and reports its state through
  // the event queue, so the wait has to let events through; input stays
  // queued until the text is spoken.
  QEventLoop wait;
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, &wait, &QEventLoop::quit);
  QObject::connect(engine_.get(), &QTextToSpeech::stateChanged, &wait, [&wait](QTextToSpeech::State state) {
    if (state == QTextToSpeech::Ready || state == QTextToSpeech::Error) wait.quit();
  });
  limit.start(std::min(kLongestWaitMs, kWaitStartMs + characters * kWaitPerCharacterMs));
  wait.exec(QEventLoop::ExcludeUserInputEvents);
}

std::vector<std::string> ListSpeechVoices() { return QtSpeaker().Voices(); }

}  // namespace fb
