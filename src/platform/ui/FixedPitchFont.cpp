#include "platform/ui/FixedPitchFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>

namespace fb {

namespace {

QString ToQ(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

bool FixedPitch(const QFont& font) { return QFontInfo(font).fixedPitch(); }

std::optional<QFont> InstalledFamily(std::string_view family) {
  if (!QFontDatabase::hasFamily(ToQ(family))) return std::nullopt;
  QFont font(ToQ(family));
  font.setStyleHint(QFont::TypeWriter);
  if (!FixedPitch(font)) return std::nullopt;
  return font;
}

QFont ChooseFixedPitchFont() {
  for (const std::string_view family : kFixedPitchFamilies)
    if (const auto font = InstalledFamily(family)) return *font;
  const QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  if (FixedPitch(system)) return system;
  for (const QString& family : QFontDatabase::families()) {
    if (!QFontDatabase::isFixedPitch(family)) continue;
    if (const auto font = InstalledFamily(family.toStdString())) return *font;
  }
  // A machine with no fixed-pitch face at all: the platform's choice is the
  // nearest there is.
  return system;
}

}  // namespace

QFont FixedPitchFont() {
  // The fonts of a running program do not change, and the search asks the
  // font database for every family on a machine that has none of ours.
  static const QFont chosen = ChooseFixedPitchFont();
  return chosen;
}

QFont FontOfFamily(std::string_view family) {
  constexpr std::array<std::string_view, 4> kOtherPlatformFixed = {"Courier", "Courier New", "Lucida Console",
                                                                   "Terminal"};
  const bool fixed = std::any_of(kOtherPlatformFixed.begin(), kOtherPlatformFixed.end(), [&](std::string_view name) {
    return QString::compare(ToQ(name), ToQ(family), Qt::CaseInsensitive) == 0;
  });
  return fixed ? FixedPitchFont() : QFont(ToQ(family));
}

}  // namespace fb
