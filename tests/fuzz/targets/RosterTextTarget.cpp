// A roster text file for the roster projection: either every player is read
// with his numbers in their ranges and a position code that fits its field,
// or the file is refused with a line inside the text.

#include <algorithm>
#include <string>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "store/RandomDraw.h"
#include "tools/RosterProjection.h"

namespace fb::fuzz::roster_text {
namespace {

constexpr const char* kName = "roster-text";

void Run(Input input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  const RosterText read = CheckRosterText(text, "Ashford.txt");
  const int lines =
      1 + static_cast<int>(std::count(text.begin(), text.end(), '\n') + std::count(text.begin(), text.end(), '\r'));
  if (read.fault) {
    if (!read.players.empty()) Fail(kName, "a refused file left players");
    if (read.fault->line < 1 || read.fault->line > lines) Fail(kName, "a refusal names a line outside the file");
    return;
  }
  if (static_cast<int>(read.players.size()) > kRosterTextMostPlayers) Fail(kName, "more players than a file may hold");
  SeedRandom(1);
  for (const RosterTextPlayer& player : read.players) {
    if (player.uniform < 0 || player.uniform > 99 || player.age < 0 || player.age > 99)
      Fail(kName, "a number out of range");
    if (player.code.size() > 5 || player.last.empty()) Fail(kName, "a position or name that does not fit");
    PlayerBlock block;
    ProjectPlayer(player, {}, 1, EraTables{}, block);
    if (block.player.teamNumber != 1 || block.player.fullName.size() > 20)
      Fail(kName, "a projected player out of shape");
  }
}

std::vector<Bytes> Seeds(const SeedSource&) {
  const std::string text =
      "\r\n\r\n12\r\nDoe, John\r\nQB/WR\r\n-\r\n27\r\n6' 2\"\r\n215\r\nState\r\n\r\n\r\n\r\n"
      "55\r\n\"Roe\",\"Jim\"\r\nLBO\r\n\r\n31\r\n6'11\"\r\n250\r\nTech\r\na\r\nb\r\nc\r\n";
  return {Bytes(text.begin(), text.end())};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::roster_text
