/*
 * Steps a play through its presentation without real time, sound or a second computer: lines,
 * sounds, speech, banner and synopsis appear in turn, and a signal tells that the game may go on.
 * The presenter asks a timer for each pause, and the test ends these pauses by hand and compares
 * their lengths. Recording players and a recording speaker show what would have been heard. For
 * internet games a scripted peer holds back its answers, which shows what the host waits for and
 * what the client reports.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "narration/ui/PlayPresenter.h"
#include "platform/SoundPlayer.h"
#include "platform/Speaker.h"
#include "platform/ui/QtSpeaker.h"
#include "support/QtApp.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// Every wait asked for, run by the test one at a time.
class StepTimer final : public PresenterTimer {
 public:
  void Start(int milliseconds, std::function<void()> done) override {
    // Lengths are kept even after a wait is stopped or finished, so a test can compare the whole
    // sequence. Only one callback is held; a new wait replaces the last.
    waits.push_back(milliseconds);
    done_ = std::move(done);
  }
  void Stop() override { done_ = nullptr; }
  bool Pending() const { return static_cast<bool>(done_); }
  // Ends the wait pending.
  void Fire() {
    // The callback is taken out before it runs because it may start the next wait, and clearing
    // the slot afterwards would lose that one.
    std::function<void()> done = std::move(done_);
    done_ = nullptr;
    if (done) done();
  }
  void RunOut() {
    // The limit ends the loop if a presenter keeps asking for new waits.
    for (int guard = 0; Pending() && guard < 200; ++guard) Fire();
  }

  std::vector<int> waits;

 private:
  std::function<void()> done_;
};

ShownLine Line(const std::string& text, int waitMs) {
  ShownLine line;
  // The added space is why expected labels in the tests begin with one.
  line.box = {" " + text, 0x000000, 0xFFFFFF};
  line.waitMs = waitMs;
  return line;
}

ShownPlay ThreeLines() {
  ShownPlay play;
  play.offenseTeam = {"Hawks", 0xFFFFFF, 0x800000};
  play.defenseTeam = {"Gators", 0xFFFFFF, 0x008000};
  play.offenseFormation = {"Pro Set", 0, 0xFFFFFF};
  play.defenseFormation = {"4-3", 0, 0xFFFFFF};
  play.defenseLine = {" 4-3  'BASIC' Normal-Z", 0xFFFFFF, 0};
  // None of these lines has a sound or a spoken text, so their pauses are the plain 357 ms.
  play.lines = {Line("Archer takes the snap", 357), Line("hands off to Dunmore", 357), Line("Dunmore runs for 6", 357)};
  play.lines[2].markers = {LineMarker::FirstDown};
  play.analysis.rows[0] = {"   Avg", "  4.3"};
  play.analysis.rows[2] = {"     Int", "  <.1"};
  return play;
}

struct PresenterFixture : ::testing::Test {
  // First, so that the application exists before any widget.
  QApplication& app = test::QtApp();
  QuietSoundPlayer effects;
  QuietSoundPlayer crowd;
  QuietSpeaker speaker;
  StepTimer timer;
  PlayPresenter presenter{effects, crowd, speaker, timer, "/sounds"};
  int shown = 0;

  void SetUp() override {
    presenter.resize(900, 520);
    // Counts finished plays; the tests read it to see whether the game has been allowed to go on.
    QObject::connect(&presenter, &PlayPresenter::Shown, [this] { ++shown; });
  }
};

TEST_F(PresenterFixture, ThreeSilentLinesWaitTheirPacesThenTheGameGoesOn) {
  ShownPlay play = ThreeLines();
  play.betweenPlaysMs = 300;
  // The first line shows at once, before any wait has ended.
  presenter.Present(play);
  EXPECT_EQ(presenter.LineLabel(0)->text(), " Archer takes the snap");
  EXPECT_FALSE(presenter.LineLabel(1)->isVisibleTo(&presenter)) << "the next line waits its turn";
  EXPECT_EQ(shown, 0);
  timer.RunOut();
  // One pace for each of the three lines, then the pause between plays.
  EXPECT_EQ(timer.waits, (std::vector<int>{357, 357, 357, 300}));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(presenter.LineLabel(2)->text(), " Dunmore runs for 6");
  EXPECT_TRUE(presenter.Marker(LineMarker::FirstDown)->isVisibleTo(&presenter));
  EXPECT_FALSE(presenter.Marker(LineMarker::Flag)->isVisibleTo(&presenter));
  EXPECT_EQ(presenter.AnalysisTable()->item(2, 1)->text(), QStringLiteral("  <.1"));
  // The effects player is told to stop first even though this play has no sounds of its own.
  EXPECT_TRUE(effects.requests.front().kind == QuietSoundPlayer::Request::Kind::Stop) << "silence before the play";

  if (const char* folder = std::getenv("FB_SCREENSHOT_DIR")) {
    presenter.show();
    QApplication::processEvents();
    presenter.grab().save(QString::fromStdString((fs::path(folder) / "play-presenter.png").string()));
    presenter.hide();
  }
}

TEST_F(PresenterFixture, SoundsSpeechAndBannerFollowThePlay) {
  ShownPlay play = ThreeLines();
  play.soundOn = true;
  play.effectsVolume = 100;
  play.crowdVolume = 100;
  play.lines[0].sounds = {{1, 0.5}};
  play.lines[1].spoken = "hands off to Dunmore";
  play.crowd = {{60, 0}};
  play.banner = {"Touchdown Gators!", 0xFFFFFF, 0x008000};
  play.bannerMs = 1500;
  play.synopsis = "Dunmore runs for a touchdown";
  play.synopsisMs = 1960;
  play.flagPhrase = "penalty flag";
  presenter.Present(play);
  timer.RunOut();
  ASSERT_EQ(shown, 1);
  // The spoken line has 20 characters and adds 70 ms for each, 357 + 1400 = 1757. The banner and
  // the synopsis follow with their own times, and no pause between plays was set.
  EXPECT_EQ(timer.waits, (std::vector<int>{357, 357 + 70 * 20, 357, 1500, 1960}));
  EXPECT_FALSE(presenter.BannerLabel()->isVisibleTo(&presenter)) << "the banner goes after its time";

  bool tackle = false;
  // Only the start of the file name is compared, and the match may be anywhere among the requests,
  // which include stops.
  for (const auto& r : effects.requests) tackle |= r.file.filename().string().starts_with("TLV Tackle");
  EXPECT_TRUE(tackle);
  ASSERT_FALSE(crowd.requests.empty());
  EXPECT_TRUE(crowd.requests.back().file.filename().string().starts_with("TLV Cheer"));

  // The line is spoken first, then the synopsis, and the flag phrase comes last.
  ASSERT_EQ(speaker.spoken.size(), 3u);
  EXPECT_EQ(speaker.spoken[0].mode, SpeechMode::Interrupt);
  EXPECT_EQ(speaker.spoken[1].text, "Dunmore runs for a touchdown");
  EXPECT_EQ(speaker.spoken[1].mode, SpeechMode::Background);
  EXPECT_EQ(speaker.spoken[2].text, "penalty flag");
}

TEST_F(PresenterFixture, AContinuedKickKeepsItsLinesAndAReplayShowsWhatFits) {
  ShownPlay first = ThreeLines();
  presenter.Present(first);
  timer.RunOut();
  ShownPlay more;
  // Without clearing, the new line goes below the three already shown, into the label with index
  // 3.
  more.clearsBox = false;
  // A wait of 0 doesn't need the timer: this play and the replay finish inside Present, which is
  // how the count reaches 3 with no further timer run.
  more.lines = {Line("he returns it", 0)};
  presenter.Present(more);
  EXPECT_EQ(presenter.LineLabel(0)->text(), " Archer takes the snap");
  EXPECT_EQ(presenter.LineLabel(3)->text(), " he returns it");

  ShownPlay replay;
  replay.replay = true;
  replay.defenseLine = {" Replay..", 0xFFFFFF, 0};
  // More lines than the box has room for, so the earliest give way and the top label holds a later
  // one.
  for (int n = 1; n <= 40; ++n) replay.lines.push_back(Line("line " + std::to_string(n), 0));
  presenter.Present(replay);
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(presenter.DefenseLineLabel()->text(), QStringLiteral(" Replay.."));
  EXPECT_NE(presenter.LineLabel(0)->text(), QStringLiteral(" line 1")) << "the first lines do not fit";
  EXPECT_TRUE(crowd.requests.empty() || crowd.requests.back().kind != QuietSoundPlayer::Request::Kind::Play);
}

// Without an audio device the real speaker is silent: a play with a spoken
// line goes on and nothing is shown.
TEST_F(PresenterFixture, TheRealSpeakerWithoutAudioLeavesThePlaySilent) {
  QtSpeaker real;
  // A timer of its own keeps this presenter's waits apart from those of the fixture's presenter.
  StepTimer own;
  PlayPresenter withVoice(effects, crowd, real, own, "/sounds");
  int done = 0;
  QObject::connect(&withVoice, &PlayPresenter::Shown, [&done] { ++done; });
  ShownPlay play = ThreeLines();
  play.lines[0].spoken = "Archer takes the snap";
  play.synopsis = "Dunmore runs for 6";
  play.synopsisMs = 1260;
  withVoice.Present(play);
  own.RunOut();
  EXPECT_EQ(done, 1);
  // A failure to speak must not open a message box, so each top-level window is checked.
  for (QWidget* window : QApplication::topLevelWidgets())
    EXPECT_FALSE(window->isVisible() && window->inherits("QMessageBox"));
}

// The other copy of an internet game: every wait is held until the test
// answers it.
class HeldPeer final : public PresenterPeer {
 public:
  explicit HeldPeer(bool host) : host_(host) {}
  bool IsHost() const override { return host_; }
  void SendPlay(const ShownPlay& play, std::function<void()> resume) override {
    log.push_back("send " + play.lines.front().box.text);
    // There is one slot, so a second request replaces an answer still outstanding.
    held = std::move(resume);
  }
  void AwaitViewed(std::function<void()> resume) override {
    log.push_back("await viewed");
    held = std::move(resume);
  }
  void ReportViewed() override { log.push_back("viewed"); }
  void Answer() {
    // Taken out before the call, as resuming may lead straight to another request that fills the
    // slot again.
    std::function<void()> resume = std::move(held);
    held = nullptr;
    if (resume) resume();
  }

  std::vector<std::string> log;
  std::function<void()> held;

 private:
  bool host_;
};

TEST_F(PresenterFixture, TheHostShowsAPlayOnceTheClientHasItAndGoesOnOnceItIsViewed) {
  HeldPeer client(true);
  presenter.SetPeer(&client);
  ShownPlay play = ThreeLines();
  play.betweenPlaysMs = 300;
  presenter.Present(play);
  // The two spaces are the one after "send" and the one that begins the line's text.
  EXPECT_EQ(client.log, (std::vector<std::string>{"send  Archer takes the snap"}));
  EXPECT_EQ(presenter.DefenseLineLabel()->text(), QStringLiteral(" Please wait.."));
  EXPECT_FALSE(presenter.LineLabel(0)->isVisibleTo(&presenter)) << "nothing shows before the client has the play";
  // While the client has not answered, no timer may run, or the play would start without it.
  EXPECT_FALSE(timer.Pending());

  client.Answer();
  EXPECT_EQ(presenter.DefenseLineLabel()->text(), QStringLiteral(" 4-3  'BASIC' Normal-Z"));
  EXPECT_EQ(presenter.LineLabel(0)->text(), " Archer takes the snap");
  timer.RunOut();
  // The host asks only after its last pause, and the play doesn't count as shown until the answer
  // comes.
  EXPECT_EQ(client.log.back(), "await viewed") << "after the pause between plays";
  EXPECT_EQ(shown, 0);
  client.Answer();
  EXPECT_EQ(shown, 1);

  // A replay is the host's own: nothing is sent or awaited.
  play.replay = true;
  presenter.Present(play);
  timer.RunOut();
  // Still the two entries of the first play, so the replay added none.
  EXPECT_EQ(client.log.size(), 2u);
  EXPECT_EQ(shown, 2);
}

TEST_F(PresenterFixture, AnAnswerForAPlayCutShortResumesNothing) {
  HeldPeer client(true);
  presenter.SetPeer(&client);
  presenter.Present(ThreeLines());
  // Copied now, because presenting the next play overwrites the slot.
  std::function<void()> late = client.held;
  ShownPlay next = ThreeLines();
  next.lines[0] = Line("Archer kneels", 357);
  presenter.Present(next);
  // The old callback must notice that its play has been replaced; acting on it would show the
  // second play before the client has it.
  late();
  EXPECT_FALSE(presenter.LineLabel(0)->isVisibleTo(&presenter)) << "the second play still waits for its own answer";
  client.Answer();
  EXPECT_EQ(presenter.LineLabel(0)->text(), " Archer kneels");
}

TEST_F(PresenterFixture, TheClientReportsEveryPlayItHasShownReplaysToo) {
  HeldPeer host(false);
  presenter.SetPeer(&host);
  ShownPlay play = ThreeLines();
  presenter.Present(play);
  EXPECT_EQ(presenter.LineLabel(0)->text(), " Archer takes the snap") << "a client shows at once";
  timer.RunOut();
  play.replay = true;
  presenter.Present(play);
  timer.RunOut();
  // A client sends nothing and waits for nothing, but unlike the host it doesn't leave out
  // replays: each finished play is reported once.
  EXPECT_EQ(host.log, (std::vector<std::string>{"viewed", "viewed"}));
  EXPECT_EQ(shown, 2);
}

}  // namespace
}  // namespace fb
