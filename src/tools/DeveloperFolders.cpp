/*
 * Joins fixed folder names onto the data root and the seasons folder; it only builds paths and
 * neither creates a folder nor checks that one exists.
 */
#include "tools/DeveloperFolders.h"

namespace fb {

DeveloperFolders DeveloperFoldersAt(const DataFolders& folders) {
  DeveloperFolders out;
  out.root = folders.root / "Developer";
  out.rosters = out.root / "Rosters";
  out.history = out.root / "History";
  return out;
}

std::filesystem::path PastSeasonFolder(const DataFolders& folders, int year) {
  return folders.seasons / ("FB" + std::to_string(year));
}

std::filesystem::path ProjectionSeasonFolder(const DataFolders& folders) {
  return folders.seasons / ("FB" + std::to_string(kProjectionYear) + "Projection");
}

}  // namespace fb
