// The internet messages on the wire: bare messages of 20 characters, every
// tag's fixed length, messages cut anywhere put back together, and the
// refusals that end a session: an unknown tag, a tag the side never takes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/InMemoryPipe.h"
#include "net/NetFraming.h"

namespace fb {
namespace {

// Drains the reader until Next gives anything other than a message. NeedMore and Refused both end
// the loop, so the result alone does not tell which it was; a test that cares asks the reader
// afterwards.
std::vector<NetFrame> ReadAll(NetFrameReader& reader) {
  std::vector<NetFrame> frames;
  for (NetRead read = reader.Next(); read.status == NetReadStatus::Message; read = reader.Next())
    frames.push_back(read.frame);
  return frames;
}

TEST(NetFraming, BareMessagesAreTheTagPaddedToTwentyCharacters) {
  EXPECT_EQ(EncodeNetFrame(NetTag::Timeout), "TIMEOUT" + std::string(13, ' '));
  EXPECT_EQ(EncodeNetFrame(NetTag::GameReady), "GAMEREADY" + std::string(11, ' '));
  EXPECT_EQ(EncodeNetFrame(NetTag::ClientDoneStarPlay), "CLIENT-DONE-STARPLAY");
  // A chat is 20 characters of tag and 60 of text. "hello" fills offsets 20 to 24, which leaves 55
  // blanks up to 80.
  const std::string chat = EncodeNetFrame(NetTag::Chat, "hello");
  ASSERT_EQ(chat.size(), 80u);
  EXPECT_EQ(chat.substr(0, 20), "CHAT" + std::string(16, ' '));
  EXPECT_EQ(chat.substr(20, 5), "hello");
  EXPECT_EQ(chat.substr(25), std::string(55, ' '));
  // A payload too long for its message is cut, never spills into the next.
  EXPECT_EQ(EncodeNetFrame(NetTag::Chat, std::string(70, 'x')).size(), 80u);
}

TEST(NetFraming, TheTableGivesEachTagItsLengthAndItsReceivers) {
  struct Row {
    NetTag tag;
    int length;
    bool host;
    bool client;
  };
  // The expected lengths and receivers are written out as literals, so a changed table entry fails
  // here instead of agreeing with itself.
  for (const Row& row : {Row{NetTag::GameComing, 195860, false, true}, Row{NetTag::Meter, 5420, true, true},
                         Row{NetTag::Scout, 120020, false, true}, Row{NetTag::Scoreboard, 87, false, true},
                         Row{NetTag::OpponentExeDate, 70, true, true}, Row{NetTag::ResetOffense, 20, true, true},
                         Row{NetTag::ResetKickoff, 20, true, false}, Row{NetTag::Defense, 549, true, false},
                         Row{NetTag::KickReturn2, 99, true, false}, Row{NetTag::Lineup, 4577, true, true},
                         Row{NetTag::MsgOrRin, 71, false, true}}) {
    const NetTagInfo& info = NetTagTable(row.tag);
    EXPECT_EQ(info.length, row.length) << info.text;
    EXPECT_EQ(info.hostTakes, row.host) << info.text;
    EXPECT_EQ(info.clientTakes, row.client) << info.text;
    // The lookup is given the tag padded to 20 characters here and the bare text of the table in
    // the loop below; both forms must find the same tag.
    EXPECT_EQ(FindNetTag(EncodeNetFrame(row.tag).substr(0, 20)), row.tag);
  }
  // Recomputes the longest message each side takes by walking the whole table. A new tag longer
  // than the present maximum must raise the matching constant too, or the two comparisons after
  // the loop fail.
  int hostLongest = 0;
  int clientLongest = 0;
  for (int t = 0; t < static_cast<int>(NetTag::Count); ++t) {
    const NetTagInfo& info = NetTagTable(static_cast<NetTag>(t));
    // Two entries sharing one text would fail here, since the lookup can give back just one of
    // them.
    EXPECT_EQ(FindNetTag(info.text), info.tag) << info.text;
    if (info.hostTakes) hostLongest = std::max(hostLongest, info.length);
    if (info.clientTakes) clientLongest = std::max(clientLongest, info.length);
  }
  EXPECT_EQ(hostLongest, kNetHostLongest);
  EXPECT_EQ(clientLongest, kNetClientLongest);
}

TEST(NetFraming, MessagesCutAnywhereComeOutWholeAndInOrder) {
  const std::string stream = EncodeNetFrame(NetTag::Timeout) + EncodeNetFrame(NetTag::Chat, "one") +
                             EncodeNetFrame(NetTag::Penalty, "A") + EncodeNetFrame(NetTag::Chat, "two");
  // Sizes 1, 7 and 19 cut inside a tag, 19 leaving the first one a single character short. 20 ends
  // the first chunk exactly on a message's end, and the full size hands over four messages in one
  // Feed.
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{19}, std::size_t{20}, stream.size()}) {
    NetFrameReader reader(NetSide::Host);
    std::vector<NetFrame> frames;
    for (std::size_t at = 0; at < stream.size(); at += chunk) {
      // substr shortens the last chunk to what is left, so the stream's length need not be a
      // multiple of the chunk.
      reader.Feed(std::string_view(stream).substr(at, chunk));
      for (NetFrame& frame : ReadAll(reader)) frames.push_back(std::move(frame));
    }
    ASSERT_EQ(frames.size(), 4u) << chunk;
    EXPECT_EQ(frames[0].tag, NetTag::Timeout);
    EXPECT_EQ(frames[1].bytes, EncodeNetFrame(NetTag::Chat, "one"));
    EXPECT_EQ(frames[2].tag, NetTag::Penalty);
    EXPECT_EQ(frames[3].bytes.substr(20, 3), "two");
    // With the last message read no character may be left over, and the reader goes back to asking
    // for more.
    EXPECT_EQ(reader.Waiting(), 0u);
    EXPECT_EQ(reader.Next().status, NetReadStatus::NeedMore);
  }
}

