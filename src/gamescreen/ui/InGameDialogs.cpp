/*
 * Turns each question of a running game into a window-modal dialog and sends the result back
 * through the reply passed with it. A request builds its dialog, ties the reply to the dialog's
 * finished signal and hands it to Show, which returns without waiting. Finished comes however the
 * dialog is closed, so a dismissed dialog still produces a reply. The two sound players, the
 * heading and the parent window are shared by the requests.
 */
#include "gamescreen/ui/InGameDialogs.h"

#include <QWidget>
#include <memory>
#include <utility>

#include "engine/Game.h"
#include "engine/challenges/ChallengeTexts.h"
#include "gamescreen/ui/ChallengeDialog.h"
#include "gamescreen/ui/CoinTossDialog.h"
#include "gamescreen/ui/DefenseTimeoutDialog.h"
#include "gamescreen/ui/RefereeDialog.h"
#include "platform/ui/QtPrompt.h"
#include "platform/ui/QtSoundPlayer.h"
#include "store/ProgramSetup.h"
#include "store/ProgramState.h"

namespace fb {

// The heading is copied, so later changes to the caller's heading do not reach these dialogs. The
// window is both this object's parent and the parent of the dialogs.
InGameDialogs::InGameDialogs(ProgramState& program, const GameScreenHeading& heading, QWidget* window)
    : QObject(window),
      program_(program),
      heading_(heading),
      window_(window),
      voice_(std::make_unique<QtSoundPlayer>(this)),
      crowd_(std::make_unique<QtSoundPlayer>(this)) {}

// Defined here because the header only declares SoundPlayer, and destroying the unique_ptr members
// needs the complete type.
InGameDialogs::~InGameDialogs() = default;

// Called last, after the finished handler is connected. Closing deletes the dialog through the
// event loop, so handlers can still read its answer; after that the QPointer in current_ turns
// null by itself.
void InGameDialogs::Show(QDialog* dialog) {
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  current_ = dialog;
  dialog->open();
}

void InGameDialogs::SaveSetup() {
  // Without a program folder (a window opened on its own) there is nowhere
  // to keep the set-up.
  if (program_.setup.ProgramFolder.empty()) return;
  QtPrompt prompt(window_);
  SaveProgramSetup(program_.setup, prompt);
}

// Sides are numbered 1 and 2, so element 0 keeps its default. Names and colours come from the
// heading, the logo file from the game.
TossSides InGameDialogs::SidesOf(const Game& game) const {
  TossSides sides;
  for (int s = 1; s <= 2; ++s) {
    const auto i = static_cast<std::size_t>(s);
    sides.names[i] = heading_.names[s];
    sides.textColor[i] = heading_.textColor[s];
    sides.backColor[i] = heading_.backColor[s];
    sides.logoFiles[i] = game.Side(s).misc.logoFileName;
  }
  return sides;
}

// The answer is read from the dialog only once it has finished, so the reply carries whatever the
// dialog holds at that moment.
void InGameDialogs::DecidePenalty(const Game& game, const PenaltyQuestion& question, GameReply<PenaltyAnswer> reply) {
  auto* dialog = new RefereeDialog(program_, game, question, RefereeDialog::Mode::Decide, voice_.get(), crowd_.get(),
                                   window_);
  dialog->SetSetupSaver([this] { SaveSetup(); });
  connect(dialog, &QDialog::finished, this, [dialog, reply = std::move(reply)](int) { reply(dialog->Answer()); });
  Show(dialog);
}

void InGameDialogs::ShowPenaltyNotice(const Game& game, const PenaltyQuestion& question, GameReply<void> reply) {
  auto* dialog = new RefereeDialog(program_, game, question, RefereeDialog::Mode::Notice, voice_.get(), crowd_.get(),
                                   window_);
  dialog->SetSetupSaver([this] { SaveSetup(); });
  connect(dialog, &QDialog::finished, this, [reply = std::move(reply)](int) { reply(); });
  Show(dialog);
}

void InGameDialogs::AskChallenge(const Game& game, const ChallengeQuestion& question, GameReply<bool> reply) {
  const ChallengeScene scene = ChallengeSceneOf(game, heading_.names[1], heading_.names[2]);
  // Only a human challenger outside a booth review is really asked. In the other cases the dialog
  // is a notice and the reply is false, whatever the dialog reports.
  const bool asks = !scene.computerChallenger && !question.boothReview;
  auto* dialog = new ChallengeDialog(program_, scene, question.overturnPercent,
                                     asks ? ChallengeDialog::Mode::Ask : ChallengeDialog::Mode::Notice, voice_.get(),
                                     window_);
  connect(dialog, &QDialog::finished, this,
          [dialog, asks, reply = std::move(reply)](int) { reply(asks && dialog->Challenged()); });
  Show(dialog);
}

void InGameDialogs::ShowChallengeRuling(const Game& game, GameReply<void> reply) {
  const ChallengeScene scene = ChallengeSceneOf(game, heading_.names[1], heading_.names[2]);
  auto* dialog = new ChallengeDialog(program_, scene, game.challenge.OverturnChance, ChallengeDialog::Mode::Ruling,
                                     voice_.get(), window_);
  // Only the exact text "WON" counts as a won challenge. The ruling is handed over before the
  // dialog is shown.
  dialog->TellRuling(game.challenge.ChallengeResult == "WON");
  connect(dialog, &QDialog::finished, this, [reply = std::move(reply)](int) { reply(); });
  Show(dialog);
}

void InGameDialogs::ChooseCoinToss(const Game& game, const CoinTossQuestion& question,
                                   GameReply<CoinTossChoice> reply) {
  const int chooser = question.choosingSide;
  // The range test comes first so that CoachControl is read only for side 1 or 2. A chooser of 0
  // gives false without touching the array.
  const bool human = (chooser == 1 || chooser == 2) && game.situation.CoachControl[chooser] == 'H';
  auto* dialog = new CoinTossDialog(program_, game, question, SidesOf(game), human, window_);
  connect(dialog, &QDialog::finished, this, [dialog, reply = std::move(reply)](int) { reply(dialog->Choice()); });
  Show(dialog);
}

void InGameDialogs::ChooseSecondHalf(const Game& game, int chooser, GameReply<SecondHalfChoice> reply) {
  auto* dialog = new SecondHalfDialog(program_, chooser, SidesOf(game), window_);
  connect(dialog, &QDialog::finished, this, [dialog, reply = std::move(reply)](int) { reply(dialog->Choice()); });
  Show(dialog);
}

void InGameDialogs::AskDefenseTimeout(const DefenseTimeoutShown& shown, GameReply<bool> reply) {
  auto* dialog = new DefenseTimeoutDialog(shown, window_);
  // Two handlers can answer, but the reply must go out once. They share one holder, and whichever
  // runs first empties it before calling the reply.
  auto answer = std::make_shared<GameReply<bool>>(std::move(reply));
  // With a "yes", reply(true) goes out first; accept() then raises finished, whose handler finds
  // the holder empty and sends no false after it.
  connect(dialog, &DefenseTimeoutDialog::Answered, this, [dialog, answer](bool timeout) {
    if (*answer) std::exchange(*answer, nullptr)(timeout);
    dialog->accept();
  });
  // A window closed unanswered (the screen going away) lets the clock run.
  connect(dialog, &QDialog::finished, this, [answer](int) {
    if (*answer) std::exchange(*answer, nullptr)(false);
  });
  Show(dialog);
}

}  // namespace fb
