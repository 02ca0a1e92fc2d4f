/*
 * Puts the home crowd's reaction on narration lines as a sound code and a volume, and turns such
 * codes into clips for two players, one for effects and one for the crowd. The cue setters look at
 * which side is at home and draw volumes from the narration generator. ChooseGameSound then weighs
 * code, volume, settings and busy players, and returns a list without playing anything itself. A
 * code written by a cue setter needs a case in CrowdClip, or it stays silent.
 */
#include "narration/CrowdCues.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/formulas/FormulaDraws.h"
#include "engine/ResultMarks.h"
#include "platform/TextTrim.h"
#include "store/ProgramSetup.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

// The crowd is the home crowd.
constexpr int kHomeSide = 2;

constexpr int kCheer = 60;
constexpr int kLoudCheer = 61;
constexpr int kGroan = 70;

bool HomeHasBall(const Game& game) { return game.situation.OffenseSide == kHomeSide; }
bool HomeDefends(const Game& game) { return game.situation.DefenseSide == kHomeSide; }

void Cue(NarrationLine& line, int sound, double volume) {
  line.crowdSound = sound;
  line.crowdVolume = volume;
}

// Effect codes and their clips.
constexpr int kTackle = 1;
constexpr int kBlock = 2;
constexpr int kBlockToo = 3;
constexpr int kPass = 4;
constexpr int kKick = 5;
constexpr int kWhistle = 8;
// The snap count and the stop code have no case in EffectClip; ChooseGameSound handles them itself
// before it gets there.
constexpr int kSnapCount = 11;
constexpr int kStop = 99;
constexpr int kFightSong = 255;
constexpr int kFirstCrowdCode = 60;
constexpr int kLastCrowdCode = 99;
// The groan after a fumble the offence kept, on the crowd player.
constexpr double kKeptFumbleGroanVolume = 35;

// Takes one roll for the clip number even when there is a single clip. "TLV Kick" with a roll of 3
// gives "TLV Kick 3.wav".
std::string Numbered(std::string_view kind, FormulaDraws& d, int clips, std::string_view extension) {
  return std::string(kind) + " " + std::to_string(d.Roll(static_cast<std::int16_t>(clips))) + std::string(extension);
}

// The effect clip of `code`, "" for none.
std::string EffectClip(int code, const GameSoundSettings& settings, std::string_view fightSongName, FormulaDraws& d) {
  switch (code) {
    case kTackle:
      return Numbered("TLV Tackle", d, 5, ".wav");
    case kBlock:
    case kBlockToo:
      return Numbered("TLV Block", d, 8, ".wav");
    case kPass:
      return Numbered("TLV Pass", d, 1, ".wav");
    case kKick:
      return Numbered("TLV Kick", d, 4, ".wav");
    case kWhistle:
      // A whistle volume of 0 gives no clip and takes no roll.
      return settings.whistleVolume == 0 ? std::string() : Numbered("TLV Referee Whistle", d, 3, ".wav");
    case kFightSong:
      return FightSongFile(fightSongName);
    default:
      return {};
  }
}

std::string CrowdClip(int code, FormulaDraws& d) {
  switch (code) {
    case 60:
      return Numbered("TLV Cheer", d, 5, ".mp3");
    case 61:
      return Numbered("TLV Cheer Loud", d, 3, ".mp3");
    case 66:
    case 90:
      return Numbered("TLV Boo", d, 2, ".mp3");
    case 70:
      return Numbered("TLV Ohh", d, 5, ".mp3");
    case 80:
      return Numbered("TLV Applause", d, 5, ".mp3");
    default:
      return {};
  }
}

double EffectVolume(const GameSoundSettings& settings, FormulaDraws& d) {
  // The two draws are named first because C++ does not fix the order in which the operands of one
  // expression are evaluated. At effects volume 100, draws of 0.8 and 0.3 give 0.35, so a volume
  // of 35.
  const double x1 = d.Real();
  const double x2 = d.Real();
  return std::clamp(settings.effectsVolume * (0.3 + 0.1 * x1 - 0.1 * x2), 0.0, 100.0);
}

}  // namespace

// A home defence gets the loud cheer at full volume, a home offence a groan of at least half
// volume: a draw of 0.4 gives 0.7.
void SetDefenseWinsCrowdCue(Game& game, GameEnvironment& /*env*/) {
  NarrationScript& script = game.narration;
  if (HomeDefends(game)) {
    Cue(script.Current(), kLoudCheer, 1);
  } else if (HomeHasBall(game)) {
    Cue(script.Current(), kGroan, 0.5 + 0.5 * game.narrationDraws.Real());
  }
}

void SetSackCrowdCue(Game& game, GameEnvironment& /*env*/) {
  NarrationScript& script = game.narration;
  LocalDraws& d = game.narrationDraws;
  const int count = script.LineCount();
  // A roll of 2 sets the bar at 6 lines. The roll is taken before the other two conditions are
  // tested, so it is used up on each call.
  const bool manyLines = count >= d.Roll(4) + 4;
  // A scramble already told gets the crowd on its own line.
  const bool current = game.result.PasserScrambling && HomeDefends(game) && manyLines;
  NarrationLine& line = current ? script.Current() : script.Next();
  if (HomeDefends(game)) {
    // The loss is the yardage with its sign turned: with a roll of 2 the bar is 11, so a play of
    // -12 yards is a big loss.
    const bool bigLoss = -game.result.PlayYards > d.Roll(3) + 9;
    // A volume above 1 is heard at full volume.
    Cue(line, kLoudCheer, game.situation.Down > 2 || bigLoss ? 1.0 : 1.5 * d.Real());
  } else if (HomeHasBall(game)) {
    Cue(line, kGroan, 0.3 + 0.3 * d.Real());
  }
}

