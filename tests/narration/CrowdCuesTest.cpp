// The home crowd's cues on the lines of a play, and the clip, player and
// volume each sound code comes to.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "narration/CrowdCues.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::CountedDraws;
using test::RollOf;

// Six lines are told before a cue is set, so in these tests Line(6) is the last line of the play
// so far and Line(7) the one still to come. A test that reads both can tell whether a cue went
// back to a told line or waited for the next.
struct CueFixture {
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  test::TestEnvironment environment;

  explicit CueFixture(int offense) {
    game->situation.OffenseSide = offense;
    // The sides are numbered 1 and 2, so 3 - offense gives the other one: 3 - 1 = 2 and 3 - 2 = 1.
    game->situation.DefenseSide = 3 - offense;
    for (int n = 1; n <= 6; ++n) game->narration.Append("line " + std::to_string(n));
  }
  GameEnvironment& Env() { return environment.Env(); }
  const NarrationLine& Line(int n) const { return game->narration.Line(n); }
};

// The home side is side 2. With offence 1 the home team defends and the crowd cheers with 61; with
// offence 2 the same stop goes against it and the crowd groans with 70.
TEST(CrowdCues, TheHomeCrowdCheersItsDefenceAndGroansAtItsOffence) {
  CueFixture defending(1);
  SetDefenseWinsCrowdCue(*defending.game, defending.Env());
  EXPECT_EQ(defending.Line(6).crowdSound, 61);
  EXPECT_EQ(defending.Line(6).crowdVolume, 1);

  CueFixture attacking(2);
  SetDefenseWinsCrowdCue(*attacking.game, attacking.Env());
  EXPECT_EQ(attacking.Line(6).crowdSound, 70);
  // The groan is held only to a lower bound, while the cheer above must be exactly 1.
  EXPECT_GE(attacking.Line(6).crowdVolume, 0.5);
}

TEST(CrowdCues, ASackIsCheeredOnTheNextLineOrOnTheScrambleToldAlready) {
  CueFixture thirdDown(1);
  thirdDown.game->situation.Down = 3;
  SetSackCrowdCue(*thirdDown.game, thirdDown.Env());
  EXPECT_EQ(thirdDown.Line(6).crowdSound, 0);
  EXPECT_EQ(thirdDown.Line(7).crowdSound, 61);
  EXPECT_EQ(thirdDown.Line(7).crowdVolume, 1);

  // Six lines always reach d4 + 4 when the roll is 1 or 2.
  int onScramble = 0;
  // The seed feeds only the narration's draws, so the forty plays differ in nothing but the rolls
  // that choose the line for the cheer.
  for (int k = 0; k < 40; ++k) {
    CueFixture f(1);
    f.game->result.PasserScrambling = true;
    f.game->situation.Down = 3;
    f.game->narrationDraws = LocalDraws(static_cast<std::uint64_t>(k));
    SetSackCrowdCue(*f.game, f.Env());
    // Comparing the two conditions with NE asks for exactly one cheer: it fails when both lines
    // have it and also when neither does.
    ASSERT_NE(f.Line(6).crowdSound == 61, f.Line(7).crowdSound == 61);
    onScramble += f.Line(6).crowdSound == 61 ? 1 : 0;
  }
  // Both bounds are needed, since together they prove that each of the two placements came up at
  // least once in the forty plays.
  EXPECT_GT(onScramble, 0);
  EXPECT_LT(onScramble, 40);

  CueFixture sacked(2);
  SetSackCrowdCue(*sacked.game, sacked.Env());
  EXPECT_EQ(sacked.Line(7).crowdSound, 70);
}

TEST(CrowdCues, OnlyAHomeCatchIsCheeredAndADeepDiveLouder) {
  CueFixture visitor(1);
  // A depth of 40 with a dive is what earns the loud cheer below, so here the silence comes from
  // the visitors having the ball and not from a short pass.
  visitor.game->matchups.PassDepth = 40;
  SetCatchCrowdCue(*visitor.game, visitor.Env());
  EXPECT_EQ(visitor.Line(7).crowdSound, 0);

  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    double volume[2] = {};
    // Both catches of a pair start from the same seed, so their volumes can be compared directly:
    // what separates them is the depth and the dive. The value of deep also serves as the index
    // into volume.
    for (const int deep : {0, 1}) {
      CueFixture f(2);
      f.game->matchups.PassDepth = deep == 1 ? 40 : 0;
      f.game->marks.DivingCatch = deep;
      f.game->narrationDraws = LocalDraws(seed);
      SetCatchCrowdCue(*f.game, f.Env());
      EXPECT_EQ(f.Line(7).crowdSound, deep == 1 ? 61 : 60);
      volume[deep] = f.Line(7).crowdVolume;
    }
    EXPECT_GT(volume[1], volume[0]) << seed;
  }
}

