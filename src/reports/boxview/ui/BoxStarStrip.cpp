#include "reports/boxview/ui/BoxStarStrip.h"

#include <QPainter>

#include "reports/boxview/ui/BoxPhotoImage.h"

namespace fb {

namespace {

constexpr double kBoxStarStripTwipsPerPixel = 15;
// A place's height in pixels, its caption below it included, as the header
// row of logos allows.
constexpr int kStripHeight = 96;

}  // namespace

BoxStarStrip::BoxStarStrip(int side, std::filesystem::path programFolder, QWidget* parent)
    : QWidget(parent), side_(side), programFolder_(std::move(programFolder)) {
  setObjectName(QString("BoxStars%1").arg(side));
  setFixedSize(sizeHint());
}

QSize BoxStarStrip::sizeHint() const {
  // Three places a tenth of a place apart.
  const double placeWidth = kStripHeight / 1.4 / 1.1;
  return {static_cast<int>(3.2 * placeWidth) + 2, kStripHeight};
}

void BoxStarStrip::SetPlaces(const BoxPhotoPlaces& places) {
  places_ = places;
  update();
}

void BoxStarStrip::paintEvent(QPaintEvent*) {
  // The places of this side in the order they stand from left to right:
  // the visitor's 1, 2, 3 away from its logo, the home team's 6, 5, 4
  // towards its logo.
  // The logos stand just outside the strip: the visitor's at its left
  // edge, the home team's at its right.
  const double placeHeight = kStripHeight / 1.4 * kBoxStarStripTwipsPerPixel;
  const double stripWidth = 3.2 * placeHeight / 1.1;
  BoxPhotoGeometry geometry = PlaceBoxPhotos({0, 0, 0}, {stripWidth, 0, 0}, placeHeight);
  geometry.labelGap = 0;
  BoxPhotoPlaces shown{};
  const std::size_t first = side_ == 1 ? 0 : 3;
  for (std::size_t place = first; place < first + 3; ++place) shown[place] = places_[place];
  QPainter painter(this);
  PaintBoxPhotos(painter, shown, geometry, programFolder_);
}

}  // namespace fb
