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
#include "postgame/ClampedFields.h"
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
  SettleDriveChartLine(game);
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

}  // namespace

struct EndOfGameWork {
  // A game the user left keeps no trace.
  bool left = false;
  std::optional<std::string> filmName;
  std::vector<std::uint8_t> filmImage;
  // The schedule record and the results, booked but for the game's number,
  // which the results file gives only in the game's turn.
  std::optional<ScheduleGame> scheduled;
  std::optional<std::array<GameResultRecord, 2>> results;
  std::vector<BigGameRecord> bigGames;
  int week = 0;
  // The record books take the game in its turn, as the end of the game left
  // it: what the end changes after the team totals (rating points, post-game
  // injuries, the team saves' markers, the special teams, the box tallies)
  // is nothing the books read.
  bool updatesBooks = false;
  // What the game offers both books, worked out once it is over.
  RecordBookOfferPtr bookOffer;
  // The rules the team saves are given: a save may raise a short season's
  // length in them, while the game's own rules stay as they are.
  std::optional<LeagueRulesRecord> saveRules;
  std::array<std::unique_ptr<TeamSavePlan>, 3> teamSaves;
  std::optional<std::vector<std::uint8_t>> boxImage;
  // The stretches of the box image its records and lines fill; the rest is zeros.
  std::vector<std::pair<std::size_t, std::size_t>> boxWritten;
};

void EndOfGameWorkDeleter::operator()(EndOfGameWork* work) const { delete work; }

namespace {

TeamLoadContext TeamSaveContext(Game& game, GameEnvironment& env, LeagueRulesRecord& rules, Prompt& prompt, int side) {
  TeamLoadContext context{
      env.program.setup.LeagueFolder, rules, env.league.teams.TeamCities, env.parks, env.era, prompt};
  context.gameInProgress = true;
  context.gameType = game.situation.GameType;
  context.playoffGame = game.tables.PlayoffGameFlag;
  context.computerCoached = game.situation.CoachControl[side] != 'H';
  context.otherSide = &game.Side(3 - side);
  context.changes = &env.league.changes;
  return context;
}

// What the saves take from the finished game alone, in the order the end of
// the game has always changed the game: each part is taken where the game
// stood when it was taken.
void WorkOutFromTheGame(GameFlow& f, EndOfGameWork& work) {
  Game& g = f.game;
  GameEnvironment& env = f.env;
  // Game highs.
  RecordGameHighs(g);
  // Game film.
  if (!IsExhibition(g)) {
    work.filmName = GameFilmFileName(g);
    work.filmImage = GameFilmImage(g);
    g.tables.FilmFileName = *work.filmName;
  }
  // Schedule record.
  const int index = g.tables.CurrentGameIndex;
  const Schedule& schedule = env.league.schedule;
  if (g.tables.ScheduleGameFlag == "Y" && index > 0 && index <= schedule.ScheduleGameCount()) {
    work.scheduled = schedule.ScheduleGames[static_cast<std::size_t>(index - 1)];
    BookScheduleGame(g, *work.scheduled, 0);
  }
  // Field picture.
  if (env.rules.TenMinuteTicker != "Y" && !g.modes.InstantMode) f.host.UpdateScreen(g, ScreenUpdate::RedrawField);
  // Game over and player of the game.
  g.modes.GameOver = true;
  PickPlayerOfGame(g);
  g.tables.ScheduleCursor = std::max(g.tables.ScheduleCursor, 1);
  if (IsLeagueGame(g)) {
    RollUpPlayers(g);
    work.bigGames = BigGamesOf(g);
    UpdateStandings(g, env);
    work.results = GameResultRecordsOf(g, env, 0);
    work.week = (*work.results)[0].Week;
    UpdateTeamTotals(g);
    work.updatesBooks = !g.tables.PlayoffGameFlag;
    UpdateRatingPoints(g);
    if (env.rules.PostGameInjuries != 0) RollPostGameInjuryRounds(g, env);
    AppendScoutingLogs(g);
    work.saveRules.emplace(env.rules);
    ScriptedPrompt quiet;
    for (int side = 1; side <= 2; ++side)
      work.teamSaves[static_cast<std::size_t>(side)] =
          PrepareTeamSave(g.Side(side), TeamSaveContext(g, env, *work.saveRules, quiet, side));
  }
  ClearSpecialTeams(g);
  // Box score.
  if (!IsExhibition(g)) {
    const BoxTextSettings settings{env.program.setup.record, env.rules, env.parks, Today()};
    BoxScoreInputs inputs;
    inputs.dateText = g.tables.GameDateText;
    const FixedColumnText boxText = BuildBoxText(g, settings);
    inputs.versionText = env.program.aboutLabels.CurrentFileLabel;
    inputs.week = work.week;
    inputs.internetHost = env.program.InternetHost;
    inputs.hostSide = env.program.HostSide;
    work.boxImage = BuildBoxScoreImage(g, inputs, boxText, work.boxWritten);
  }
  if (work.updatesBooks) work.bookOffer = OfferToRecordBook(g, env, g.tables.GameDateText);
}

// The saves of one game, staged in the season folder's transaction (and the
// all-time book's) and committed together once everything is worked out.
class EndOfGameSaves {
 public:
  EndOfGameSaves(GameFlow& flow, EndOfGameWork& work, Prompt& prompt)
      : g_(flow.game), env_(flow.env), work_(work), prompt_(prompt), season_(flow.program.setup.LeagueFolder) {}
  EndOfGameSaves(const EndOfGameSaves&) = delete;
  EndOfGameSaves& operator=(const EndOfGameSaves&) = delete;
  // A game not saved leaves the leaders in memory as they were, and a book
  // it updated where the last save left it is read afresh next time.
  ~EndOfGameSaves() {
    if (leadersBefore_) env_.league.leaders.record = std::move(*leadersBefore_);
    if (allTime_) season_.CloseAlongWith(*allTime_);
    if (kept_) return;
    if (seasonBook_.fromWritten) env_.league.writtenRecords.book.reset();
    if (allTimeBook_.fromWritten) env_.league.writtenAllTimeRecords.book.reset();
  }

