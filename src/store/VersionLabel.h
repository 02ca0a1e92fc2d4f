#pragma once
// The About box's edition and version labels. Other parts read them without
// showing the box: the edition year is a new team's default season, and the
// version text is what two copies compare before an internet game.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fb {

inline constexpr std::string_view kEditionCaption = "2018 Edition";
// What the version label says until the About box is first shown; internet
// play compares it as it stands, so it is kept exactly.
inline constexpr std::string_view kDesignVersionCaption = "Version: 3/28/2014";

// The program's version numbers are its build date: major = year,
// minor = month, revision = day.
struct BuildDate {
  int year = 0;
  int month = 0;
  int day = 0;
  bool operator==(const BuildDate&) const = default;
};

// The compiler's date text ("Apr 30 2018", day padded with a blank).
constexpr std::optional<BuildDate> ParseCompilerDate(std::string_view text) {
  constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
  if (text.size() != 11 || text[3] != ' ' || text[6] != ' ') return std::nullopt;
  const auto number = [](std::string_view digits) {
    int value = 0;
    for (const char c : digits) {
      if (c == ' ' && value == 0) continue;
      if (c < '0' || c > '9') return -1;
      value = value * 10 + (c - '0');
    }
    return value;
  };
  const std::size_t month = kMonths.find(text.substr(0, 3));
  if (month == std::string_view::npos || month % 3 != 0) return std::nullopt;
  const BuildDate date{number(text.substr(7, 4)), static_cast<int>(month / 3) + 1, number(text.substr(4, 2))};
  if (date.day < 1 || date.day > 31 || date.year < 1) return std::nullopt;
  return date;
}

// The date this program was built.
BuildDate ProgramBuildDate();

// "Version: " minor "-" revision "-" major, e.g. "Version: 4-30-2018".
std::string VersionText(const BuildDate& date);

struct AboutLabels {
  std::string EditionLabel{kEditionCaption};
  std::string CurrentFileLabel{kDesignVersionCaption};

  // The About box's activation.
  void Activate(const BuildDate& date) { CurrentFileLabel = VersionText(date); }
};

}  // namespace fb
