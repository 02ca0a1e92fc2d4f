// A "STAR-PLAYER-DATA" message from the internet opponent: a message read
// names a slot and side in range, and its note sent again reads back the
// same.

#include <string>

#include "engine/stats/StarPlayerNote.h"
#include "fuzz/FuzzTarget.h"

namespace fb::fuzz::star_player_message {
namespace {

constexpr const char* kName = "starplayermessage";

// Bytes that do not decode end the run quietly, since a refusal is a valid outcome. A decoded note
// is checked against its limits first and only then encoded and decoded again.
void Run(Input input) {
  const std::string message(input.begin(), input.end());
  const std::optional<StarNote> note = DecodeStarPlayerMessage(message);
  if (!note) return;
  if (message.size() != 124) Fail(kName, "a message of the wrong length read");
  if (note->slot < 1 || note->slot > 75) Fail(kName, "a slot out of range");
  if (note->side < 1 || note->side > 2) Fail(kName, "a side out of range");
  if (note->text.size() > 100) Fail(kName, "a note longer than its field");
  const std::string again = EncodeStarPlayerMessage(*note);
  if (again.size() != 124) Fail(kName, "a message written at the wrong length");
  const std::optional<StarNote> back = DecodeStarPlayerMessage(again);
  // The notes are compared, not the messages, so an input may differ in its bytes from the message
  // written again as long as slot, side and text survive.
  if (!back || back->slot != note->slot || back->side != note->side || back->text != note->text)
    Fail(kName, "the note sent again reads back differently");
}

std::vector<Bytes> Seeds(const SeedSource&) {
  std::vector<Bytes> seeds;
  // The two notes cover both sides and the highest slot, 75, and the first carries carriage
  // returns inside its text.
  for (const StarNote& note :
       {StarNote{7, 2, "155 Yards Rushing Today\r\r20/155  7.8"}, StarNote{75, 1, "Forced The Fumble!"}}) {
    const std::string message = EncodeStarPlayerMessage(note);
    seeds.emplace_back(message.begin(), message.end());
  }
  return seeds;
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::star_player_message
