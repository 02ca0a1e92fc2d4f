#pragma once
// The leader lines: 48 text lines of 100 characters holding either the
// league's individual leaders from "FbLeaders" or the teams ranked on
// offence and defence. Rebuilt when the game preferences change; the main
// window keeps them with its news page.

#include <array>
#include <filesystem>
#include <string>

#include "store/LeagueLeadersFile.h"
#include "store/ProgramSetup.h"
#include "store/TeamList.h"

namespace fb {

inline constexpr int kLeaderLineCount = 48;
inline constexpr int kLeaderLineWidth = 100;

struct LeaderLines {
  // `LeaderLines`, each padded with blanks to 100 characters.
  std::array<std::string, kLeaderLineCount> lines;
  // `LeaderLineCount`: the index of the last line written; -1 before any.
  int LeaderLineCount = -1;
};

// `BuildLeaders`, with the set-up just reloaded by the caller: the team
// rankings from "TEAMS" when `TeamLeaderLines` (`LeaderPanelMode`) is 1,
// ordered by `TeamLeaderSort` (`OpeningLeadersChoice`); otherwise the
// individual leaders, read afresh into `leaders`. A file that cannot be read
// ends the building there, keeping the lines written so far.
LeaderLines BuildLeaders(const std::filesystem::path& leagueFolder, const TeamCityTable& cities,
                         const ProgramSetupRecord& setup, LeagueLeaders& leaders);

}  // namespace fb
