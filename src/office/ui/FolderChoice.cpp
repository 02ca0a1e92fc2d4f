/*
 * Pairs a read-only path box with a button that asks a replaceable chooser for a folder. The
 * button ends in SetFolder just as callers do, which keeps the stored folder, the shown path and
 * the change callback in step.
 */
#include "office/ui/FolderChoice.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace fb {

FolderChoice::FolderChoice(const char* objectName, QWidget* parent) : QWidget(parent) {
  path_ = new QLineEdit(this);
  path_->setObjectName(objectName);
  path_->setReadOnly(true);
  browse_ = new QPushButton("Browse...", this);
  browse_->setObjectName(QString(objectName) + "Browse");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(path_, 1);
  layout->addWidget(browse_);
  chooser_ = [this](const std::filesystem::path& start) -> std::optional<std::filesystem::path> {
    const QString chosen = QFileDialog::getExistingDirectory(this, "Choose a folder", QString::fromStdString(start));
    // Qt returns an empty string on cancel; as nullopt it makes Browse keep the present folder.
    if (chosen.isEmpty()) return std::nullopt;
    return std::filesystem::path(chosen.toStdString());
  };
  connect(browse_, &QPushButton::clicked, this, &FolderChoice::Browse);
}

void FolderChoice::SetFolder(const std::filesystem::path& folder) {
  folder_ = folder;
  path_->setText(QString::fromStdString(folder.string()));
  // Called last, so the callback already sees the new folder.
  if (changed_) changed_();
}

void FolderChoice::Browse() {
  if (!chooser_) return;
  if (const auto chosen = chooser_(folder_)) SetFolder(*chosen);
}

}  // namespace fb
