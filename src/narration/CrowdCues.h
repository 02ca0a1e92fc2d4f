#pragma once
// The crowd cues a line can carry, and the clip a sound code plays.
// Each builder decides the facts of its part of the play from the game's
// generator in every display setting, then tells them in words drawn from
// the game's narration generator.

#include <string>
#include <string_view>
#include <vector>

namespace fb {

class Game;
struct GameEnvironment;
class FormulaDraws;
struct ProgramSetupRecord;

void SetDefenseWinsCrowdCue(Game& game, GameEnvironment& env);
void SetSackCrowdCue(Game& game, GameEnvironment& env);
void SetCatchCrowdCue(Game& game, GameEnvironment& env);

// The set-up's game-sound options: the master check and the three volumes
// (0..100).
struct GameSoundSettings {
  bool soundOn = true;
  int effectsVolume = 100;
  int crowdVolume = 100;
  int whistleVolume = 100;
};
GameSoundSettings GameSoundSettingsOf(const ProgramSetupRecord& setup);

enum class SoundChannel { Effects, Crowd };

// Whether a player is still opening, connecting or playing a clip.
struct SoundPlayersBusy {
  bool effects = false;
  bool crowd = false;
};

// One clip to set on a player: a bare file name inside the sounds folder and
// the player's volume, 0..100.
struct SoundClip {
  SoundChannel player = SoundChannel::Effects;
  std::string file;
  double volume = 0;

  bool operator==(const SoundClip&) const = default;
};

// What one sound code does: stop the effects player first, then set the
// clips in order (a later clip on the same player takes the place of the
// one before it).
struct GameSoundChoice {
  bool stopEffects = false;
  std::vector<SoundClip> clips;
};

// The clips of sound `code` at line volume `volume` (0..1). `fightSongName`
// is the home team's fight song without its extension; `fumbleState` the
// play's, for the groan after a fumble the offence kept. Clip numbers and
// volumes are drawn from `draws`. Whether a window is there to be heard is
// the caller's to know: hidden, it asks nothing.
GameSoundChoice ChooseGameSound(int code, double volume, const GameSoundSettings& settings, SoundPlayersBusy busy,
                                std::string_view fightSongName, std::string_view fumbleState, FormulaDraws& draws);

// The fight song's file in the sounds folder, or "" when the name is not a
// bare file name there (blank, a folder, a path out of it).
std::string FightSongFile(std::string_view fightSongName);

}  // namespace fb