// A visitors' catch returns before any draw. Each of the three depths always rolls, but draws its
// extra volume only when reached: at depth 22 with rolls 3, 4 and 9 the bars are 8, 19 and 34, so
// two extras are added.
void SetCatchCrowdCue(Game& game, GameEnvironment& /*env*/) {
  if (!HomeHasBall(game)) return;
  LocalDraws& d = game.narrationDraws;
  double volume = 0.05 + 0.15 * d.Real();
  for (const int depth : {5, 15, 25}) {
    if (game.matchups.PassDepth >= d.Roll(10) + depth) volume += 0.2 * d.Real();
  }
  const bool special = game.marks.DivingCatch == 1 || game.marks.LeapingCatch == 1;
  Cue(game.narration.Next(), special ? kLoudCheer : kCheer, volume);
}

GameSoundSettings GameSoundSettingsOf(const ProgramSetupRecord& setup) {
  GameSoundSettings settings;
  // Only the value 1 turns sound on.
  settings.soundOn = setup.PlaySoundEffects == 1;
  settings.effectsVolume = setup.PlaySoundVolume;
  settings.crowdVolume = setup.CrowdNoiseVolume;
  settings.whistleVolume = setup.RefereeWhistleVolume;
  return settings;
}

std::string FightSongFile(std::string_view fightSongName) {
  const std::string_view name = TrimBlanks(fightSongName);
  if (name.empty() || name == "."sv || name == ".."sv) return {};
  // A slash, backslash, colon or control character rejects the whole name, so "songs/Rouser" gives
  // "" while "Rouser" gives "Rouser.wav". The cast to unsigned keeps accented bytes from comparing
  // as negative and being taken for control characters.
  const bool bare = std::none_of(name.begin(), name.end(), [](char c) {
    return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20;
  });
  return bare ? std::string(name) + ".wav" : std::string();
}

// Sound switched off or code 0 returns an empty choice before any draw. The effect and crowd parts
// are separate tests, each silenced by its own volume of 0.
GameSoundChoice ChooseGameSound(int code, double volume, const GameSoundSettings& settings, SoundPlayersBusy busy,
                                std::string_view fightSongName, std::string_view fumbleState, FormulaDraws& draws) {
  GameSoundChoice choice;
  volume = std::clamp(volume, 0.0, 1.0);
  if (!settings.soundOn || code == 0) return choice;

  if (code > 0 && settings.effectsVolume != 0) {
    // Code 99 also lies in the crowd range, but returns here. With effects volume 0 it falls
    // through to CrowdClip, which has no clip for it.
    if (code == kStop) {
      choice.stopEffects = true;
      if (IsMark(fumbleState, 'O')) {
        choice.clips.push_back({SoundChannel::Crowd, Numbered("TLV Ohh", draws, 5, ".mp3"), kKeptFumbleGroanVolume});
      }
      return choice;
    }
    if (code == kSnapCount) {
      // A busy effects player skips the whole count and its rolls. Otherwise "Ready" and "Set"
      // each come on one roll in four and "hut" is always added last.
      if (!busy.effects) {
        if (draws.Roll(4) == 1) {
          std::string clip = Numbered("TLV Ready", draws, 4, ".wav");
          choice.clips.push_back({SoundChannel::Effects, std::move(clip), EffectVolume(settings, draws)});
        }
        if (draws.Roll(4) == 1) {
          std::string clip = Numbered("TLV Set", draws, 2, ".wav");
          choice.clips.push_back({SoundChannel::Effects, std::move(clip), EffectVolume(settings, draws)});
        }
        std::string clip = Numbered("TLV hut", draws, 3, ".wav");
        choice.clips.push_back({SoundChannel::Effects, std::move(clip), EffectVolume(settings, draws)});
      }
    } else if (std::string clip = EffectClip(code, settings, fightSongName, draws); !clip.empty() && !busy.effects) {
      const double v = code == kWhistle ? std::clamp(settings.effectsVolume * 0.3 * draws.Real(), 0.0, 100.0)
                                        : EffectVolume(settings, draws);
      choice.clips.push_back({SoundChannel::Effects, std::move(clip), v});
    }
  }

  if (code >= kFirstCrowdCode && code <= kLastCrowdCode && settings.crowdVolume != 0) {
    // A line volume of 0 stands for none given and plays at the full crowd setting. Otherwise it
    // scales: setting 80 at 0.5 gives 40.
    if (volume <= 0) volume = 1;
    if (std::string clip = CrowdClip(code, draws); !clip.empty()) {
      // A busy crowd player sends the clip to the effects player instead of dropping it.
      const SoundChannel player = busy.crowd ? SoundChannel::Effects : SoundChannel::Crowd;
      choice.clips.push_back({player, std::move(clip), std::clamp(settings.crowdVolume * volume, 0.0, 100.0)});
    }
  }
  return choice;
}

}  // namespace fb
