/*
 * Builds messages of fixed length and cuts a byte stream back into them, both from one table that
 * gives each tag its text, total length and takers. On the way in, Feed appends a chunk, Scan
 * moves scanAt_ over the messages that are complete and allowed, and Next hands them out from
 * readAt_. The offsets keep the order readAt_ <= scanAt_ <= buffer size, and Scan alone decides on
 * a refusal. No length travels on the wire, so both copies must hold the same table.
 */
#include "net/NetFraming.h"

#include <array>

namespace fb {
namespace {

// Short names keep the table's last three columns readable: host takes, client takes, client
// skips.
constexpr bool kH = true;
constexpr bool kNo = false;

// Who takes each tag: the host takes what the client sends, and "METER",
// which its gate then refuses; the client takes what the host sends, the
// messages either copy sends, and "RESET-OFFENSE".
constexpr std::array<NetTagInfo, static_cast<std::size_t>(NetTag::Count)> kNetTags{{
    {NetTag::IdRequest, "ID-REQUEST", 20, kNo, kH, kNo},
    {NetTag::HereIsMyName, "HERE IS MY NAME", 45, kH, kNo, kNo},
    {NetTag::CallAccepted, "CALLACCEPTED", 20, kNo, kH, kNo},
    {NetTag::Declined, "DECLINED", 20, kNo, kH, kNo},
    {NetTag::GameComing, "GAME-COMING", 195860, kNo, kH, kNo},
    {NetTag::Meter, "METER", 5420, kH, kH, kNo},
    {NetTag::Scout, "SCOUT", 120020, kNo, kH, kNo},
    {NetTag::GameReady, "GAMEREADY", 20, kH, kNo, kNo},
    {NetTag::Weather, "WEATHER", 444, kNo, kH, kNo},
    {NetTag::PlayBox, "PLAYBOX", 1577, kNo, kH, kNo},
    {NetTag::Offense, "OFFENSE", 451, kH, kNo, kNo},
    {NetTag::ExtraPointOffense, "EXTRAPOINTOFFENSE", 451, kH, kNo, kNo},
    {NetTag::Defense, "DEFENSE", 549, kH, kNo, kNo},
    {NetTag::ExtraPointDefense, "EXTRAPOINTDEFENSE", 549, kH, kNo, kNo},
    {NetTag::ExtraPoint, "EXTRAPOINT", 99, kH, kNo, kNo},
    {NetTag::Punt, "PUNT", 99, kH, kNo, kNo},
    {NetTag::PuntReturn, "PUNTRETURN", 99, kH, kNo, kNo},
    {NetTag::PuntReturn2, "PUNTRETURN-2", 99, kH, kNo, kNo},
    {NetTag::FieldGoal, "FIELDGOAL", 99, kH, kNo, kNo},
    {NetTag::FieldGoalReturn, "FIELDGOALRETURN", 99, kH, kNo, kNo},
    {NetTag::Kickoff, "KICKOFF", 99, kH, kNo, kNo},
    {NetTag::KickReturn, "KICKRETURN", 99, kH, kNo, kNo},
    {NetTag::KickReturn2, "KICKRETURN-2", 99, kH, kNo, kNo},
    {NetTag::Timeout, "TIMEOUT", 20, kH, kNo, kNo},
    {NetTag::PlayByPlay, "PLAYBYPLAY", 6277, kNo, kH, kNo},
    {NetTag::ClientReceivedPbp, "CLIENT-RECEIVED-PBP", 20, kH, kNo, kNo},
    {NetTag::ClientViewedPbp, "CLIENT-VIEWED-PBP", 20, kH, kNo, kNo},
    {NetTag::Update, "UPDATE", 2785, kNo, kH, kNo},
    {NetTag::UpdateSpecial, "UPDATESPECIAL", 825, kNo, kH, kNo},
    {NetTag::Scoreboard, "SCOREBOARD", 87, kNo, kH, kNo},
    {NetTag::Referee, "REFEREE", 264, kNo, kH, kNo},
    {NetTag::Penalty, "PENALTY", 35, kH, kH, kNo},
    {NetTag::Lineup, "LINEUP", 4577, kH, kH, kNo},
    {NetTag::ResetKickoff, "RESET-KICKOFF", 20, kH, kNo, kNo},
    {NetTag::ResetOffense, "RESET-OFFENSE", 20, kH, kH, kNo},
    {NetTag::DefenseTimeOption, "DEFENSE-TIME-OPTION", 21, kNo, kH, kNo},
    {NetTag::DefenseTimeout, "DEFENSE-TIMEOUT", 21, kH, kNo, kNo},
    {NetTag::CloseDefenseTime, "CLOSE-DEFENSE-TIME", 20, kNo, kH, kNo},
    {NetTag::CoinTossForm, "COINTOSSFORM", 72, kNo, kH, kNo},
    {NetTag::CoinFormHide, "COINFORMHIDE", 20, kNo, kH, kNo},
    {NetTag::ServerDeferred, "SERVER-DEFERRED", 20, kNo, kH, kNo},
    {NetTag::ClientCoinReceive, "CLIENTCOIN-RECEIVE", 20, kH, kNo, kNo},
    {NetTag::ClientCoinKick, "CLIENTCOIN-KICK", 20, kH, kNo, kNo},
    {NetTag::ClientCoinDefer, "CLIENTCOIN-DEFER", 20, kH, kNo, kNo},
    {NetTag::SecondHalf, "SECONDHALF", 72, kNo, kH, kNo},
    {NetTag::SecondHalfHide, "SECONDHALFHIDE", 20, kNo, kH, kNo},
    {NetTag::Client2ndKick, "CLIENT-2ND-KICK", 20, kH, kNo, kNo},
    {NetTag::Client2ndReceive, "CLIENT-2ND-RECEIVE", 20, kH, kNo, kNo},
    {NetTag::DisplayChallenge, "DISPLAY-CHALLENGE", 225, kNo, kH, kNo},
    {NetTag::ChallengeYes, "CHALLENGE-YES", 20, kH, kNo, kNo},
    {NetTag::ChallengeCancel, "CHALLENGE-CANCEL", 20, kH, kNo, kNo},
    {NetTag::ReplayNoChallenge, "REPLAY-NO-CHALLENGE", 20, kNo, kH, kNo},
    {NetTag::ChallengeResults, "CHALLENGE-RESULTS", 170, kNo, kH, kNo},
    {NetTag::StarPlayerData, "STAR-PLAYER-DATA", 124, kNo, kH, kNo},
    {NetTag::ClientDoneStarPlay, "CLIENT-DONE-STARPLAY", 20, kH, kNo, kNo},
    {NetTag::Chat, "CHAT", 80, kH, kH, kNo},
    {NetTag::RequestExeDate, "REQUEST-EXE-DATE", 20, kH, kH, kNo},
    {NetTag::OpponentExeDate, "OPPONENT-EXE-DATE", 70, kH, kH, kNo},
    {NetTag::GameDone, "GAMEDONE", 20, kNo, kH, kNo},
    {NetTag::MsgOrRin, "MSGORRIN", 71, kNo, kH, kH},
    {NetTag::DefenseTimeoutClos, "DEFENSE-TIMEOUT-CLOS", 20, kNo, kH, kH},
}};

// Runs at compile time and proves that row i describes the tag with value i, which lets
// NetTagTable index without a search. A forgotten last row is caught too: the empty entry it
// leaves has tag value 0 at a later index.
constexpr bool NetTableInOrder() {
  for (std::size_t i = 0; i < kNetTags.size(); ++i) {
    if (static_cast<std::size_t>(kNetTags[i].tag) != i) return false;
    // A tag text may fill the field but not pass it, or EncodeNetFrame would write into the
    // payload. "DEFENSE-TIMEOUT-CLOS" uses all 20 characters.
    if (kNetTags[i].text.size() > static_cast<std::size_t>(kNetTagWidth)) return false;
  }
  return true;
}
static_assert(NetTableInOrder(), "the tag table follows the order of NetTag");

bool NetTakes(NetSide side, const NetTagInfo& info) {
  return side == NetSide::Host ? info.hostTakes : info.clientTakes;
}

}  // namespace

// Throws std::out_of_range for NetTag::Count, which has no row, so callers must rule it out first.
const NetTagInfo& NetTagTable(NetTag tag) { return kNetTags.at(static_cast<std::size_t>(tag)); }
std::string_view NetTagText(NetTag tag) { return NetTagTable(tag).text; }
int NetTagLength(NetTag tag) { return NetTagTable(tag).length; }

// Only trailing blanks are dropped, and the rest must match exactly: "PUNT" does not find
// "PUNTRETURN", and a field padded with zero bytes finds nothing. An all-blank field shrinks to an
// empty text, which no row has.
std::optional<NetTag> FindNetTag(std::string_view tagField) {
  std::size_t end = tagField.size();
  while (end > 0 && tagField[end - 1] == ' ') --end;
  const std::string_view text = tagField.substr(0, end);
  for (const NetTagInfo& info : kNetTags)
    if (info.text == text) return info.tag;
  return std::nullopt;
}

std::string EncodeNetFrame(NetTag tag, std::string_view payload, char filler) {
  const NetTagInfo& info = NetTagTable(tag);
  std::string frame(static_cast<std::size_t>(info.length), filler);
  // The tag field is blanked again because the filler may be a zero byte, as in the game set-up,
  // and FindNetTag strips blanks only.
  frame.replace(0, kNetTagWidth, kNetTagWidth, ' ');
  frame.replace(0, info.text.size(), info.text);
  // For a message of 20 characters the room is 0 and any payload is dropped. For
  // "OPPONENT-EXE-DATE" it is 50, so a payload of 12 leaves 38 characters of filler.
  const std::size_t room = static_cast<std::size_t>(info.length - kNetTagWidth);
  const std::size_t n = std::min(payload.size(), room);
  frame.replace(kNetTagWidth, n, payload.substr(0, n));
  return frame;
}

void NetFrameReader::Feed(std::string_view bytes) {
  if (Refused()) return;
  // Drop what has been handed out before growing, so that a long session
  // keeps no more than the messages still waiting.
  if (readAt_ > 0 && readAt_ * 2 >= buffer_.size()) {
    // Erasing waits until at least half of the buffer is used up, so the part moved is never
    // larger than the part dropped. With 100 characters held, 40 handed out stay in place and 50
    // are erased. Both offsets then shift by the same amount.
    buffer_.erase(0, readAt_);
    scanAt_ -= readAt_;
    readAt_ = 0;
  }
  buffer_.append(bytes);
  Scan();
}

// Steps over whole messages from scanAt_ and stops at the first that is incomplete or refused. The
// tag is judged as soon as its 20 characters are in, before the length, so a bad one is not waited
// for.
void NetFrameReader::Scan() {
  while (buffer_.size() - scanAt_ >= static_cast<std::size_t>(kNetTagWidth)) {
    const std::optional<NetTag> tag = FindNetTag(std::string_view(buffer_).substr(scanAt_, kNetTagWidth));
    if (!tag) {
      refusal_ = NetRefusal::UnknownTag;
      break;
    }
    const NetTagInfo& info = NetTagTable(*tag);
    if (!NetTakes(side_, info)) {
      refusal_ = NetRefusal::NotTaken;
      break;
    }
    // The offset stays at the start of the incomplete message, and the next Feed looks its tag up
    // again. A "METER" with 3000 of its 5420 characters waits here.
    if (buffer_.size() - scanAt_ < static_cast<std::size_t>(info.length)) return;
    scanAt_ += static_cast<std::size_t>(info.length);
  }
  // Cuts off the refused tag and what follows it. The complete messages before scanAt_ stay for
  // Next to hand out.
  if (Refused()) buffer_.resize(scanAt_);
}

NetRead NetFrameReader::Next() {
  while (readAt_ < scanAt_) {
    // The lookup cannot fail here: readAt_ moves by the same table lengths as scanAt_, so it
    // stands at a tag that Scan has already recognised.
    const NetTag tag = *FindNetTag(std::string_view(buffer_).substr(readAt_, kNetTagWidth));
    const NetTagInfo& info = NetTagTable(tag);
    const std::size_t start = readAt_;
    readAt_ += static_cast<std::size_t>(info.length);
    // readAt_ has already moved past the message, so a reserved tag is dropped without a trace and
    // the loop goes on to the next one.
    if (side_ == NetSide::Client && info.clientSkips) continue;
    NetRead read;
    read.status = NetReadStatus::Message;
    read.frame.tag = tag;
    read.frame.bytes = buffer_.substr(start, static_cast<std::size_t>(info.length));
    return read;
  }
  NetRead read;
  // Reached only when no complete message is left, so a refusal is reported after the good
  // messages before it.
  read.status = Refused() ? NetReadStatus::Refused : NetReadStatus::NeedMore;
  return read;
}

}  // namespace fb
