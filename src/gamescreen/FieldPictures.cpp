/*
 * Chooses picture file names for the field and for a side's logo. FieldPictureNames lists the home
 * side's own picture, if it has one, ahead of the built-in default, so the list is never empty.
 * The two usability tests judge a stored name by length and ending, ignoring case.
 */
#include "gamescreen/FieldPictures.h"

#include <cctype>

#include "engine/Game.h"
#include "platform/TextTrim.h"
#include "team/FieldPictures.h"

namespace fb {

namespace {

std::string UpperTail(std::string_view name, std::size_t count) {
  std::string tail(name.size() >= count ? name.substr(name.size() - count) : name);
  // The cast matters because toupper is undefined for negative char values.
  for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return tail;
}

}  // namespace

bool LogoNameUsable(std::string_view stored) {
  const std::string name = std::string(TrimBlanks(stored));
  // The shortest name accepted has two characters before a three-letter ending, such as "ab.jpg".
  if (name.size() < 6) return false;
  const std::string four = UpperTail(name, 4);
  return four == ".JPG" || four == ".BMP" || four == ".GIF" || four == ".WMF" || UpperTail(name, 5) == ".JPEG";
}

bool FieldPictureNameUsable(std::string_view stored) {
  const std::string name = std::string(TrimBlanks(stored));
  if (name.size() <= 7) return false;
  const std::string four = UpperTail(name, 4);
  // "JPEG" has no dot here because only the last four characters are compared.
  return four == ".BMP" || four == ".JPG" || four == "JPEG" || four == ".GIF";
}

std::string DefaultFieldPictureName(bool vertical, int stadiumKind, int seasonYear, int precipitation, int snow) {
  const bool modern = seasonYear > 2002;
  const std::string prefix = vertical ? "Vertical" : "h";
  if (stadiumKind == 1) return prefix + (modern ? "Dome.jpg" : "Dome2.jpg");
  if (stadiumKind == 2) {
    const std::string base = prefix + (modern ? "Turf" : "Turf2");
    return snow > 0 ? base + "-snow.jpg" : base + ".jpg";
  }
  if (snow > 0) return prefix + "Grass-snow.jpg";
  // Snow has already returned above, so the rain picture is for rain alone, in seasons up to 2002.
  if (precipitation > 0 && !modern) return vertical ? "VerticalGrass2-rain.jpg" : "hGrass-rain.jpg";
  return prefix + "Grass.jpg";
}

std::vector<std::string> FieldPictureNames(const Game& game, bool vertical, int stadiumKind) {
  const PlaySide& home = game.Side(2);
  const int precipitation = game.weather.PrecipitationLevel;
  const int snow = game.weather.SnowLevel;
  const auto& own = vertical ? home.plan.FieldPictureName : home.misc.horizontalFieldPictures;
  std::string chosen;
  auto take = [&chosen](const std::string& name) {
    const std::string trimmed = std::string(TrimBlanks(name));
    if (trimmed.size() > 7) chosen = trimmed;
  };
  // Each later call overwrites the choice, so snow beats rain and rain beats the plain picture; a
  // name of seven characters or fewer leaves the earlier choice standing.
  take(own[0]);
  if (precipitation > 0) take(own[1]);
  if (snow > 0) take(own[2]);
  std::vector<std::string> names;
  if (!chosen.empty()) names.push_back(chosen);
  names.push_back(DefaultFieldPictureName(vertical, stadiumKind, home.team.seasonYear, precipitation, snow));
  return names;
}

std::string RetriedLogoName(const Game& game, int side, const ParkTable& parks) {
  if (side != 1 && side != 2) return {};
  // Only the first quarter with at least 800 seconds left qualifies; otherwise the result is
  // empty.
  if (game.situation.Quarter != 1 || game.situation.ClockSeconds < 800) return {};
  if (std::string(TrimBlanks(game.Side(side).misc.logoFileName)) == "None.jpg") return {};
  // The assignment writes into the side it is given, so it works on a copy and the game keeps its
  // own.
  PlaySide copy = game.Side(side);
  bool genericLogo = true;
  AssignFieldPictures(copy, parks, genericLogo);
  return std::string(TrimBlanks(copy.misc.logoFileName));
}

}  // namespace fb
