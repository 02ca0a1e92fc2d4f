// The messages' field tables: the calls read back as sent, the chat cut at
// its blanks, the turn table's sides.

#include <gtest/gtest.h>

#include <string>

#include "net/NetCalls.h"
#include "net/NetChat.h"
#include "net/NetTurn.h"
#include "support/FixtureGame.h"

namespace fb {
namespace {

TEST(NetMessages, CallsReadBackAsSentAtTheirOffsets) {
  auto game = test::MakeFixtureGame();
  // The box decides the tag: at this one the offence goes out as ExtraPointOffense and not as an
  // ordinary call.
  game->situation.PlayBoxState = PlayBoxCode::ExtraPointOffense;
  game->offense.OffensivePlayCall = "PASS";
  game->offense.ShotgunOption = true;
  game->offense.OffenseFormation = 4;
  const std::string offense = EncodeOffenseCall(OffenseCallFromGame(*game));
  ASSERT_EQ(offense.size(), 451u);
  EXPECT_EQ(offense.substr(0, 20), "EXTRAPOINTOFFENSE   ");
  EXPECT_EQ(offense.substr(68, 7), std::string("TRYTWO ", 7));
  EXPECT_EQ(offense[54], 'Y');
  // Numbers travel as raw bytes, here the value 4 and not the digit '4', while an option is the
  // letter Y.
  EXPECT_EQ(offense[50], 4);
  const NetDecoded<OffenseCallRecord> back = DecodeOffenseCall(offense);
  ASSERT_TRUE(back.record) << back.fault;
  EXPECT_EQ(back.record->OffensivePlayCall, "PASS");
  EXPECT_EQ(back.record->tag, NetTag::ExtraPointOffense);

  // The sender keeps its counts in range: nine blitzers go as eight, a
  // doubled receiver of 80 as none.
  game->defense.BlitzerCount = 9;
  game->defense.DoubledReceivers[1] = 80;
  game->defense.CoverageKind = "ZONE";
  std::string defense = EncodeDefenseCall(DefenseCallFromGame(*game, 2));
  ASSERT_EQ(defense.size(), 549u);
  EXPECT_EQ(defense[61], 8);
  EXPECT_EQ(defense[56], 0);
  // Replaces ten characters with ten, so the fields behind keep their offsets. The decoder
  // completes the shortened word "ZO" to "ZONE".
  defense.replace(35, 10, "ZO        ");
  EXPECT_EQ(DecodeDefenseCall(defense).record->CoverageKind, "ZONE");

  PenaltyChoiceRecord penalty;
  penalty.PenaltyDecision = "D";
  penalty.PuntPenaltyOption = 2;
  const std::string p = EncodePenaltyChoice(penalty);
  ASSERT_EQ(p.size(), 35u);
  // The length is given because the zero byte in the middle would otherwise end the string after
  // "D".
  EXPECT_EQ(p.substr(20, 3), std::string("D\0\2", 3));
}

TEST(NetMessages, ChatIsCutAtTheLastBlankThatFits) {
  struct Case {
    std::string text;
    std::vector<std::string> pieces;
  };
  // In the first 60 characters the last blank is at 54, so the piece is 0 to 54, its blank
  // included. The next 60 end at 114 with their last blank at 109, giving 55 to 109, and the final
  // 20 fit whole.
  std::string oneThirty(130, 'x');
  oneThirty[54] = ' ';
  oneThirty[109] = ' ';
  // The blank at 59 is the last that fits, so the piece is exactly 60 long. Without a blank, as in
  // the case of 70, the cut falls at 60.
  std::string sixtyOne(61, 'y');
  sixtyOne[59] = ' ';
  for (const Case& c : {
           Case{"hello", {"hello"}},
           Case{oneThirty, {oneThirty.substr(0, 55), oneThirty.substr(55, 55), oneThirty.substr(110)}},
           Case{sixtyOne, {sixtyOne.substr(0, 60), "y"}},
           Case{std::string(70, 'z'), {std::string(60, 'z'), std::string(10, 'z')}},
           Case{"   ", {}},
       }) {
    std::vector<std::string> pieces;
    for (const ChatPiece& piece : SplitChatText(c.text)) {
      pieces.push_back(piece.text);
      EXPECT_EQ(EncodeChatMessage(piece.text).size(), 80u);
    }
    EXPECT_EQ(pieces, c.pieces);
  }
  EXPECT_EQ(EncodeChatMessage("hello"), "CHAT" + std::string(16, ' ') + "hello" + std::string(55, ' '));
  // The listed text drops the blank the piece was cut at: 54 characters against 55 sent.
  EXPECT_EQ(SplitChatText(oneThirty)[0].listed, oneThirty.substr(0, 54));
  // Stricter than the host's gate: the sender may not type the notice even with blanks before it
  // or words after it.
  EXPECT_TRUE(ChatLineRefused("  Your opponent has disconnected! ha"));
  EXPECT_FALSE(DecodeChatMessage(EncodeNetFrame(NetTag::Chat, "bell\a")));
}

TEST(NetMessages, TheTurnGoesToTheSideWhoseCallTheBoxAwaits) {
  struct Case {
    PlayBoxCode box;
    NetRole role;
    int local;
    bool myTurn;
  };
  // Offence 1, defence 2; a kickoff is the defence's, the return the offence's.
  for (const Case& c :
       {Case{PlayBoxCode::Kickoff, NetRole::Host, 2, true}, Case{PlayBoxCode::Kickoff, NetRole::Client, 1, false},
        Case{PlayBoxCode::KickReturn, NetRole::Client, 1, true},
        Case{PlayBoxCode::DefenseTimeOption, NetRole::Host, 1, true},
        Case{PlayBoxCode::DefenseTimeOption, NetRole::Client, 2, true},
        Case{PlayBoxCode::Defense, NetRole::None, 1, true}, Case{PlayBoxCode::Defense, NetRole::Host, 1, false}}) {
    // With no role the turn is always the local player's: side 1 may act at side 2's defence,
    // where a host on side 1 may not. The defence's time option is open to both sides.
    EXPECT_EQ(DecideNetTurn(c.box, 1, 2, c.role, c.local).myTurn, c.myTurn) << PlayBoxCodeText(c.box);
  }
}

}  // namespace
}  // namespace fb
