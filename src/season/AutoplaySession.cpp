/*
 * Runs one session of autoplay on the game thread and tells the window how it goes. Run makes the
 * first start request and then timer requests for as long as each answers that a game was played;
 * during a game the runner calls the Listener, which turns engine state into copied views and
 * snapshots and hands them to Post. The window steers through two atomic flags, read between games
 * and inside the listener's calls, so neither command waits on a game. The free functions build
 * the now-playing panel from a game without changing it.
 */
#include "season/AutoplaySession.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/clock/DownAndDistance.h"
#include "platform/FolderSession.h"
#include "platform/Paths.h"
#include "platform/TextTrim.h"
#include "season/TeamCities.h"

namespace fb {

namespace {

// BallSpot counts the yards left to the defense's goal line, so a spot above 50 lies in the
// offense's own half and is turned round: 75 reads as the offense's city and 25, while 20 reads as
// the defense's city and 20. Midfield belongs to neither side and carries no city.
std::string YardLine(const Game& game, const std::vector<std::string>& cities) {
  const GameSituation& s = game.situation;
  if (s.BallSpot == 0) return "inches";
  if (s.BallSpot == 50) return "50";
  const int offense = game.SideTeamNumber[s.OffenseSide];
  const int defense = game.SideTeamNumber[s.OffenseSide == 1 ? 2 : 1];
  if (s.BallSpot > 50) return TeamCityOf(cities, offense) + " " + std::to_string(100 - s.BallSpot);
  return TeamCityOf(cities, defense) + " " + std::to_string(s.BallSpot);
}

// The order of the tests matters, since several marks can be set at once: the end of the game
// outranks the end of a quarter, which outranks a conversion try. Only when none is set does the
// kind of play decide, and whatever is neither run nor pass counts as a kick.
KeyPlayMoment MomentOf(const Game& game) {
  if (game.modes.GameOverHandled) return KeyPlayMoment::GameDone;
  if (game.marks.QuarterEnded == 1) return KeyPlayMoment::QuarterDone;
  if (game.marks.ConversionTried == 1) return KeyPlayMoment::TryDone;
  const int kind = game.result.PlayKind;
  return kind == kPlayKindRun || kind == kPlayKindPass ? KeyPlayMoment::PlayBooked : KeyPlayMoment::KickDone;
}

}  // namespace

std::string DownText(const Game& game) {
  const GameSituation& s = game.situation;
  const std::string box(PlayBoxCodeText(s.PlayBoxState));
  // No down is shown during an extra point, nor while both the down and the distance are zero.
  if (box.rfind("EXTRA", 0) == 0 || (s.YardsToGo == 0 && s.Down == 0)) return "";
  static constexpr std::array<const char*, 4> kDowns = {"1st", "2nd", "3rd", "4th"};
  // A down outside 1 to 4 has no entry in kDowns, so only the spot is given; this return also
  // keeps the index below in range.
  if (s.Down < 1 || s.Down > 4) return "at  " + (s.BallSpot == 0 ? std::string("inches") : std::to_string(s.BallSpot));
  std::string distance = std::to_string(s.YardsToGo);
  // Goal is tested before inches, so with the ball on the goal line (distance 0, spot 0) the text
  // says goal. Third down with 8 to go from the 5 also reads "3rd - goal ".
  if (s.YardsToGo >= s.BallSpot)
    distance = "goal";
  else if (s.YardsToGo == 0)
    distance = "inches";
  return std::string(kDowns[static_cast<std::size_t>(s.Down - 1)]) + " - " + distance + " ";
}

std::filesystem::path PanelPicture(const std::filesystem::path& folder, std::string_view name,
                                   std::initializer_list<std::string_view> endings, std::uintmax_t minimumBytes) {
  const std::string trimmed(TrimBlanks(name));
  if (trimmed.size() < 4 || folder.empty()) return {};
  // Four characters cover both a dot with three letters and the bare "JPEG", so callers list that
  // ending without its dot.
  std::string ending = trimmed.substr(trimmed.size() - 4);
  for (char& ch : ending) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (std::find(endings.begin(), endings.end(), ending) == endings.end()) return {};
  // Names from team files may carry a Windows path: the last part counts.
  const auto bare = ReduceToBareName(trimmed);
  if (!bare) return {};
  std::error_code error;
  std::filesystem::path file;
  // A name that cannot be resolved inside the folder counts as no picture, so a bad name in a team
  // file never breaks off the game.
  try {
    file = ResolveInFolder(folder, *bare);
  } catch (const std::exception&) {
    return {};
  }
  // The error_code form reports a missing or unreadable file without throwing; a file of exactly
  // minimumBytes passes.
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size < minimumBytes) return {};
  return file;
}

