/*
 * Decides which picture file, if any, a name from a league record may stand for. The name alone is
 * tested first, on a trimmed and upper-cased copy, and only a name that passes goes on to the
 * check of the file itself, together with the least size its rule demands. The rule picks both the
 * name tests and that size, so a new rule needs a case in both switches.
 */
#include "mainscreen/NewsMedia.h"

#include <array>
#include <cctype>
#include <string>
#include <system_error>

#include "platform/Paths.h"
#include "platform/PictureFiles.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

std::string Upper(std::string_view text) {
  std::string upper(text);
  // The cast to unsigned char matters: toupper is undefined for the negative values a plain char
  // can take with accented letters.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool HasPictureExtension(std::string_view upperName) {
  constexpr std::array<std::string_view, 5> kExtensions = {".JPG", ".BMP", ".GIF", ".WMF", ".JPEG"};
  for (const std::string_view e : kExtensions)
    if (EndsWith(upperName, e)) return true;
  return false;
}

// The last four characters, as the team page compares them.
bool HasLastFour(std::string_view upperName, std::initializer_list<std::string_view> ends) {
  // Shorter names are refused here because the substr below would otherwise start before the
  // name's beginning.
  if (upperName.size() < 4) return false;
  const std::string_view last = upperName.substr(upperName.size() - 4);
  for (const std::string_view e : ends)
    if (last == e) return true;
  return false;
}

bool StartsWithLetterOrDigit1To9(std::string_view name) {
  if (name.empty()) return false;
  const auto c = static_cast<unsigned char>(name.front());
  return std::isalpha(c) != 0 || (c >= '1' && c <= '9');
}

// An underscore right before the dot of a three- or four-letter extension:
// the default name that the leader panels make up, not a real photo.
bool IsMadeUpPhotoName(std::string_view name) {
  const auto underscoreBeforeDot = [&](std::size_t dotFromEnd) {
    if (name.size() < dotFromEnd + 1) return false;
    // For "smith_.bmp" and a distance of 4, the dot is at 10 - 4 = 6 and the underscore at 5, so
    // the name counts as made up; a distance of 5 covers ".jpeg".
    const std::size_t dot = name.size() - dotFromEnd;
    return name[dot] == '.' && name[dot - 1] == '_';
  };
  return underscoreBeforeDot(5) || underscoreBeforeDot(4);
}

std::uintmax_t LeastBytes(NewsMediaRule rule) {
  switch (rule) {
    case NewsMediaRule::StandingsLogo:
      return 50;
    case NewsMediaRule::LeaderPhoto:
    case NewsMediaRule::TeamLineLogo:
      return 20;
    case NewsMediaRule::TeamPageLogo:
      return 11;
    case NewsMediaRule::QuarterbackPhoto:
      return 31;
  }
  return 0;
}

}  // namespace

bool NewsMediaNameUsable(std::string_view storedName, NewsMediaRule rule) {
  const std::string_view name = TrimBlanks(storedName);
  const std::string upper = Upper(name);
  // Never a path: whatever the rule, a name that could leave the folder is
  // refused before it is looked at further.
  if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
      name.find("..") != std::string_view::npos)
    return false;
  switch (rule) {
    case NewsMediaRule::StandingsLogo:
      // The length is counted after trimming, so "a.jpg" is too short and "ab.jpg" passes, but a
      // leading blank in the stored name still refuses it. Reading front() is possible because the
      // trimmed name is known not to be empty.
      return HasPictureExtension(upper) && name.size() >= 6 && storedName.front() != ' ';
    case NewsMediaRule::LeaderPhoto:
    case NewsMediaRule::TeamLineLogo:
      return HasPictureExtension(upper) && name.size() >= 6 && storedName.front() != ' ' &&
             StartsWithLetterOrDigit1To9(name);
    case NewsMediaRule::TeamPageLogo:
      // "JPEG" stands without its dot because only four characters are compared.
      return HasLastFour(upper, {".BMP", ".JPG", "JPEG", ".GIF"});
    case NewsMediaRule::QuarterbackPhoto:
      return !IsMadeUpPhotoName(name) && HasLastFour(upper, {".BMP", ".GIF", ".JPG", "JPEG"});
  }
  return false;
}

std::optional<std::filesystem::path> NewsMediaFile(std::string_view storedName, const std::filesystem::path& folder,
                                                   NewsMediaRule rule) {
  if (!NewsMediaNameUsable(storedName, rule)) return std::nullopt;
  return CheckedPictureFile(folder, TrimBlanks(storedName), LeastBytes(rule));
}

}  // namespace fb
