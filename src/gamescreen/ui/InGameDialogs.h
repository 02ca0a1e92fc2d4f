#pragma once
// The game screen's in-game dialogs: each request of the game thread that a
// dialog answers (a foul, a challenge, the toss, the second-half choice, the defence's
// timeout)
// opens its dialog with open(), and the reply goes back once it has
// finished. The window thread never waits on one.

#include <QObject>
#include <QPointer>
#include <memory>

#include "engine/GameHost.h"
#include "season/GameLaunch.h"
#include "season/GameThreadHost.h"

class QDialog;
class QWidget;

namespace fb {

class SoundPlayer;
struct DefenseTimeoutShown;
struct ProgramState;
struct TossSides;

class InGameDialogs final : public QObject {
 public:
  InGameDialogs(ProgramState& program, const GameScreenHeading& heading, QWidget* window);
  ~InGameDialogs() override;
  InGameDialogs(const InGameDialogs&) = delete;
  InGameDialogs& operator=(const InGameDialogs&) = delete;

  void DecidePenalty(const Game& game, const PenaltyQuestion& question, GameReply<PenaltyAnswer> reply);
  void ShowPenaltyNotice(const Game& game, const PenaltyQuestion& question, GameReply<void> reply);
  void AskChallenge(const Game& game, const ChallengeQuestion& question, GameReply<bool> reply);
  void ShowChallengeRuling(const Game& game, GameReply<void> reply);
  void ChooseCoinToss(const Game& game, const CoinTossQuestion& question, GameReply<CoinTossChoice> reply);
  void ChooseSecondHalf(const Game& game, int chooser, GameReply<SecondHalfChoice> reply);
  // "Defense Call Timeout?" for a defence coached at this screen: the
  // answer goes back as the coach gives it, and the window closes.
  void AskDefenseTimeout(const DefenseTimeoutShown& shown, GameReply<bool> reply);

  // The dialog up now, or none.
  QDialog* Current() const { return current_; }

 private:
  TossSides SidesOf(const Game& game) const;
  // The program set-up, with the places windows keep, written to disk.
  void SaveSetup();
  void Show(QDialog* dialog);

  ProgramState& program_;
  GameScreenHeading heading_;
  QWidget* window_;
  std::unique_ptr<SoundPlayer> voice_;
  std::unique_ptr<SoundPlayer> crowd_;
  QPointer<QDialog> current_;
};

}  // namespace fb
