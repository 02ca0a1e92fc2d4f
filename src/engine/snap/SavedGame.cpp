#include "engine/snap/SavedGame.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/condition/FatigueMeters.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"

namespace fb {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kExtension = ".HAL";
constexpr std::string_view kPreviousPlay = "Resume Previous Play";
constexpr std::string_view kKeySeparator = " - ";
constexpr std::string_view kTitle = "Saved Game";

// The copies are taken only of a saved game that holds more than a stub.
constexpr std::uintmax_t kCopiedAbove = 100;
// The resume command refuses a shorter file as corrupt, so only a longer
// one can be a game someone means to go on with.
constexpr std::uintmax_t kResumableLength = 55000;
// Ample for any saved game; a larger file is not one.
constexpr std::uintmax_t kLongestSavedGame = std::uintmax_t{16} << 20;
// The box score's game-state record (record 4 of the 100-byte view) holds
// the quarter and the clock the resume command checks for a finished game.
constexpr int kGameStateRecord = 4;
constexpr int kGameStateRecordLength = 100;
constexpr std::size_t kQuarterAt = 25;
constexpr std::size_t kClockAt = 26;
constexpr int kFinalQuarter = 4;

constexpr int kQuarterOpening = 900;
constexpr int kEndOfQuarterWindow = 40;
// The minute checkpoints: the seconds left at which each window opens, and
// its width.
constexpr std::array<int, 4> kMinuteMarks = {3, 6, 9, 12};
constexpr int kMinuteWindow = 40;

std::uint8_t SaturatedByte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

std::int16_t SaturatedInteger(int value) {
  return static_cast<std::int16_t>(
      std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// A number as the names write it: one leading blank.
std::string Numbered(int n) { return " " + std::to_string(n); }

std::string CityOf(const Game& game, int side) {
  const std::optional<std::string> bare = ReduceToBareName(game.Side(side).team.city);
  if (bare) return *bare;
  return "Team" + Numbered(game.SideTeamNumber[side]);
}

// The checkpoint's name before its key, or empty when this moment takes none.
std::string CheckpointBase(const Game& game, std::string_view visitor, std::string_view home) {
  const GameSituation& s = game.situation;
  // A kickoff that does not open a quarter follows a score.
  if (s.PlayBoxState == PlayBoxCode::Kickoff && s.ClockSeconds != kQuarterOpening)
    return "Resume " + std::string(visitor) + Numbered(s.Score[1]) + " " + std::string(home) + Numbered(s.Score[2]);
  const std::string quarter = "Resume Quarter" + Numbered(s.Quarter);
  if (s.ClockSeconds <= kEndOfQuarterWindow) return quarter;
  for (const int minutes : kMinuteMarks) {
    const int opens = minutes * 60;
    if (s.ClockSeconds >= opens && s.ClockSeconds <= opens + kMinuteWindow) return quarter + Numbered(minutes) + " Min";
  }
  return {};
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// A file the resume command would take up as a game still to be played: long
// enough to be read, and not stopped at the end of the fourth quarter.
bool IsUnfinishedSavedGame(const fs::path& path) {
  if (FileLength(path) < kResumableLength) return false;
  try {
    const std::vector<std::uint8_t> state = ReadRecords(path, kGameStateRecordLength, kGameStateRecord, 1);
    return !(state[kQuarterAt] == kFinalQuarter && LoadInteger(&state[kClockAt]) == 0);
  } catch (const FileError&) {
    // What cannot be read cannot be resumed either.
    return false;
  }
}

class ResumePointWriter {
 public:
  ResumePointWriter(Game& game, GameEnvironment& env)
      : game_(game), env_(env), memory_(game.resumePoint), folder_(env.program.setup.LeagueFolder) {}

  void Run() {
    if (memory_.SavedGameCopy == 0) memory_.SavedGameCopy = ChooseCopy();
    const ResumePointNames names = ResumePointNamesFor(game_, memory_.SavedGameCopy);
    const std::optional<fs::path> saved = JoinInside(folder_, names.savedGame);
    if (!saved) return;

    // The copies hold the state after the previous play, so they are taken
    // before the new state is written.
    if (memory_.SavedGameOwned && FileLength(*saved) > kCopiedAbove) {
      Guarded([&] {
        const std::optional<std::vector<std::uint8_t>> before = ReadWholeFile(*saved, kLongestSavedGame);
        if (!before) return;
        for (const std::string* copy : {&names.previousPlay, &names.checkpoint}) {
          if (copy->empty()) continue;
          if (const std::optional<fs::path> path = JoinInside(folder_, *copy)) ReplaceFileAtomically(*path, *before);
        }
      });
    }

    std::vector<std::uint8_t> image = env_.postGame->BoxScoreImage(game_, env_);
    image.resize(kResumeRecordsAt);
    image.reserve(kSavedGameLength);
    for (int side = 1; side <= 2; ++side)
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
        const auto record = EncodeRecord(ResumePlayerStateOf(game_, side, slot));
        image.insert(image.end(), record.begin(), record.end());
      }
    if (Guarded([&] { ReplaceFileAtomically(*saved, image); })) memory_.SavedGameOwned = true;
  }

 private:
  // The copy this game writes: the teams' own name unless that holds an
  // unfinished game that the coach keeps, then the next name that holds
  // none. The search ends, since each name passed over is a file.
  int ChooseCopy() {
    const auto unfinished = [&](int copy) {
      const std::optional<fs::path> path = JoinInside(folder_, ResumePointNamesFor(game_, copy).savedGame);
      return path && IsUnfinishedSavedGame(*path);
    };
    if (!unfinished(1)) return 1;
    int next = 2;
    while (unfinished(next)) ++next;
    const std::string question = ResumePointNamesFor(game_, 1).savedGame +
                                 " holds an unfinished game of these teams.\nReplace it with this game?\n\nNo keeps it "
                                 "and saves this game as " +
                                 ResumePointNamesFor(game_, next).savedGame + ".";
    // Without anyone to ask, the older game is kept.
    if (env_.prompt != nullptr && env_.prompt->AskYesNo(question, kTitle, PromptKind::Critical)) return 1;
    return next;
  }

  // Runs one file step; a failure is told once a game and the game goes on.
  template <class Step>
  bool Guarded(Step step) {
    try {
      step();
      return true;
    } catch (const FileError& e) {
      Report(std::string("The game could not be saved for resuming.\n") + e.what());
      return false;
    }
  }

  void Report(const std::string& text) {
    if (!memory_.FailureReported && env_.prompt != nullptr) env_.prompt->Inform(text, kTitle);
    memory_.FailureReported = true;
  }

  Game& game_;
  GameEnvironment& env_;
  ResumePointMemory& memory_;
  fs::path folder_;
};

}  // namespace

ResumePlayerState ResumePlayerStateOf(const Game& game, int side, int slot) {
  const PlaySide& s = game.Side(side);
  const FatigueCounters& f = s.fatigue[slot];
  const PlayerDepthRecord& depth = s.players[slot].depth;
  ResumePlayerState r;
  r.marker = ResumePlayerState::kMarker;
  r.offensiveSnaps = SaturatedByte(depth.offensivePlays[kGameElement]);
  r.defensiveSnaps = SaturatedByte(depth.defensivePlays[kGameElement]);
  r.periodPlays = SaturatedByte(f.PeriodPlays);
  r.consecutivePlays = SaturatedInteger(f.ConsecutivePlays);
  r.restPlays = SaturatedInteger(RestPlaysOf(game, side, slot));
  r.extraRecovery = SaturatedByte(f.ExtraRecovery);
  r.consecutiveCarries = SaturatedByte(f.ConsecutiveCarries);
  r.consecutiveTargets = SaturatedByte(f.ConsecutiveTargets);
  r.fatigueMeter = s.fatigueMeter[slot];
  r.fatigueCeiling = s.gameStartFatigueMeter[slot];
  return r;
}

std::size_t ResumeRecordOffset(int side, int slot) {
  return kResumeRecordsAt + static_cast<std::size_t>(ResumePlayerState::kLength) *
                                static_cast<std::size_t>(kMaxPlayerSlot * (side - 1) + slot - 1);
}

ResumePointNames ResumePointNamesFor(const Game& game, int copy) {
  const std::string visitor = CityOf(game, 1);
  const std::string home = CityOf(game, 2);
  ResumePointNames names;
  names.savedGame = visitor + " @ " + home + (copy > 1 ? Numbered(copy) : std::string()) + std::string(kExtension);
  const std::string key = std::string(kKeySeparator) + names.savedGame;
  names.previousPlay = std::string(kPreviousPlay) + key;
  const std::string checkpoint = CheckpointBase(game, visitor, home);
  if (!checkpoint.empty()) names.checkpoint = checkpoint + key;
  return names;
}

bool IsPreviousPlayCopy(std::string_view fileName) {
  const std::string plain = std::string(kPreviousPlay) + std::string(kExtension);
  if (EqualsIgnoringCase(fileName, plain)) return true;
  const std::string keyed = std::string(kPreviousPlay) + std::string(kKeySeparator);
  return fileName.size() > keyed.size() + kExtension.size() &&
         EqualsIgnoringCase(fileName.substr(0, keyed.size()), keyed) &&
         EqualsIgnoringCase(fileName.substr(fileName.size() - kExtension.size()), kExtension);
}

void SaveResumePoint(Game& game, GameEnvironment& env) {
  const GameSituation& s = game.situation;
  const bool computerOnly = s.CoachControl[1] == 'C' && s.CoachControl[2] == 'C';
  if (game.modes.GameOver || game.modes.TwoFolderExhibition || env.program.InternetClient || game.modes.InstantMode ||
      computerOnly)
    return;
  // A saved game is a box score file first; without its image there is
  // nothing the resume command could read.
  if (env.postGame == nullptr) return;
  struct Saving {
    bool& flag;
    ~Saving() { flag = false; }
  } saving{game.modes.SavingResumePoint = true};
  ResumePointWriter(game, env).Run();
}

}  // namespace fb
