/*
 * Builds a read-only file system model and a tree view on it, both owned by `parent`, and returns
 * the two pointers.
 */
#include "office/ui/SeasonFolderTree.h"

#include <QFileSystemModel>
#include <QTreeView>

namespace fb {

SeasonFolderTree MakeSeasonFolderTree(const std::filesystem::path& root, QWidget* parent) {
  SeasonFolderTree tree;
  tree.folders = new QFileSystemModel(parent);
  tree.folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  tree.folders->setReadOnly(true);
  const QString rootText = QString::fromStdString(root.string());
  tree.folders->setRootPath(rootText);
  tree.view = new QTreeView(parent);
  tree.view->setObjectName("Dir1");
  tree.view->setModel(tree.folders);
  // The model's root path alone does not limit the view; the root index makes `root` the top.
  tree.view->setRootIndex(tree.folders->index(rootText));
  // Column 0 holds the name; the later ones hold size, type and date.
  for (int column = 1; column < tree.folders->columnCount(); ++column) tree.view->hideColumn(column);
  tree.view->setHeaderHidden(true);
  return tree;
}

}  // namespace fb
