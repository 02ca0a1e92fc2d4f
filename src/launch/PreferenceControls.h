#pragma once
// The game preferences as data: every control of the preferences window with
// the set-up record field it shows, when its value is written, its range and
// what a stored value outside it becomes on loading. The window builds its
// controls from this table, and a test can sweep it without a window.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "store/ProgramSetup.h"

namespace fb {

enum class PreferenceKind { Check, List, Scroll };

enum class PreferenceWrite {
  AtOnce,          // the control's own change writes the field
  Ok,              // the Ok command writes it
  OkWhenSelected,  // Ok writes it, only when an item is selected
  OkInGame,        // Ok writes it, only in a game
  AtOnceAndOk,     // both
};

// The tab a control sits on.
enum class PreferenceTab { Display, Field, PlayByPlay, Sound, Reports };
inline constexpr int kPreferenceTabCount = 5;
inline constexpr std::array<std::string_view, kPreferenceTabCount> kPreferenceTabCaptions{
    "Display And Calling", "Field", "Play-By-Play", "Narrator And Sounds", "Box Score And Reports"};

using PreferenceField = std::variant<std::uint8_t ProgramSetupRecord::*, std::int16_t ProgramSetupRecord::*,
                                     std::int32_t ProgramSetupRecord::*>;

struct PreferenceControl {
  std::string_view name;     // the control's object name
  std::string_view caption;  // a check box's text, else the label beside it
  PreferenceKind kind;
  PreferenceTab tab;
  PreferenceField field;
  PreferenceWrite write;
  // A check box stores 0 or 1, a list its item index, a scroll bar its
  // position from `minimum` to `maximum`.
  int minimum = 0;
  int maximum = 1;
  // A stored value outside the range becomes this on loading; without one the
  // control keeps what it showed and the field is left alone.
  std::optional<int> loadFallback;
  // An internet client's opponent decides these.
  bool hostDecides = false;
  // The list's items; empty for a check box or a scroll bar.
  std::vector<std::string> items;
};

// Every control, tab by tab. The voice list's items are the speech voices
// installed on this machine.
std::vector<PreferenceControl> PreferenceControls(const std::vector<std::string>& speechVoices);

int ReadPreference(const ProgramSetupRecord& record, const PreferenceField& field);
void WritePreference(ProgramSetupRecord& record, const PreferenceField& field, int value);

// The value a control shows when the window opens: the stored one, or the
// control's fallback (also written to the record in memory) when the stored
// one lies outside its range; nullopt leaves the control as it is (a list
// with no items shows nothing, though its field still takes the fallback).
std::optional<int> LoadPreference(ProgramSetupRecord& record, const PreferenceControl& control);

// Whether Ok writes the control's value.
bool WrittenAtOk(const PreferenceControl& control, bool inGame, bool internetClient);
// Whether a change of the control writes its value at once.
bool WrittenAtOnce(const PreferenceControl& control);

// The three text fields the window shows as options and a file list.
inline constexpr std::string_view kNoPregameMusic = "None";
// The box score layout an option stands for, and the option of a stored
// layout ("SIDEBYSIDE" for anything else).
std::string_view BoxScoreLayoutCode(int option);
int BoxScoreLayoutOption(std::string_view stored);

// The zoom list of a game's set-up; the game start turns the index into the
// point where the zoom ends.
inline constexpr std::array<std::string_view, 14> kZoomCaptions{
    "None",
    "1st Quarter - 6 Minutes",
    "1st Quarter - End",
    "2nd Quarter - 6 Minutes",
    "2nd Quarter - 3 Minutes",
    "2nd Quarter - 2 Minutes",
    "2nd Quarter - 1 Minute",
    "Half",
    "3rd Quarter - 6 Minutes",
    "3rd Quarter - End",
    "4th Quarter - 6 Minutes",
    "4th Quarter - 3 Minutes",
    "4th Quarter - 2 Minutes",
    "4th Quarter - 1 Minute",
};

// The sample line of the play-by-play colours.
inline constexpr std::string_view kPlayByPlaySample = "1-10-K25  Sample runs up the middle for 4 yards.";

}  // namespace fb
