/*
 * Loads a picture by passing its name and then its file through a row of checks, returning nothing
 * at the first that fails. The name rules are tested on an upper-cased copy, while the file is
 * looked up under the trimmed bare name in its own case.
 */
#include "gamescreen/ui/DialogPictures.h"

#include <QImageReader>
#include <algorithm>
#include <system_error>

#include "platform/Paths.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

// Stored texts are blank-padded; the windows show them trimmed.
std::string Trimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

}  // namespace

std::optional<QPixmap> LoadDialogPicture(const std::filesystem::path& folder, std::string_view name,
                                         const PictureRules& rules) {
  const std::optional<std::string> bare = ReduceToBareName(Trimmed(std::string(name)));
  if (!bare || bare->empty()) return std::nullopt;
  std::string upper = *bare;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
  if (!rules.endings.empty() &&
      std::none_of(rules.endings.begin(), rules.endings.end(),
                   [&upper](std::string_view e) { return upper.size() >= e.size() && upper.ends_with(e); }))
    return std::nullopt;
  if (rules.refuseUnderscoreStem) {
    const std::size_t dot = upper.rfind('.');
    // With this rule SMITH_.JPG is refused and SMITH.JPG goes on; dot > 0 keeps the look-back
    // inside a name such as .JPG.
    if (dot != std::string::npos && dot > 0 && upper[dot - 1] == '_') return std::nullopt;
  }
  const std::filesystem::path file = ResolveInFolder(folder, *bare);
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  // A file of exactly shortestBytes is refused too, so the default of 0 still turns away an empty
  // file.
  if (error || size <= rules.shortestBytes) return std::nullopt;
  QImageReader reader(QString::fromStdString(file.string()));
  const QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  return QPixmap::fromImage(image);
}

}  // namespace fb
