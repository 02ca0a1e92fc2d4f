/*
 * Takes selected exported games into a league, one file at a time. Each game is first checked
 * against the league and the schedule on disk, then booked by staging its changes in a folder
 * session, with a second session for the all-time record book when the rules call for one. The
 * league in memory takes over the new schedule entry, playoffs, records and leaders after the
 * commits. A refused or failed game does not stop the ones after it, and the team list is reloaded
 * once at the end if anything was booked.
 */
#include "office/ImportGames.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/GameEnvironment.h"
#include "engine/GamePhases.h"
#include "engine/InstantHost.h"
#include "engine/calls/ComputerCoach.h"
#include "engine/injuries/InjuryHistory.h"
#include "engine/snap/EngineSnapPhases.h"
#include "office/GameFile.h"
#include "office/ImportedGame.h"
#include "platform/FolderSession.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/BigGames.h"
#include "postgame/BoxScoreFile.h"
#include "postgame/GameFilm.h"
#include "postgame/GameResults.h"
#include "postgame/LeagueLeaders.h"
#include "postgame/RecordBookUpdate.h"
#include "postgame/ScoutingLogs.h"
#include "postgame/SeasonRollUp.h"
#include "store/LeagueLeadersFile.h"
#include "store/RecordBook.h"
#include "team/TeamLoad.h"

namespace fb {
namespace {

constexpr std::string_view kImportGamesImportTitle = "Import Games";
// The injury lines of a box summary booked at most.
constexpr int kMostInjuryLines = 29;

// What the record book and leaders updates read around a game; nothing of
// it plays.
class BookingEnvironment {
 public:
  // Members are initialized in the order they are declared, not in the order written here. env_ is
  // built from the others and instant_ from coach_, so env_ must stay last and coach_ ahead of
  // instant_.
  BookingEnvironment(ProgramState& program, League& league, Prompt& prompt)
      : norms_(program.setup.LeagueFolder, league, &prompt), instant_(coach_), env_{program,       league,
                                                                                    league.rules,  program.eraTables,
                                                                                    program.parks, norms_,
                                                                                    instant_,      coach_,
                                                                                    phases_,       snap_,
                                                                                    draws_,        tallies_} {
    env_.prompt = &prompt;
  }
  GameEnvironment& Env() { return env_; }

 private:
  LeagueNormsCache norms_;
  GamePhases phases_;
  GameDraws draws_;
  PlayTallies tallies_;
  ComputerCoach coach_;
  InstantHost instant_;
  EngineSnapPhases snap_;
  GameEnvironment env_;
};

// An empty result stands for a number outside the team slots as well as for a blank city, and
// Check relies on that to refuse teams the league does not have.
std::string City(const League& league, int team) {
  if (team < 1 || team > kTeamSlotCount) return {};
  return std::string(TrimBlanks(league.teams.TeamCities[team]));
}

void RefuseFile(Prompt& prompt, std::string_view name) {
  const std::string message = InvalidGameFileMessage(name);
  prompt.Inform(message, message);
}

// One exported game, from its file to the league's files.
class GameImport {
 public:
  GameImport(ProgramState& program, League& league, Prompt& prompt, std::string_view fileName)
      : program_(program), league_(league), prompt_(prompt), fileName_(fileName) {}

