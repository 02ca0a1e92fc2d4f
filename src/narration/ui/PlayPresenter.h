#pragma once
// The play-by-play of the game screen: the header over the box, the defence
// line, the scrolling stack of narration lines with their markers, the panel
// over the play calls, the big-play banner, the analysis panel and the
// highlight box. Present() plays a shown play out step by step on a timer:
// the window thread never sleeps or runs a loop of its own, and the
// presenter signals once the play has been shown. It writes nothing into
// the game.

#include <QPointer>
#include <QWidget>
#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/ShownPlay.h"
#include "engine/formulas/FormulaDraws.h"

class QFrame;
class QLabel;
class QTableWidget;
class QTimer;

namespace fb {

class SoundPlayer;
class Speaker;

// What the presenter waits on; tests run the waits by hand.
class PresenterTimer {
 public:
  virtual ~PresenterTimer() = default;
  // Calls `done` once, `milliseconds` from now; a new start replaces the
  // one pending.
  virtual void Start(int milliseconds, std::function<void()> done) = 0;
  virtual void Stop() = 0;
};

class QtPresenterTimer final : public PresenterTimer {
 public:
  QtPresenterTimer();
  ~QtPresenterTimer() override;
  void Start(int milliseconds, std::function<void()> done) override;
  void Stop() override;

 private:
  std::unique_ptr<QTimer> timer_;
  std::function<void()> done_;
};

// The other copy of an internet game, for the waits that keep the two copies
// in step around a shown play. Each wait answers through `resume` once the
// other copy has answered or the session has ended, so it never outlives the
// session; a wait may also answer at once.
class PresenterPeer {
 public:
  virtual ~PresenterPeer() = default;
  virtual bool IsHost() const = 0;
  // Host, a new play: sends it, and resumes once the client has received it.
  virtual void SendPlay(const ShownPlay& play, std::function<void()> resume) = 0;
  // Host, a new play: resumes once the client has viewed it.
  virtual void AwaitViewed(std::function<void()> resume) = 0;
  // Client, every play shown (replays too): tells the host it has been viewed.
  virtual void ReportViewed() = 0;
};

class PlayPresenter final : public QWidget {
  Q_OBJECT

 public:
  // The players and the speaker must outlive the presenter; clips are read
  // from `soundFolder`.
  PlayPresenter(SoundPlayer& effects, SoundPlayer& crowd, Speaker& speaker, PresenterTimer& timer,
                std::filesystem::path soundFolder, QWidget* parent = nullptr);
  ~PlayPresenter() override;

  // Starts showing `play`; a play still being shown is finished at once.
  void Present(const ShownPlay& play);
  bool Presenting() const { return !steps_.empty() || waiting_; }
  // The highlight box's item between plays, in its colours; empty hides it.
  void ShowHighlight(const ShownText& item);
  // A screen that shows the play's analysis on a page of its own: the
  // column keeps only the banner and the highlight.
  void LeaveAnalysisToScreen();
  // The other copy while an internet game runs; null otherwise. It must
  // outlive the plays shown while it is set.
  void SetPeer(PresenterPeer* peer) { peer_ = peer; }
  // A sound code of the play's animation, with the last play's settings.
  void PlayGameSound(int code, double volume) { PlaySounds({ShownSound{code, volume}}); }

  // What a test reads.
  QLabel* LineLabel(int index) const { return lines_[static_cast<std::size_t>(index)]; }
  QLabel* Marker(LineMarker marker) const { return markers_[static_cast<std::size_t>(marker)]; }
  QLabel* DefenseLineLabel() const { return defenseLine_; }
  QLabel* BannerLabel() const { return banner_; }
  QLabel* OverCallsLabel() const { return overCalls_; }
  QTableWidget* AnalysisTable() const { return analysis_; }
  QTableWidget* ImpactTable() const { return impact_; }
  // The analysis column (banner, tables, players, highlight): beside the
  // play-by-play unless a screen moves it elsewhere.
  QWidget* AnalysisPanel() const { return analysisPanel_; }

 Q_SIGNALS:
  // The play has been shown: the game may go on.
  void Shown();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static constexpr int kLabels = 51;
  struct Step {
    std::function<void()> act;
    int waitMs = 0;
    // A wait on the other copy: handed the step machine's resume.
    std::function<void(std::function<void()>)> gate;
  };

  void Queue(std::function<void()> act, int waitMs = 0);
  void QueueGate(std::function<void(std::function<void()>)> gate);
  void RunSteps();
  void Finish();
  void LayOutStack();
  void ShowLine(const ShownLine& line);
  void PlaySounds(const std::vector<ShownSound>& sounds);
  void FillAnalysis(const ShownAnalysis& analysis);
  void HideOwnAnalysis();
  void ClearBox();
  int LineHeight() const;

  SoundPlayer& effects_;
  SoundPlayer& crowd_;
  Speaker& speaker_;
  PresenterTimer& timer_;
  std::filesystem::path soundFolder_;
  // Clip numbers and volumes are the screen's own draws.
  LocalDraws draws_;

  ShownPlay play_;
  std::deque<Step> steps_;
  bool waiting_ = false;
  // Counts the plays presented, so that a peer's late answer for a play cut
  // short resumes nothing.
  unsigned presentation_ = 0;
  PresenterPeer* peer_ = nullptr;
  bool analysisElsewhere_ = false;
  // Where the next line goes in the stack.
  int nextLabel_ = 0;

  QLabel* offenseTeam_ = nullptr;
  QLabel* defenseTeam_ = nullptr;
  QLabel* offenseFormation_ = nullptr;
  QLabel* defenseFormation_ = nullptr;
  QFrame* box_ = nullptr;
  QLabel* defenseLine_ = nullptr;
  std::array<QLabel*, kLabels> lines_{};
  std::array<QLabel*, 5> markers_{};
  QLabel* overCalls_ = nullptr;
  // Guarded: a screen that moved the column may have deleted it first.
  QPointer<QWidget> analysisPanel_;
  QLabel* banner_ = nullptr;
  QTableWidget* analysis_ = nullptr;
  QLabel* impactLabel_ = nullptr;
  QTableWidget* impact_ = nullptr;
  std::array<QLabel*, 2> players_{};
  std::array<QLabel*, 2> photos_{};
  QLabel* highlight_ = nullptr;
};

}  // namespace fb
