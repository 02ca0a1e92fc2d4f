#pragma once
// Where the season-data tools find their files. They once read fixed folders
// on a developer's own drive; here every one of them is a folder under the
// data root's "Developer" folder, or a season folder of the data root, and
// this is the one place that names them.

#include <filesystem>
#include <string>

#include "platform/Paths.h"

namespace fb {

// The season that the roster projection builds and the seasons it reads.
inline constexpr int kProjectionYear = 2017;
inline constexpr int kProjectionPastSeasons = 3;

struct DeveloperFolders {
  std::filesystem::path root;     // <data root>/Developer
  std::filesystem::path rosters;  // one roster text file a team, "<city>.txt"
  std::filesystem::path history;  // one history file a season, "<year>RSR.csv"
};

DeveloperFolders DeveloperFoldersAt(const DataFolders& folders);

// The season folder of `year` among the league folders ("FB2016"), and the
// projection season's folder ("FB2017Projection").
std::filesystem::path PastSeasonFolder(const DataFolders& folders, int year);
std::filesystem::path ProjectionSeasonFolder(const DataFolders& folders);

// The schedule file of the projection season, in the program folder.
inline constexpr const char* kProjectionScheduleFileName = "FB2017Schedule.txt";

}  // namespace fb
