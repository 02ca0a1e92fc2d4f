/*
 * Checks the clock that runs while an audible may be called, and the rule that decides whether an
 * answer is one the offer holds.
 */
#include <gtest/gtest.h>

#include "gamescreen/AudibleCountdown.h"

namespace fb {
namespace {

TEST(AudibleCountdownTest, TheCallIsKeptAfterFifteenTicks) {
  AudibleCountdown countdown(15);
  EXPECT_EQ(countdown.Label(), ":15");
  // Ticks 1 to 14 return false and take the label from :15 to :01; the fifteenth returns true,
  // which ends the wait.
  for (int tick = 1; tick < 15; ++tick) ASSERT_FALSE(countdown.Tick()) << tick;
  EXPECT_EQ(countdown.Label(), ":01");
  EXPECT_TRUE(countdown.Tick());
  EXPECT_EQ(countdown.Label(), ":00");
  EXPECT_EQ(KeepCallAnswer().choice, AudibleChoice::KeepCall);
}

TEST(AudibleCountdownTest, AnAudibleMustNameASlotAndAPlayItsListOffers) {
  AudibleOffer offer;
  offer.plays[1] = {"Draw", "Dive"};
  offer.plays[6] = {"Sneak"};
  const auto change = [](int slot, const char* entry) { return AudibleAnswer{AudibleChoice::ChangeCall, slot, entry}; };
  EXPECT_TRUE(AudibleAnswerOffered(offer, change(1, "Dive")));
  EXPECT_TRUE(AudibleAnswerOffered(offer, change(6, "Sneak")));
  // "Dive" stands in slot 1's list only: a play is looked up under the slot the answer names.
  EXPECT_FALSE(AudibleAnswerOffered(offer, change(6, "Dive")));
  EXPECT_FALSE(AudibleAnswerOffered(offer, change(0, "Dive")));
  EXPECT_FALSE(AudibleAnswerOffered(offer, change(7, "Dive")));
  EXPECT_FALSE(AudibleAnswerOffered(offer, change(1, "Bomb-Fly")));
  EXPECT_TRUE(AudibleAnswerOffered(offer, KeepCallAnswer()));
  // A timeout names no slot or play, so timeoutAllowed alone decides, and it starts out false.
  EXPECT_FALSE(AudibleAnswerOffered(offer, AudibleAnswer{AudibleChoice::Timeout, 0, {}}));
  offer.timeoutAllowed = true;
  EXPECT_TRUE(AudibleAnswerOffered(offer, AudibleAnswer{AudibleChoice::Timeout, 0, {}}));
}

}  // namespace
}  // namespace fb
