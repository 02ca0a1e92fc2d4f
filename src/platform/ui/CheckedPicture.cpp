/*
 * Asks the reader for the picture's size first and decodes only when that is known and within the
 * limit on both sides.
 */
#include "platform/ui/CheckedPicture.h"

#include <QImageReader>

namespace fb {

QImage LoadCheckedPicture(const std::filesystem::path& file, int maxSide) {
  QImageReader reader(QString::fromStdString(file.string()));
  reader.setDecideFormatFromContent(true);
  const QSize size = reader.size();
  if (!size.isValid() || size.width() > maxSide || size.height() > maxSide) return {};
  return reader.read();
}

}  // namespace fb