  // False once a failure was reported; nothing was written then.
  bool Run() {
    Stage();
    if (!ok_) return false;
    // Both folders' journals are written before either folder changes: a
    // folder that takes no journal takes back the other's, and nothing was
    // written. A commit on its own checks before it writes anything.
    if (!allTime_) {
      season_.Commit();
      return true;
    }
    season_.TakeCommitTurnsWith(*allTime_);
    season_.PrepareCommit();
    bool both = false;
    try {
      both = allTime_->PrepareCommit(true);
    } catch (...) {
      season_.AbandonCommit();
      throw;
    }
    if (both) {
      season_.FinishCommitWith(*allTime_);
      return true;
    }
    season_.FinishCommit();
    // The book kept in the league's own folder follows the league's commit.
    allTime_->PrepareCommit();
    allTime_->FinishCommit();
    return true;
  }

 private:
  // A record book as this save updated it, and the bytes it stages.
  struct UpdatedBook {
    // The book the last save wrote, updated where it is kept, or a book of
    // the save's own.
    RecordBook* book = nullptr;
    std::optional<RecordBook> own;
    // The written image takes this game's records, where it is not replaced
    // by the image the session keeps.
    bool patchesWritten = false;
    RecordSet changed;
    // The book the last save wrote was updated: a copy of its 2000 records
    // for each game would cost more than the update.
    bool fromWritten = false;
    // Read back as its file decodes, and so kept for the next save.
    bool keep = false;
  };

