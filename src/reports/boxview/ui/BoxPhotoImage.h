#pragma once
// The picture of a star player's photo place: his photo from the photo
// folder, or the stock figure shipped in the program folder.

#include <QImage>
#include <QPainter>
#include <filesystem>

#include "reports/boxview/BoxPhotos.h"

namespace fb {

// Pictures larger than this are refused before they are decoded: a damaged
// or hostile header could otherwise ask for gigabytes.
inline constexpr int kMaxBoxPhotoSide = 4096;

// A null image when the place has no picture or it cannot be read.
QImage LoadBoxPhotoImage(const BoxPhotoPlace& place, const std::filesystem::path& programFolder);

// Draws the six places and their captions where `geometry` puts them (twips,
// 15 to a pixel), as the report window's header shows them beside the logos.
void PaintBoxPhotos(QPainter& painter, const BoxPhotoPlaces& places, const BoxPhotoGeometry& geometry,
                    const std::filesystem::path& programFolder);

}  // namespace fb