// Every draw is 0.0, which picks the clip numbered 1 wherever a sound has several. Different codes
// may share a clip, as 2 and 3 or 66 and 90 do. Code 255 plays the fight song instead, its name
// trimmed from " Fight On  " before the extension is added.
TEST(GameSound, EachCodePlaysItsClipOnItsPlayer) {
  struct Case {
    int code;
    std::string clip;
    SoundChannel player;
  };
  const std::vector<Case> cases = {
      {1, "TLV Tackle 1.wav", SoundChannel::Effects}, {2, "TLV Block 1.wav", SoundChannel::Effects},
      {3, "TLV Block 1.wav", SoundChannel::Effects},  {4, "TLV Pass 1.wav", SoundChannel::Effects},
      {5, "TLV Kick 1.wav", SoundChannel::Effects},   {8, "TLV Referee Whistle 1.wav", SoundChannel::Effects},
      {60, "TLV Cheer 1.mp3", SoundChannel::Crowd},   {61, "TLV Cheer Loud 1.mp3", SoundChannel::Crowd},
      {66, "TLV Boo 1.mp3", SoundChannel::Crowd},     {90, "TLV Boo 1.mp3", SoundChannel::Crowd},
      {70, "TLV Ohh 1.mp3", SoundChannel::Crowd},     {80, "TLV Applause 1.mp3", SoundChannel::Crowd},
      {255, "Fight On.wav", SoundChannel::Effects},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    CountedDraws draws({}, 0.0);
    const GameSoundChoice choice = ChooseGameSound(c.code, 0.5, {}, {}, " Fight On  ", "N", draws);
    // The count is asserted, not just expected, because the checks after it read clips[0].
    ASSERT_EQ(choice.clips.size(), 1u);
    EXPECT_FALSE(choice.stopEffects);
    EXPECT_EQ(choice.clips[0].file, c.clip);
    EXPECT_EQ(choice.clips[0].player, c.player);
  }
  // A code with no sound gives an empty list and no error. The list takes in neighbours of valid
  // codes, such as 65 below 66 and 254 below 255.
  for (const int silent : {0, 6, 7, 12, 65, 98, 100, 254}) {
    CountedDraws draws({}, 0.0);
    EXPECT_TRUE(ChooseGameSound(silent, 1, {}, {}, "Fight", "N", draws).clips.empty()) << silent;
  }
}