  // False when the game was refused; the refusal was told.
  bool Check(std::span<const std::uint8_t> bytes) {
    // The file is judged by itself first, then against this league's teams and parks, and last
    // against the schedule. Nothing is staged until Book.
    auto read = ReadExportedGame(bytes, fileName_, prompt_);
    if (!read) return false;
    file_ = std::move(*read);
    Game& g = *file_.game;
    const int visitor = g.SideTeamNumber[1];
    const int home = g.SideTeamNumber[2];
    const ParkTable& parks = program_.parks;
    // With no park count the table's size gives the limit. Index 0 is one of its entries, so a
    // table of 41 entries allows indexes up to 40.
    const int highestPark = parks.ParkCount > 0 ? parks.ParkCount : static_cast<int>(parks.Parks.size()) - 1;
    if (City(league_, visitor).empty() || City(league_, home).empty() || g.weather.StadiumIndex < 0 ||
        g.weather.StadiumIndex > highestPark) {
      RefuseFile(prompt_, fileName_);
      return false;
    }
    // The schedule as it stands on disk now, not as some window last read
    // it.
    Schedule schedule;
    if (!LoadSchedule(program_.setup.LeagueFolder, league_.teams.TeamCities, schedule, prompt_)) return false;
    // The fresh schedule stays in the league even if the game is refused further down.
    league_.schedule = std::move(schedule);
    const int index = g.tables.CurrentGameIndex;
    const bool scheduleGame = g.tables.ScheduleGameFlag == "Y" && index > 0;
    // The index counts schedule games from 1, and 0 means that the game names no entry. With 224
    // scheduled games, 224 is accepted and 225 refused.
    if (index < 0 || (index > 0 && index > league_.schedule.ScheduleGameCount())) {
      RefuseFile(prompt_, fileName_);
      return false;
    }
    // A playoff game skips the comparison with the schedule entry, so neither its status nor its
    // teams are tested there.
    if (index > 0 && !g.tables.PlayoffGameFlag) {
      const ScheduleGame& entry = league_.schedule.ScheduleGames[static_cast<std::size_t>(index - 1)];
      if (entry.GameStatus == kGamePlayed) {
        prompt_.Inform("Game Already Played:  Week " + std::to_string(entry.Week) + ", " +
                           City(league_, entry.VisitorTeam) + " @ " + City(league_, entry.HomeTeam),
                       kGameNotImportedTitle);
        return false;
      }
      // The sides count too: the right two teams with home and visitor swapped do not match.
      if (entry.VisitorTeam != visitor || entry.HomeTeam != home) {
        prompt_.Inform("Teams for the game to be imported do not match the schedule!\rSchedule: " +
                           City(league_, entry.VisitorTeam) + " @ " + City(league_, entry.HomeTeam) +
                           "\rImport: " + City(league_, visitor) + " @ " + City(league_, home),
                       kGameNotImportedTitle);
        return false;
      }
    }
    // Stage reads 0 as no schedule entry to book. An index in the file is not enough; the game
    // must also be flagged as a schedule game.
    scheduleIndex_ = scheduleGame ? index : 0;
    return true;
  }

  // Books the checked game in one transaction. False when it failed; the
  // failure was told and no league file changed.
  bool Book() {
    try {
      FolderSession season(program_.setup.LeagueFolder);
      // Stage fills this when the league keeps an all-time record book. It lives here so that it
      // is still open when the commits come.
      std::optional<FolderSession> allTime;
      if (!Stage(season, allTime)) return false;
      // Both sessions are asked before either commits. Committing the season first and then
      // finding the all-time folder unable to follow would leave the game in one record book and
      // not in the other.
      season.CheckCanCommit();
      if (allTime) allTime->CheckCanCommit();
      season.Commit();
      if (allTime) allTime->Commit();
    } catch (const FileError& e) {
      prompt_.Inform("The game in " + fileName_ + " could not be imported: " + e.what(), kImportGamesImportTitle);
      return false;
    }
    // Memory follows the files: the optionals are handed over after the commits, so an earlier
    // failure leaves these parts of the league as they were. schedule_ is set only for an index
    // above 0, which keeps the subtraction in range.
    if (schedule_) league_.schedule.ScheduleGames[static_cast<std::size_t>(scheduleIndex_ - 1)] = *schedule_;
    if (playoffs_) league_.playoffs = std::move(*playoffs_);
    if (records_) league_.records = std::move(*records_);
    if (leaders_) league_.leaders.record = std::move(*leaders_);
    return true;
  }

 private:
  bool Fail(const std::string& reason) {
    prompt_.Inform("The game in " + fileName_ + " could not be imported: " + reason, kImportGamesImportTitle);
    return false;
  }

