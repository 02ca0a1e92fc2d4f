#pragma once
// Whether the two teams of a game carry the settings, ratings and real-life
// statistics of a folder's team files, for example the copy an opponent
// sent. Reads the folder and changes nothing.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/Prompt.h"
#include "store/PlaySide.h"

namespace fb {

struct TeamDataVerdict {
  bool match = false;
  std::string title;  // "Teams match." or "Teams DO NOT match!"
  std::string text;
};

// The first difference between the teams held in `side1` and `side2` (in
// that order) and the team and roster files of `folder`, or the match. Only
// players the file still has on the team under the same name are compared,
// so that a player added since the files were written is no difference.
// A file that cannot be read is told through `prompt`; nullopt then.
std::optional<TeamDataVerdict> VerifyTeamData(const PlaySide& side1, const PlaySide& side2,
                                              const std::filesystem::path& folder, Prompt& prompt);

// "Choose a folder to verify ratings and real life statistics for <city 1>
// and <city 2>."
std::string VerifyTeamDataPrompt(const PlaySide& side1, const PlaySide& side2);

}  // namespace fb
