#pragma once
// The six small pictures beside the offence's skill markers (formation
// slots 1 to 5 and the quarterback): what each shows (photo, the side's
// uniform, a stock figure or nothing) and where it stands on the
// horizontal or the upright field, in twips of the field picture.

#include <array>
#include <string>
#include <string_view>

#include "gamescreen/FieldScene.h"

namespace fb {

class Game;

// The uniform name test: ".JPG", "JPEG", ".GIF", ".BMP", ".WMF" or ".JPEG",
// at least six characters. Uniform files must then hold at least 50 bytes.
bool UniformNameUsable(std::string_view name);
inline constexpr std::uintmax_t kLeastUniformBytes = 50;
// A skill player's photo name: a picture extension and no "_" right before
// it. Photos must then hold more than 50 bytes.
bool SkillPhotoNameUsable(std::string_view name);
inline constexpr std::uintmax_t kLeastSkillPhotoBytes = 51;

// The special alignments of the offence as the list numbers them.
enum FormationAlignment : int {
  kIFormation = 1,
  kTripsLeft = 2,
  kTripsRight = 3,
  kUnbalancedLine = 4,
  kRbSnap = 5,
  kWrSnap = 6,
  kSingleWing = 7,
};

struct FormationPictureSlot {
  int player = 0;         // roster slot, 0 none
  std::string photoName;  // trimmed
  std::string imageKind;  // the stock figure's kind
  std::string tip;        // " First Last "
};

struct FormationPictures {
  bool shown = false;  // false: all six are cleared and hidden
  int side = 0;
  // Element 1..5 the formation slots, 6 the quarterback.
  std::array<FormationPictureSlot, 7> slots{};
  std::array<TwipRect, 7> places{};
  std::string uniformName;  // the offence's uniform picture, trimmed
};

struct FormationPictureSettings {
  bool skillPhotos = false;
  bool vertical = false;
};

// Nothing is shown in instant mode, with the photos switched off, or on
// the upright field inside the offence's own six; otherwise the six are
// placed against the markers of `scene`.
FormationPictures BuildFormationPictures(const Game& game, const FieldScene& scene,
                                         const FormationPictureSettings& settings);

}  // namespace fb