  // Step numbers are those of the booking order.
  bool Stage(FolderSession& season, std::optional<FolderSession>& allTime) {
    Game& g = *file_.game;
    try {
      // The new game's number is worked out from the length of the results file, so the file must
      // be found whole before that length is used.
      CheckGameResultsWhole(season);
    } catch (const FileError& e) {
      return Fail(e.what());
    }
    // This number ties the parts of the booking together: the results, the schedule entry, the box
    // score's file name and, on a name clash, the film's.
    const int number = GameNumberFromResultsLength(season.Length(kGameResultsFileName));

    // Injury history and film.
    StageImportedInjuryHistory(season, file_.game->tables.InjuryHistoryLines, kMostInjuryLines);
    if (!file_.filmName.empty()) {
      std::string filmName = file_.filmName;
      // A film of that name belongs to another game of this league.
      if (season.Exists(filmName)) filmName = "BOX" + std::to_string(number) + ".flm";
      season.ReplaceWhole(filmName, file_.film);
      // The game must carry the name actually used before the box score image is built from it
      // below.
      g.tables.FilmFileName = filmName;
    }

    // The two league teams, with the game's team-misc counters.
    std::array<TeamMiscRecord, 2> boxMisc{g.Side(1).misc, g.Side(2).misc};
    std::array<std::unique_ptr<PlaySide>, 2> boxSides;
    LeagueRulesRecord rules = league_.rules;
    for (int side = 1; side <= 2; ++side) {
      // A full copy of the imported side, kept because the league's team takes its place in the
      // game at the end of this pass. BookPlayers later needs both versions.
      boxSides[static_cast<std::size_t>(side - 1)] = std::make_unique<PlaySide>(g.Side(side));
      auto loaded = std::make_unique<PlaySide>();
      TeamLoadContext context{program_.setup.LeagueFolder, rules,  league_.teams.TeamCities, program_.parks,
                              program_.eraTables,          prompt_};
      context.folder = &season;
      // The load reports its own failure.
      if (!LoadTeam(*loaded, g.SideTeamNumber[side], context)) return false;
      const PlaySide& box = *boxSides[static_cast<std::size_t>(side - 1)];
      // The loaded team brings the league's own data; these three tables bring what happened in
      // this game. The steps below see both in one side.
      loaded->gameStats = box.gameStats;
      loaded->gameLineStats = box.gameLineStats;
      loaded->gamePlayKindStats = box.gamePlayKindStats;
      // The second index picks the opponent: side 1 passes records 0 and 1, side 2 passes 1 and 0.
      BookTeamMiscCounters(boxMisc[static_cast<std::size_t>(side - 1)], boxMisc[static_cast<std::size_t>(2 - side)],
                           g.tables.TimeOfPossession[side], loaded->misc);
      g.Side(side) = std::move(*loaded);
    }
    const int v = g.situation.Score[1];
    const int h = g.situation.Score[2];
    // Stands after the loop because it changes the records of both teams, and these must be the
    // league's, not the ones from the file.
    BookSplitRecords(g.SideTeamNumber[1], g.SideTeamNumber[2], v, h, g.tables.InternetGameMark == "Y", g.Side(1).misc,
                     g.Side(2).misc);
    for (int side = 1; side <= 2; ++side)
      BookPlayers(g.Side(side), *boxSides[static_cast<std::size_t>(side - 1)], g.SideTeamNumber[side]);
    // Won-lost-tied, results, season totals, power points.
    BookTeamRecords(g);
    StageGameResults(season, ImportedResultRecords(g, number, file_.week));
    AppendScoutingLogs(g);
    RecordGameHighs(g);
    // Saving waits for a loop of its own, after both teams have been through the booking steps
    // above, and each save is given the other side: 3 - side turns 1 into 2 and 2 into 1.
    for (int side = 1; side <= 2; ++side) {
      TeamLoadContext context{program_.setup.LeagueFolder, rules,  league_.teams.TeamCities, program_.parks,
                              program_.eraTables,          prompt_};
      context.folder = &season;
      context.otherSide = &g.Side(3 - side);
      context.changes = &league_.changes;
      if (!SaveTeam(g.Side(side), context)) return false;
    }
    if (scheduleIndex_ > 0) {
      // Works on a copy of the entry. The league's own entry changes in Book, once the files are
      // committed.
      schedule_ = league_.schedule.ScheduleGames[static_cast<std::size_t>(scheduleIndex_ - 1)];
      BookImportedScheduleGame(g, number, *schedule_);
      StageScheduleGame(season, *schedule_, scheduleIndex_);
    }
    if (g.tables.PlayoffGameFlag) {
      // The league's playoffs are the starting value and are then read through the session, so the
      // booking builds on the file and the league's object stays untouched until Book.
      Playoffs playoffs = league_.playoffs;
      if (!ReadPlayoffs(season, playoffs)) return Fail("PLAYOFFS could not be read.");
      BookImportedPlayoffGame(g, number, playoffs.InUse());
      StagePlayoffs(season, playoffs);
      playoffs_ = std::move(playoffs);
    }
    // The record books.
    BookingEnvironment booking(program_, league_, prompt_);
    // The environment belongs to `booking`, which therefore has to live until the leaders are
    // updated below.
    GameEnvironment& env = booking.Env();
    RecordBook book;
    if (!ReadRecordBook(season, book)) return Fail("RECORDS could not be read.");
    // The season book and the all-time book are updated separately from the same game, each
    // compared with its own standing records.
    UpdateRecordBook(g, env, book, g.tables.GameDateText);
    StageRecordBook(season, book);
    records_ = std::move(book);
    if (league_.rules.AllTimeRecordBook != 0) {
      // Opens a session on a different folder, in the optional owned by Book, which commits it
      // after the season's.
      allTime.emplace(AllTimeRecordBookFolder(program_.folders));
      RecordBook allTimeBook;
      if (!ReadRecordBook(*allTime, allTimeBook)) return Fail("the all-time RECORDS could not be read.");
      UpdateRecordBook(g, env, allTimeBook, g.tables.GameDateText);
      StageRecordBook(*allTime, allTimeBook);
    }
    // The box score under the game's new number, with the two
    // team-misc records of the game as they were.
    BoxScoreInputs inputs;
    // The printable text is the one that came with the file, while the image around it is built
    // from the game as booked.
    inputs.boxText = file_.boxText;
    inputs.dateText = g.tables.GameDateText;
    inputs.versionText = program_.aboutLabels.CurrentFileLabel;
    inputs.week = file_.week;
    inputs.importedTeamMisc = boxMisc;
    season.ReplaceWhole(BoxScoreFileName(number), BuildBoxScoreImage(g, inputs));
    // Leaders and the big-game log.
    LeagueLeadersRecord leaders;
    // Read through the same session, updated and staged again. The copy kept in leaders_ reaches
    // the league only after the commit.
    if (!ReadLeagueLeaders(season, leaders)) return Fail("FbLeaders could not be read.");
    UpdateLeagueLeaders(g, env, leaders);
    StageLeagueLeaders(season, leaders);
    leaders_ = std::move(leaders);
    StageBigGames(season, BigGamesOf(g));
    return true;
  }