TEST(NetFraming, AGameComingWaitsUntilItsLastCharacter) {
  // The third argument is the filler. A body of zero bytes shows that the end is found by the
  // tag's length and not by what the body holds.
  const std::string frame = EncodeNetFrame(NetTag::GameComing, "", '\0');
  NetFrameReader reader(NetSide::Client);
  reader.Feed(std::string_view(frame).substr(0, frame.size() - 1));
  EXPECT_EQ(reader.Next().status, NetReadStatus::NeedMore);
  // The waiting count covers the unfinished message with its tag, not just the body.
  EXPECT_EQ(reader.Waiting(), frame.size() - 1);
  reader.Feed(std::string_view(frame).substr(frame.size() - 1));
  const NetRead read = reader.Next();
  ASSERT_EQ(read.status, NetReadStatus::Message);
  EXPECT_EQ(read.frame.bytes.size(), 195860u);
}

TEST(NetFraming, TheClientDropsTheReservedTagsAndReadsOn) {
  NetFrameReader reader(NetSide::Client);
  // The table lets the client take MsgOrRin, yet the reader never hands it out. A dropped message
  // must still be skipped by its full length, 71 for MsgOrRin, or the next tag would be looked for
  // inside its body.
  reader.Feed(EncodeNetFrame(NetTag::MsgOrRin) + EncodeNetFrame(NetTag::DefenseTimeoutClos) +
              EncodeNetFrame(NetTag::GameDone));
  const std::vector<NetFrame> frames = ReadAll(reader);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].tag, NetTag::GameDone);
  EXPECT_FALSE(reader.Refused());
}

