/*
 * Loads a picture into the window's palette as its background brush, and leaves the window
 * untouched when the path is empty or loading fails.
 */
#include "platform/ui/BackgroundPicture.h"

#include <QBrush>
#include <QPalette>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace fb {

void SetBackgroundPicture(QWidget& window, const std::filesystem::path& picture) {
  QPixmap background;
  if (picture.empty() || !background.load(QString::fromStdString(picture.string()))) return;
  QPalette look = window.palette();
  look.setBrush(QPalette::Window, QBrush(background));
  window.setPalette(look);
  // A child widget does not fill itself with this brush unless told to.
  window.setAutoFillBackground(true);
}

}  // namespace fb
