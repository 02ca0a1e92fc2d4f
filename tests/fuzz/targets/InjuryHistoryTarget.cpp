// The injury history lines an imported game brings along: every line is
// either refused and counted, or appended as one well-formed quoted field
// after what the file held; never more than a game's fifty.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Game.h"
#include "engine/GameValues.h"
#include "engine/injuries/InjuryHistory.h"
#include "fuzz/FuzzTarget.h"
#include "platform/FolderSession.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "support/FixtureGame.h"

namespace fb::fuzz::injury_history {
namespace {

constexpr const char* kName = "injuryhistory";
constexpr std::string_view kEarlier = "\"earlier line\"\r\n";

// The input's lines, split at each line feed with a carriage return before
// it dropped, as a reader of the game's stored lines would hand them over.
std::vector<std::string> LinesOf(Input input) {
  std::vector<std::string> lines;
  std::string line;
  for (const std::uint8_t byte : input) {
    if (byte != '\n') {
      line += static_cast<char>(byte);
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    line.clear();
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

void Run(Input input) {
  const std::vector<std::string> lines = LinesOf(input);
  Scratch folder;
  const auto file = folder.Path() / std::string(kInjuryHistoryFileName);
  WriteFileBytes(file, Input(reinterpret_cast<const std::uint8_t*>(kEarlier.data()), kEarlier.size()));
  int refused = 0;
  try {
    FolderSession season(folder.Path());
    refused = StageImportedInjuryHistory(season, lines, kMaxInjuryHistoryLines);
    season.Commit();
  } catch (const FileError&) {
    Fail(kName, "a folder of its own could not be written");
  }

  const Bytes after = ReadFileBytes(file);
  const std::string text(after.begin(), after.end());
  if (!text.starts_with(kEarlier)) Fail(kName, "the lines the file held were changed");
  std::string expected(kEarlier);
  int looked = 0;
  int accepted = 0;
  for (const std::string& line : lines) {
    const std::string trimmed(TrimRightBlanks(line));
    if (looked++ >= kMaxInjuryHistoryLines || !IsInjuryHistoryLine(trimmed)) continue;
    if (trimmed.find('"') != std::string::npos || trimmed.find('\r') != std::string::npos ||
        trimmed.find('\n') != std::string::npos)
      Fail(kName, "a line that would not stay one field was taken");
    expected += "\"" + trimmed + "\"\r\n";
    ++accepted;
  }
  if (accepted + refused != static_cast<int>(lines.size())) Fail(kName, "lines neither taken nor refused");
  if (text != expected) Fail(kName, "the file holds other lines than those taken");
}

// The lines of an in-game, a pre-game and a post-game injury.
std::vector<Bytes> Seeds(const SeedSource&) {
  auto game = test::MakeFixtureGame();
  game->situation.Quarter = 2;
  game->situation.ClockSeconds = 725;
  game->injury.InjuryLength = 2;
  game->Side(1).players[1].depth.injuryStatus = "q";
  std::string text;
  text += InjuryHistoryLine(*game, 1, 1, InjuryHistoryKind::InGame) + "\r\n";
  text += InjuryHistoryLine(*game, 1, 2, InjuryHistoryKind::PreGame) + "\r\n";
  text += InjuryHistoryLine(*game, 2, 3, InjuryHistoryKind::PostGame) + "\r\n";
  return {Bytes(text.begin(), text.end())};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::injury_history
