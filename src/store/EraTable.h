#pragma once
// League averages by season: the yardstick that lets the formulas compare a
// player's real season with the league he played it in.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fb {

inline constexpr int kEraFirstYear = 1900;
inline constexpr int kEraLastYear = 2100;
// League 1 is the NFL; league 2 the other league of a season in which two
// played (the AAFC or the AFL), otherwise a copy of the NFL.
inline constexpr int kEraLeagueCount = 2;

inline constexpr std::string_view kEraFileName = "Football Era.txt";

// One built-in row, its figures in the era file's column order.
struct EraRow {
  int season;
  std::string_view league;
  std::int32_t games;
  double yardsPerRush;
  std::int32_t rushAttempts;
  double completionPct;
  double interceptionPct;
  double yardsPerCompletion;
  std::int32_t passAttempts;
  double sackPct;
  double puntReturnAvg;
  double kickReturnAvg;
  double puntAvg;
  double fieldGoalRate;
};

inline constexpr std::size_t kBuiltInEraRowCount = 100;
// In order of season, the second league's row before the NFL row.
extern const std::array<EraRow, kBuiltInEraRowCount> kBuiltInEraRows;

// One figure for every league and season.
template <class T>
class EraGrid {
 public:
  static constexpr int kYears = kEraLastYear - kEraFirstYear + 1;

  // Player and team files can carry a season or league the table does not
  // cover: a read then takes the nearest season, and any league but 2 reads
  // the NFL, so no user ever divides by a figure nobody filled.
  T operator()(int league, int year) const {
    const int l = league == 2 ? 1 : 0;
    const int y = year < kEraFirstYear ? 0 : year > kEraLastYear ? kYears - 1 : year - kEraFirstYear;
    return cells_[static_cast<std::size_t>(l)][static_cast<std::size_t>(y)];
  }

  // Throws std::out_of_range outside leagues 1..2 and the covered seasons.
  T& At(int league, int year) {
    return cells_.at(static_cast<std::size_t>(league - 1)).at(static_cast<std::size_t>(year - kEraFirstYear));
  }

  bool operator==(const EraGrid&) const = default;

 private:
  std::array<std::array<T, kYears>, kEraLeagueCount> cells_{};
};

struct EraTables {
  EraGrid<std::int32_t> games;
  EraGrid<double> yardsPerRush;
  EraGrid<std::int32_t> rushAttempts;
  EraGrid<double> completionPct;
  EraGrid<double> interceptionPct;
  EraGrid<double> yardsPerCompletion;
  EraGrid<std::int32_t> passAttempts;
  EraGrid<double> sackPct;
  EraGrid<double> puntReturnAvg;
  EraGrid<double> kickReturnAvg;
  EraGrid<double> puntAvg;
  EraGrid<double> fieldGoalRate;  // share of 1
  EraGrid<std::int32_t> receptionNorm;
  EraGrid<double> playsPerGame;

  std::int32_t EraGames(int league, int year) const { return games(league, year); }
  double EraYardsPerRush(int league, int year) const { return yardsPerRush(league, year); }
  std::int32_t EraRushAttempts(int league, int year) const { return rushAttempts(league, year); }
  double EraCompletionPct(int league, int year) const { return completionPct(league, year); }
  double EraInterceptionPct(int league, int year) const { return interceptionPct(league, year); }
  double EraYardsPerCompletion(int league, int year) const { return yardsPerCompletion(league, year); }
  std::int32_t EraPassAttempts(int league, int year) const { return passAttempts(league, year); }
  double EraSackPct(int league, int year) const { return sackPct(league, year); }
  double EraPuntReturnAvg(int league, int year) const { return puntReturnAvg(league, year); }
  double EraKickReturnAvg(int league, int year) const { return kickReturnAvg(league, year); }
  double EraPuntAvg(int league, int year) const { return puntAvg(league, year); }
  double EraFieldGoalRate(int league, int year) const { return fieldGoalRate(league, year); }
  std::int32_t EraReceptionNorm(int league, int year) const { return receptionNorm(league, year); }
  double EraPlaysPerGame(int league, int year) const { return playsPerGame(league, year); }

  bool operator==(const EraTables&) const = default;
};

// Runs in percent of all plays, a sack counting as a pass play: the era's
// run share. A season without plays has no runs, so an era table that was
// never built reads 0 rather than dividing by nothing.
double EraRunShareOfPlays(double rushAttempts, double passAttempts, double sackPct);
// The run share of `year` in league 1, the row every user reads.
double EraRunShare(const EraTables& era, int year);

// One line of "Football Era.txt", ending in CR LF: the season, the league in
// double quotes, then the figures in plain decimal, whole values without a
// decimal part.
std::string FormatEraLine(const EraRow& row);

// Rebuilds every table from the built-in rows, which travel through
// "Football Era.txt" in `folder`; the file is left empty afterwards. Throws
// FileError when the file cannot be written or read back, or its text is
// refused as ReadEraText refuses it, and then leaves `tables` exactly as they
// were.
void LoadLeagueEraTable(const std::filesystem::path& folder, EraTables& tables);

// Builds every table from an era text as the file holds it. Throws FileError
// naming `path` when a line is not a row as FormatEraLine writes it, or when
// the text holds fewer rows than the built-in table, and then leaves
// `tables` exactly as they were.
void ReadEraText(std::string_view text, const std::filesystem::path& path, EraTables& tables);

}  // namespace fb
