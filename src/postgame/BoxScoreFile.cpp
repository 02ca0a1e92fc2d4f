#include "postgame/BoxScoreFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__AVX2__)
#include <immintrin.h>
#endif

#include "engine/stats/GameRecords.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/ClampedFields.h"

namespace fb {

namespace {

constexpr int kGameSides = 2;
// A saved game ends with its resume records at 507,500 bytes; nothing the
// box score readers accept is larger.
constexpr std::uintmax_t kMaxBoxFileBytes = std::uintmax_t{1} << 20;
constexpr std::size_t kHeaderBytes = 400;
constexpr int kFilmNameLimit = BoxSummary::kFilmNameWidth;
constexpr int kMaxCallLogEntries = kCallLogLength;
constexpr std::string_view kRefusedTitle = "Box Score File";

std::size_t At(int index) { return static_cast<std::size_t>(index); }

std::int32_t NearestLong(double value) {
  if (!std::isfinite(value)) return 0;
  // nearbyint rounds halves to the even neighbour in the default mode.
  const double rounded = std::nearbyint(value);
  return static_cast<std::int32_t>(std::clamp(rounded, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                              static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

std::string YesNo(bool value) { return value ? "Y" : "N"; }
std::string Letter(char c) { return c == '\0' ? std::string() : std::string(1, c); }

// Where the list holds it, not a copy: the box takes a game's every scoring
// and drive line, and a copy of each was made only to be read once.
template <class T>
const T& ElementOr(const std::vector<T>& list, int index) {
  static const T kNone{};
  return index >= 0 && At(index) < list.size() ? list[At(index)] : kNone;
}

// The game's line lists hold line n at n - 1: their size is their count.
template <class T>
const T& LineOr(const std::vector<T>& list, int number) {
  return ElementOr(list, number - 1);
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The image is grown region by region in the order of the file, so each byte
// is written once: the gaps between regions (and the records of slots and
// lines not written) take their zeros as the image reaches past them, and a
// record or line is appended as its own bytes rather than written over zeros.
// The stretches between those gaps are noted as they close, so that the
// folder session need not look for the zeros again.
struct GrowingImage {
  std::vector<std::uint8_t> bytes;
  std::vector<std::pair<std::size_t, std::size_t>> written;
  std::size_t stretchFrom = 0;
};

void Reach(GrowingImage& image, std::size_t at) {
  const std::size_t size = image.bytes.size();
  // A region written out of the file's order is a fault in this writer.
  if (at < size) throw std::logic_error("box score regions written out of order");
  if (at == size) return;
  if (image.stretchFrom < size) image.written.emplace_back(image.stretchFrom, size);
  image.stretchFrom = at;
  image.bytes.resize(at);
}

// As EncodeRecord, appended at its offset: the record's stored bytes go there
// once and its fields are written over them.
template <class R>
void Put(GrowingImage& image, std::size_t at, const R& record) {
  static_cast<void>(&RecordRegistration<R>::registered);
  Reach(image, at);
  image.bytes.insert(image.bytes.end(), record.stored.begin(), record.stored.end());
  BasicRecordWriter<R::kLength> writer(std::span<std::uint8_t>(image.bytes).subspan(at).template first<R::kLength>());
  R::Describe(writer, record);
}

// A player's game statistics line as the box score keeps it: the line's
// own fields, but the injury status of his depth record in place of the
// line's. Written from the line where it is kept, its status swapped in as
// the field is written: a copy of each of the 150 lines, its stored bytes
// and its status string, cost more than the fields written.
class StatLineWriter : public BasicRecordWriter<PlayerStatLine::kLength> {
 public:
  StatLineWriter(std::span<std::uint8_t, PlayerStatLine::kLength> bytes, const PlayerStatLine& line,
                 const std::string& injuryStatus)
      : BasicRecordWriter(bytes), line_(line), injuryStatus_(injuryStatus) {}

  void Text(int offset, int width, const std::string& v) {
    BasicRecordWriter::Text(offset, width, &v == &line_.injuryStatus ? injuryStatus_ : v);
  }

 private:
  const PlayerStatLine& line_;
  const std::string& injuryStatus_;
};

void PutStatLine(GrowingImage& image, std::size_t at, const PlayerStatLine& line, const std::string& injuryStatus) {
  static_cast<void>(&RecordRegistration<PlayerStatLine>::registered);
  Reach(image, at);
  image.bytes.insert(image.bytes.end(), line.stored.begin(), line.stored.end());
  StatLineWriter writer(std::span<std::uint8_t>(image.bytes).subspan(at).first<PlayerStatLine::kLength>(), line,
                        injuryStatus);
  PlayerStatLine::Describe(writer, line);
}

template <class R>
R Take(std::span<const std::uint8_t> image, std::size_t at) {
  return DecodeRecord<R>(image.subspan(at, static_cast<std::size_t>(R::kLength)));
}

// A `TextLine100`: the text left-aligned, blank-padded, cut at 100.
void PutLine(GrowingImage& image, std::size_t at, std::string_view text) {
  Reach(image, at);
  image.bytes.resize(at + kBoxTextLineWidth, ' ');
  std::memcpy(image.bytes.data() + at, text.data(), std::min<std::size_t>(text.size(), kBoxTextLineWidth));
}

#if defined(__SSE2__)
constexpr auto kLineWidth = static_cast<std::size_t>(kBoxTextLineWidth);
// A line's characters that a text of its size keeps: a hundred kept, then a
// hundred blanked, read from where the text's size puts the line's first.
constexpr std::array<std::uint8_t, 2 * kLineWidth> kLineKeep = [] {
  std::array<std::uint8_t, 2 * kLineWidth> keep{};
  for (std::size_t i = 0; i < kLineWidth; ++i) keep[i] = 0xFF;
  return keep;
}();
#endif

// As PutLine for each line of the box text, line n + 1 from `at`, where the
// lines' views lie in the text's buffer `within`. The box text's lines are
// of every length: each copy of one's own length went through the
// library's dispatch on the size, and mispredicted it line after line.
// Where the hundred characters from a line's start lie in the buffer, they
// are read whole, and those past the line's size are replaced by blanks in
// the registers: the same loads and stores for every line, whatever its
// length. The lines so made are appended a run at a time, not each by an
// insert of its own.
void PutTextLines(GrowingImage& image, std::size_t at, const std::vector<std::string_view>& lines,
                  std::string_view within) {
#if defined(__SSE2__)
  constexpr std::size_t kRun = 16;
  std::array<std::uint8_t, kRun * kLineWidth> run;
  std::size_t held = 0;
  const auto flush = [&] {
    image.bytes.insert(image.bytes.end(), run.data(), run.data() + held * kLineWidth);
    held = 0;
  };
  const auto base = reinterpret_cast<std::uintptr_t>(within.data());
#if defined(__AVX2__)
  const __m256i wideBlanks = _mm256_set1_epi8(' ');
#else
  const __m128i blanks = _mm_set1_epi8(' ');
#endif
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string_view text = lines[n];
    const std::size_t lineAt = at + n * kLineWidth;
    const auto from = reinterpret_cast<std::uintptr_t>(text.data());
    if (!(from >= base && from - base <= within.size() && within.size() - (from - base) >= kLineWidth)) {
      if (held > 0) flush();
      PutLine(image, lineAt, text);
      continue;
    }
    // The run's lines follow the image's end, so the first one alone can
    // lie past it.
    if (held == 0) Reach(image, lineAt);
    const std::uint8_t* keep = kLineKeep.data() + (kLineWidth - std::min(text.size(), kLineWidth));
    std::uint8_t* line = run.data() + held * kLineWidth;
    static_assert(kLineWidth == 100);
#if defined(__AVX2__)
    // Three parts of thirty-two, and a fourth that ends where the line
    // does, each one blend of the characters and the blanks.
    for (const std::size_t part : {0, 32, 64, 68}) {
      const __m256i chars = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text.data() + part));
      const __m256i kept = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(keep + part));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(line + part), _mm256_blendv_epi8(wideBlanks, chars, kept));
    }
#else
    // Six parts of sixteen, and a seventh that ends where the line does.
    for (const std::size_t part : {0, 16, 32, 48, 64, 80, 84}) {
      const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + part));
      const __m128i kept = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep + part));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(line + part),
                       _mm_or_si128(_mm_and_si128(kept, chars), _mm_andnot_si128(kept, blanks)));
    }