  void Stage() {
    // The game's number, from the results stored before it: the results,
    // the schedule record, the bracket and the box score file all carry it.
    try {
      CheckGameResultsWhole(season_);
    } catch (const FileError& e) {
      return Fail(e.what());
    }
    const int number = GameNumberFromResultsLength(season_.Length(kGameResultsFileName));
    // Game film.
    // The images worked out for the game are handed over, not copied: the
    // work is done with once staged.
    if (work_.filmName) {
      season_.ReplaceWhole(*work_.filmName, std::move(work_.filmImage));
      // A film is its plays' records end to end, lines of text padded with
      // blanks: held against zeros in the file it makes anew, every stretch
      // of it differs, and the 160,000 bytes of a game were compared only to
      // be journalled whole.
      season_.SkipComparing(*work_.filmName);
    }
    // Playoff bracket.
    if (g_.tables.PlayoffGameFlag && g_.tables.PlayoffGameNumber > 0) {
      Playoffs playoffs = env_.league.playoffs;
      if (!ReadPlayoffs(season_, playoffs)) return Fail("PLAYOFFS could not be read.");
      BookPlayoffGame(g_, playoffs.InUse(), number);
      StagePlayoffs(season_, playoffs);
      bracket_ = std::move(playoffs);
    }
    // Schedule record.
    if (work_.scheduled) {
      scheduled_ = *work_.scheduled;
      scheduled_->BoxNumber = ClampedInteger(number);
      // The file is checked whole before its record is written; the schedule
      // in memory tells how long it should be.
      season_.ReadAhead(kScheduleFileName, env_.league.schedule.ScheduleGames.size() * ScheduleGame::kLength);
      StageScheduleGame(season_, *scheduled_, g_.tables.CurrentGameIndex);
    }
    if (IsLeagueGame(g_)) {
      BookSeason(number);
      if (!ok_) return;
    }
    // Box score file.
    if (work_.boxImage) {
      const std::string boxName = IsScenario(g_) ? ScenarioBoxFileName(season_) : BoxScoreFileName(number);
      season_.ReplaceWhole(boxName, std::move(*work_.boxImage));
      // Half the box score is zeros, between the stretches its writer filled:
      // told where they lie, the session does not look for them again.
      season_.ZerosOutside(boxName, std::move(work_.boxWritten));
    }
    // Leaders.
    if (IsLeagueGame(g_)) UpdateLeaders();
    // The game's injury lines, post-game injuries included, join its saves:
    // a game stopped before they commit leaves none, and a replay adds its
    // own once.
    StageInjuryHistory(season_, g_.tables.InjuryHistoryPending);
  }

  void BookSeason(int number) {
    StageBigGames(season_, work_.bigGames);
    std::array<GameResultRecord, 2> results = *work_.results;
    for (GameResultRecord& r : results) r.GameNumber = ClampedInteger(number);
    StageGameResults(season_, results);
    if (work_.updatesBooks) {
      UpdateBook(season_, env_.league.writtenRecords, seasonBook_);
      if (!ok_) return;
      if (env_.rules.AllTimeRecordBook != 0) {
        allTime_.emplace(AllTimeRecordBookFolder(env_.program.folders));
        UpdateBook(*allTime_, env_.league.writtenAllTimeRecords, allTimeBook_);
        if (!ok_) return;
      }
    }
    for (int side = 1; side <= 2; ++side) {
      TeamLoadContext context = TeamSaveContext(g_, env_, *work_.saveRules, prompt_, side);
      context.folder = &season_;
      // The save reports its own failure.
      if (!StageTeamSave(g_.Side(side), context, std::move(work_.teamSaves[static_cast<std::size_t>(side)]))) {
        ok_ = false;
        reported_ = true;
        return;
      }
    }
  }

