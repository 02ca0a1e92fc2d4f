#pragma once
// Decodes a picture file that passed CheckedPictureFile, refusing one whose
// stated size is out of bounds before any pixel is read. A file that does
// not decode is a missing picture: the result is null.

#include <QImage>
#include <filesystem>

namespace fb {

inline constexpr int kMaxPictureSide = 4096;

QImage LoadCheckedPicture(const std::filesystem::path& file, int maxSide = kMaxPictureSide);

}  // namespace fb