#endif
    if (++held == kRun) flush();
  }
  if (held > 0) flush();
#else
  static_cast<void>(within);
  for (std::size_t n = 0; n < lines.size(); ++n) PutLine(image, at + n * kBoxTextLineWidth, lines[n]);
#endif
}

std::string TakeLine(std::span<const std::uint8_t> image, std::size_t at) {
  return LoadText(image.data() + at, kBoxTextLineWidth);
}

std::size_t LineAt(std::size_t region, int line) { return region + At(line - 1) * kBoxTextLineWidth; }

std::string TodayText() {
  const auto today =
      std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  char text[16];
  std::snprintf(text, sizeof text, "%02u-%02u-%04d", static_cast<unsigned>(today.month()),
                static_cast<unsigned>(today.day()), static_cast<int>(today.year()));
  return text;
}

std::string Abbreviation(const TeamRecord& team) {
  return Upper(TrimRightBlanks(std::string_view(team.abbreviation).substr(0, 3)));
}

std::string TeamName(const PlaySide& side) { return std::string(TrimBlanks(side.team.city)); }

// --- Records 1 - 4 ---------------------------------------------------------

BoxHeader MakeHeader(const Game& g, const BoxScoreInputs& inputs) {
  const GameSituation& s = g.situation;
  const PerGameTables& t = g.tables;
  BoxHeader h;
  h.scoreText = Abbreviation(g.Side(1).team) + " " + std::to_string(s.Score[1]) + " " + Abbreviation(g.Side(2).team) +
                " " + std::to_string(s.Score[2]);
  h.playBoxState = std::string(PlayBoxCodeText(s.PlayBoxState));
  h.scheduleGameFlag = t.ScheduleGameFlag;
  h.scheduleCursor = ClampedInteger(t.ScheduleCursor);
  h.currentGameIndex = ClampedInteger(t.CurrentGameIndex);
  h.gameType = std::string(GameTypeLetter(s.GameType));
  h.offensivePlayCall = g.offense.OffensivePlayCall;
  h.defensivePlayCall = g.defense.DefensivePlayCall;
  h.offenseSide = ClampedByte(s.OffenseSide);
  h.defenseSide = ClampedByte(s.DefenseSide);
  h.coinTossWinner = ClampedByte(g.prepared.CoinTossWinner);
  h.stadiumIndex = ClampedInteger(g.weather.StadiumIndex);
  h.windText = t.WindText;
  h.precipitationText = t.PrecipitationText;
  h.temperature = ClampedInteger(g.weather.Temperature);
  h.windSpeed = g.weather.WindSpeed;
  h.weatherFactor = g.weather.WeatherFactor;
  h.internetMark = YesNo(t.InternetGameMark == "Y" || inputs.internetHost);
  h.clockStopped = YesNo(s.ClockStopped);
  return h;
}

BoxTeamLine MakeTeamLine(const Game& g, int side) {
  const GameSituation& s = g.situation;
  const PerGameTables& t = g.tables;
  BoxTeamLine l;
  l.teamSeasonGames = ClampedByte(g.Side(side).load.SeasonGames);
  l.timeoutsLeft = ClampedByte(s.TimeoutsLeft[side]);
  l.audiblesLeft = ClampedByte(s.AudiblesLeft[side]);
  l.sideTeamNumber = ClampedByte(g.SideTeamNumber[side]);
  l.coachControl = Letter(s.CoachControl[side]);
  l.teamFumbles = ClampedByte(t.TeamFumbles[side]);
  l.teamRushAttempts = ClampedByte(t.TeamRushAttempts[side]);
  l.teamRushYards = ClampedInteger(t.TeamRushYards[side]);
  l.teamRushTDs = ClampedByte(t.TeamRushTDs[side]);
  l.teamPassAttempts = ClampedByte(t.TeamPassAttempts[side]);
  l.teamCompletions = ClampedByte(t.TeamCompletions[side]);
  l.teamPassYards = ClampedInteger(t.TeamPassYards[side]);
  l.teamSacksTaken = ClampedByte(t.TeamSacksTaken[side]);
  l.teamInterceptionsThrown = ClampedByte(t.TeamInterceptionsThrown[side]);
  l.teamTouchdownPasses = ClampedByte(t.TeamTouchdownPasses[side]);
  l.teamSafeties = ClampedByte(t.TeamSafeties[side]);
  l.thirdDownConversions = ClampedByte(g.flow.ThirdDownConversions[side]);
  l.thirdDownAttempts = ClampedByte(g.flow.ThirdDownAttempts[side]);
  l.teamNetOffense = ClampedInteger(t.TeamNetOffense[side]);
  l.penalties = ClampedByte(t.PenaltiesBySide[side]);
  l.penaltyYards = ClampedByte(t.PenaltyYardsBySide[side]);
  l.sackYardsLost = ClampedByte(t.YardageTally[side]);
  l.turnovers = ClampedByte(t.GameTurnovers[side]);
  l.firstDowns = ClampedByte(t.FirstDowns[side]);
  l.score = ClampedByte(s.Score[side]);
  l.teamPunts = ClampedByte(t.TeamPunts[side]);
  l.teamPuntYards = ClampedInteger(t.TeamPuntYards[side]);
  l.teamPuntReturns = ClampedByte(t.TeamPuntReturns[side]);
  l.teamPuntReturnYards = ClampedInteger(t.TeamPuntReturnYards[side]);
  l.teamKickReturns = ClampedByte(t.TeamKickReturns[side]);
  l.teamKickReturnYards = ClampedInteger(t.TeamKickReturnYards[side]);
  l.teamExtraPointAttempts = ClampedByte(t.TeamExtraPointAttempts[side]);
  l.teamExtraPointsMade = ClampedByte(t.TeamExtraPointsMade[side]);
  l.teamFieldGoalAttempts = ClampedByte(t.TeamFieldGoalAttempts[side]);
  l.teamFieldGoalsMade = ClampedByte(t.TeamFieldGoalsMade[side]);
  for (std::size_t q = 0; q < l.quarterScores.size(); ++q)
    l.quarterScores[q] = ClampedByte(t.QuarterScores[side][q + 1]);
  l.timeOfPossession = NearestLong(t.TimeOfPossession[side]);
  l.fourthDownConversions = ClampedByte(t.FourthDownConversions[side]);
  l.fourthDownAttempts = ClampedByte(t.FourthDownAttempts[side]);
  l.challengesLeft = ClampedByte(s.ChallengesLeft[side]);
  const std::size_t half = At(side - 1) * BoxTeamLine::kInjuryNoteHalf;
  if (t.InjuryNoteText.size() > half) l.injuryNoteHalf = t.InjuryNoteText.substr(half, BoxTeamLine::kInjuryNoteHalf);
  l.offenseCallCount = ClampedByte(t.OffenseCallCount[side]);
  l.defenseCallCount = ClampedByte(t.DefenseCallCount[side]);
  return l;
}

