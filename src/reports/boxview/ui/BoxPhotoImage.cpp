/*
 * Loads and paints the star players' photo places. PaintBoxPhotos goes through the places in
 * order, gets the picture of each shown one from LoadBoxPhotoImage and then draws the caption
 * beneath. No picture is kept here between paints, so each paint asks for them again.
 */
#include "reports/boxview/ui/BoxPhotoImage.h"

#include <cmath>

#include "platform/Cp1252.h"
#include "platform/Paths.h"
#include "platform/ui/CheckedPicture.h"

namespace fb {

QImage LoadBoxPhotoImage(const BoxPhotoPlace& place, const std::filesystem::path& programFolder) {
  // A named photo file settles the matter: if it yields a null image, the stock figure is not
  // tried.
  if (!place.photoFile.empty()) return LoadCheckedPicture(place.photoFile, kMaxBoxPhotoSide);
  if (place.stockFigure.empty()) return {};
  if (!JoinInside(programFolder, place.stockFigure)) return {};
  return LoadCheckedPicture(ResolveInFolder(programFolder, place.stockFigure), kMaxBoxPhotoSide);
}

void PaintBoxPhotos(QPainter& painter, const BoxPhotoPlaces& places, const BoxPhotoGeometry& geometry,
                    const std::filesystem::path& programFolder) {
  constexpr double kTwipsPerPixel = 15;
  const auto px = [](double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); };
  const auto color = [](std::int32_t value) {
    // The low byte is red and the third byte blue, so 0xFF0000 gives pure blue.
    const auto v = static_cast<std::uint32_t>(value);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
  };
  for (std::size_t i = 0; i < places.size(); ++i) {
    const BoxPhotoPlace& place = places[i];
    const QRect frame(px(geometry.left[i]), px(geometry.top[i]), px(geometry.width), px(geometry.height));
    if (place.shown) {
      const QImage picture = LoadBoxPhotoImage(place, programFolder);
      if (!picture.isNull())
        painter.drawImage(frame, picture.scaled(frame.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    // The caption does not depend on the picture: a place whose picture is null still gets its
    // label.
    if (!place.captionShown) continue;
    const QRect label(frame.left(), frame.bottom() + px(geometry.labelGap), frame.width(), px(geometry.labelHeight));
    painter.fillRect(label, color(place.captionBack));
    painter.setPen(color(place.captionText));
    painter.drawText(label, Qt::AlignCenter | Qt::TextWordWrap, QString::fromStdString(Cp1252ToUtf8(place.caption)));
  }
}

}  // namespace fb
