#pragma once
// The picture of a star player's photo place: his photo from the photo
// folder, or the stock figure shipped in the program folder.

#include <QImage>
#include <filesystem>

#include "reports/boxview/BoxPhotos.h"

namespace fb {

// Pictures larger than this are refused before they are decoded: a damaged
// or hostile header could otherwise ask for gigabytes.
inline constexpr int kMaxBoxPhotoSide = 4096;

// A null image when the place has no picture or it cannot be read.
QImage LoadBoxPhotoImage(const BoxPhotoPlace& place, const std::filesystem::path& programFolder);

}  // namespace fb