  // A book as the last save wrote it is not decoded again: the file's
  // bytes, read in any case, are held against what was written, so a book
  // another writer changed meanwhile is read afresh. Either way only the
  // records the game wrote or moved are encoded: every other entry,
  // decoded from the file's bytes, would encode to the bytes it came from.
  void UpdateBook(FolderSession& folder, WrittenRecordBook& written, UpdatedBook& updated) {
    std::vector<std::uint8_t> bytes;
    // A folder without the file yet (a league's first game) starts from the
    // blank book: a file of zeros decodes to entries that are all empty.
    const bool blank = !folder.Exists(kRecordBookFileName);
    if (blank)
      bytes.assign(kRecordBookFileLength, 0);
    else if (!ReadRecordBookImage(folder, bytes))
      return Fail("RECORDS could not be read.");
    const bool asWritten = !written.image.empty() && written.folder == folder.Folder() && written.image == bytes;
    updated.fromWritten = asWritten && written.book;
    RecordBook& book = updated.fromWritten ? *written.book
                       : blank             ? updated.own.emplace()
                                           : updated.own.emplace(DecodeRecordBook(bytes));
    updated.book = &book;
    // Every entry of the book stands as its stored bytes decode: an entry
    // the update moved, or wrote with texts that fit, encodes to those bytes
    // and reads back as it is.
    RecordSet asStored;
    UpdateRecordBook(*work_.bookOffer, book, &updated.changed, &asStored);
    // A book is kept for the next save once the file holds what this program
    // wrote, read back as its bytes decode; a book another writer changed is
    // read afresh next time anyway.
    updated.keep = asWritten;
    EncodeRecordBookRecords(book, updated.changed, bytes, asWritten ? BookReadBack::Yes : BookReadBack::No, &asStored);
    // The image is handed to the session, not copied: where the file stood as
    // written, the written image differs from it by this game's records
    // alone, and takes them once the save has committed; otherwise the
    // session hands the image back once committed, as the file then holds it.
    updated.patchesWritten = asWritten;
    folder.ReplaceWhole(kRecordBookFileName, std::move(bytes));
    if (!asWritten) folder.KeepImage(kRecordBookFileName);
  }

  // A game played out of sight in an autoplay run keeps the table in
  // memory; the autoplay window writes it when it closes.
  void UpdateLeaders() {
    LeagueLeaders& leaders = env_.league.leaders;
    const fs::path& folder = env_.program.setup.LeagueFolder;
    if (!leaders.read || leaders.folder != folder) {
      // Read where the league keeps it: a failed read leaves it as it was.
      if (!ReadLeagueLeaders(season_, leaders.record)) return Fail("FbLeaders could not be read.");
      leaders.folder = folder;
      leaders.read = true;
    }
    // A table kept in memory takes the game only once it is saved, with
    // nothing to put back should the save fail.
    const bool outOfSight = g_.tables.ScheduleGameFlag != "N" && g_.modes.InstantMode;
    if (outOfSight) {
      leadersAfterCommit_ = true;
      return;
    }
    // The table is 30,000 bytes, and each move of it is a copy: it is
    // updated where the league keeps it, and the table as it stood is kept
    // aside to be put back unless the game is saved.
    leadersBefore_.emplace(leaders.record);
    UpdateLeagueLeaders(g_, env_, leaders.record);
    StageLeagueLeaders(season_, leaders.record);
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
    leadersBefore_.reset();
    if (leadersAfterCommit_) UpdateLeagueLeaders(g_, env_, env_.league.leaders.record);
    kept_ = true;
    if (seasonBook_.book) {
      Remember(env_.league.writtenRecords, season_, seasonBook_);
      if (seasonBook_.own)
        env_.league.records = std::move(*seasonBook_.own);
      else if (seasonBook_.fromWritten)
        TakeChangedRecords(env_.league.records);
      else
        env_.league.records = *seasonBook_.book;
    }
    if (allTimeBook_.book) Remember(env_.league.writtenAllTimeRecords, *allTime_, allTimeBook_);
  }

 private:
  // The league's book was a copy of the book the last save wrote, as every
  // save leaves it and every other writer of the file reads it back (the
  // file then differs from what was written, and the book is not updated
  // in place): only the records this game changed differ, and a copy of
  // all 2000 would cost more than the update.
  void TakeChangedRecords(RecordBook& into) const {
    const auto& from = seasonBook_.book->Records();
    auto& to = into.Records();
    ForEachRecord(seasonBook_.changed, [&](std::size_t index) { to[index] = from[index]; });
  }