BoxGameState MakeGameState(const Game& g, const BoxScoreInputs& inputs) {
  const GameSituation& s = g.situation;
  const PerGameTables& t = g.tables;
  BoxGameState r;
  r.gameType = std::string(GameTypeLetter(s.GameType));
  for (int side = 1; side <= kGameSides; ++side) r.coachControl[At(side - 1)] = Letter(s.CoachControl[side]);
  r.down = ClampedByte(s.Down);
  r.yardsToGo = ClampedByte(s.YardsToGo);
  r.twoMinuteWarningQ2 = YesNo(t.TwoMinuteWarningGiven[2]);
  r.twoMinuteWarningQ4 = YesNo(t.TwoMinuteWarningGiven[4]);
  // The game keeps every scoring line; the file has room for 30.
  r.scoringSummaryCount = ClampedByte(std::min(t.ScoringSummaryCount, kBoxScoringLineCount));
  r.gameStarted = YesNo(g.modes.GameStarted);
  r.drivePlays = ClampedByte(s.DrivePlays);
  r.driveYards = ClampedInteger(g.flow.DriveYards);
  r.driveSeconds = ClampedInteger(g.flow.DriveSeconds);
  r.offenseFormation = ClampedByte(g.offense.OffenseFormation);
  r.defenseFormation = ClampedByte(g.defense.DefenseFormation);
  r.ballSpot = ClampedByte(s.BallSpot);
  r.scheduleGameFlag = t.ScheduleGameFlag;
  r.quarter = ClampedByte(s.Quarter);
  r.clockSeconds = ClampedInteger(s.ClockSeconds);
  r.weatherFactor = g.weather.WeatherFactor;
  r.windSpeed = ClampedByte(NearestLong(g.weather.WindSpeed));
  r.internetWeatherByte = ClampedByte(t.InternetWeatherByte);
  r.secondHalfKickingSide = ClampedByte(s.SecondHalfDefenseSide);
  r.secondHalfReceivingSide = ClampedByte(s.SecondHalfOffenseSide);
  r.driveChartCount = ClampedByte(std::min(t.DriveChartCount, kBoxDriveChartLineCount));
  r.favouredSide = ClampedInteger(g.prepared.line.LineFavorite);
  r.pointSpread = ClampedInteger(g.prepared.line.LinePoints);
  r.temperature = ClampedInteger(g.weather.Temperature);
  r.windText = t.WindText;
  r.precipitationText = t.PrecipitationText;
  r.playerOfGameName = t.PlayerOfGameName;
  r.precipitationLevel = ClampedByte(g.weather.PrecipitationLevel);
  r.snowLevel = ClampedByte(g.weather.SnowLevel);
  r.week = ClampedByte(inputs.week);
  r.driveGridRowCount = ClampedByte(s.DriveGridRowCount);
  r.currentGameIndex = ClampedInteger(t.CurrentGameIndex);
  r.internetMark = YesNo(inputs.hostSide > 0 || t.InternetGameMark == "Y" || inputs.internetHost);
  r.playoffGameFlag = YesNo(t.PlayoffGameFlag);
  r.playoffGameNumber = ClampedByte(t.PlayoffGameNumber);
  r.secondHalfChooser = ClampedByte(t.SecondHalfChooser);
  r.boxFormatMark = kBoxFormatMark;
  return r;
}

// --- Players ---------------------------------------------------------------

PlayerGameRecord MakePlayerGameRecord(const PlaySide& side, int slot) {
  const PlayerLineStats& line = side.gameLineStats[slot];
  const PlayerPlayKindStats& kinds = side.gamePlayKindStats[slot];
  const PlayerDepthRecord& depth = side.players[slot].depth;
  constexpr std::size_t g = kGameElement;
  PlayerGameRecord r;
  r.passAttempts = line.kindIntegerTables[0];
  for (std::size_t k = 0; k < r.completions.size(); ++k) r.completions[k] = ClampedByte(line.kindIntegerTables[1][k]);
  r.passingYards = line.kindIntegerTables[2];
  r.touchdownPasses = line.kindByteTables[0];
  r.interceptionsThrown = line.kindByteTables[1];
  r.timesSacked = line.kindByteTables[2];
  r.passTargets = kinds.byteTables[0];
  r.receptions = kinds.byteTables[1];
  r.receivingYards = kinds.integerTables[0];
  r.receivingTouchdowns = kinds.byteTables[2];
  r.runs = kinds.byteTables[3];
  r.rushingYards = kinds.integerTables[1];
  r.rushingTouchdowns = kinds.byteTables[4];
  r.gainingRuns = kinds.byteTables[5];
  r.lineBytes = {line.badRuns, line.bigHoles, line.sacksAllowed, line.penalties};
  r.penaltyYards = line.penaltyYards;
  r.kicksBlocked = line.kicksBlocked;
  r.lineGameCounter = line.gameCounter;
  r.fieldGoalAttemptYards = depth.fieldGoalAttemptYards[g];
  r.fieldGoalMadeYards = depth.fieldGoalMadeYards[g];
  r.kickoffs = depth.kickoffs[g];
  r.kickoffFigure = depth.kickoffFigure[g];
  r.kickoffYardTotal = depth.kickoffYardTotal[g];
  r.kickoffsCounted = depth.kickoffsCounted[g];
  r.kickoffDistance = depth.kickoffDistance[g];
  r.plays = {depth.offensivePlays[g], depth.defensivePlays[g], TeamOffensivePlaysInGame(side, slot),
             TeamDefensivePlaysInGame(side, slot)};
  r.gamesStartedOffense = depth.gamesStartedOffense[g];
  r.gamesStartedDefense = depth.gamesStartedDefense[g];
  r.blitzes = ClampedByte(depth.blitzes[g]);
  r.passesAgainst = depth.passesAgainst[g];
  r.completionsAllowed = depth.completionsAllowed[g];
  r.missedTackles = depth.missedTackles[g];
  return r;
}

void RestorePlayerGameRecord(const PlayerGameRecord& r, PlaySide& side, int slot) {
  // The record's team plays stand for every play of the game so far.
  SettleTeamPlays(side);
  PlayerLineStats& line = side.gameLineStats[slot];
  PlayerPlayKindStats& kinds = side.gamePlayKindStats[slot];
  PlayerDepthRecord& depth = side.players[slot].depth;
  constexpr std::size_t g = kGameElement;
  line.kindIntegerTables[0] = r.passAttempts;
  for (std::size_t k = 0; k < r.completions.size(); ++k) line.kindIntegerTables[1][k] = r.completions[k];
  line.kindIntegerTables[2] = r.passingYards;
  line.kindByteTables[0] = r.touchdownPasses;
  line.kindByteTables[1] = r.interceptionsThrown;
  line.kindByteTables[2] = r.timesSacked;
  kinds.byteTables[0] = r.passTargets;
  kinds.byteTables[1] = r.receptions;
  kinds.integerTables[0] = r.receivingYards;
  kinds.byteTables[2] = r.receivingTouchdowns;
  kinds.byteTables[3] = r.runs;
  kinds.integerTables[1] = r.rushingYards;
  kinds.byteTables[4] = r.rushingTouchdowns;
  kinds.byteTables[5] = r.gainingRuns;
  line.badRuns = r.lineBytes[0];
  line.bigHoles = r.lineBytes[1];
  line.sacksAllowed = r.lineBytes[2];
  line.penalties = r.lineBytes[3];
  line.penaltyYards = r.penaltyYards;
  line.kicksBlocked = r.kicksBlocked;
  line.gameCounter = r.lineGameCounter;
  depth.fieldGoalAttemptYards[g] = r.fieldGoalAttemptYards;
  depth.fieldGoalMadeYards[g] = r.fieldGoalMadeYards;
  depth.kickoffs[g] = r.kickoffs;
  depth.kickoffFigure[g] = r.kickoffFigure;
  depth.kickoffYardTotal[g] = r.kickoffYardTotal;
  depth.kickoffsCounted[g] = r.kickoffsCounted;
  depth.kickoffDistance[g] = r.kickoffDistance;
  depth.offensivePlays[g] = r.plays[0];
  depth.defensivePlays[g] = r.plays[1];
  depth.teamOffensivePlays[g] = r.plays[2];
  depth.teamDefensivePlays[g] = r.plays[3];
  depth.gamesStartedOffense[g] = r.gamesStartedOffense;
  depth.gamesStartedDefense[g] = r.gamesStartedDefense;
  depth.blitzes[g] = r.blitzes;
  depth.passesAgainst[g] = r.passesAgainst;
  depth.completionsAllowed[g] = r.completionsAllowed;
  depth.missedTackles[g] = r.missedTackles;
}

