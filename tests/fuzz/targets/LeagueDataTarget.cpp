// "LEAGUE.DAT" from outside: the figures read are finite, or the file is
// refused with a message that names it and the figures stay as they were.

#include <cmath>

#include "fuzz/FuzzTarget.h"
#include "platform/Prompt.h"
#include "roster/DefaultRatings.h"

namespace fb::fuzz::league_data {
namespace {

constexpr const char* kName = "leaguedata";

void Run(Input input) {
  Scratch folder;
  WriteFileBytes(folder.Path() / "LEAGUE.DAT", input);
  const LeagueFigures before{4.1, 57.25, 11.5, 6.75};
  LeagueFigures figures = before;
  ScriptedPrompt prompt;
  if (!LoadLeagueDataFile(folder.Path(), figures, prompt)) {
    if (!(figures == before)) Fail(kName, "a refused file changed the figures");
    if (prompt.History().empty() || prompt.History()[0].text.find("LEAGUE.DAT") == std::string::npos)
      Fail(kName, "a refused file was not named");
    return;
  }
  for (const double figure :
       {figures.rushingAverage, figures.completionPct, figures.yardsPerCompletion, figures.sacksPer100})
    if (!std::isfinite(figure)) Fail(kName, "a figure that is not a number");
}

std::vector<Bytes> Seeds(const SeedSource&) {
  Scratch folder;
  SaveLeagueDataFile(folder.Path(), LeagueFigures{4.1, 57.25, 11.5, 6.75});
  return {ReadFileBytes(folder.Path() / "LEAGUE.DAT")};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::league_data
