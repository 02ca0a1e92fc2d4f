#include "seasonscreen/BigGameChart.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/NumberFormat.h"
#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/BigGames.h"

namespace fb {

namespace {

// A season of a full league logs a few thousand milestones; the chart's
// exchange sort is quadratic, so a file far beyond any season is refused
// rather than sorted for minutes.
constexpr std::uintmax_t kMostBigGameBytes = std::uintmax_t{4} << 20;
constexpr int kDetailColumn = 45;
constexpr std::size_t kShortestShownDate = 8;

// A text field at its stored width. Blanks stand for the zeros of a
// never-written record and for any other control character, which would
// break the report's line.
std::string Stored(std::string_view text, std::size_t width) {
  std::string field(text);
  for (char& c : field)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  field.resize(width, ' ');
  return field;
}

std::vector<BigGameRecord> ReadLog(const std::filesystem::path& leagueFolder) {
  const auto bytes = ReadWholeFile(ResolveInFolder(leagueFolder, kBigGameFileName), kMostBigGameBytes);
  std::vector<BigGameRecord> records;
  if (!bytes) return records;
  constexpr int length = BigGameRecord::kLength;
  // A torn last record counts once it holds half a record.
  const auto count = static_cast<std::size_t>(std::floor(static_cast<double>(bytes->size()) / length + 0.5));
  std::array<std::uint8_t, length> record{};
  for (std::size_t i = 0; i < count; ++i) {
    record.fill(0);
    const std::size_t from = std::min(bytes->size(), i * length);
    std::copy_n(bytes->begin() + static_cast<std::ptrdiff_t>(from), std::min<std::size_t>(length, bytes->size() - from),
                record.begin());
    records.push_back(DecodeRecord<BigGameRecord>(record));
  }
  return records;
}

// Every position against every other, as the chart has always ordered its
// entries: equal figures come out in the order this exchange leaves them.
void ExchangeSort(std::vector<BigGameRecord>& taken, bool fewestFirst) {
  const std::size_t n = taken.size();
  for (std::size_t g = 0; g < n; ++g) {
    for (std::size_t i = 0; i < n; ++i) {
      const bool swap = fewestFirst ? taken[g].Figure < taken[i].Figure : taken[g].Figure > taken[i].Figure;
      if (swap) std::swap(taken[g], taken[i]);
    }
  }
}

// Right-aligned, but a longer figure is written whole.
std::string Aligned(long long value, std::size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::size_t Quantity(std::string_view typed) {
  const double value = LeadingNumber(typed);
  if (!(value >= 1)) return 0;
  return static_cast<std::size_t>(std::min(value, 1e9));
}

std::string EntryLine(std::size_t rank, const BigGameRecord& r) {
  std::string line = Aligned(static_cast<long long>(rank), 3) + " ";
  line += Stored(r.Name, 10) + " ";
  line += Aligned(r.Figure, 4) + "  ";
  line += Stored(r.TeamAbbreviation, 3) + " vs " + Stored(r.OpponentAbbreviation, 3) + "  ";
  const std::string date = Stored(r.DateText, 10);
  line += TrimBlanks(std::string_view(date)).size() < kShortestShownDate ? std::string(10, ' ') : date;
  if (line.size() < kDetailColumn - 1) line.resize(kDetailColumn - 1, ' ');
  line += "   " + std::string(TrimRightBlanks(std::string_view(Stored(r.Description, 30))));
  return line;
}

}  // namespace

Report BuildBigGameChart(const std::filesystem::path& leagueFolder, int option, std::string_view quantity) {
  BigGameChartOption chosen{};
  if (option >= 1 && option <= static_cast<int>(kBigGameChartOptions.size()))
    chosen = kBigGameChartOptions[static_cast<std::size_t>(option - 1)];

  std::vector<BigGameRecord> taken;
  for (BigGameRecord& r : ReadLog(leagueFolder))
    if (TrimBlanks(std::string_view(r.Category)) == chosen.category) taken.push_back(std::move(r));

  ExchangeSort(taken, chosen.fewestFirst);

  std::vector<std::string> lines{"  " + std::string(chosen.heading), ""};
  const std::size_t shown = std::min(Quantity(quantity), taken.size());
  for (std::size_t i = 0; i < shown; ++i) lines.push_back(EntryLine(i + 1, taken[i]));

  return TextReport(std::string(kBigGameReportKind), std::move(lines));
}

}  // namespace fb
