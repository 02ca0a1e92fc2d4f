#pragma once
// The internet game's messages on the wire: a 20-character tag, blank-padded,
// that alone fixes the message's total length, then the payload and filler up
// to that length. The table below lists every tag both copies know; the
// reader cuts an arbitrary byte stream into whole messages of the tags its
// side takes and refuses anything else for good, so that a peer can never
// make a copy buffer more than its longest message or act on a tag it does
// not expect.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fb {

// Never reorder: the table in NetFraming.cpp follows this order.
enum class NetTag {
  IdRequest,
  HereIsMyName,
  CallAccepted,
  Declined,
  GameComing,
  Meter,
  Scout,
  GameReady,
  Weather,
  PlayBox,
  Offense,
  ExtraPointOffense,
  Defense,
  ExtraPointDefense,
  ExtraPoint,
  Punt,
  PuntReturn,
  PuntReturn2,
  FieldGoal,
  FieldGoalReturn,
  Kickoff,
  KickReturn,
  KickReturn2,
  Timeout,
  PlayByPlay,
  ClientReceivedPbp,
  ClientViewedPbp,
  Update,
  UpdateSpecial,
  Scoreboard,
  Referee,
  Penalty,
  Lineup,
  ResetKickoff,
  ResetOffense,
  DefenseTimeOption,
  DefenseTimeout,
  CloseDefenseTime,
  CoinTossForm,
  CoinFormHide,
  ServerDeferred,
  ClientCoinReceive,
  ClientCoinKick,
  ClientCoinDefer,
  SecondHalf,
  SecondHalfHide,
  Client2ndKick,
  Client2ndReceive,
  DisplayChallenge,
  ChallengeYes,
  ChallengeCancel,
  ReplayNoChallenge,
  ChallengeResults,
  StarPlayerData,
  ClientDoneStarPlay,
  Chat,
  RequestExeDate,
  OpponentExeDate,
  GameDone,
  // Reserved in the client's table: nothing sends them; the client takes
  // their characters and drops them.
  MsgOrRin,
  DefenseTimeoutClos,
  Count
};

enum class NetSide { Host, Client };

constexpr int kNetTagWidth = 20;
// The longest message each side takes ("METER" on the host, "GAME-COMING"
// on the client): nothing beyond it ever waits unframed.
constexpr int kNetHostLongest = 5420;
constexpr int kNetClientLongest = 195860;

struct NetTagInfo {
  NetTag tag;
  std::string_view text;
  int length;  // total, tag included
  bool hostTakes;
  bool clientTakes;
  bool clientSkips;  // reserved: taken and dropped
};

const NetTagInfo& NetTagTable(NetTag tag);
std::string_view NetTagText(NetTag tag);
int NetTagLength(NetTag tag);
// The tag of a 20-character field, trailing blanks removed; nullopt for text
// that names no tag.
std::optional<NetTag> FindNetTag(std::string_view tagField);

// One message of `tag`, byte for byte: the tag padded with blanks to 20, the
// payload, and `filler` up to the table length. A payload longer than the
// message holds is cut at its end (the field tables never build one).
std::string EncodeNetFrame(NetTag tag, std::string_view payload = {}, char filler = ' ');

struct NetFrame {
  NetTag tag = NetTag::Count;
  std::string bytes;  // the whole message, tag included
};

enum class NetRefusal {
  None,
  UnknownTag,  // the first 20 characters name no tag
  NotTaken,    // a tag this side never receives
};

enum class NetReadStatus { Message, NeedMore, Refused };

struct NetRead {
  NetReadStatus status = NetReadStatus::NeedMore;
  NetFrame frame;  // for Message
};

// Fed chunks as they arrive; hands out whole messages in order. Messages
// complete before a fault are still handed out; then every read answers
// Refused and further input is ignored.
class NetFrameReader {
 public:
  explicit NetFrameReader(NetSide side) : side_(side) {}

  void Feed(std::string_view bytes);
  NetRead Next();

  bool Refused() const { return refusal_ != NetRefusal::None; }
  NetRefusal Refusal() const { return refusal_; }
  // Characters received and not yet handed out (complete or not).
  std::size_t Waiting() const { return buffer_.size() - readAt_; }
  NetSide Side() const { return side_; }

 private:
  void Scan();

  NetSide side_;
  std::string buffer_;
  std::size_t readAt_ = 0;  // start of the next message handed out
  std::size_t scanAt_ = 0;  // start of the first message not yet known whole
  NetRefusal refusal_ = NetRefusal::None;
};

}  // namespace fb
