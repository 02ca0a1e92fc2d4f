#include "postgame/FinishGame.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/PlayBox.h"
#include "engine/injuries/InjuryHistory.h"
#include "engine/injuries/ScratchesAndPostGame.h"
#include "engine/stats/GameRecords.h"
#include "platform/FolderSession.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/BigGames.h"
#include "postgame/BoxScoreFile.h"
#include "postgame/BoxScoreText.h"
#include "postgame/GameFilm.h"
#include "postgame/GameResults.h"
#include "postgame/GameStars.h"
#include "postgame/LeagueLeaders.h"
#include "postgame/RecordBookUpdate.h"
#include "postgame/ScoutingLogs.h"
#include "postgame/SeasonRollUp.h"
#include "store/RecordBook.h"
#include "store/RecordBookImage.h"
#include "store/VersionLabel.h"
#include "team/TeamLoad.h"

namespace fb {

namespace {

constexpr std::string_view kSaveTitle = "Game Over";

GameDateSource& DateSource() {
  static GameDateSource source;
  return source;
}

std::chrono::year_month_day Today() {
  if (DateSource()) return DateSource()();
  return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
}

bool IsLeagueGame(const Game& game) { return game.situation.GameType == GameTypeCode::League; }
bool IsExhibition(const Game& game) { return game.situation.GameType == GameTypeCode::Exhibition; }
bool IsScenario(const Game& game) { return game.situation.GameType == GameTypeCode::Scenario; }

std::string Fit(std::string_view text, std::size_t width) {
  std::string fitted(text.substr(0, std::min(text.size(), width)));
  fitted.resize(width, ' ');
  return fitted;
}

// A game won in overtime by a touchdown, with no try after it, ended before
// the drive and scoring lines were closed: the last drive gets the
// touchdown as its result and the last scoring line the clock.
void CloseOvertimeTouchdown(Game& game) {
  const GameSituation& s = game.situation;
  if (s.Quarter <= 4 || std::abs(s.Score[1] - s.Score[2]) != 6) return;
  PerGameTables& t = game.tables;
  const int seconds = std::max(s.ClockSeconds, 0);
  const std::string clock = std::to_string(seconds / 60) + ":" + fmt::format("{:02}", seconds % 60);
  const std::string clockText = Fit(std::to_string(s.Quarter) + fmt::format("{:>6}", clock), 8) + " ";
  std::string& result = game.drive.DriveResultText;
  if (game.period.HalfStarting) {
    result = "Touchdown, " + std::string(TrimBlanks(game.Side(1).team.abbreviation)) + NumberText(s.Score[1]) + " " +
             std::string(TrimBlanks(game.Side(2).team.abbreviation)) + NumberText(s.Score[2]);
  }
  if (!result.empty() && t.DriveChartCount >= 1 && t.DriveChartCount < static_cast<int>(t.DriveChartLines.size())) {
    std::string& line = t.DriveChartLines[static_cast<std::size_t>(t.DriveChartCount)];
    line = Fit(line, 44) + " " + Fit(t.DriveStartText, 7) + " " + Fit(result, 35);
  }
  if (game.period.HalfStarting && t.ScoringSummaryCount >= 1 &&
      t.ScoringSummaryCount < static_cast<int>(t.ScoringSummaryLines.size())) {
    std::string& line = t.ScoringSummaryLines[static_cast<std::size_t>(t.ScoringSummaryCount)];
    line = clockText + std::string(TrimBlanks(line));
  }
}

void ClearSpecialTeams(Game& game) {
  for (int side = 1; side <= 2; ++side) game.Side(side).roles = SpecialTeamsRoles{};
}

// The box score file of a scenario takes the first "SCENARIO<k>.BOX" not in
// the folder, so it never replaces a league game's box score.
std::string ScenarioBoxFileName(FolderSession& season) {
  for (int k = 1;; ++k) {
    std::string name = "SCENARIO" + std::to_string(k) + ".BOX";
    if (!season.Exists(name)) return name;
  }
}

// An autoplay run goes on to other games after a failure: the message says
// which game was not kept.
std::string CouldNotBeSaved(const Game& game) {
  return "The game of " + std::string(TrimBlanks(game.Side(1).team.city)) + " at " +
         std::string(TrimBlanks(game.Side(2).team.city)) + " could not be saved: ";
}

// The saves of one game, staged in the season folder's transaction (and the
// all-time book's) and committed together once everything is worked out.
class EndOfGameSaves {
 public:
  EndOfGameSaves(GameFlow& flow, Prompt& prompt)
      : f_(flow), g_(flow.game), env_(flow.env), prompt_(prompt), season_(flow.program.setup.LeagueFolder) {}