TEST(NetFraming, RefusalsAreFinalAndKeepTheMessagesBeforeThem) {
  struct Case {
    const char* name;
    NetSide side;
    std::string bad;
    NetRefusal refusal;
  };
  // The chat ends at 80 characters, so the 40 extra ones are read as the next message. Its tag
  // would be twenty times x, which is unknown.
  const std::string oversizedChat = EncodeNetFrame(NetTag::Chat, "x") + std::string(40, 'x');
  // The game-coming case sends just the 20 characters of its tag out of 195860: the refusal falls
  // on the tag alone, without waiting for the body.
  for (const Case& c : {
           Case{"unknown tag", NetSide::Host, "NOSUCHTAG" + std::string(11, ' '), NetRefusal::UnknownTag},
           Case{"lower case", NetSide::Host, "timeout" + std::string(13, ' '), NetRefusal::UnknownTag},
           Case{"meter to the client is fine, game-coming to the host is not", NetSide::Host,
                EncodeNetFrame(NetTag::GameComing).substr(0, 20), NetRefusal::NotTaken},
           Case{"a call to the client", NetSide::Client, EncodeNetFrame(NetTag::Defense), NetRefusal::NotTaken},
           Case{"the reserved tag on the host", NetSide::Host, EncodeNetFrame(NetTag::MsgOrRin), NetRefusal::NotTaken},
           Case{"a frame longer than its tag says", NetSide::Host, oversizedChat, NetRefusal::UnknownTag},
       }) {
    NetFrameReader reader(c.side);
    const NetTag good = c.side == NetSide::Host ? NetTag::Timeout : NetTag::GameDone;
    reader.Feed(EncodeNetFrame(good) + c.bad);
    // The refusal is known as soon as Feed returns, while the good message before it still waits
    // to be read.
    EXPECT_TRUE(reader.Refused()) << c.name;
    EXPECT_EQ(reader.Refusal(), c.refusal) << c.name;
    NetRead read = reader.Next();
    ASSERT_EQ(read.status, NetReadStatus::Message) << c.name;
    EXPECT_EQ(read.frame.tag, good);
    // The oversized chat is itself a whole, valid message in its first 80 characters, so one more
    // message comes out before the refusal.
    if (c.bad == oversizedChat) {
      EXPECT_EQ(reader.Next().status, NetReadStatus::Message);
    }
    EXPECT_EQ(reader.Next().status, NetReadStatus::Refused) << c.name;
    // Once refused, the reader takes nothing more: a valid message fed now is neither returned nor
    // counted as waiting.
    reader.Feed(EncodeNetFrame(good));
    EXPECT_EQ(reader.Next().status, NetReadStatus::Refused) << c.name;
    EXPECT_EQ(reader.Waiting(), 0u) << c.name;
  }
}

TEST(InMemoryPipe, CarriesEveryByteValueInChunksAndTellsTheEnd) {
  InMemoryPipe pipe;
  // 256 bytes in chunks of at most 3 need at least 86 deliveries, 85 full ones and a last one of a
  // single byte.
  pipe.SetChunkSize(3);
  std::string received;
  std::vector<StreamEnd> firstEnds;
  std::vector<StreamEnd> secondEnds;
  pipe.Second().OnBytes([&](std::string_view bytes) {
    EXPECT_LE(bytes.size(), 3u);
    received.append(bytes);
  });
  pipe.First().OnEnd([&](StreamEnd end) { firstEnds.push_back(end); });
  pipe.Second().OnEnd([&](StreamEnd end) { secondEnds.push_back(end); });
  std::string all;
  // Covers the zero byte and the values above 127, which a transport treating its data as C
  // strings or plain text would lose.
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  pipe.First().Write(all);
  // Write just queues; the other end's callback runs inside Pump.
  EXPECT_TRUE(received.empty());
  // Bytes written before the close are still delivered ahead of the end notice, while "late",
  // written after it, is dropped.
  pipe.First().Close();
  pipe.First().Write("late");
  EXPECT_TRUE(pipe.Pump());
  EXPECT_EQ(received, all);
  // Both ends are told once, and the value says which of them closed.
  EXPECT_EQ(firstEnds, std::vector<StreamEnd>{StreamEnd::ClosedHere});
  EXPECT_EQ(secondEnds, std::vector<StreamEnd>{StreamEnd::ClosedByPeer});
  EXPECT_FALSE(pipe.Second().IsOpen());
  // With nothing left to deliver Pump returns false, so a caller can pump until it does.
  EXPECT_FALSE(pipe.Pump());
}

}  // namespace
}  // namespace fb
