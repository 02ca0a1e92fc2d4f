#pragma once
// The folder tree of the season folders that the import and research
// windows browse: folder names only, and nothing can be renamed or moved
// through it.

#include <filesystem>

class QFileSystemModel;
class QTreeView;
class QWidget;

namespace fb {

struct SeasonFolderTree {
  QTreeView* view = nullptr;
  QFileSystemModel* folders = nullptr;
};

// The tree (named "Dir1") of the folders under `root`, a child of `parent`.
SeasonFolderTree MakeSeasonFolderTree(const std::filesystem::path& root, QWidget* parent);

}  // namespace fb