  // False once a failure was reported; nothing was written then.
  bool Run() {
    Stage();
    if (!ok_) return false;
    // Two folders are both checked before either changes; a commit on its
    // own checks before it writes anything.
    if (allTime_) {
      season_.CheckCanCommit();
      allTime_->CheckCanCommit();
    }
    season_.Commit();
    if (allTime_) allTime_->Commit();
    return true;
  }

 private:
  void Stage() {
    // The game's number, from the results stored before it: the results,
    // the schedule record, the bracket and the box score file all carry it.
    try {
      CheckGameResultsWhole(season_);
    } catch (const FileError& e) {
      return Fail(e.what());
    }
    const int number = GameNumberFromResultsLength(season_.Length(kGameResultsFileName));
    // Game highs.
    RecordGameHighs(g_);
    // Game film.
    if (!IsExhibition(g_)) StageGameFilm(season_, g_);
    // Playoff bracket.
    if (g_.tables.PlayoffGameFlag && g_.tables.PlayoffGameNumber > 0) {
      Playoffs playoffs = env_.league.playoffs;
      if (!ReadPlayoffs(season_, playoffs)) return Fail("PLAYOFFS could not be read.");
      BookPlayoffGame(g_, playoffs.InUse(), number);
      StagePlayoffs(season_, playoffs);
      bracket_ = std::move(playoffs);
    }
    // Schedule record.
    const int index = g_.tables.CurrentGameIndex;
    Schedule& schedule = env_.league.schedule;
    if (g_.tables.ScheduleGameFlag == "Y" && index > 0 && index <= schedule.ScheduleGameCount()) {
      scheduled_ = schedule.ScheduleGames[static_cast<std::size_t>(index - 1)];
      BookScheduleGame(g_, *scheduled_, number);
      StageScheduleGame(season_, *scheduled_, index);
    }
    // Field picture.
    if (env_.rules.TenMinuteTicker != "Y" && !g_.modes.InstantMode) f_.host.UpdateScreen(g_, ScreenUpdate::RedrawField);
    // Game over and player of the game.
    g_.modes.GameOver = true;
    PickPlayerOfGame(g_);
    g_.tables.ScheduleCursor = std::max(g_.tables.ScheduleCursor, 1);
    int week = 0;
    if (IsLeagueGame(g_)) {
      RollUpSeason(number, week);
      if (!ok_) return;
    }
    ClearSpecialTeams(g_);
    // Box score file.
    if (!IsExhibition(g_))
      StageBoxScore(IsScenario(g_) ? ScenarioBoxFileName(season_) : BoxScoreFileName(number), week);
    // Leaders.
    if (IsLeagueGame(g_)) UpdateLeaders();
    // The game's injury lines, post-game injuries included, join its saves:
    // a game stopped before they commit leaves none, and a replay adds its
    // own once.
    StageInjuryHistory(season_, g_.tables.InjuryHistoryPending);
  }

