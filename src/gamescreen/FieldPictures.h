#pragma once
// Which pictures the game screen shows: the field picture by orientation,
// park and weather, and the names a logo or a field picture must have
// before its file is looked at. The file itself is checked and decoded by
// the one picture loader; a picture that fails is drawn without.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

class Game;
struct ParkTable;

// The logo name test: ".JPG", ".BMP", ".GIF", ".WMF" or ".JPEG", at least
// six characters. Logos must then hold at least 50 bytes.
bool LogoNameUsable(std::string_view name);
inline constexpr std::uintmax_t kLeastLogoBytes = 50;
// The field picture test: ".BMP", ".JPG", "JPEG" or ".GIF", more than seven
// characters. Field pictures must then hold more than 250 bytes.
bool FieldPictureNameUsable(std::string_view name);
inline constexpr std::uintmax_t kLeastFieldPictureBytes = 251;

// The stock field picture of a park (1 dome, 2 turf, any other grass) in a
// season and weather; snow wins over rain and a dome ignores both.
std::string DefaultFieldPictureName(bool vertical, int stadiumKind, int seasonYear, int precipitation, int snow);

// The names to try in order: the home team's own for the weather, then the
// stock one.
std::vector<std::string> FieldPictureNames(const Game& game, bool vertical, int stadiumKind);

// A side's logo that did not show is tried once more under its generic
// name, early in the game only (first quarter, 800 seconds or more left)
// and never for "None.jpg". The name comes from a copy of the side, so the
// team's own records keep the name they have. Empty when no retry is due.
std::string RetriedLogoName(const Game& game, int side, const ParkTable& parks);

}  // namespace fb