TEST(GameSound, VolumesAndBusyPlayers) {
  // Each call makes its own source of draws in which every draw is 0.5, so no call can shift the
  // result of a later one.
  const auto choose = [](int code, double volume, GameSoundSettings settings, SoundPlayersBusy busy,
                         std::string_view fumble = "N") {
    CountedDraws draws({}, 0.5);
    return ChooseGameSound(code, volume, settings, busy, "Fight", fumble, draws);
  };
  // An effect at 0.3 of its volume with the two draws even.
  GameSoundChoice tackle = choose(1, 1, {}, {});
  ASSERT_EQ(tackle.clips.size(), 1u);
  EXPECT_NEAR(tackle.clips[0].volume, 30, 1e-9);
  // A busy effects player drops the effect altogether, unlike a busy crowd player, whose sound
  // moves to the effects player further down.
  EXPECT_TRUE(choose(1, 1, {}, {.effects = true}).clips.empty());
  EXPECT_TRUE(choose(1, 1, {.soundOn = false}, {}).clips.empty());

  GameSoundSettings noWhistle;
  noWhistle.whistleVolume = 0;
  // A whistle volume of 0 silences the whistle even though the other sounds are on.
  EXPECT_TRUE(choose(8, 1, noWhistle, {}).clips.empty());
  GameSoundChoice whistle = choose(8, 1, {.effectsVolume = 80}, {});
  ASSERT_EQ(whistle.clips.size(), 1u);
  // The whistle follows the effects volume too: 80 * 0.3 * 0.5 = 12.
  EXPECT_NEAR(whistle.clips[0].volume, 80 * 0.3 * 0.5, 1e-9);

  // The crowd: its volume times the line's, full for a volume of 0; on the
  // effects player while the crowd player is busy; never at crowd volume 0.
  EXPECT_NEAR(choose(60, 0.4, {.crowdVolume = 50}, {}).clips.at(0).volume, 20, 1e-9);
  EXPECT_NEAR(choose(60, 0, {.crowdVolume = 50}, {}).clips.at(0).volume, 50, 1e-9);
  // A line's volume may be above 1; with the default settings the clip still ends at 100.
  EXPECT_NEAR(choose(61, 1.5, {}, {}).clips.at(0).volume, 100, 1e-9);
  EXPECT_EQ(choose(70, 1, {}, {.crowd = true}).clips.at(0).player, SoundChannel::Effects);
  EXPECT_TRUE(choose(70, 1, {.crowdVolume = 0}, {}).clips.empty());

  // The stop: a groan only after a fumble the offence kept.
  const GameSoundChoice kept = choose(99, 1, {}, {}, "O");
  EXPECT_TRUE(kept.stopEffects);
  ASSERT_EQ(kept.clips.size(), 1u);
  EXPECT_EQ(kept.clips[0].player, SoundChannel::Crowd);
  // Only the start of the name is checked, because the draw decides which of the numbered groans
  // is played.
  EXPECT_TRUE(kept.clips[0].file.starts_with("TLV Ohh "));
  EXPECT_EQ(kept.clips[0].volume, 35);
  // The effects are stopped whichever side has the ball after the fumble; "O" or "D" decides only
  // whether a groan follows.
  const GameSoundChoice lost = choose(99, 1, {}, {}, "D");
  EXPECT_TRUE(lost.stopEffects);
  EXPECT_TRUE(lost.clips.empty());
}

TEST(GameSound, TheSnapCountEndsWithTheHut) {
  // Both one-in-four draws succeed: ready, set, hut.
  CountedDraws all({RollOf(1, 4), 0, 0.5, 0.5, RollOf(1, 4), 0, 0.5, 0.5, 0.4}, 0.5);
  const GameSoundChoice count = ChooseGameSound(11, 1, {}, {}, "", "N", all);
  ASSERT_EQ(count.clips.size(), 3u);
  EXPECT_EQ(count.clips[0].file, "TLV Ready 1.wav");
  EXPECT_EQ(count.clips[1].file, "TLV Set 1.wav");
  EXPECT_TRUE(count.clips[2].file.starts_with("TLV hut "));

  // A draw of 0.9 fails both one-in-four chances, so ready and set drop out and the hut stands
  // alone. The same 0.9 also picks the hut's clip, number 3.
  CountedDraws none({}, 0.9);
  const GameSoundChoice hut = ChooseGameSound(11, 1, {}, {}, "", "N", none);
  ASSERT_EQ(hut.clips.size(), 1u);
  EXPECT_EQ(hut.clips[0].file, "TLV hut 3.wav");
}

TEST(GameSound, TheFightSongMustBeABareNameInTheSoundsFolder) {
  struct Case {
    std::string name;
    std::string file;
  };
  // Outer spaces are trimmed and inner ones kept. A name with a path separator of either kind, a
  // drive colon, only dots or a control character gives an empty file name, the same answer as a
  // blank one. In the last case the letter n ends the \x01 escape, as it is no hex digit; a letter
  // from a to f there would become part of the character's code.
  const std::vector<Case> cases = {
      {"Fight Song", "Fight Song.wav"},
      {"  Tlv Cheer 4           ", "Tlv Cheer 4.wav"},
      {"", ""},
      {"        ", ""},
      {"..", ""},
      {"../../etc/passwd", ""},
      {"..\\Windows\\tada", ""},
      {"C:tada", ""},
      {"/tmp/song", ""},
      {std::string("bad\x01name"), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FightSongFile(c.name), c.file) << c.name;
}

}  // namespace
}  // namespace fb
