#pragma once
// League modelling: a new league folder for the next season of an existing
// league. The old league's teams, team records and rules are carried one
// season forward, each of its players is replaced by his newer record from
// another season folder when he is found there by name and age, the data
// folder's players no team claims become the free agents, and the players
// not found are listed.
//
// The old and the data folders are only read. The new league is built in a
// hidden folder beside its place and moved there only when every step has
// succeeded, so a failed run leaves neither a half-built league nor a
// changed one.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Prompt.h"
#include "store/EraTable.h"
#include "store/ParksFile.h"

namespace fb {

namespace fs = std::filesystem;

inline constexpr std::string_view kModelNotFoundFileName = "Model-Players-Not-Found.TXT";
inline constexpr std::string_view kModelNotFoundHeading = "Players Not Moved Forward To New League";

struct LeagueModelRequest {
  fs::path originalFolder;  // `OldText`
  fs::path sourceFolder;    // `SourceText`
  // `NewText`: only its last name counts; the new league is that folder of
  // the seasons folder.
  std::string newFolderText;
};

struct LeagueModelServices {
  fs::path seasonsFolder;
  const ParkTable& parks;
  const EraTables& era;
  Prompt& prompt;
};

struct LeagueModelResult {
  fs::path folder;                    // the new league
  std::string folderName;             // its name in the seasons folder
  std::vector<std::string> notFound;  // one line per old player not found
};

// One line of the not-found list: the full name (20), two blanks, the city
// (15), two blanks, and the three positions (5 each) parted by a blank, all
// as stored.
std::string ModelNotFoundLine(std::string_view fullName, std::string_view city, std::string_view offense,
                              std::string_view defense, std::string_view special);

// The run. Refuses missing folders with their messages, asks before writing
// into a folder that holds files, and refuses a new folder that is the old
// or the data folder. Any failure is told through the prompt, removes what
// the run built and gives nullopt; the folders are then as they were.
std::optional<LeagueModelResult> ModelLeague(const LeagueModelRequest& request, const LeagueModelServices& services);

// The report the run ends with: the heading, where the list is saved, and
// the list.
std::vector<std::string> ModelReportLines(const LeagueModelResult& result);

}  // namespace fb
