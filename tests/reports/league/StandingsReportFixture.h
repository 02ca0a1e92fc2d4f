#pragma once
// What the standings and opponent report tests build on: season folders
// written by hand for the cases the layouts single out, the demo league
// after its first two weeks played headless, and the golden files beside
// these tests.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "postgame/GameResults.h"
#include "reports/league/LeagueReportGolden.h"
#include "store/League.h"
#include "store/ProgramState.h"
#include "store/ScheduleFile.h"
#include "store/TeamFiles.h"
#include "store/TeamRecords.h"
#include "support/DemoSeason.h"
#include "support/TempFolder.h"

namespace fb::test {

namespace fs = std::filesystem;

// A season folder in the seasons folder of a fresh data root. Teams, games
// and scheduled games go into memory; Write puts them on disk.
class HandSeason {
 public:
  explicit HandSeason(const std::string& name = "Hand League") {
    program.folders = DataFoldersAt(root_.Path());
    folder_ = program.folders.seasons / name;
    fs::create_directories(folder_);
    program.setup.LeagueFolder = folder_;
    league.rules.LeagueName = name;
    league.rules.RulesYear = 2000;
  }

  void Team(int slot, const std::string& city, const std::string& abbreviation) {
    cities_[slot] = city;
    teams_[slot].city = city;
    teams_[slot].abbreviation = abbreviation;
  }

  // Both teams' results, the visitor's first, and their records.
  void Game(int visitor, int home, int visitorPoints, int homePoints) {
    const auto add = [&](int team, int opponent, int own, int other, int side) {
      GameResultRecord r;
      r.TeamNumber = static_cast<std::uint8_t>(team);
      r.OpponentNumber = static_cast<std::uint8_t>(opponent);
      r.HomeTeamNumber = static_cast<std::uint8_t>(home);
      r.Points = static_cast<std::uint8_t>(own);
      r.OpponentPoints = static_cast<std::uint8_t>(other);
      r.Side = static_cast<std::uint8_t>(side);
      results_.push_back(r);
      TeamRecord& t = teams_[team];
      t.won = static_cast<std::uint8_t>(t.won + (own > other));
      t.lost = static_cast<std::uint8_t>(t.lost + (own < other));
      t.tied = static_cast<std::uint8_t>(t.tied + (own == other));
      t.Total(kPointsScored) = static_cast<std::int16_t>(t.Total(kPointsScored) + own);
      t.Total(kPointsAllowed) = static_cast<std::int16_t>(t.Total(kPointsAllowed) + other);
    };
    add(visitor, home, visitorPoints, homePoints, 1);
    add(home, visitor, homePoints, visitorPoints, 2);
    Scheduled(visitor, home, kGamePlayed);
  }

  void Scheduled(int visitor, int home, const char* status = kGameUnplayed) {
    ScheduleGame game;
    game.GameStatus = status;
    game.Week = 1;
    game.VisitorTeam = static_cast<std::uint8_t>(visitor);
    game.HomeTeam = static_cast<std::uint8_t>(home);
    game.ScheduleFormatMarker = kScheduleFormatMarker;
    schedule_.push_back(game);
  }

  // Sets a team's record outright, as a realignment or an edit can leave it.
  void Record(int slot, int won, int lost, int tied) {
    teams_[slot].won = static_cast<std::uint8_t>(won);
    teams_[slot].lost = static_cast<std::uint8_t>(lost);
    teams_[slot].tied = static_cast<std::uint8_t>(tied);
  }

  void Internet(int slot, int won, int lost, int tied) {
    TeamMiscRecord& m = misc_[slot];
    m.furtherWon = static_cast<std::uint8_t>(won);
    m.furtherLost = static_cast<std::uint8_t>(lost);
    m.furtherTied = static_cast<std::uint8_t>(tied);
  }

  void DivisionNames(const std::string& fileText) { divisionText_ = fileText; }

  // Only what was given is written: a season without games has no
  // "SCORES", one without a schedule no "SKED".
  void Write() {
    for (int t = 1; t <= kTeamSlotCount; ++t) {
      CityRecord city;
      city.City = cities_[t];
      WriteRecord(folder_ / "CITY", CityRecord::kLength, t, EncodeRecord(city));
    }
    league.teams.TeamCities = cities_;
    for (const auto& [slot, team] : teams_)
      WriteRecord(folder_ / "TEAMS", TeamRecord::kLength, slot, EncodeRecord(team));
    for (const auto& [slot, misc] : misc_)
      WriteRecord(folder_ / "TEAMMISC", TeamMiscRecord::kLength, slot, EncodeRecord(misc));
    for (std::size_t k = 0; k < results_.size(); ++k)
      WriteRecord(folder_ / "SCORES", GameResultRecord::kLength, static_cast<int>(k) + 1, EncodeRecord(results_[k]));
    for (std::size_t k = 0; k < schedule_.size(); ++k)
      WriteRecord(folder_ / "SKED", ScheduleGame::kLength, static_cast<int>(k) + 1, EncodeRecord(schedule_[k]));
    if (!divisionText_.empty()) ReplaceFileAtomically(folder_ / "DIVISION", divisionText_);
  }

  const fs::path& Folder() const { return folder_; }
  const fs::path& Root() const { return root_.Path(); }

  ProgramState program;
  League league;
  ScriptedPrompt prompt;

 private:
  TempFolder root_;
  fs::path folder_;
  TeamCityTable cities_;
  std::map<int, TeamRecord> teams_;
  std::map<int, TeamMiscRecord> misc_;
  std::vector<GameResultRecord> results_;
  std::vector<ScheduleGame> schedule_;
  std::string divisionText_;
};

// The demo league with the games of its first two weeks played headless
// from a fixed seed, built once for all the report tests that read it.
inline DemoSeason& DemoAfterTwoWeeks() {
  static DemoSeason demo;
  static const bool played = [] {
    for (ScheduleGame& game : demo.season.schedule.ScheduleGames) {
      if (game.Week > 2 || game.GameStatus != kGameUnplayed) continue;
      game.GameStatus = kGamePlayNext;
      game.VisitorCoach = "C";
      game.HomeCoach = "C";
    }
    const bool all = demo.Play(2017).played > 0;
    demo.Open();
    return all;
  }();
  EXPECT_TRUE(played);
  return demo;
}

// The names of every file of a folder with its length, to show that a
// report left the folder as it was.
inline std::map<std::string, std::uintmax_t> FolderListing(const fs::path& folder) {
  std::map<std::string, std::uintmax_t> listing;
  for (const auto& entry : fs::directory_iterator(folder))
    listing[entry.path().filename().string()] = entry.is_regular_file() ? entry.file_size() : 0;
  return listing;
}

}  // namespace fb::test