  // A book of the save's own that is kept moves to where the next save
  // looks for it.
  static void Remember(WrittenRecordBook& written, FolderSession& folder, UpdatedBook& updated) {
    written.folder = folder.Folder();
    if (updated.patchesWritten) {
      // Each record written was read back, so its stored bytes are the
      // file's.
      const auto& records = updated.book->Records();
      ForEachRecord(updated.changed, [&](std::size_t index) {
        std::copy(records[index].stored.begin(), records[index].stored.end(),
                  written.image.begin() + static_cast<std::ptrdiff_t>(index * RecordBookEntry::kLength));
      });
    } else if (auto image = folder.TakeKeptImage(kRecordBookFileName)) {
      written.image = std::move(*image);
    } else {
      written.image.clear();
    }
    if (updated.fromWritten) return;
    if (updated.keep) {
      written.book = std::move(*updated.own);
      updated.own.reset();
      updated.book = &*written.book;
    } else {
      written.book.reset();
    }
  }

 public:
  bool Reported() const { return reported_; }
  void Report(const std::string& reason) { Fail(reason); }

 private:
  Game& g_;
  GameEnvironment& env_;
  EndOfGameWork& work_;
  Prompt& prompt_;
  FolderSession season_;
  std::optional<FolderSession> allTime_;
  std::optional<Playoffs> bracket_;
  std::optional<ScheduleGame> scheduled_;
  std::optional<LeagueLeadersRecord> leadersBefore_;
  bool leadersAfterCommit_ = false;
  UpdatedBook seasonBook_;
  UpdatedBook allTimeBook_;
  bool ok_ = true;
  bool reported_ = false;
  bool kept_ = false;
};

void SaveTheGame(GameFlow& flow, EndOfGameWork& work) {
  ScriptedPrompt quiet;
  Prompt& prompt = flow.env.prompt != nullptr ? *flow.env.prompt : quiet;
  try {
    EndOfGameSaves saves(flow, work, prompt);
    try {
      if (saves.Run()) saves.KeepInLeague();
    } catch (const FileError& e) {
      saves.Report(e.what());
    }
  } catch (const FileError& e) {
    // The season folder could not even be opened.
    prompt.Inform(CouldNotBeSaved(flow.game) + e.what(), kSaveTitle);
  }
  // A save that stopped before a team's turn leaves that side as it was.
  for (int side = 1; side <= 2; ++side)
    DropTeamSave(flow.game.Side(side), std::move(work.teamSaves[static_cast<std::size_t>(side)]));
}

}  // namespace

void SetGameDateSourceForTests(GameDateSource source) { DateSource() = std::move(source); }

EndOfGameWorkPtr PrepareEndOfGame(GameFlow& flow) {
  Game& game = flow.game;
  GameEnvironment& env = flow.env;
  EndOfGameWorkPtr work(new EndOfGameWork);
  // Whatever the end of the game does next reads or writes out the men's
  // blocks whole.
  for (int side = 1; side <= 2; ++side) SettleTeamPlays(game.Side(side));
  // Autoplay stop.
  if (game.modes.AutoplayExitRequested == 1) {
    work->left = true;
    return work;
  }
  PickStars(game);
  // Resets.
  game.flow.CoachSituation.BlowoutMode = false;
  game.tables.GameDateText = BoxDateText(Today());
  CloseOvertimeTouchdown(game);
  // Internet game.
  game.tables.InternetGameMark = env.program.InternetHost ? "Y" : "N";
  if (env.program.InternetHost) flow.host.SendGameDone(game);
  game.result.ChallengeKind.clear();
  WorkOutFromTheGame(flow, *work);
  return work;
}

void CommitEndOfGame(GameFlow& flow, EndOfGameWorkPtr work) {
  if (work->left) return;
  Game& game = flow.game;
  SaveTheGame(flow, *work);

  // Window.
  if (!game.prepared.AutoCoinToss) flow.host.ShowGameOver(game);
  // Clean-up.
  game.modes.InstantMode = false;
  game.modes.GameOverHandled = true;
  flow.program.GameInProgress = false;
  flow.program.InstantMode = false;
  flow.host.UpdateNowPlaying(game);
}

void FinishGame(GameFlow& flow) { CommitEndOfGame(flow, PrepareEndOfGame(flow)); }

}  // namespace fb
