/*
 * Builds a throwaway data root and turns short descriptions of seasons into the bytes the
 * encyclopedia files hold. A SeasonFixture passes through SeasonBlock and SeasonImages, and
 * EncyclopediaRoot appends the result to the files that the set-up record currently names. The
 * functions under test receive work, which acts on the same program and prompt that the tests
 * inspect afterwards.
 */
#pragma once
// A data root with a program folder and one current encyclopedia, and
// player-seasons and team-seasons made to order, for the encyclopedia's
// file and maintenance tests.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "history/EncyclopediaFiles.h"
#include "history/EncyclopediaMaintenance.h"
#include "platform/Prompt.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "store/ProgramState.h"
#include "support/TempFolder.h"

namespace fb::test {

// The defaults describe a season that counts in the list, so a test names just the fields it cares
// about, in the order declared here.
struct SeasonFixture {
  int year = 1975;
  int games = 12;
  int team = 5;
  std::string fullName = "Smith,Joe";
  std::string abbreviation = "CHI";
};

inline PlayerBlock SeasonBlock(const SeasonFixture& season) {
  PlayerBlock b;
  b.player.teamNumber = static_cast<std::uint8_t>(season.team);
  b.player.fullName = season.fullName;
  b.player.shortName = "J. Smith";
  b.player.offensePosition = "RB";
  b.realSeason.games = static_cast<std::uint8_t>(season.games);
  // One byte holds the year as a distance from the base, so a year outside base to base + 255
  // would wrap.
  b.realSeason.seasonYearByte = static_cast<std::uint8_t>(season.year - kSeasonYearByteBase);
  b.realSeason.rushingYards = 812;
  // Stays at 3 even when the fixture asks for 0 games, so such a season is left out of the list by
  // its real games alone.
  b.replaySeason.games = 3;
  b.ratings.currentTeam = season.abbreviation;
  return b;
}

inline std::vector<std::uint8_t> SeasonImages(const std::vector<SeasonFixture>& seasons) {
  std::vector<std::uint8_t> bytes;
  for (const SeasonFixture& season : seasons) {
    const auto image = PlayerSeasonImage(SeasonBlock(season));
    bytes.insert(bytes.end(), image.begin(), image.end());
  }
  return bytes;
}

inline std::vector<std::uint8_t> TeamSeasonImages(const std::vector<int>& years) {
  std::vector<std::uint8_t> bytes;
  for (const int year : years) {
    TeamRecord team;
    team.city = "Chicago";
    team.abbreviation = "CHI";
    team.seasonYear = static_cast<std::int16_t>(year);
    team.won = 9;
    team.lost = 5;
    const auto image = EncodeRecord(team);
    bytes.insert(bytes.end(), image.begin(), image.end());
  }
  return bytes;
}

// A program whose data root is a fresh folder, encyclopedia 1 current.
class EncyclopediaRoot {
 public:
  explicit EncyclopediaRoot(const std::string& name = "FbEncyclopedia") {
    program.DataRootFolder = root.Path() / "data";
    program.setup.ProgramFolder = root.Path() / "data" / "Program";
    std::filesystem::create_directories(program.setup.ProgramFolder);
    // The current number counts from 1 while EncName counts from 0, so 1 goes with EncName[0].
    program.setup.record.CurrentEncyclopedia = 1;
    program.setup.record.EncName[0] = name;
    for (std::size_t n = 1; n < program.setup.record.EncName.size(); ++n)
      program.setup.record.EncName[n] = "FbEncyclopedia " + std::to_string(n + 1);
  }

  // Looked up anew at each call, so a changed name or number takes effect at once. The result is
  // dereferenced, so the record must name a usable encyclopedia.
  EncyclopediaFileSet Files() const { return *CurrentEncyclopediaFiles(program.setup.record, program.DataRootFolder); }

  void AddPlayers(const std::vector<SeasonFixture>& seasons) { AppendPlayerSeasons(Files().player, SeasonImages(seasons)); }
  void AddTeams(const std::vector<int>& years) { AppendTeamSeasons(Files().team, TeamSeasonImages(years)); }

  // Gives an empty vector when ReadWholeFile has no value, which looks the same as an empty file.
  std::vector<std::uint8_t> Bytes(const std::filesystem::path& file) const {
    return ReadWholeFile(file, kAnyTestFileLength).value_or(std::vector<std::uint8_t>{});
  }

  TempFolder root;
  ProgramState program;
  ScriptedPrompt prompt{PromptAnswer::Yes};
  // Declared after program and prompt because it is built from them.
  EncyclopediaWork work{program, prompt};
};

}  // namespace fb::test
