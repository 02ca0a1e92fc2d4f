/*
 * Turns one framed host message into a result for the caller: ReceiveHostMessage checks the
 * length, picks the reader for the tag and returns a ClientApply that says what happened, what to
 * show and which frames to send back. Small helpers build the notices and refusals, while readers
 * from other net files store game data. ClientSession holds what must outlive a message, such as
 * the sides learned from the set-up, which a later lineup needs, and a challenge held back during
 * a play. ClientShowEnded sends that held challenge through the same path again once the show is
 * over.
 */
#include "net/NetClient.h"

#include "engine/stats/StarPlayerNote.h"
#include "net/NetChat.h"
#include "net/NetGameSetup.h"
#include "net/NetLineup.h"
#include "net/NetMeters.h"
#include "net/NetPlayBox.h"
#include "net/NetPlayByPlay.h"
#include "net/NetReferee.h"
#include "net/NetScout.h"
#include "net/NetText.h"
#include "net/NetUpdate.h"
#include "net/NetWeather.h"

namespace fb {
namespace {

using ClientKind = ClientApply::Kind;

ClientApply ClientOf(ClientKind kind, NetTag tag) {
  ClientApply a;
  a.kind = kind;
  a.tag = tag;
  return a;
}

ClientApply ClientRefuse(NetTag tag, std::string reason) {
  ClientApply a = ClientOf(ClientKind::Disconnect, tag);
  a.reason = std::move(reason);
  return a;
}

// A text notice: the characters after the tag, clean, trimmed.
ClientApply ClientText(const NetFrame& frame, std::size_t from, std::size_t width) {
  // The substr throws if `from` lies past the end, so this relies on the length check that
  // ReceiveHostMessage makes before any text is cut.
  const std::string_view raw = std::string_view(frame.bytes).substr(from, width);
  if (!NetTextClean(raw)) return ClientRefuse(frame.tag, "a text with control characters");
  ClientApply a = ClientOf(ClientKind::Notice, frame.tag);
  a.text = NetTrim(raw);
  return a;
}

// Reads one character as a number and accepts it only between `low` and `high`, both single
// digits. With 1 and 2, the character '2' gives value 2, while '0', '3' or a blank is refused.
ClientApply ClientDigit(const NetFrame& frame, std::size_t at, int low, int high) {
  const char c = frame.bytes[at];
  if (c < '0' + low || c > '0' + high) return ClientRefuse(frame.tag, "a digit out of range");
  ClientApply a = ClientOf(ClientKind::Notice, frame.tag);
  a.value = c - '0';
  return a;
}

// Fields by offset: text at 20 to 219, the chance at 220 to 222, the side at 223 and the review
// flag at 224, which fills the 225 characters of the tag's table entry. The result carries the
// text and the chance; the last two are only checked.
ClientApply ClientChallenge(const NetFrame& frame) {
  ClientApply a = ClientText(frame, kNetTagWidth, 200);
  if (a.kind == ClientKind::Disconnect) return a;
  const std::string chance = NetTrim(std::string_view(frame.bytes).substr(220, 3));
  // Only digits may reach std::stoi, which throws on an empty or non-numeric string. A field of "
  // 45" trims to "45" and passes; "4 5" keeps its inner blank and is refused. Three digits at most
  // also rule out overflow.
  if (chance.empty() || chance.size() > 3 || chance.find_first_not_of("0123456789") != std::string::npos)
    return ClientRefuse(frame.tag, "an overturn chance that is not a number");
  a.value = std::stoi(chance);
  if (a.value > 100) return ClientRefuse(frame.tag, "an overturn chance above 100");
  const char side = frame.bytes[223];
  const char booth = frame.bytes[224];
  if ((side != '1' && side != '2') || (booth != 'Y' && booth != 'N'))
    return ClientRefuse(frame.tag, "a challenging side or review flag out of range");
  return a;
}

}  // namespace

ClientApply ReceiveHostMessage(ClientSession& s, const NetFrame& frame, Game& game) {
  // The set-up and the play-by-play change the men and the defence's tables.
  game.ChangedFromOutside();
  const NetTag tag = frame.tag;
  // Count must be tested first: it lies one past the tag table, and NetTagLength would throw on
  // it. Once the length matches the table, the fixed offsets read below lie inside the message.
  if (tag == NetTag::Count || frame.bytes.size() != static_cast<std::size_t>(NetTagLength(tag)))
    return ClientRefuse(tag, "a message of the wrong length");
  switch (tag) {
    case NetTag::IdRequest:
    case NetTag::Declined:
    case NetTag::CoinFormHide:
    case NetTag::ServerDeferred:
    case NetTag::SecondHalfHide:
    case NetTag::ReplayNoChallenge:
    case NetTag::CloseDefenseTime:
    case NetTag::ResetOffense:
      return ClientOf(ClientKind::Notice, tag);
    case NetTag::CallAccepted:
      s.accepted = true;
      return ClientOf(ClientKind::Notice, tag);
    case NetTag::GameDone:
      s.gameDone = true;
      return ClientOf(ClientKind::Notice, tag);
    // The session learns its sides only after the whole set-up was accepted, so a refused one
    // leaves HostSide and gameReady as they were. The reply is a finished frame, placed in the
    // result for the caller to send.
    case NetTag::GameComing: {
      const std::optional<GameComingHeader> header = ApplyGameComing(frame.bytes, game);
      if (!header) return ClientRefuse(tag, "a game set-up no host could send");
      s.RemoteSide = header->RemoteSide;
      s.HostSide = header->HostSide;
      s.TwoPointConversions = header->TwoPointConversions;
      s.gameReady = true;
      ClientApply a = ClientOf(ClientKind::Applied, tag);
      a.replies.push_back(EncodeNetFrame(NetTag::GameReady));
      return a;
    }
    case NetTag::Meter: {
      const std::optional<MeterRecord> meters = DecodeMeters(frame.bytes);
      if (!meters) return ClientRefuse(tag, "meters that are not numbers");
      ApplyMeters(game, *meters);
      return ClientOf(ClientKind::Applied, tag);
    }
    case NetTag::Scoreboard:
      if (!ApplyScoreboard(frame.bytes, game)) return ClientRefuse(tag, "a scoreboard out of range");
      return ClientOf(ClientKind::Applied, tag);
    case NetTag::Lineup: {
      // HostSide is 0 until a set-up has been applied. A lineup that comes earlier has no side to
      // be read against, so it is passed on as a bare notice without being decoded.
      if (s.HostSide != 1 && s.HostSide != 2) return ClientOf(ClientKind::Notice, tag);
      PlaySide& side = game.Side(s.HostSide);
      std::string fault;
      const std::optional<LineupRecord> lineup = DecodeLineup(frame.bytes, side, &fault);
      if (!lineup) return ClientRefuse(tag, "a lineup no coach could set: " + fault);
      ApplyLineup(side, *lineup);
      game.platoons.MenChanged();
      return ClientOf(ClientKind::Applied, tag);
    }
    case NetTag::Chat: {
      const std::optional<std::string> text = DecodeChatMessage(frame.bytes);
      if (!text) return ClientRefuse(tag, "a chat line with control characters");
      // The text decides the kind: a line recognised as the host's goodbye reports PeerLeft, any
      // other is an ordinary notice. Both carry the text for display.
      ClientApply a = ClientOf(ChatIsDisconnectNotice(*text) ? ClientKind::PeerLeft : ClientKind::Notice, tag);
      a.text = *text;
      return a;
    }
    case NetTag::StarPlayerData: {
      const std::optional<StarNote> note = DecodeStarPlayerMessage(frame.bytes);
      if (!note) return ClientRefuse(tag, "a star-player note out of range");
      // The note's lines are split by carriage returns, its only control character.
      for (const char c : note->text)
        if (c != '\r' && NetIsControl(c)) return ClientRefuse(tag, "a note with control characters");
      ClientApply a = ClientOf(ClientKind::Notice, tag);
      a.text = note->text;
      a.value = note->slot;
      return a;
    }
    case NetTag::DefenseTimeOption:
      return ClientDigit(frame, kNetTagWidth, 1, 2);
    // Fields by offset: the winner at 20, the chooser at 21, 49 characters of text at 22 to 70 and
    // the defer flag at 71, which makes 72. Only the chooser goes into `value`, so a chooser of
    // '2' gives 2.
    case NetTag::CoinTossForm: {
      ClientApply a = ClientText(frame, 22, 49);
      if (a.kind == ClientKind::Disconnect) return a;
      const char winner = frame.bytes[20];
      const char chooser = frame.bytes[21];
      const char defer = frame.bytes[71];
      if (winner < '1' || winner > '2' || chooser < '1' || chooser > '2' || (defer != '0' && defer != '1'))
        return ClientRefuse(tag, "a coin toss out of range");
      a.value = chooser - '0';
      return a;
    }
    case NetTag::SecondHalf:
      // The message is 72 characters long, but only the digit right after the tag is read.
      return ClientDigit(frame, kNetTagWidth, 1, 2);
    // The challenge is checked before it is held back, so a bad one is refused at once and not
    // after the show. The raw message is what is kept, and a second challenge during the same show
    // replaces the first.
    case NetTag::DisplayChallenge: {
      ClientApply a = ClientChallenge(frame);
      if (a.kind == ClientKind::Disconnect) return a;
      if (s.playShowing) {
        s.deferredChallenge = frame.bytes;
        a.kind = ClientKind::Deferred;
      }
      return a;
    }
    case NetTag::ChallengeResults:
      return ClientText(frame, kNetTagWidth, 150);
    case NetTag::OpponentExeDate:
      return ClientText(frame, kNetTagWidth, 50);
    case NetTag::RequestExeDate: {
      ClientApply a = ClientOf(ClientKind::Notice, tag);
      // The cut to 50 matches the room in the reply, 70 characters less the 20 of the tag. An
      // empty caption gives a reply of blanks.
      a.replies.push_back(EncodeNetFrame(NetTag::OpponentExeDate, s.versionCaption.substr(0, 50)));
      return a;
    }
    case NetTag::Penalty: {
      const std::string_view decision = std::string_view(frame.bytes).substr(20, 1);
      if (decision != "A" && decision != "D") return ClientRefuse(tag, "a penalty choice that is neither");
      return ClientOf(ClientKind::Notice, tag);
    }
    case NetTag::PlayBox:
      if (!ApplyPlayBox(frame.bytes, game)) return ClientRefuse(tag, "a play box no host could send");
      return ClientOf(ClientKind::Applied, tag);
    case NetTag::Weather:
      if (!ApplyWeather(frame.bytes, game)) return ClientRefuse(tag, "a weather no host could send");
      return ClientOf(ClientKind::Applied, tag);
    case NetTag::Referee:
      if (!ApplyReferee(frame.bytes, game)) return ClientRefuse(tag, "a foul no host could send");
      return ClientOf(ClientKind::Applied, tag);
    case NetTag::PlayByPlay: {
      if (!ApplyPlayByPlay(frame.bytes, game)) return ClientRefuse(tag, "a play no host could send");
      ClientApply a = ClientOf(ClientKind::Applied, tag);
      // The receipt is queued only after the play was applied; a refused play returns above
      // without one.
      a.replies.push_back(EncodeNetFrame(NetTag::ClientReceivedPbp));
      return a;
    }
    case NetTag::Scout: {
      const std::optional<ScoutRecord> logs = DecodeScout(frame.bytes);
      if (!logs) return ClientRefuse(tag, "scouting logs no host could send");
      ApplyScout(game, *logs);
      return ClientOf(ClientKind::Applied, tag);
    }
    case NetTag::Update:
      if (!ApplyStatsUpdate(frame.bytes, game)) return ClientRefuse(tag, "statistics no host could send");
      return ClientOf(ClientKind::Applied, tag);
    case NetTag::UpdateSpecial:
      if (!ApplyUpdateSpecial(frame.bytes, game)) return ClientRefuse(tag, "a kick's player out of range");
      return ClientOf(ClientKind::Applied, tag);
    // Tags that only the client sends end here. So would the two reserved tags, but NetFrameReader
    // drops those on the client side before they become frames.
    default:
      return ClientRefuse(tag, "a message the client never takes");
  }
}

// Returns nothing when no challenge was waiting. Otherwise the held message runs through
// ReceiveHostMessage as if it had just arrived, with the same checks.
std::optional<ClientApply> ClientShowEnded(ClientSession& s, Game& game) {
  // Must be cleared before the message is handled again, or the challenge would be deferred a
  // second time.
  s.playShowing = false;
  if (!s.deferredChallenge) return std::nullopt;
  NetFrame frame;
  frame.tag = NetTag::DisplayChallenge;
  frame.bytes = std::move(*s.deferredChallenge);
  // Moving the string out leaves the optional still holding a value, so without the reset the next
  // show's end would find a challenge again.
  s.deferredChallenge.reset();
  return ReceiveHostMessage(s, frame, game);
}

}  // namespace fb
