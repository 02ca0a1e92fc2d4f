#pragma once
// Runs the event loop until a condition holds. Sockets, timers and the game
// thread's posted calls arrive there, so a test of them waits this way; the
// limit only keeps a broken test from hanging the run.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

namespace fb::test {

// Whether `done` held before `milliseconds` passed.
template <class Done>
bool PumpUntil(Done done, int milliseconds = 10000) {
  QDeadlineTimer limit(milliseconds);
  while (!done() && !limit.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

}  // namespace fb::test
