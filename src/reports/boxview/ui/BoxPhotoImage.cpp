#include "reports/boxview/ui/BoxPhotoImage.h"

#include <QImageReader>

#include "platform/Paths.h"

namespace fb {

namespace {

QImage ReadLimited(const std::filesystem::path& file) {
  QImageReader reader(QString::fromStdString(file.string()));
  reader.setDecideFormatFromContent(true);
  const QSize size = reader.size();
  if (!size.isValid() || size.width() > kMaxBoxPhotoSide || size.height() > kMaxBoxPhotoSide) return {};
  return reader.read();
}

}  // namespace

QImage LoadBoxPhotoImage(const BoxPhotoPlace& place, const std::filesystem::path& programFolder) {
  if (!place.photoFile.empty()) return ReadLimited(place.photoFile);
  if (place.stockFigure.empty()) return {};
  if (!JoinInside(programFolder, place.stockFigure)) return {};
  return ReadLimited(ResolveInFolder(programFolder, place.stockFigure));
}

}  // namespace fb