// Records 51 - 54 of the 1500-byte view: visitor offence, visitor defence,
// home offence, home defence; `kind` 0 is the offence's log.
std::size_t CallLogEntryAt(int side, int kind, int entry) {
  return kBoxCallLogsAt + At((side - 1) * 2 + kind) * kBoxCallLogRecordLength +
         At(entry - 1) * std::tuple_size_v<CallLogEntry>;
}

std::size_t PlayerRecordAt(std::size_t region, int recordLength, int side, int slot) {
  return region + At((side - 1) * kMaxPlayerSlot + slot - 1) * At(recordLength);
}

// --- Summary ---------------------------------------------------------------

// The film play number a box text line carries in its last three
// characters, when the line reaches that far.
int FilmPlayOfLine(std::string_view line) {
  // Most lines are too short to be trimmed at all.
  if (line.size() <= 109) return 0;
  const std::string_view trimmed = TrimBlanks(line);
  if (trimmed.size() <= 109) return 0;
  // At most three characters: an optional "-" and digits, read here rather
  // than through the general number reader, a line at a time.
  std::string_view digits = TrimBlanks(trimmed.substr(trimmed.size() - 3));
  const bool negative = !digits.empty() && digits.front() == '-';
  if (negative) digits.remove_prefix(1);
  if (digits.empty()) return 0;
  int value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

// The summary record's fields as its layout names them, each text read where
// the game keeps it: a summary made as a record copied each of its nearly 180
// texts first, the longer ones onto the heap, and its 10,000 stored bytes were
// cleared and then copied into the image. Its other fields are the record's
// own.
struct SummaryFields {
  template <std::size_t Count>
  using Texts = std::array<std::string_view, Count>;
  template <class Field>
  static constexpr std::size_t kCount = std::tuple_size_v<Field>;

  decltype(BoxSummary::marks) marks{};
  decltype(BoxSummary::injuryReportCount) injuryReportCount{};
  Texts<kCount<decltype(BoxSummary::injuryReportLines)>> injuryReportLines;
  Texts<kCount<decltype(BoxSummary::highlightTexts)>> highlightTexts;
  decltype(BoxSummary::highlightCount) highlightCount = 0;
  std::string_view filmFileName;
  decltype(BoxSummary::boxTextFilmIndex) boxTextFilmIndex{};
  decltype(BoxSummary::filmPlayCount) filmPlayCount = 0;
  decltype(BoxSummary::scoringPlayFilmIndex) scoringPlayFilmIndex{};
  decltype(BoxSummary::driveChartFilmIndex) driveChartFilmIndex{};
  decltype(BoxSummary::highlightFilmIndex) highlightFilmIndex{};
  decltype(BoxSummary::driveGridFilmIndex) driveGridFilmIndex{};
  // Today's date when the inputs name none: made here, so kept here.
  std::string dateText;
  Texts<kCount<decltype(BoxSummary::offenseStarters)>> offenseStarters;
  Texts<kCount<decltype(BoxSummary::defenseStarters)>> defenseStarters;
  std::string_view hostTeamName;
  std::string_view versionText;
  decltype(BoxSummary::injuryLogCount) injuryLogCount = 0;
  Texts<kCount<decltype(BoxSummary::injuryLogLines)>> injuryLogLines;
  decltype(BoxSummary::starSlots) starSlots{};
};

// A writer of the summary record over a fresh record's stored bytes, all
// zeros, that takes its texts as views. Over zeros a text's store is settled
// without looking: an empty text leaves its field's zeros, as StoreText
// does, and any other is written and padded with blanks. Most of the
// summary's texts are empty, and each was held against its zeros.
class SummaryWriter : public BasicRecordWriter<BoxSummary::kLength> {
 public:
  explicit SummaryWriter(std::span<std::uint8_t, BoxSummary::kLength> bytes)
      : BasicRecordWriter(bytes), bytes_(bytes) {}
  void Text(int offset, int width, std::string_view v) {
    std::uint8_t* p = &bytes_[At(offset, width)];
    if (v.empty()) return;
    const auto room = static_cast<std::size_t>(std::max(width, 0));
    const auto n = std::min(v.size(), room);
    std::memcpy(p, v.data(), n);
    std::memset(p + n, ' ', room - n);
  }
  void Texts(int offset, int width, std::span<const std::string_view> v) {
    for (std::size_t i = 0; i < v.size(); ++i) Text(offset + static_cast<int>(i) * width, width, v[i]);
  }

 private:
  static std::size_t At(int offset, int width) {
    if (offset < 0 || offset + width > BoxSummary::kLength) ThrowFieldOutsideRecord();
    return static_cast<std::size_t>(offset);
  }
  std::span<std::uint8_t, BoxSummary::kLength> bytes_;
};

// As Put of the summary record: a fresh record's stored bytes are zeros, and
// its fields are written over them.
void PutSummary(GrowingImage& image, std::size_t at, const SummaryFields& fields) {
  static_cast<void>(&RecordRegistration<BoxSummary>::registered);
  Reach(image, at);
  image.bytes.resize(at + BoxSummary::kLength);
  SummaryWriter writer(std::span<std::uint8_t>(image.bytes).subspan(at).first<BoxSummary::kLength>());
  BoxSummary::Describe(writer, fields);
}

SummaryFields MakeSummary(const Game& g, const BoxScoreInputs& inputs, std::span<const std::string_view> boxText) {
  const PerGameTables& t = g.tables;
  SummaryFields r;
  r.marks.fill(kSummaryMark);
  for (int side = 1; side <= kGameSides; ++side) {
    const auto& notes = t.InjuryNotes[side];
    const int count = std::min<int>(static_cast<int>(notes.size()), kBoxInjuryReportLineCount);
    r.injuryReportCount[At(side - 1)] = ClampedByte(count);
    for (int n = 0; n < count; ++n) r.injuryReportLines[At((side - 1) * kBoxInjuryReportLineCount + n)] = notes[At(n)];
  }
  const int highlights = std::clamp(t.HighlightCount, 0, kBoxHighlightCount);
  r.highlightCount = ClampedByte(highlights);
  for (int k = 1; k <= highlights; ++k) {
    const auto& entry = LineOr(t.HighlightPlays, k);
    r.highlightTexts[At(k)] = entry.text;
    r.highlightFilmIndex[At(k)] = ClampedByte(entry.film);
  }
  r.filmFileName = t.FilmFileName;
  for (std::size_t n = 0; n < boxText.size(); ++n) r.boxTextFilmIndex[n + 1] = ClampedByte(FilmPlayOfLine(boxText[n]));
  r.filmPlayCount = ClampedInteger(g.situation.FilmPlayCount);
  for (int k = 1; k <= kBoxFilmIndexPlays; ++k) {
    r.scoringPlayFilmIndex[At(k)] = ClampedByte(LineOr(t.ScoringPlayFilmIndex, k));
    r.driveChartFilmIndex[At(k)] = ClampedByte(LineOr(t.DriveChartFilmIndex, k));
  }
  for (int row = 1; row <= kBoxDriveGridFilmRows; ++row)
    r.driveGridFilmIndex[At(row)] = ClampedByte(ElementOr(g.log.DriveGridPlayFilm, row));
  r.dateText = inputs.dateText.empty() ? TodayText() : inputs.dateText;
  for (int row = 1; row <= kFormationSlotCount; ++row) {
    for (int side = 1; side <= kGameSides; ++side) {
      const std::size_t at = At((row - 1) * 2 + side - 1);
      r.offenseStarters[at] = t.StartingLineupNames[0][side][At(row)];
      r.defenseStarters[at] = t.StartingLineupNames[1][side][At(row)];
    }
  }
  const bool hosted = inputs.internetHost && inputs.hostSide >= 1 && inputs.hostSide <= kGameSides;
  r.hostTeamName = hosted ? std::string_view(g.Side(inputs.hostSide).team.city) : std::string_view("N/A");
  r.versionText = inputs.versionText;
  // The game may log more injuries than the file has room for: it keeps
  // the first 30 and says 30.
  const int logLines = std::min<int>(static_cast<int>(t.InjuryHistoryLines.size()), kBoxInjuryLogLineCount);
  r.injuryLogCount = ClampedByte(logLines);
  for (int n = 0; n < logLines; ++n) r.injuryLogLines[At(n)] = t.InjuryHistoryLines[At(n)];
  for (int side = 1; side <= kGameSides; ++side)
    for (int rank = 1; rank <= 3; ++rank)
      r.starSlots[At((side - 1) * 3 + rank - 1)] =
          static_cast<std::uint8_t>(std::clamp(t.StarSlots[side][At(rank)], 0, kMaxPlayerSlot));
  return r;
}

std::string StrippedTeamName(std::string_view name) {
  std::string out;
  // Besides the characters the film names never held, a colon and control
  // characters go too: they would keep the film out of the league folder.
  for (const char c : TrimBlanks(name)) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || std::string_view("/\\*-@#!&%$:").find(c) != std::string_view::npos) continue;
    out += c;
  }
  return out;
}