  void RollUpSeason(int number, int& week) {
    RollUpPlayers(g_);
    StageBigGames(season_, BigGamesOf(g_));
    UpdateStandings(g_, env_);
    const auto results = GameResultRecordsOf(g_, env_, number);
    week = results[0].Week;
    StageGameResults(season_, results);
    UpdateTeamTotals(g_);
    UpdateBook(season_, env_.league.writtenRecords, records_, recordsImage_, recordsExact_);
    if (!ok_) return;
    if (env_.rules.AllTimeRecordBook != 0) {
      allTime_.emplace(AllTimeRecordBookFolder(env_.program.folders));
      UpdateBook(*allTime_, env_.league.writtenAllTimeRecords, allTimeRecords_, allTimeImage_, allTimeExact_);
      if (!ok_) return;
    }
    UpdateRatingPoints(g_);
    if (env_.rules.PostGameInjuries != 0) RollPostGameInjuryRounds(g_, env_);
    AppendScoutingLogs(g_);
    // The save may raise a short season's length in the rules it is given;
    // the game's own rules stay as they are.
    LeagueRulesRecord rules = env_.rules;
    for (int side = 1; side <= 2; ++side) {
      TeamLoadContext context{
          env_.program.setup.LeagueFolder, rules, env_.league.teams.TeamCities, env_.parks, env_.era, prompt_};
      context.gameInProgress = true;
      context.gameType = g_.situation.GameType;
      context.playoffGame = g_.tables.PlayoffGameFlag;
      context.computerCoached = g_.situation.CoachControl[side] != 'H';
      context.otherSide = &g_.Side(3 - side);
      context.folder = &season_;
      context.changes = &env_.league.changes;
      // The save reports its own failure.
      if (!SaveTeam(g_.Side(side), context)) {
        ok_ = false;
        reported_ = true;
        return;
      }
    }
  }

  // A book as the last save wrote it is neither decoded nor encoded whole
  // again: the file's bytes, read in any case, are held against what was
  // written, so a book another writer changed meanwhile is read afresh.
  // `exact` tells whether `book` is what a decode of `image` gives.
  void UpdateBook(FolderSession& folder, const WrittenRecordBook& written, std::optional<RecordBook>& book,
                  std::optional<std::vector<std::uint8_t>>& image, bool& exact) {
    if (g_.tables.PlayoffGameFlag) return;
    std::vector<std::uint8_t> onDisk;
    if (!ReadRecordBookImage(folder, onDisk)) return Fail("RECORDS could not be read.");
    const bool asWritten = !written.image.empty() && written.folder == folder.Folder() && written.image == onDisk;
    std::vector<std::uint8_t> bytes;
    if (asWritten) {
      // Bytes this program encoded: an entry the game leaves alone is
      // written as it stands.
      std::optional<RecordBook> decoded;
      const RecordBook& before = written.book ? *written.book : decoded.emplace(DecodeRecordBook(onDisk));
      book.emplace(before);
      UpdateRecordBook(g_, env_, *book, g_.tables.GameDateText);
      bytes = std::move(onDisk);
      UpdateRecordBookImage(before, *book, bytes);
      exact = true;
    } else {
      book.emplace(DecodeRecordBook(onDisk));
      UpdateRecordBook(g_, env_, *book, g_.tables.GameDateText);
      bytes = EncodeRecordBook(*book);
    }
    folder.ReplaceWhole(kRecordBookFileName, std::span<const std::uint8_t>(bytes));
    image.emplace(std::move(bytes));
  }

  void StageBoxScore(const std::string& name, int week) {
    const BoxTextSettings settings{env_.program.setup.record, env_.rules, env_.parks, Today()};
    BoxScoreInputs inputs;
    inputs.dateText = g_.tables.GameDateText;
    inputs.boxText = BuildBoxTextLines(g_, settings);
    inputs.versionText = env_.program.aboutLabels.CurrentFileLabel;
    inputs.week = week;
    inputs.internetHost = env_.program.InternetHost;
    inputs.hostSide = env_.program.HostSide;
    season_.ReplaceWhole(name, BuildBoxScoreImage(g_, inputs));
  }

  // A game played out of sight in an autoplay run keeps the table in
  // memory; the autoplay window writes it when it closes.
  void UpdateLeaders() {
    LeagueLeaders& leaders = env_.league.leaders;
    const fs::path& folder = env_.program.setup.LeagueFolder;
    if (!leaders.read || leaders.folder != folder) {
      LeagueLeadersRecord record;
      if (!ReadLeagueLeaders(season_, record)) return Fail("FbLeaders could not be read.");
      leaders.record = record;
      leaders.folder = folder;
      leaders.read = true;
    }
    LeagueLeadersRecord updated = leaders.record;
    UpdateLeagueLeaders(g_, env_, updated);
    const bool outOfSight = g_.tables.ScheduleGameFlag != "N" && g_.modes.InstantMode;
    if (!outOfSight) StageLeagueLeaders(season_, updated);
    leaders_ = std::move(updated);
  }

