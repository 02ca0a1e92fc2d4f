#pragma once
// The program's background picture behind a window's controls.

#include <filesystem>

class QWidget;

namespace fb {

// Paints `picture` behind `window`; a picture that cannot be loaded leaves
// the window's plain look, as the program has always run without one.
void SetBackgroundPicture(QWidget& window, const std::filesystem::path& picture);

}  // namespace fb
