#pragma once
// One team's three star-player places in the report window's header: the
// visitor's beside its logo on the right, the home team's beside its logo
// on the left, each place the photo (or stock figure) over its caption.

#include <QWidget>
#include <filesystem>

#include "reports/boxview/BoxPhotos.h"

namespace fb {

class BoxStarStrip final : public QWidget {
  Q_OBJECT

 public:
  BoxStarStrip(int side, std::filesystem::path programFolder, QWidget* parent = nullptr);

  // The places as the box score view's last rendering filled them; only this
  // strip's side is drawn.
  void SetPlaces(const BoxPhotoPlaces& places);
  const BoxPhotoPlaces& Places() const { return places_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int side_;
  std::filesystem::path programFolder_;
  BoxPhotoPlaces places_{};
};

}  // namespace fb
