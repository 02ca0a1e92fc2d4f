#pragma once
// The rules of the stadium editor: the order of the park list, what a control
// may store into a park, adding a park, and saving the table. The window builds
// a request, checks it here (a refusal carries the text to show) and only then
// applies it, so that nothing outside the allowed ranges reaches the file.
// Texts in requests are Windows-1252, as the records keep them.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Prompt.h"
#include "store/ParksFile.h"

namespace fb {

// nullopt when a request may be applied, else the message that refuses it.
using Refusal = std::optional<std::string>;

constexpr int kParkTextWidth = 25;
constexpr int kMaxParkLevel = 5;          // wind, precipitation, home advantage
constexpr int kMaxParkTemperature = 120;  // degrees Fahrenheit

// The window's caption, also the title of its messages.
inline constexpr std::string_view kParkFormCaption = "Park Form";
inline constexpr std::string_view kParkTableFullMessage =
    "The park table is full: it already holds 3000 parks, the most it can keep.";

// What an added park starts with: the neutral park's climate under the name
// "Noname".
StadiumRecord NewParkDefaults();

// `ParkOrder`: row 0 is the neutral park, rows 1..ParkCount every park (the
// neutral park again among them) ascending by name, the names compared as
// their 25 padded bytes. The sort is the editor's own exchange sort, so parks
// of equal names keep the rows they have always had.
std::vector<int> SortParkOrder(const ParkTable& table);

// The text of a row of the park list: name and city without trailing blanks,
// one blank between.
std::string ParkListText(const StadiumRecord& park);

// The first row of `order` that shows `park`, or -1.
int RowOfPark(const std::vector<int>& order, int park);

// Both text fields and the value of every other control the editor shows.
enum class ParkField {
  Name,
  City,
  Surface,  // `StadiumKindCode`, 1..3
  Wind,
  Precipitation,
  Advantage,
  August,
  September,
  October,
  November,
  December,
  January,
};

// One control storing its value into one park, as it does when it loses the
// focus (the surface list also on a click, a temperature on every change).
struct ParkEditRequest {
  int park = kNeutralPark;  // `SelectedPark`
  ParkField field = ParkField::Name;
  std::string text;  // Name and City: stored trimmed, cut to 25 characters
  int value = 0;     // every other field
};

Refusal CheckParkEdit(const ParkTable& table, const ParkEditRequest& request);
// Checks, then stores; a refused request changes nothing.
Refusal EditPark(ParkTable& table, const ParkEditRequest& request);

// Adding a park: the next number after the last takes the new-park defaults.
Refusal CheckAddStadium(const ParkTable& table);
// Checks, then adds; the new park's number is `table.ParkCount` afterwards.
Refusal AddStadium(ParkTable& table);

// What Save takes from the window into the selected park: the two texts as
// typed (cut to 25 characters, leading blanks kept) and the nine scroll bars.
// The surface is not among them: the list has stored it already.
struct ParkFormValues {
  int park = kNeutralPark;
  std::string name;
  std::string city;
  int wind = 0;
  int precipitation = 0;
  int advantage = 0;
  std::array<int, 6> temperatures{};  // August to January
};

Refusal CheckParkFormValues(const ParkTable& table, const ParkFormValues& values);
// Checks, then stores into the park in memory; nothing is written yet.
Refusal StoreParkFormValues(ParkTable& table, const ParkFormValues& values);

// Writes the whole table to "FBPARKS" of `programFolder` and reads it back,
// which restores the fixed neutral park. When the file cannot be written the
// failure is shown through `prompt`, the old file stays whole and the table
// keeps the edits (no reload), so the user can try again or cancel.
bool SaveAndReloadParks(const std::filesystem::path& programFolder, ParkTable& table, Prompt& prompt);

}  // namespace fb
