#include "store/EraTable.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Paths.h"
#include "platform/RecordFile.h"

namespace fb {

namespace {

// Sack rates were not counted in the early seasons; the formulas take the
// rate of a typical season instead of none.
constexpr double kMissingSackPct = 8.0;
// Receptions per game scale to the formulas' reference receiver.
constexpr double kReceptionScale = 42.0 / 19.0;
// The 1982 season was cut to 9 games of 16; the norm follows.
constexpr int kStrikeSeason = 1982;
constexpr double kStrikeSeasonShare = 9.0 / 16.0;
// Replacement-player games make the 1987 row's play count unrepresentative.
constexpr int kReplacementSeason = 1987;
constexpr double kReplacementSeasonPlaysPerGame = 62.0;
// Seasons up to this one take missing figures from later seasons; seasons
// after it copy the season before.
constexpr int kLastFilledBackwardYear = 2005;
// The built-in rows take some 5 KB as text.
constexpr std::uintmax_t kMaxEraFileLength = std::uintmax_t{64} << 10;

double RoundHalfEven(double x) {
  if (std::fabs(x - std::trunc(x)) == 0.5) return 2.0 * std::round(x / 2.0);
  return std::round(x);
}

// A season without games gives no figure (0 / 0); it reads as 0, the value
// the users of the table already repair.
std::int32_t WholeFigure(double x) {
  if (!std::isfinite(x) || x < std::numeric_limits<std::int32_t>::min() || x > std::numeric_limits<std::int32_t>::max())
    return 0;
  return static_cast<std::int32_t>(x);
}

// Calls f on each of the twelve tables that come from the rows, in column order.
template <class F>
void ForEachRowFigure(EraTables& t, F&& f) {
  f(t.games);
  f(t.yardsPerRush);
  f(t.rushAttempts);
  f(t.completionPct);
  f(t.interceptionPct);
  f(t.yardsPerCompletion);
  f(t.passAttempts);
  f(t.sackPct);
  f(t.puntReturnAvg);
  f(t.kickReturnAvg);
  f(t.puntAvg);
  f(t.fieldGoalRate);
}

template <class T>
void AppendNumber(std::string& out, T value) {
  char buf[64];
  std::to_chars_result r;
  if constexpr (std::is_floating_point_v<T>) {
    r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  } else {
    r = std::to_chars(buf, buf + sizeof buf, value);
  }
  out.append(buf, r.ptr);
}

template <class T>
bool ParseNumber(std::string_view text, T& value) {
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  return r.ec == std::errc{} && r.ptr == text.data() + text.size();
}

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    fields.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

// Reads one line into the tables; false when the line is not one the writer
// could have written.
bool ReadEraLine(std::string_view line, EraTables& t) {
  const std::vector<std::string_view> fields = SplitFields(line);
  if (fields.size() != 14) return false;
  int year = 0;
  if (!ParseNumber(fields[0], year) || year < kEraFirstYear || year > kEraLastYear) return false;
  const std::string_view quoted = fields[1];
  if (quoted.size() < 3 || quoted.front() != '"' || quoted.back() != '"') return false;
  const int league = quoted[1] == 'N' ? 1 : 2;

  std::size_t column = 2;
  bool ok = true;
  ForEachRowFigure(t, [&](auto& grid) { ok = ok && ParseNumber(fields[column++], grid.At(league, year)); });
  return ok;
}

// Seasons after the last row carry the latest figures on.
void CarryLaterSeasons(EraTables& t) {
  for (int year = kLastFilledBackwardYear + 1; year <= kEraLastYear; ++year) {
    if (t.games.At(1, year) != 0) continue;
    ForEachRowFigure(t, [&](auto& grid) { grid.At(1, year) = grid.At(1, year - 1); });
  }
}

// Walking down, a run of zeros takes the first later figure. The walk
// goes on to the first covered season, so that no season before the first row
// is left with zero games or attempts for the formulas to divide by.
void FillEarlierSeasons(EraTables& t) {
  for (int year = kLastFilledBackwardYear; year >= kEraFirstYear; --year) {
    ForEachRowFigure(t, [&](auto& grid) {
      if (grid.At(1, year) == 0) grid.At(1, year) = grid.At(1, year + 1);
    });
  }
}

// A season with one league reads the same figures under either index.
void FillSecondLeague(EraTables& t) {
  for (int year = kEraFirstYear; year <= kEraLastYear; ++year) {
    if (t.games.At(2, year) != 0) continue;
    ForEachRowFigure(t, [&](auto& grid) { grid.At(2, year) = grid.At(1, year); });
  }
}

void FillMissingSacks(EraTables& t) {
  for (int league = 1; league <= kEraLeagueCount; ++league) {
    for (int year = kLastFilledBackwardYear; year >= kEraFirstYear; --year) {
      if (t.sackPct.At(league, year) == 0) t.sackPct.At(league, year) = kMissingSackPct;
    }
  }
}

void DeriveNorms(EraTables& t) {
  for (int league = 1; league <= kEraLeagueCount; ++league) {
    for (int year = kEraFirstYear; year <= kEraLastYear; ++year) {
      const double games = t.games.At(league, year);
      const double passes = t.passAttempts.At(league, year);
      // The NFL completion rate stands for both leagues.
      double norm = RoundHalfEven(t.completionPct.At(1, year) / 100.0 * passes / games * kReceptionScale);
      if (year == kStrikeSeason) norm = RoundHalfEven(norm * kStrikeSeasonShare);
      t.receptionNorm.At(league, year) = WholeFigure(norm);

      const double plays = t.rushAttempts.At(league, year) + passes + passes / 100.0 * t.sackPct.At(league, year);
      t.playsPerGame.At(league, year) = RoundHalfEven(plays) / games;
    }
  }
  t.playsPerGame.At(1, kReplacementSeason) = kReplacementSeasonPlaysPerGame;
}

}  // namespace

double EraRunShareOfPlays(double rushAttempts, double passAttempts, double sackPct) {
  const double plays = rushAttempts + passAttempts + passAttempts / 100 * sackPct;
  return plays > 0 ? rushAttempts / plays * 100 : 0;
}

double EraRunShare(const EraTables& era, int year) {
  return EraRunShareOfPlays(era.EraRushAttempts(1, year), era.EraPassAttempts(1, year), era.EraSackPct(1, year));
}

std::string FormatEraLine(const EraRow& row) {
  std::string line;
  AppendNumber(line, row.season);
  line += ",\"";
  line += row.league;
  line += '"';
  const auto figure = [&](auto value) {
    line += ',';
    AppendNumber(line, value);
  };
  figure(row.games);
  figure(row.yardsPerRush);
  figure(row.rushAttempts);
  figure(row.completionPct);
  figure(row.interceptionPct);
  figure(row.yardsPerCompletion);
  figure(row.passAttempts);
  figure(row.sackPct);
  figure(row.puntReturnAvg);
  figure(row.kickReturnAvg);
  figure(row.puntAvg);
  figure(row.fieldGoalRate);
  line += "\r\n";
  return line;
}

void ReadEraText(std::string_view text, const std::filesystem::path& path, EraTables& tables) {
  // Built aside, so that a failure leaves the caller's tables as they were.
  auto built = std::make_unique<EraTables>();
  std::size_t start = 0;
  int lineNumber = 0;
  std::size_t rows = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    start = end + 1;
    ++lineNumber;
    if (line.empty()) continue;
    if (!ReadEraLine(line, *built)) {
      throw FileError(path, "The era file is damaged at line " + std::to_string(lineNumber));
    }
    ++rows;
  }
  // A text cut short would leave seasons without games, and every figure the
  // formulas divide by them would be lost.
  if (rows < kBuiltInEraRowCount) {
    throw FileError(path, "The era file holds " + std::to_string(rows) + " of its " +
                              std::to_string(kBuiltInEraRowCount) + " rows");
  }

  CarryLaterSeasons(*built);
  FillEarlierSeasons(*built);
  FillSecondLeague(*built);
  FillMissingSacks(*built);
  DeriveNorms(*built);
  tables = *built;
}

void LoadLeagueEraTable(const std::filesystem::path& folder, EraTables& tables) {
  const fs::path path = ResolveInFolder(folder, kEraFileName);

  std::string text;
  for (const EraRow& row : kBuiltInEraRows) text += FormatEraLine(row);
  ReplaceFileAtomically(path, text);

  const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path, kMaxEraFileLength);
  if (!bytes) throw FileError(path, "The era file disappeared before it was read");
  const std::string_view readBack(reinterpret_cast<const char*>(bytes->data()), bytes->size());

  auto built = std::make_unique<EraTables>();
  ReadEraText(readBack, path, *built);
  ReplaceFileAtomically(path, std::string_view{});
  tables = *built;
}

}  // namespace fb