bool EndsWithFilmExtension(std::string_view name) {
  return name.size() > 4 && Upper(name.substr(name.size() - 4)) == ".FLM";
}

}  // namespace

// --- Text ------------------------------------------------------------------

std::vector<std::string> SplitBoxText(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool last = end == std::string_view::npos;
    if (last) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

bool IsBoxTextEnd(std::string_view line) { return Upper(TrimBlanks(line)) == "GAME"; }

void FitBoxText(std::vector<std::string_view>& lines) {
  if (lines.size() <= At(kBoxTextLineCount)) return;
  const auto end = std::find_if(lines.begin(), lines.end(), IsBoxTextEnd);
  if (end != lines.end()) lines.erase(end + 1, lines.end());
  if (lines.size() <= At(kBoxTextLineCount)) return;
  const std::string_view closing = lines.back();
  lines.resize(At(kBoxTextLineCount - 1));
  lines.push_back(closing);
}

std::vector<std::string> ReadBoxTextLines(std::span<const std::uint8_t> image) {
  std::vector<std::string> lines;
  for (int n = 1; n <= kBoxTextScanLineCount; ++n) {
    const std::size_t at = LineAt(kBoxTextAt, n);
    if (at + kBoxTextLineWidth > image.size()) break;
    std::string line = TakeLine(image, at);
    if (IsBoxTextEnd(line)) break;
    lines.push_back(std::move(line));
  }
  return lines;
}

// --- Names -----------------------------------------------------------------

std::string BoxScoreFileName(int boxNumber) { return "BOX" + std::to_string(boxNumber) + ".BOX"; }

std::string FilmFileNameFor(std::string_view visitorName, std::string_view homeName, int homeGamesBefore,
                            bool playoff) {
  std::string visitor = StrippedTeamName(visitorName);
  std::string home = StrippedTeamName(homeName);
  std::string prefix;
  if (playoff) {
    prefix = "Playoff  ";
  } else {
    // Team records count games in bytes; the clamp only keeps a stray count
    // from overflowing.
    const int number = std::clamp(homeGamesBefore, 0, 9998) + 1;
    prefix = (number < 10 ? "0" : "") + std::to_string(number) + " ";
  }
  constexpr std::string_view kJoin = " @ ";
  constexpr std::string_view kExtension = ".flm";
  const std::size_t fixed = prefix.size() + kJoin.size() + kExtension.size();
  const std::size_t room = At(kFilmNameLimit) - fixed;
  if (visitor.size() + home.size() > room) {
    // Both names give up characters alike, so neither team vanishes from the
    // name of a long playoff game; a short name leaves its room to the other.
    const std::size_t half = room / 2;
    const std::size_t visitorKeep = home.size() < half ? room - home.size() : std::min(visitor.size(), half);
    const std::size_t homeKeep = visitor.size() < half ? room - visitor.size() : std::min(home.size(), half);
    visitor = std::string(TrimRightBlanks(std::string_view(visitor).substr(0, visitorKeep)));
    home = std::string(TrimRightBlanks(std::string_view(home).substr(0, homeKeep)));
  }
  return prefix + visitor + std::string(kJoin) + home + std::string(kExtension);
}

std::string FilmFileNameFor(const Game& game) {
  const TeamRecord& home = game.Side(2).team;
  return FilmFileNameFor(game.Side(1).team.city, home.city, home.won + home.lost + home.tied,
                         game.tables.PlayoffGameFlag);
}

std::optional<std::string> ExportBoxFileName(const Game& game) {
  const auto& s = game.situation;
  return ReduceToBareName(TeamName(game.Side(1)) + " " + std::to_string(s.Score[1]) + " " + TeamName(game.Side(2)) +
                          " " + std::to_string(s.Score[2]) + ".xbx");
}

std::optional<std::string> SavedGameFileName(const Game& game) {
  return ReduceToBareName(TeamName(game.Side(1)) + " @ " + TeamName(game.Side(2)) + ".HAL");
}

// --- Writing ---------------------------------------------------------------

void SettleBoxTallies(Game& game) {
  SettleDriveChartLine(game);
  PerGameTables& t = game.tables;
  for (int side = 1; side <= kGameSides; ++side) {
    const long long net = static_cast<long long>(t.TeamRushYards[side]) + t.TeamPassYards[side] - t.YardageTally[side];
    t.TeamNetOffense[side] = static_cast<std::int32_t>(
        std::clamp<long long>(net, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    t.FourthDownConversions[side] = std::min(t.FourthDownConversions[side], t.FourthDownAttempts[side]);
  }
}

namespace {

// `within` holds the box text's lines where they are views into one buffer,
// else it is empty.
GrowingImage BuildImage(Game& game, const BoxScoreInputs& inputs, std::vector<std::string_view> boxText,
                        std::string_view within) {
  SettleBoxTallies(game);
  PerGameTables& t = game.tables;
  if (t.FilmFileName.empty()) t.FilmFileName = FilmFileNameFor(game);
  GrowingImage image;
  image.bytes.reserve(kBoxScoreFileLength);

  // Records 1 - 4.
  Put(image, kBoxHeaderAt, MakeHeader(game, inputs));
  for (int side = 1; side <= kGameSides; ++side)
    Put(image, kBoxTeamLineAt + At(side - 1) * BoxTeamLine::kLength, MakeTeamLine(game, side));
  Put(image, kBoxGameStateAt, MakeGameState(game, inputs));

  // Scoring lines 1 - 30, whatever the count.
  for (int n = 1; n <= kBoxScoringLineCount; ++n)
    PutLine(image, LineAt(kBoxScoringLinesAt, n), LineOr(t.ScoringSummaryLines, n));

  // Team misc images with the plays out and injury games of each slot.
  for (int side = 1; side <= kGameSides; ++side) {
    const PlaySide& ps = game.Side(side);
    TeamMiscRecord misc = inputs.importedTeamMisc ? (*inputs.importedTeamMisc)[At(side - 1)] : ps.misc;
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      misc.playsOutBySlot[slot] = ClampedByte(ps.playsOut[slot]);
      misc.injuryGamesBySlot[slot] = ps.players[slot].player.injuryGames;
    }
    Put(image, kBoxTeamMiscAt + At(side - 1) * TeamMiscRecord::kLength, misc);
  }

  // Game statistics lines, every slot, each carrying its game injury status.
  for (int side = 1; side <= kGameSides; ++side) {
    const PlaySide& ps = game.Side(side);
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
      PutStatLine(image, PlayerRecordAt(kBoxPlayerStatsAt, kPlayerRecordLength, side, slot), ps.gameStats[slot],
                  ps.players[slot].depth.injuryStatus);
  }

  // Call logs: visitor offence, visitor defence, home offence, home defence.
  for (int side = 1; side <= kGameSides; ++side) {
    for (int kind = 0; kind < 2; ++kind) {
      const auto& log = kind == 0 ? t.OffenseCallLogs[side] : t.DefenseCallLogs[side];
      // Entries 1 on lie one after the other in the log as in the file.
      static_assert(sizeof log == std::tuple_size_v<std::remove_cvref_t<decltype(log)>> * sizeof(CallLogEntry));
      const auto* entries = reinterpret_cast<const std::uint8_t*>(log.data() + 1);
      Reach(image, CallLogEntryAt(side, kind, 1));
      image.bytes.insert(image.bytes.end(), entries, entries + At(kMaxCallLogEntries) * sizeof(CallLogEntry));
    }
  }

  // Drive chart.
  const int driveLines = std::clamp(t.DriveChartCount, 0, kBoxDriveChartLineCount);
  for (int n = 1; n <= driveLines; ++n) PutLine(image, LineAt(kBoxDriveChartAt, n), LineOr(t.DriveChartLines, n));

  // Player game records of the players who played; the others stay zero.
  for (int side = 1; side <= kGameSides; ++side) {
    const PlaySide& ps = game.Side(side);
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      if (ps.gameStats[slot].games == 0) continue;
      Put(image, PlayerRecordAt(kBoxPlayerGameRecordsAt, kBoxPlayerGameRecordLength, side, slot),
          MakePlayerGameRecord(ps, slot));
    }
  }

  // Summary, which lies before the box text it indexes.
  FitBoxText(boxText);
  const SummaryFields summary = MakeSummary(game, inputs, boxText);
  PutSummary(image, kBoxSummaryAt, summary);
  t.BoxTextFilmIndex.assign(summary.boxTextFilmIndex.begin(), summary.boxTextFilmIndex.end());
  t.GameDateText = summary.dateText;

  PutTextLines(image, LineAt(kBoxTextAt, 1), boxText, within);

  // Drive grid: the rows that carry a play. A row keeps its columns as the
  // blank-padded texts the record stores, one after the other and as wide as
  // the record's, so the record written is the row's text as it is; the
  // rows lie end to end in the log as in the file, so they go in at once.
  static_assert(DriveGridRow::kWidth == BoxDriveGridRow::kLength);
  static_assert(sizeof(DriveGridRow) == DriveGridRow::kWidth);
  const std::vector<DriveGridRow>& grid = game.log.DriveGridRows;
  const int rows = std::min(game.situation.DriveGridRowCount, kBoxDriveGridRowCount);
  if (rows >= 1 && grid.size() > 1) {
    const std::size_t count = std::min(At(rows), grid.size() - 1);
    Reach(image, LineAt(kBoxDriveGridAt, 1));
    // Inserted as bytes: inserted as characters, they went one at a time.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(grid[1].Text().data());
    image.bytes.insert(image.bytes.end(), bytes, bytes + count * sizeof(DriveGridRow));
  }
  Reach(image, kBoxScoreFileLength);
  if (image.stretchFrom < image.bytes.size()) image.written.emplace_back(image.stretchFrom, image.bytes.size());
  return image;
}

}  // namespace

std::vector<std::uint8_t> BuildBoxScoreImage(Game& game, const BoxScoreInputs& inputs) {
  return BuildImage(game, inputs, std::vector<std::string_view>(inputs.boxText.begin(), inputs.boxText.end()), {})
      .bytes;
}

std::vector<std::uint8_t> BuildBoxScoreImage(Game& game, const BoxScoreInputs& inputs, const FixedColumnText& boxText) {
  return BuildImage(game, inputs, boxText.LineViews(), boxText.Buffer()).bytes;
}

std::vector<std::uint8_t> BuildBoxScoreImage(Game& game, const BoxScoreInputs& inputs, const FixedColumnText& boxText,
                                             std::vector<std::pair<std::size_t, std::size_t>>& written) {
  GrowingImage image = BuildImage(game, inputs, boxText.LineViews(), boxText.Buffer());
  written = std::move(image.written);
  return std::move(image.bytes);
}

void WriteBoxScoreFile(const fs::path& leagueFolder, std::string_view boxFileName, Game& game,
                       const BoxScoreInputs& inputs) {
  const auto path = JoinInside(leagueFolder, boxFileName);
  if (!path) throw FileError(leagueFolder / "?", "\"" + std::string(boxFileName) + "\" is not a file name");
  const std::vector<std::uint8_t> image = BuildBoxScoreImage(game, inputs);
  ReplaceFileAtomically(*path, image);
}

// --- Reading ---------------------------------------------------------------

namespace {

struct HeaderImage {
  BoxHeader header;
  std::array<BoxTeamLine, 2> lines;
  BoxGameState state;
};

HeaderImage TakeHeader(std::span<const std::uint8_t> image) {
  HeaderImage h;
  h.header = Take<BoxHeader>(image, kBoxHeaderAt);
  for (int side = 1; side <= kGameSides; ++side)
    h.lines[At(side - 1)] = Take<BoxTeamLine>(image, kBoxTeamLineAt + At(side - 1) * BoxTeamLine::kLength);
  h.state = Take<BoxGameState>(image, kBoxGameStateAt);
  return h;
}

bool IsSide(int value) { return value == 1 || value == 2; }
bool IsSideOrNone(int value) { return value >= 0 && value <= kGameSides; }

// Values the Game uses as indexes or codes: a file that holds anything else
// was not written by this layout's writer, or was damaged since.
bool HeaderFits(const HeaderImage& h) {
  const BoxHeader& r = h.header;
  const BoxGameState& s = h.state;
  if (s.boxFormatMark != kBoxFormatMark) return false;
  if (!IsSide(r.offenseSide) || !IsSide(r.defenseSide) || r.offenseSide == r.defenseSide) return false;
  if (!IsSideOrNone(r.coinTossWinner) || !IsSideOrNone(s.secondHalfKickingSide) ||
      !IsSideOrNone(s.secondHalfReceivingSide) || !IsSideOrNone(s.favouredSide))
    return false;
  for (const BoxTeamLine& l : h.lines)
    if (l.sideTeamNumber < 1 || l.sideTeamNumber > kLeagueSlotCount) return false;
  if (s.offenseFormation < 1 || s.offenseFormation > kOffenseFormationCount) return false;
  if (s.defenseFormation < 1 || s.defenseFormation > kDefenseFormationCount) return false;
  for (const std::string& coach : s.coachControl)
    if (coach != "H" && coach != "C") return false;
  return std::isfinite(r.windSpeed) && std::isfinite(r.weatherFactor) && std::isfinite(s.weatherFactor);
}

void ApplyHeader(const HeaderImage& h, Game& g) {
  const BoxHeader& r = h.header;
  const BoxGameState& s = h.state;
  GameSituation& sit = g.situation;
  PerGameTables& t = g.tables;
  if (g.modes.ResumingGame) {
    sit.GameType = ParseGameType(r.gameType);
    sit.ClockStopped = r.clockStopped != "N";
    sit.PlayBoxState = ParsePlayBoxCode(r.playBoxState);
    t.ScheduleGameFlag = r.scheduleGameFlag;
    g.offense.OffensivePlayCall = r.offensivePlayCall;
    g.defense.DefensivePlayCall = r.defensivePlayCall;
    t.WindText = r.windText;
    t.PrecipitationText = r.precipitationText;
    t.ScheduleCursor = r.scheduleCursor;
    t.CurrentGameIndex = r.currentGameIndex;
    sit.OffenseSide = r.offenseSide;
    sit.DefenseSide = r.defenseSide;
    g.prepared.CoinTossWinner = r.coinTossWinner;
    g.weather.Temperature = r.temperature;
    g.weather.WindSpeed = NearestLong(std::clamp(r.windSpeed, 0.0, 1000.0));
    g.weather.WeatherFactor = r.weatherFactor;
  }
  g.weather.StadiumIndex = r.stadiumIndex;
  for (int side = 1; side <= kGameSides; ++side) {
    const BoxTeamLine& l = h.lines[At(side - 1)];
    t.OffenseCallCount[side] = std::min<int>(l.offenseCallCount, kMaxCallLogEntries);
    t.DefenseCallCount[side] = std::min<int>(l.defenseCallCount, kMaxCallLogEntries);
  }

  // Drive figures outside what a drive can reach are not taken.
  sit.DrivePlays = s.drivePlays <= 25 ? s.drivePlays : 0;
  if (s.driveSeconds >= 0 && s.driveSeconds <= 900) g.flow.DriveSeconds = s.driveSeconds;
  g.flow.DriveYards = s.driveYards >= -22 && s.driveYards <= 99 ? s.driveYards : 0;
  t.DriveChartCount = std::min<int>(s.driveChartCount, kBoxDriveChartLineCount);
  g.prepared.line.LinePoints = s.pointSpread;
  g.prepared.line.LineFavorite = s.favouredSide;
  t.InternetGameMark = s.internetMark == "Y" ? "Y" : "N";
  t.PlayoffGameFlag = s.playoffGameFlag == "Y";
  t.PlayoffGameNumber = std::min<int>(s.playoffGameNumber, kHighestPlayoffGameNumber);
  for (int side = 1; side <= kGameSides; ++side) sit.CoachControl[side] = s.coachControl[At(side - 1)][0];
  sit.DriveGridRowCount = std::min<int>(s.driveGridRowCount, kBoxDriveGridRowCount);
  sit.GameType = ParseGameType(s.gameType);
  sit.Down = s.down;
  sit.YardsToGo = s.yardsToGo;
  t.TwoMinuteWarningGiven[2] = s.twoMinuteWarningQ2 == "Y";
  t.TwoMinuteWarningGiven[4] = s.twoMinuteWarningQ4 == "Y";
  t.ScoringSummaryCount = std::min<int>(s.scoringSummaryCount, kBoxScoringLineCount);
  g.modes.GameStarted = s.gameStarted == "Y";
  g.offense.OffenseFormation = s.offenseFormation;
  g.defense.DefenseFormation = s.defenseFormation;
  sit.BallSpot = s.ballSpot;
  t.ScheduleGameFlag = s.scheduleGameFlag;
  t.CurrentGameIndex = s.currentGameIndex;
  sit.Quarter = s.quarter;
  sit.ClockSeconds = s.clockSeconds;
  g.weather.WeatherFactor = s.weatherFactor;
  g.weather.WindSpeed = s.windSpeed;
  g.weather.SnowLevel = s.snowLevel;
  g.weather.PrecipitationLevel = s.precipitationLevel;
  t.InternetWeatherByte = s.internetWeatherByte;
  sit.SecondHalfDefenseSide = s.secondHalfKickingSide;
  sit.SecondHalfOffenseSide = s.secondHalfReceivingSide;
  t.SecondHalfChooser = IsSide(s.secondHalfChooser) ? s.secondHalfChooser : s.secondHalfKickingSide;
  g.weather.Temperature = s.temperature;
  t.WindText = s.windText;
  t.PrecipitationText = s.precipitationText;
  t.PlayerOfGameName = s.playerOfGameName;
  t.CurrentWeek = s.week;

  std::string first = h.lines[0].injuryNoteHalf;
  first.resize(BoxTeamLine::kInjuryNoteHalf, ' ');
  t.InjuryNoteText = std::string(TrimRightBlanks(first + h.lines[1].injuryNoteHalf));

  for (int side = 1; side <= kGameSides; ++side) {
    const BoxTeamLine& l = h.lines[At(side - 1)];
    sit.ChallengesLeft[side] = l.challengesLeft;
    sit.TimeoutsLeft[side] = l.timeoutsLeft;
    sit.AudiblesLeft[side] = l.audiblesLeft;
    g.SideTeamNumber[side] = l.sideTeamNumber;
    t.TeamFumbles[side] = l.teamFumbles;
    t.TeamRushAttempts[side] = l.teamRushAttempts;
    t.TeamRushYards[side] = l.teamRushYards;
    t.TeamRushTDs[side] = l.teamRushTDs;
    t.TeamPassAttempts[side] = l.teamPassAttempts;
    t.TeamCompletions[side] = l.teamCompletions;
    t.TeamPassYards[side] = l.teamPassYards;
    t.TeamSacksTaken[side] = l.teamSacksTaken;
    t.TeamInterceptionsThrown[side] = l.teamInterceptionsThrown;
    t.TeamTouchdownPasses[side] = l.teamTouchdownPasses;
    t.TeamSafeties[side] = l.teamSafeties;
    g.flow.ThirdDownConversions[side] = l.thirdDownConversions;
    g.flow.ThirdDownAttempts[side] = l.thirdDownAttempts;
    t.TeamNetOffense[side] = l.teamNetOffense;
    t.PenaltiesBySide[side] = l.penalties;
    t.PenaltyYardsBySide[side] = l.penaltyYards;
    t.YardageTally[side] = l.sackYardsLost;
    t.GameTurnovers[side] = l.turnovers;
    t.FirstDowns[side] = l.firstDowns;
    sit.Score[side] = l.score;
    t.TeamPunts[side] = l.teamPunts;
    t.TeamPuntYards[side] = l.teamPuntYards;
    t.TeamPuntReturns[side] = l.teamPuntReturns;
    t.TeamPuntReturnYards[side] = l.teamPuntReturnYards;
    t.TeamKickReturns[side] = l.teamKickReturns;
    t.TeamKickReturnYards[side] = l.teamKickReturnYards;
    t.TeamExtraPointAttempts[side] = l.teamExtraPointAttempts;
    t.TeamExtraPointsMade[side] = l.teamExtraPointsMade;
    t.TeamFieldGoalAttempts[side] = l.teamFieldGoalAttempts;
    t.TeamFieldGoalsMade[side] = l.teamFieldGoalsMade;
    t.FourthDownConversions[side] = l.fourthDownConversions;
    t.FourthDownAttempts[side] = l.fourthDownAttempts;
    t.TimeOfPossession[side] = l.timeOfPossession;
    for (std::size_t q = 0; q < l.quarterScores.size(); ++q) t.QuarterScores[side][q + 1] = l.quarterScores[q];
  }
}

// Everything of a whole file, decoded and checked before the Game sees it.
struct FileImage {
  HeaderImage head;
  std::array<TeamMiscRecord, 2> misc;
  std::array<std::array<PlayerStatLine, kMaxPlayerSlot>, 2> stats;
  std::array<std::array<PlayerGameRecord, kMaxPlayerSlot>, 2> gameRecords;
  BoxSummary summary;
};

bool HasSummaryMarks(std::span<const std::uint8_t> image) {
  for (const std::size_t at : {0, 5418, 6739, 8896})
    if (image[kBoxSummaryAt + at] != kSummaryMark) return false;
  return true;
}

bool SummaryFits(const BoxSummary& s) {
  for (const std::uint8_t slot : s.starSlots)
    if (slot > kMaxPlayerSlot) return false;
  return true;
}

// A film play number past the film names no play.
int FilmIndex(int value, int filmPlays) { return value <= filmPlays ? value : 0; }

void Refuse(Prompt& prompt, std::string_view fileName) {
  prompt.Inform("The box score file \"" + std::string(fileName) +
                    "\" cannot be read: it is damaged or was written by an older version.",
                kRefusedTitle);
}

void ApplyFile(std::span<const std::uint8_t> image, const FileImage& f, Game& g) {
  PerGameTables& t = g.tables;
  ApplyHeader(f.head, g);

  t.ScoringSummaryLines.assign(At(kBoxScoringLineCount), std::string());
  for (int n = 1; n <= kBoxScoringLineCount; ++n)
    t.ScoringSummaryLines[At(n - 1)] = TakeLine(image, LineAt(kBoxScoringLinesAt, n));

  for (int side = 1; side <= kGameSides; ++side) {
    PlaySide& ps = g.Side(side);
    ps.misc = f.misc[At(side - 1)];
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      ps.playsOut[slot] = ps.misc.playsOutBySlot[slot];
      ps.players[slot].player.injuryGames = ps.misc.injuryGamesBySlot[slot];
      ps.gameStats[slot] = f.stats[At(side - 1)][At(slot - 1)];
      ps.players[slot].depth.injuryStatus = ps.gameStats[slot].injuryStatus;
    }
  }

  for (int side = 1; side <= kGameSides; ++side) {
    for (int kind = 0; kind < 2; ++kind) {
      auto& log = kind == 0 ? t.OffenseCallLogs[side] : t.DefenseCallLogs[side];
      log[0] = {};
      for (int k = 1; k <= kMaxCallLogEntries; ++k)
        std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(CallLogEntryAt(side, kind, k)), log[At(k)].size(),
                    log[At(k)].begin());
    }
  }
  t.DriveChartLines.assign(At(t.DriveChartCount), std::string());
  t.DriveLineOwed = 0;
  for (int n = 1; n <= t.DriveChartCount; ++n)
    t.DriveChartLines[At(n - 1)] = TakeLine(image, LineAt(kBoxDriveChartAt, n));
  for (int side = 1; side <= kGameSides; ++side)
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
      RestorePlayerGameRecord(f.gameRecords[At(side - 1)][At(slot - 1)], g.Side(side), slot);

  const BoxSummary& s = f.summary;
  const auto filmName = ReduceToBareName(s.filmFileName);
  t.FilmFileName = filmName && *filmName == s.filmFileName && EndsWithFilmExtension(*filmName) ? *filmName : "";
  const int films = std::clamp<int>(s.filmPlayCount, 0, kMaxFilmPlays);
  g.situation.FilmPlayCount = films;
  t.GameDateText = std::string(TrimBlanks(s.dateText));
  t.HighlightCount = std::min<int>(s.highlightCount, kBoxHighlightCount);
  t.HighlightPlays.assign(At(t.HighlightCount), {});
  for (int k = 1; k <= t.HighlightCount; ++k)
    t.HighlightPlays[At(k - 1)] = {s.highlightTexts[At(k)], FilmIndex(s.highlightFilmIndex[At(k)], films)};
  t.ScoringPlayFilmIndex.assign(At(kBoxFilmIndexPlays), 0);
  t.DriveChartFilmIndex.assign(At(kBoxFilmIndexPlays), 0);
  for (int k = 1; k <= kBoxFilmIndexPlays; ++k) {
    t.ScoringPlayFilmIndex[At(k - 1)] = FilmIndex(s.scoringPlayFilmIndex[At(k)], films);
    t.DriveChartFilmIndex[At(k - 1)] = FilmIndex(s.driveChartFilmIndex[At(k)], films);
  }
  t.BoxTextFilmIndex.assign(At(kBoxTextLineCount + 1), 0);
  for (int n = 1; n <= kBoxTextLineCount; ++n) t.BoxTextFilmIndex[At(n)] = FilmIndex(s.boxTextFilmIndex[At(n)], films);
  for (int side = 1; side <= kGameSides; ++side) {
    const int count = std::min<int>(s.injuryReportCount[At(side - 1)], kBoxInjuryReportLineCount);
    auto& notes = t.InjuryNotes[side];
    notes.clear();
    for (int n = 0; n < count; ++n)
      notes.push_back(s.injuryReportLines[At((side - 1) * kBoxInjuryReportLineCount + n)]);
    for (int row = 1; row <= kFormationSlotCount; ++row) {
      const std::size_t at = At((row - 1) * 2 + side - 1);
      t.StartingLineupNames[0][side][At(row)] = s.offenseStarters[at];
      t.StartingLineupNames[1][side][At(row)] = s.defenseStarters[at];
    }
    t.StarSlots[side] = {};
    for (int rank = 1; rank <= 3; ++rank) t.StarSlots[side][At(rank)] = s.starSlots[At((side - 1) * 3 + rank - 1)];
  }
  const int logLines = std::min<int>(s.injuryLogCount, kBoxInjuryLogLineCount);
  t.InjuryHistoryLines.assign(s.injuryLogLines.begin(), s.injuryLogLines.begin() + logLines);

  // The drive grid, rows 1 to the count, with their film plays.
  const int rows = g.situation.DriveGridRowCount;
  g.log.DriveGridRows.assign(At(rows + 1), DriveGridRow{});
  g.log.DriveGridPlayFilm.assign(At(rows + 1), 0);
  for (int row = 1; row <= rows; ++row) {
    const auto r = Take<BoxDriveGridRow>(image, LineAt(kBoxDriveGridAt, row));
    for (std::size_t c = 0; c < r.columns.size(); ++c)
      g.log.DriveGridRows[At(row)].SetColumn(static_cast<DriveGridColumn>(c), r.columns[c]);
    g.log.DriveGridPlayFilm[At(row)] = FilmIndex(s.driveGridFilmIndex[At(row)], films);
  }
}

}  // namespace