  void Fail(const std::string& reason) {
    ok_ = false;
    if (!reported_) prompt_.Inform(CouldNotBeSaved(g_) + reason, kSaveTitle);
    reported_ = true;
  }

 public:
  // What the league keeps in memory takes the game only once it is saved.
  void KeepInLeague() {
    if (bracket_) env_.league.playoffs = std::move(*bracket_);
    if (scheduled_)
      env_.league.schedule.ScheduleGames[static_cast<std::size_t>(g_.tables.CurrentGameIndex - 1)] = *scheduled_;
    if (leaders_) env_.league.leaders.record = std::move(*leaders_);
    if (records_) {
      Remember(env_.league.writtenRecords, season_, *recordsImage_, recordsExact_ ? &*records_ : nullptr);
      env_.league.records = std::move(*records_);
    }
    if (allTimeRecords_)
      Remember(env_.league.writtenAllTimeRecords, *allTime_, *allTimeImage_,
               allTimeExact_ ? &*allTimeRecords_ : nullptr);
  }

 private:
  static void Remember(WrittenRecordBook& written, const FolderSession& folder, std::vector<std::uint8_t>& image,
                       const RecordBook* book) {
    written.folder = folder.Folder();
    written.image = std::move(image);
    if (book != nullptr)
      written.book = *book;
    else
      written.book.reset();
  }

 public:
  bool Reported() const { return reported_; }
  void Report(const std::string& reason) { Fail(reason); }

 private:
  GameFlow& f_;
  Game& g_;
  GameEnvironment& env_;
  Prompt& prompt_;
  FolderSession season_;
  std::optional<FolderSession> allTime_;
  std::optional<Playoffs> bracket_;
  std::optional<ScheduleGame> scheduled_;
  std::optional<LeagueLeadersRecord> leaders_;
  std::optional<RecordBook> records_;
  std::optional<std::vector<std::uint8_t>> recordsImage_;
  std::optional<RecordBook> allTimeRecords_;
  std::optional<std::vector<std::uint8_t>> allTimeImage_;
  bool recordsExact_ = false;
  bool allTimeExact_ = false;
  bool ok_ = true;
  bool reported_ = false;
};

void SaveTheGame(GameFlow& flow) {
  ScriptedPrompt quiet;
  Prompt& prompt = flow.env.prompt != nullptr ? *flow.env.prompt : quiet;
  try {
    EndOfGameSaves saves(flow, prompt);
    try {
      if (saves.Run()) saves.KeepInLeague();
    } catch (const FileError& e) {
      saves.Report(e.what());
    }
  } catch (const FileError& e) {
    // The season folder could not even be opened.
    prompt.Inform(CouldNotBeSaved(flow.game) + e.what(), kSaveTitle);
  }
}

}  // namespace

void SetGameDateSourceForTests(GameDateSource source) { DateSource() = std::move(source); }

void FinishGame(GameFlow& flow) {
  Game& game = flow.game;
  GameEnvironment& env = flow.env;
  // Autoplay stop: a game the user left keeps no trace.
  if (game.modes.AutoplayExitRequested == 1) return;
  PickStars(game);
  // Resets.
  game.flow.CoachSituation.BlowoutMode = false;
  game.tables.GameDateText = BoxDateText(Today());
  CloseOvertimeTouchdown(game);
  // Internet game.
  game.tables.InternetGameMark = env.program.InternetHost ? "Y" : "N";
  if (env.program.InternetHost) flow.host.SendGameDone(game);
  game.result.ChallengeKind.clear();

  SaveTheGame(flow);

  // Window.
  if (!game.prepared.AutoCoinToss) flow.host.ShowGameOver(game);
  // Clean-up.
  game.modes.InstantMode = false;
  game.modes.GameOverHandled = true;
  flow.program.GameInProgress = false;
  flow.program.InstantMode = false;
  flow.host.UpdateNowPlaying(game);
}

}  // namespace fb