  ProgramState& program_;
  League& league_;
  Prompt& prompt_;
  std::string fileName_;
  ExportedGame file_;
  // Counts from 1; 0 means that no schedule entry is booked.
  int scheduleIndex_ = 0;
  // These four hold what Stage worked out until Book hands it to the league. An empty schedule_ or
  // playoffs_ after a successful Stage means that the game had no such part.
  std::optional<ScheduleGame> schedule_;
  std::optional<Playoffs> playoffs_;
  std::optional<RecordBook> records_;
  std::optional<LeagueLeadersRecord> leaders_;
};

}  // namespace

// Returns the number of games booked, which can be less than the number selected. Files are taken
// in the order given, and each commits before the next is checked, so a later file meets the
// schedule as the earlier ones left it.
int ImportGames(ProgramState& program, League& league, const fs::path& sourceFolder, std::span<const std::string> names,
                Prompt& prompt) {
  if (names.empty()) {
    prompt.Inform("You have not selected any games to import!", "You have not selected any games to import!");
    return 0;
  }
  program.GameInProgress = false;
  int booked = 0;
  for (const std::string& name : names) {
    // A name that gives no path inside the source folder leaves `bytes` empty and is refused in
    // the same way as a file that cannot be read.
    const auto path = JoinInside(sourceFolder, name);
    std::optional<std::vector<std::uint8_t>> bytes;
    if (path) {
      try {
        // The longest valid export is passed as the size limit for the read.
        bytes = ReadWholeFile(ResolveInFolder(sourceFolder, name), kLongestExportedGame);
      } catch (const FileError&) {
        bytes.reset();
      }
    }
    if (!bytes) {
      RefuseFile(prompt, name);
      continue;
    }
    // A new object for each file, so no optional or schedule index of one game can reach the next.
    auto import = std::make_unique<GameImport>(program, league, prompt, name);
    // Book runs only after Check succeeded, since it uses the game and schedule index that Check
    // stored. Both have told the user about a failure, so the loop simply goes on.
    if (!import->Check(*bytes) || !import->Book()) continue;
    ++booked;
    // Only a booked game gives up its file; a file the medium will not let
    // go stays where it is.
    std::error_code ignored;
    if (bytes->size() > 10) fs::remove(ResolveInFolder(sourceFolder, name), ignored);
  }
  // With nothing booked the user has already seen the refusals, so there is no reload and no
  // completion message.
  if (booked == 0) return 0;
  // The bookings saved teams to the league folder, so the list in memory is read again, once for
  // the whole batch.
  LoadLeagueTeamList(program.setup.LeagueFolder, league.teams, prompt, {});
  program.NewsRebuildPending = true;
  program.GameInProgress = false;
  prompt.Inform("Import Complete", "Import Complete");
  return booked;
}

}  // namespace fb