bool ReadBoxScoreImage(std::span<const std::uint8_t> image, std::string_view fileName, Game& game, Prompt& prompt) {
  if (image.size() < kBoxScoreFileLength || !HasSummaryMarks(image)) {
    Refuse(prompt, fileName);
    return false;
  }
  const auto file = std::make_unique<FileImage>();
  file->head = TakeHeader(image);
  file->summary = Take<BoxSummary>(image, kBoxSummaryAt);
  if (!HeaderFits(file->head) || !SummaryFits(file->summary)) {
    Refuse(prompt, fileName);
    return false;
  }
  for (int side = 1; side <= kGameSides; ++side) {
    file->misc[At(side - 1)] = Take<TeamMiscRecord>(image, kBoxTeamMiscAt + At(side - 1) * TeamMiscRecord::kLength);
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      file->stats[At(side - 1)][At(slot - 1)] =
          Take<PlayerStatLine>(image, PlayerRecordAt(kBoxPlayerStatsAt, kPlayerRecordLength, side, slot));
      file->gameRecords[At(side - 1)][At(slot - 1)] =
          Take<PlayerGameRecord>(image, PlayerRecordAt(kBoxPlayerGameRecordsAt, kBoxPlayerGameRecordLength, side, slot));
    }
  }
  ApplyFile(image, *file, game);
  return true;
}