NowPlayingView BuildNowPlayingView(const Game& game, const std::vector<std::string>& cities,
                                   const NowPlayingFolders& folders) {
  const GameSituation& s = game.situation;
  NowPlayingView view;
  // Sides are numbered 1 and 2 and index the view's arrays directly, leaving entry 0 unused. The
  // uniform names are the exception: that array starts at 0, and each side reads its own entry
  // from its own plan.
  for (int side : {1, 2}) {
    const PlaySide& team = game.Side(side);
    const auto at = static_cast<std::size_t>(side);
    // Names too short to be a picture's are never loaded.
    const std::string logo(TrimBlanks(std::string_view(team.misc.logoFileName)));
    if (logo.size() >= 6)
      view.logos[at] = PanelPicture(folders.logos, logo, {".JPG", ".BMP", ".GIF", ".WMF", "JPEG"}, 50);
    const std::string uniform(TrimBlanks(std::string_view(team.plan.UniformPictureName[at - 1])));
    if (uniform.size() >= 6)
      view.uniforms[at] = PanelPicture(folders.uniforms, uniform, {".JPG", "JPEG", ".GIF", ".BMP", ".WMF"}, 50);
  }
  // The photo comes from the player in entry 6 of the offense's lineup for the current formation.
  // Formation and slot are both range-checked before they index anything; when either fails the
  // picture stays empty, as it does for the side on defense.
  if (s.OffenseSide == 1 || s.OffenseSide == 2) {
    const PlaySide& offense = game.Side(s.OffenseSide);
    const int formation = game.offense.OffenseFormation;
    if (formation >= 1 && formation <= kOffenseFormationCount) {
      const int slot = offense.offenseLineups[formation][6];
      if (slot >= 1 && slot <= kMaxPlayerSlot)
        view.quarterbacks[static_cast<std::size_t>(s.OffenseSide)] = PanelPicture(
            folders.photos, offense.players[slot].ratings.photoFileName, {".BMP", ".GIF", ".JPG", "JPEG"}, 51);
    }
  }
  for (int side : {1, 2}) {
    const auto at = static_cast<std::size_t>(side);
    view.teamNumbers[at] = game.SideTeamNumber[side];
    view.teams[at] = " " + TeamCityOf(cities, game.SideTeamNumber[side]);
    view.scores[at] = std::to_string(s.Score[side]) + " ";
  }
  // Period 5 shows as F, except while HalfStarting is set, when its number is shown.
  view.quarter =
      s.Quarter == 5 && !game.period.HalfStarting ? std::string(" F ") : " " + std::to_string(s.Quarter) + " ";
  char clock[16];
  // Seconds are padded to two digits: 125 seconds reads 2:05.
  std::snprintf(clock, sizeof clock, "%d:%02d", s.ClockSeconds / 60, s.ClockSeconds % 60);
  view.clock = clock;
  view.down = DownText(game);
  view.ballOn = " On:  " + YardLine(game, cities);
  view.offenseSide = s.OffenseSide;
  const int row = s.DriveGridRowCount;
  // Narration gathered by the engine is preferred. Without it the newest drive grid row stands in,
  // followed by a line of 99 dashes as separator; row 0 or a row past the end of the log adds
  // nothing.
  if (!game.shown.NowPlayingLines.empty()) {
    view.newLines = game.shown.NowPlayingLines;
  } else if (row >= 1 && static_cast<std::size_t>(row) < game.log.DriveGridRows.size()) {
    view.newLines.emplace_back(TrimRightBlanks(game.log.DriveGridRows[static_cast<std::size_t>(row)].Text()));
    view.newLines.emplace_back(99, '-');
  }
  // A fourth quarter that ends 21 to 21 is not decided, and neither is a lead before the quarter
  // has ended.
  view.decided = s.Quarter > 3 && game.marks.QuarterEnded == 1 && s.Score[1] != s.Score[2];
  return view;
}

