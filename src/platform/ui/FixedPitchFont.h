#pragma once
// Text that lines up in columns (grids, reports, the printer) needs a face
// whose letters are all as wide. The platform's fixed font is not always
// one: some desktops resolve it to a face that Qt reports as proportional.

#include <QFont>
#include <QString>
#include <string_view>

namespace fb {

// The families tried first, in order: those the program installs with it.
inline constexpr std::string_view kFixedPitchFamilies[] = {"Liberation Mono", "DejaVu Sans Mono"};

// A font whose `QFontInfo::fixedPitch()` holds, at the application's default
// size: the first installed family of `kFixedPitchFamilies`, else the
// platform's fixed font, else any fixed-pitch family the machine has.
QFont FixedPitchFont();

// The font a form or a report names by family. The fixed-pitch families of
// the other platform ("Courier New" and its like) go through
// `FixedPitchFont`, so their columns line up wherever they are shown.
QFont FontOfFamily(std::string_view family);

}  // namespace fb