bool ReadBoxScoreFile(const fs::path& folder, std::string_view boxFileName, Game& game, Prompt& prompt) {
  std::optional<std::vector<std::uint8_t>> bytes;
  if (const auto path = JoinInside(folder, boxFileName)) {
    try {
      bytes = ReadWholeFile(*path, kMaxBoxFileBytes);
    } catch (const FileError&) {
      bytes.reset();
    }
  }
  if (!bytes) {
    Refuse(prompt, boxFileName);
    return false;
  }
  return ReadBoxScoreImage(*bytes, boxFileName, game, prompt);
}

bool ReadBoxScoreHeader(const fs::path& folder, std::string_view boxFileName, Game& game, Prompt& prompt) {
  std::vector<std::uint8_t> bytes;
  if (const auto path = JoinInside(folder, boxFileName)) {
    try {
      if (FileLength(*path) >= kHeaderBytes) bytes = ReadRecords(*path, BoxHeader::kLength, 1, 4);
    } catch (const FileError&) {
      bytes.clear();
    }
  }
  if (bytes.size() < kHeaderBytes) {
    Refuse(prompt, boxFileName);
    return false;
  }
  const HeaderImage head = TakeHeader(bytes);
  if (!HeaderFits(head)) {
    Refuse(prompt, boxFileName);
    return false;
  }
  ApplyHeader(head, game);
  return true;
}

}  // namespace fb