// The runner's listener on the game thread: the window's updates, and the
// pauses of a game followed live.
class AutoplaySession::Listener final : public AutoplayListener {
 public:
  Listener(AutoplaySession& session, GameEnvironment& requests) : session_(session), requests_(requests) {}

  // The runner's constructor takes the listener, so the listener is built first and learns of the
  // runner here, before the first start request.
  void SetRunner(AutoplayRunner& runner) { runner_ = &runner; }
  int Played() const { return played_; }

  void GameStarted(const Game& game, int index) override {
    // Pause choices such as finishing without pauses last for one game. Play number -1 makes the
    // first call of the new game differ from the remembered one.
    pause_ = {};
    lastPause_ = {-1, KeyPlayMoment::KickDone};
    const ScheduleGame& scheduled = session_.league_.schedule.ScheduleGames[static_cast<std::size_t>(index - 1)];
    const std::string visitor = City(scheduled.VisitorTeam);
    const std::string home = City(scheduled.HomeTeam);
    // The task holds values of its own because it runs on the window thread, possibly after this
    // thread has changed the league.
    const int played = played_;
    const int total = session_.total_;
    const int week = scheduled.Week;
    if (session_.updates_.gameStarted)
      session_.Post([started = session_.updates_.gameStarted, played, total, week, visitor, home] {
        started(played, total, week, visitor, home);
      });
    // The engine calls in at kickoffs and field goals only for a game
    // someone follows.
    const_cast<Game&>(game).period.NowPlayingViewActive = session_.followLive_.load();
  }

  void GameEnded(const Game& game, int index) override {
    const ScheduleGame& scheduled = session_.league_.schedule.ScheduleGames[static_cast<std::size_t>(index - 1)];
    // A dropped or failed game is not counted, so the next game is announced under the same
    // number.
    if (scheduled.GameStatus == kGamePlayed) ++played_;
    // The whole season is gathered once, after the first game; later games replace the schedule
    // and leaders and refresh only the two teams that met.
    if (snapshot_ == nullptr) {
      snapshot_ =
          std::make_shared<SeasonSnapshot>(TakeSeasonSnapshot(session_.program_.setup.LeagueFolder, session_.league_));
    } else {
      snapshot_->games = session_.league_.schedule.ScheduleGames;
      snapshot_->leaders = session_.league_.leaders.record;
      RefreshSnapshotTeams(session_.program_.setup.LeagueFolder, *snapshot_,
                           {game.SideTeamNumber[1], game.SideTeamNumber[2]});
    }
    if (session_.updates_.gameEnded)
      session_.Post([ended = session_.updates_.gameEnded,
                     shown = std::shared_ptr<const SeasonSnapshot>(std::make_shared<SeasonSnapshot>(*snapshot_)),
                     played = played_] { ended(shown, played); });
  }

  bool FollowsLive() const override { return session_.followLive_.load(); }
  bool StopRequested() const override { return session_.stop_.load(); }

  void NowPlaying(Game& game) override {
    // The flag is read anew at each call, so following can be switched in mid-game. While it is
    // off the lines are still cleared, or old plays would show up once it is switched on.
    const bool following = session_.followLive_.load();
    game.period.NowPlayingViewActive = following;
    if (!following) {
      game.shown.NowPlayingLines.clear();
      return;
    }
    if (session_.updates_.nowPlaying) {
      NowPlayingView view = BuildNowPlayingView(game, Cities(), Folders());
      session_.Post([show = session_.updates_.nowPlaying, view = std::move(view)] { show(view); });
    }
    game.shown.NowPlayingLines.clear();
    const KeyPlayMoment moment = MomentOf(game);
    // A kick calls in at its end and again once its statistics are booked:
    // one pause a play and moment.
    const std::pair<int, KeyPlayMoment> call{game.situation.FilmPlayCount, moment};
    // With a kick on play 42, the second KickDone call stops here, while a QuarterDone on play 42
    // is a different pair and can still pause. Only calls that did pause are remembered.
    if (call == lastPause_ && moment != KeyPlayMoment::GameDone) return;
    if (!KeyPlayPause(game, session_.league_.rules, moment, pause_)) return;
    lastPause_ = call;
    // The chains move before the pause shows the situation; the engine's
    // own update of this play then leaves them.
    if (moment == KeyPlayMoment::PlayBooked && runner_ != nullptr) UpdateDownAndDistance(game, runner_->Env());
    // This call holds the game thread until the window answers. Finish is noted in both places:
    // pause_ ends the pauses of this game, and the runner starts no further one.
    switch (requests_.host.PauseAutoplay(game)) {
      case AutoplayResume::NextPlay:
        pause_.nextPlay = true;
        break;
      case AutoplayResume::FinishGame:
        pause_.finishGame = true;
        if (runner_ != nullptr) runner_->Finish();
        break;
      case AutoplayResume::Exit:
        if (runner_ != nullptr) runner_->Exit();
        break;
      case AutoplayResume::Continue:
      case AutoplayResume::JoinGame:
        break;
    }
  }

 private:
  std::string City(int team) const {
    return team >= 1 && team <= kTeamSlotCount
               ? std::string(TrimBlanks(std::string_view(session_.league_.teams.TeamCities[team])))
               : std::string();
  }
  // Filled at the first followed view and kept for the run. Entry 0 stays empty so that team
  // numbers index it directly.
  const std::vector<std::string>& Cities() {
    if (cities_.empty()) {
      cities_.assign(kTeamSlotCount + 1, std::string());
      for (int team = 1; team <= kTeamSlotCount; ++team) cities_[static_cast<std::size_t>(team)] = City(team);
    }
    return cities_;
  }

  NowPlayingFolders Folders() const {
    const ProgramState& program = session_.program_;
    return {program.folders.logos, program.folders.uniforms, program.PhotoFolder};
  }

  AutoplaySession& session_;
  GameEnvironment& requests_;
  AutoplayRunner* runner_ = nullptr;
  KeyPlayPauseState pause_;
  std::pair<int, KeyPlayMoment> lastPause_{-1, KeyPlayMoment::KickDone};
  std::shared_ptr<SeasonSnapshot> snapshot_;
  std::vector<std::string> cities_;
  int played_ = 0;
};

AutoplaySession::AutoplaySession(GameEnvironmentOwner& owner, ProgramState& program, League& league,
                                 GameRequestPost post, AutoplayUpdates updates)
    : owner_(owner), program_(program), league_(league), post_(std::move(post)), updates_(std::move(updates)) {
  const auto& games = league_.schedule.ScheduleGames;
  total_ = static_cast<int>(
      std::count_if(games.begin(), games.end(), [](const ScheduleGame& g) { return g.GameStatus == kGamePlayNext; }));
}

AutoplaySession::~AutoplaySession() = default;

void AutoplaySession::Post(std::function<void()> task) {
  if (post_) post_(std::move(task));
}

// Nothing sets the flag back, so a session serves one run.
void AutoplaySession::RequestStop() { stop_.store(true); }

void AutoplaySession::FollowLive(bool on) { followLive_.store(on); }

void AutoplaySession::Run(GameEnvironment& requests) {
  // The listener is declared before the runner, which keeps a pointer to it, and so outlives it.
  Listener listener(*this, requests);
  AutoplayRunner runner(owner_, program_, league_, *requests.prompt, &listener, false);
  listener.SetRunner(runner);
  // One sync for the whole run, at its stop.
  DeferredSyncScope sync;
  std::optional<AutoplayStart> outcome = runner.StartRequest();
  AutoplayStart last = outcome.value_or(AutoplayStart::RunEnded);
  // Any outcome but Played ends the loop. An empty answer from the timer, as after Finish, ends it
  // too but leaves `last` at the previous outcome. The stop flag is first looked at here after a
  // game, so a stop given before the run does not hold back the first start request.
  while (outcome && *outcome == AutoplayStart::Played) {
    if (stop_.load()) {
      runner.Pause();
      break;
    }
    outcome = runner.TimerTick();
    if (outcome) last = *outcome;
  }
  if (last == AutoplayStart::NeedsGameScreen) {
    // The game screen does not take games over yet: the run stops before
    // the game, which keeps its mark.
    program_.GameInProgress = false;
    requests.prompt->Inform(runner.NeedsGameScreenMessage(runner.Flags().CurrentGameIndex), "Autoplay");
  }
  const int played = listener.Played();
  if (updates_.finished) Post([finished = updates_.finished, last, played] { finished(last, played); });
}

}  // namespace fb
