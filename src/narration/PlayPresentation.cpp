/*
 * Turns a played down into its log entries and then into one ShownPlay record that the host puts
 * on the screen. ShowPlayResult runs first: it tidies the narration script, moves the play number
 * on, stores the lines and the result text, and settles which side and kind are shown. Unless the
 * game is instant, ShowPlayOnScreen then builds colours, lines, sounds, crowd, analysis and pauses
 * from that same Game state and hands them over in a single call. A replay takes the same path
 * with its own play number, reads stored traces and skips most of the recording. The steps depend
 * on their order, because the play number changes midway and the script's sounds and flag line are
 * cleared at the end.
 */
#include "narration/PlayPresentation.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/GameHost.h"
#include "engine/PlayFilmEntry.h"
#include "engine/formulas/FormulaDraws.h"
#include "engine/snap/PreSnapFouls.h"
#include "engine/stats/GameRecords.h"
#include "narration/CrowdCues.h"
#include "engine/ResultMarks.h"
#include "platform/NumberFormat.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextCase.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"
#include "store/LeagueRules.h"
#include "store/PasserRating.h"
#include "store/ProgramState.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kPlayPresentationHomeSide = 2;
// RecordPlayList cuts a script at kPlayListLines and stores that many lines in one go, so the
// store must have room for at least that count.
static_assert(kPlayListLines <= PlayListTexts::kMostLines);
// Sides are the numbers 1 and 2, and arrays such as CoachControl are indexed with them directly.
constexpr int kVisitorSide = 1;
// A two-point try is traced as its run or pass kind plus this.
constexpr int kTryRun = 61;
constexpr int kTryPass = 62;
// AddBlockSounds looks for this effect number and fills in sounds after the last line that carries
// it.
constexpr int kPlayPresentationSnapCountSound = 11;
// A line's effect numbered above this is dropped when its sounds are put together.
constexpr int kHighestLineSound = 250;
constexpr int kPlayPresentationCheer = 60;
constexpr int kPlayPresentationLoudCheer = 61;
constexpr int kBoo = 90;
// The box has labels for 50 lines; a later line goes into the last.
constexpr int kLabelLines = 50;
constexpr int kBannerMilliseconds = 1500;
constexpr int kTouchdownMilliseconds = 500;
// Milliseconds waited before the first line for each step of the narration delay: a delay of 5
// gives 200.
constexpr int kBeforeLinesPerStep = 40;
// Set-up values out of their range read as these.
constexpr int kHighestNarrationDelay = 50;
// A delay above the highest goes back to this default rather than to the limit, so 51 reads as 5
// and not as 50.
constexpr int kDefaultNarrationDelay = 5;
constexpr int kHighestPlayPause = 10;
constexpr int kDefaultPlayPause = 3;
// A photo this short is no picture.
constexpr std::uintmax_t kShortestPhoto = 100;
// Compared with whole script lines, so it must match the narration's wording to the letter. A
// changed wording there would stop the punt decision from being recognised here.
constexpr std::string_view kPuntDecisionLine = "return, fair catch or let roll?";

bool PlayPresentationIsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// Tries carry their own numbers in the trace, so a test for run or pass alone would miss them.
bool IsRunOrPass(int kind) {
  return kind == kPlayKindRun || kind == kPlayKindPass || kind == kTryRun || kind == kTryPass;
}

int OtherSide(int side) { return side == kVisitorSide ? kPlayPresentationHomeSide : kVisitorSide; }
// Any number but 1 or 2 reads as the visitors, which keeps an unset side from indexing outside the
// two teams.
int ValidSide(int side) { return side == kVisitorSide || side == kPlayPresentationHomeSide ? side : kVisitorSide; }

// A negative play number reads as play 0. The upper end is not checked here, so callers pass a
// number the log has room for.
std::size_t At(int play) { return static_cast<std::size_t>(std::max(play, 0)); }

const TeamMiscRecord& Misc(const Game& game, int side) { return game.Side(ValidSide(side)).misc; }

// The first colour is the text's and the second its background. InvertedRoadColours swaps the two,
// which sets team names apart from formation names in the heading.
ShownText RoadColours(const Game& game, int side, std::string text) {
  const TeamMiscRecord& m = Misc(game, side);
  return {std::move(text), m.primaryColorCopy, m.secondaryColorCopy};
}

ShownText InvertedRoadColours(const Game& game, int side, std::string text) {
  const TeamMiscRecord& m = Misc(game, side);
  return {std::move(text), m.secondaryColorCopy, m.primaryColorCopy};
}

std::string PlayPresentationNickname(const Game& game, int side) {
  return std::string(TrimBlanks(std::string_view(game.Side(ValidSide(side)).team.nickname)));
}

// `pad` blanks before the text, then its last `width` characters.
std::string PadRight(std::string_view text, int pad, int width) {
  // With pad 4 and width 5, "12.3" becomes four blanks and the text, and the last five characters
  // are " 12.3". A text longer than the width loses its front, not its end. The pad must not be
  // negative, since it is turned into an unsigned count.
  std::string padded(static_cast<std::size_t>(pad), ' ');
  padded += text;
  const auto w = static_cast<std::size_t>(width);
  return padded.size() > w ? padded.substr(padded.size() - w) : padded;
}

bool HumanCoach(const Game& game) {
  return game.situation.CoachControl[1] == 'H' || game.situation.CoachControl[2] == 'H';
}

// Not the opposite of HumanCoach: with some other letter for either side, both can be false.
bool BothComputer(const Game& game) {
  return game.situation.CoachControl[1] == 'C' && game.situation.CoachControl[2] == 'C';
}

int PlayKindAt(const Game& game, int play) { return game.log.PlayKindTrace[At(play)]; }

// The hurry-up offence puts these players back on the field.
void TakeLineupSnapshot(Game& game) {
  const GameSituation& s = game.situation;
  PresentationState& shown = game.shown;
  const int offense = game.offense.OffenseFormation;
  const int defense = game.defense.DefenseFormation;
  // A formation number outside the tables leaves the whole earlier snapshot standing. The test
  // comes before the first write, so the formation number and the two lineups stay from one and
  // the same play.
  if (offense < 1 || offense > kOffenseFormationCount || defense < 1 || defense > kDefenseFormationCount) return;
  shown.LastPlayOffenseFormation = offense;
#if defined(__SSE2__)
  // The reads below rely on this layout: one byte per slot, with byte 0 ahead of slots 1 to 11.
  static_assert(sizeof(FormationLineup) == 12 && kFormationSlotCount == 11);
  // Slots 1-8 and 8-11 are widened four at a time, the two stores meeting
  // at slot 8 with the same value: the reads stay within the row's bytes
  // and no slot past 11 is written.
  const auto widen = [](int* to, const FormationLineup& row) {
    const __m128i zero = _mm_setzero_si128();
    // Eight bytes, slots 1 to 8, are interleaved with zeros into 16-bit values. The second
    // unpacking against zero, in the stores, makes them 32-bit ints. Zeros are right because the
    // bytes are taken as unsigned.
    const __m128i low = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row.elements + 1)), zero);
    std::int32_t last4;
    // Copied through memcpy because bytes 8 to 11 are not an int object. An eight-byte load from
    // here would run past the 12-byte row.
    std::memcpy(&last4, row.elements + 8, sizeof last4);
    const __m128i high = _mm_unpacklo_epi8(_mm_cvtsi32_si128(last4), zero);
    // The three stores fill slots 1-4, 5-8 and 8-11. Slot 0 of the target is left as it was.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 1), _mm_unpacklo_epi16(low, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 5), _mm_unpackhi_epi16(low, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8), _mm_unpacklo_epi16(high, zero));
  };
  // Offence and defence lineups come from different teams, each looked up by the side that has
  // that role in this play.
  widen(shown.LastPlayOffenseLineup.elements, game.Side(ValidSide(s.OffenseSide)).offenseLineups[offense]);
  widen(shown.LastPlayDefenseLineup.elements, game.Side(ValidSide(s.DefenseSide)).defenseLineups[defense]);
#else
  // The rows are copied out first: a byte read may alias the ints written,
  // which would keep the copy to one slot at a time.
  const FormationLineup o = game.Side(ValidSide(s.OffenseSide)).offenseLineups[offense];
  const FormationLineup d = game.Side(ValidSide(s.DefenseSide)).defenseLineups[defense];
  for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
    shown.LastPlayOffenseLineup[slot] = o[slot];
    shown.LastPlayDefenseLineup[slot] = d[slot];
  }
#endif
}

// The shown call words are written every play, mostly with the word they
// hold already: a known word is compared as its number, in place, and only
// a changed word goes through the copy.
[[gnu::noinline]] void CopyCallWord(CallWord& to, const CallWord& word) { to.CopyFrom(word); }
[[gnu::always_inline]] inline void PutCallWord(CallWord& to, const CallWord& word) {
  // The comparison comes first because an unchanged word is the common case and then costs no
  // call.
  if (to == word) return;
  CopyCallWord(to, word);
}

// A told line seldom ends in a blank, so the search for its padding is made
// only when its last character is one: a play stores a dozen lines. The
// line kept starts where the text does, an empty one too, so that what
// lies past it may be read.
std::string_view UnpaddedPlayLine(std::string_view text) {
  if (!text.empty() && text.back() != ' ') return text;
  return text.substr(0, TrimRightBlanks(text).size());
}

// Out of line: in the showing's own body the line loop's ends and counts
// were kept on the stack, read and written again for each line.
[[gnu::noinline]] void RecordPlayList(Game& game, const ProgramState& program) {
  GameSituation& s = game.situation;
  const NarrationScript& script = game.narration;
  if (script.NarrationFirstLine == 1 && !program.InternetClient) ++s.PlayIndex;
  const int last = std::min(script.LineCount(), kPlayListLines);
  // No new line to store. The play number may already have moved on, which callers rely on even
  // for an empty script.
  if (last < script.NarrationFirstLine) return;
  PlayListTexts& lines = game.log.PlayListText;
  const std::size_t play = At(s.PlayIndex);
  // A line numbered below 1 reads empty and is stored as line 1, which the
  // script's own line 1 then takes.
  const int first = std::max(script.NarrationFirstLine, 1);
  // The count can come to nothing: a first line of 0 with an empty script passes the test above,
  // and first is then 1 and last 0, which gives 0 lines.
  const auto count = static_cast<std::size_t>(std::max(last - first + 1, 0));
  for (int line = script.NarrationFirstLine; line < 1; ++line) lines.Set(play, 1, " ");
  // Every line is stored with a leading blank; each is read from the script
  // as it is stored. The lines stored are within the count, so they are read
  // where they lie rather than each through the script's test of its number.
  // A line's text starts its room, or a longer string of its own, so its
  // room's width may be read from the start of every line.
  const NarrationLine* const told = script.CountedLines() + (first - 1);
  lines.SetLines<ScriptText::kRoom>(play, first, count, ' ',
                                    [told](std::size_t i) { return UnpaddedPlayLine(told[i].text); });
}

struct Header {
  ShownText offenseTeam;
  ShownText defenseTeam;
  ShownText offenseFormation;
  ShownText defenseFormation;
};

// Team names follow the side on display, while formation names follow the side the log holds as
// this play's offence. The two can differ, so each pair takes its colours from its own source.
Header BuildHeader(const Game& game, int play, int kind, int displayOffense, int displayDefense) {
  Header h;
  h.offenseTeam = InvertedRoadColours(game, displayOffense, PlayPresentationNickname(game, displayOffense));
  h.defenseTeam = InvertedRoadColours(game, displayDefense, PlayPresentationNickname(game, displayDefense));
  const int tracedOffense = ValidSide(game.log.PlayOffenseSideTrace[At(play)]);
  // An extra point has fixed captions and returns early, with both formation captions coloured by
  // the sides on display rather than by the traced ones.
  if (kind == kPlayKindExtraPoint) {
    h.offenseFormation = RoadColours(game, displayOffense, "Extra Point");
    h.defenseFormation = RoadColours(game, displayDefense, "");
    return h;
  }
  std::string offense;
  std::string defense;
  // Punts and field goals read the formation names stored for this play. Other kinds look up the
  // names of the game's current formation numbers.
  if (kind == kPlayKindPunt || kind == kPlayKindFieldGoal) {
    offense = game.log.PlayOffenseFormationNames[At(play)];
    defense = game.log.PlayDefenseFormationNames[At(play)];
  } else {
    const int o = EffectiveOffenseFormationOf(game.Offense(), game.offense.OffenseFormation);
    const int d = EffectiveDefenseFormationOf(game.Defense(), game.defense.DefenseFormation);
    // A number outside the table leaves the caption empty instead of reading past the names.
    if (o >= 1 && o <= kOffenseFormationCount) offense = kFormationTables.offenseFormationNames[o];
    if (d >= 1 && d <= kDefenseFormationCount) defense = kFormationTables.defenseFormationNames[d];
  }
  h.offenseFormation = RoadColours(game, tracedOffense, std::move(offense));
  h.defenseFormation = RoadColours(game, OtherSide(tracedOffense), std::move(defense));
  return h;
}

ShownText DefenseLine(const Game& game, const ProgramSetupRecord& setup, int kind, bool replay,
                      const std::string& newPlayLine) {
  // White on black is the starting point, and a replay keeps it even when team colours are
  // switched on.
  ShownText line{replay ? std::string(" Replay..") : newPlayLine, kShownWhite, kShownBlack};
  if (!replay && setup.DisplayInTeamColors == 1) {
    const TeamMiscRecord& m = Misc(game, game.situation.OffenseSide);
    // These are the offence's colours, though the line tells the defence's call. The visitors'
    // pair is reversed, with the secondary colour on the primary one, while the home side has the
    // primary colour in front.
    if (game.situation.OffenseSide == kVisitorSide) {
      line.fore = m.secondaryColorCopy;
      line.back = m.primaryColorCopy;
    } else {
      line.fore = m.primaryColorCopy;
      line.back = m.secondaryColorCopy;
    }
  }
  // A replay still shows that a fake is being watched for on a kick.
  if (replay && game.kick.WatchFakes && kind != kPlayKindKickoff && kind > kPlayKindPass) line.text = " Watch-Fake"sv;
  return line;
}

std::vector<LineMarker> MarkersOf(const NarrationScript& script, int labelLine) {
  std::vector<LineMarker> markers;
  const std::pair<int, LineMarker> pairs[] = {{script.FlagLine, LineMarker::Flag},
                                              {script.NarrationEventLine4, LineMarker::Audible},
                                              {script.NarrationEventLine3, LineMarker::FirstDown},
                                              {script.NarrationEventLine2, LineMarker::Fumble},
                                              {script.NarrationEventLine1, LineMarker::Touchdown}};
  for (const auto& [line, marker] : pairs) {
    // A line number of 0 stands for an event that did not happen. Several events may share a line,
    // and their markers then come in the order of the list above.
    if (line > 0 && line == labelLine) markers.push_back(marker);
  }
  return markers;
}

// Gives an empty string whenever the picture cannot be used, and the caller then falls back to a
// drawn figure.
std::string PhotoOf(const PlaySide& side, int slot, const fs::path& folder) {
  const std::string name(TrimRightBlanks(std::string_view(side.players[slot].ratings.photoFileName)));
  const std::size_t dot = name.rfind('.');
  // Finds names with an underscore right before a three- or four-letter ending, such as
  // "NAME_.BMP" or "NAME_.JPEG". They count as having no photo.
  const bool underscored =
      dot != std::string::npos && dot > 0 && name[dot - 1] == '_' && (name.size() - dot == 4 || name.size() - dot == 5);
  // The length test must come before the ending is cut out below: with fewer than four characters
  // the start position would wrap round. The name is also checked before it is joined to the
  // folder.
  if (underscored || name.size() < 4 || !IsSafeBareName(name)) return {};
  const std::string ending = UpperAscii(std::string_view(name).substr(name.size() - 4));
  // Just the last four characters are compared, so ".JPEG" is listed without its dot.
  if (!PlayPresentationIsOneOf(ending, {".BMP", ".JPG", "JPEG", ".GIF"})) return {};
  const fs::path path = ResolveInFolder(folder, name);
  return FileLength(path) > kShortestPhoto ? path.string() : std::string();
}

// Chooses the stock figure for a player without a photo. It knows the plain play kinds and not the
// traced try kinds, so the caller turns 61 and 62 into run and pass first.
std::string FigureOf(const PlaySide& side, int slot, int kind, bool offense) {
  const PlayerBlock& block = side.players[slot];
  const std::string_view group = GetPlayerImageKind(block.player, block.realSeason);
  if (offense) {
    switch (kind) {
      case kPlayKindRun:
        // On a run the figure follows the player's own group, because a quarterback or a lineman
        // may be the one featured. Any other group is drawn as a runner.
        return group == "QB"sv || group == "QB-RUN"sv ? "QB" : group == "OL"sv ? "OL" : "RB";
      case kPlayKindPass:
        return "WR";
      case kPlayKindPunt:
        return "P";
      case kPlayKindFieldGoal:
      case kPlayKindExtraPoint:
        return "K";
      case kPlayKindKickoff:
        return "RB";
      default:
        return {};
    }
  }
  switch (kind) {
    case kPlayKindRun:
    case kPlayKindPass:
      // A player of another group who turns up on defence gets the generic figure, so this case
      // does not come back empty.
      return PlayPresentationIsOneOf(group, {"DL", "LB", "DB"}) ? std::string(group) : std::string("GENERIC");
    case kPlayKindPunt:
      return "RB";
    case kPlayKindFieldGoal:
    case kPlayKindKickoff:
    case kPlayKindExtraPoint:
      return "K";
    default:
      return {};
  }
}

}  // namespace

std::string FormatTenths(double x, bool leadingZero) {
  std::string text = FormatFixed(x, 1);
  // A small negative number such as -0.04 rounds to "-0.0", and the sign is taken off so that
  // nothing shows as a loss of nothing.
  if (text == "-0.0"sv) text = "0.0";
  if (!leadingZero) {
    const std::size_t zero = text.starts_with('-') ? 1 : 0;
    // Takes out the zero before the point, behind a minus sign if there is one: "0.5" becomes ".5"
    // and "-0.5" becomes "-.5". "10.5" stays, as its first two characters are not "0.".
    if (text.compare(zero, 2, "0.") == 0) text.erase(zero, 1);
  }
  return text;
}

// A string made for the text and moved into the trace cost a string's making
// and unmaking every play.
void WritePlayResultText(const Game& game, int kind, std::string& out) {
  const PlayResult& r = game.result;
  // No text put lies in a trace, so it is appended to the cleared text,
  // without assign's checks for a source inside it.
  const auto put = [&out](std::string_view text) {
    out.clear();
    out.append(text);
  };
  // A scramble is called as a run but is told like a pass, so that the interception, incompletion
  // and sack marks are looked at too.
  if (kind == kPlayKindRun && game.offense.OffensivePlayCall.Is("SCRAMBLE")) kind = kPlayKindPass;
  switch (kind) {
    case kPlayKindRun:
    case kPlayKindKickoff:
      put(FigureText(r.PlayYards));
      return;
    case kPlayKindPass:
      // An interception or an incompletion replaces the yards altogether, while a sack keeps them
      // and adds its word behind.
      if (IsMark(r.PassResult, 'I')) return put(" Int");
      if (IsMark(r.PassResult, 'X')) return put(" Inc");
      put(FigureText(r.PlayYards));
      if (IsMark(r.PassResult, 'K')) out.append(" Sack"sv);
      return;
    case kPlayKindPunt:
      // Touchback, out of bounds and block each replace the return yards. Any other outcome shows
      // the yards, a return of 0 included.
      if (game.kick.KickOutcome == "TB"sv) return put(" Tb");
      if (game.kick.KickOutcome == "OB"sv) return put(" Ob");
      if (game.kick.KickOutcome == "BK"sv) return put(" Bk");
      put(FigureText(game.kick.KickReturnYards));
      return;
    case kPlayKindFieldGoal:
      put(game.kick.KickResult);
      return;
    case kPlayKindExtraPoint:
      put(game.flow.ConversionKind);
      return;
    // Two-point tries land here, since the trace numbers them 61 and 62, and so keep the text
    // already written for the play.
    default: {
      // The text the play already has, which is `out` itself when the play
      // writes its own trace.
      const std::string& kept = game.log.PlayResultTrace[At(game.situation.PlayIndex)];
      if (&kept != &out) out = kept;
      return;
    }
  }
}

// Banners are for the home team alone, and an empty string means none. The order matters: a
// touchdown usually gains more than the yards to go as well, and it must be announced as the
// touchdown.
std::string BigPlayBanner(const Game& game) {
  const GameSituation& s = game.situation;
  const PlayResult& r = game.result;
  const std::string home = PlayPresentationNickname(game, kPlayPresentationHomeSide);
  const bool scrimmage = r.PlayKind < kPlayKindPunt;
  // An interception or a fumble marked 'D' means the offence lost the ball, so neither a touchdown
  // nor a first down is credited to it.
  const bool kept = !IsMark(r.PassResult, 'I') && !IsMark(r.FumbleState, 'D');
  if (s.OffenseSide == kPlayPresentationHomeSide && scrimmage && s.TouchdownFlag && kept)
    return "Touchdown " + home + "!";
  if (s.OffenseSide == kPlayPresentationHomeSide && scrimmage && kept && s.YardsToGo < r.PlayYards)
    return "First Down " + home + "!";
  // With the touchdown flag set, a takeaway gets no "Ball!" banner, as the play ended in a score
  // and not in a new possession.
  if (s.DefenseSide == kPlayPresentationHomeSide && r.PlayKind == kPlayKindPass && IsMark(r.PassResult, 'I') &&
      !s.TouchdownFlag)
    return "Interception - " + home + " Ball!";
  if (s.DefenseSide == kPlayPresentationHomeSide && scrimmage && IsMark(r.FumbleState, 'D') && !s.TouchdownFlag)
    return "Fumble - " + home + " Ball!";
  return {};
}

// Returns colours with an empty text, which the caller fills in. With team colours off, the line's
// code has no effect and the set-up colours are used.
ShownText LineColours(const Game& game, const ProgramSetupRecord& setup, int code, int offenseSide) {
  if (setup.DisplayInTeamColors != 1) return {"", setup.PlayByPlayForeColor, setup.PlayByPlayBackColor};
  if (code == kBannerDisplayCode) return {"", kShownWhite, kShownBlack};
  // The offence's side is the default. The defence's code flips it, and the visitor and home codes
  // override it whatever side has the ball.
  int side = ValidSide(offenseSide);
  if (code == kDefenseColoursCode) side = OtherSide(side);
  if (code == kVisitorColoursCode) side = kVisitorSide;
  if (code == kHomeColoursCode) side = kPlayPresentationHomeSide;
  const TeamMiscRecord& m = Misc(game, side);
  // The visitors are shown in the copied colour fields and the home team in its original ones.
  if (side == kVisitorSide) return {"", m.primaryColorCopy, m.secondaryColorCopy};
  return {"", m.primaryColor, m.secondaryColor};
}

// Fourteen steps of delay make one second, so the default of 5 waits 357 milliseconds.
int SilentLineMilliseconds(int narrationDelay) { return static_cast<int>(std::lround(narrationDelay / 14.0 * 1000)); }

int SynopsisMilliseconds(std::size_t length, bool flag, bool challenge) {
  // Seven hundredths of a second for each character, with two seconds at most: 20 characters wait
  // 1400 milliseconds, or 1900 with a challenge. A flag alone already reaches the limit.
  double wait = 0.07 * static_cast<double>(length);
  if (flag) wait += 2;
  if (challenge) wait += 0.5;
  return static_cast<int>(std::lround(std::min(wait, 2.0) * 1000));
}

int BetweenPlaysMilliseconds(int pause, bool spectating) {
  // A pause of 3 gives 0.6 of 500, or 300 milliseconds. When the computer coaches both sides, 0.5
  // is added first and it becomes 550.
  return static_cast<int>(std::lround((pause / 5.0 + (spectating ? 0.5 : 0.0)) * 500));
}

// For a draw from 1 to 10 the shares are two in ten, two in ten, one in ten and five in ten.
std::string FlagPhrase(int draw) {
  if (draw <= 2) return "flag on the play";
  if (draw <= 4) return "flag on the field";
  if (draw == 5) return "penalty flag";
  return "penalty on the play";
}

// Gives silent lines after the snap a sound of their own. With effects 0, 11, 0, 5, 0 and no crowd
// sounds, the snap is the second line, so the third and the last line each get one. Without a snap
// cue it starts at the first line.
void AddBlockSounds(std::vector<LineCue>& cues, FormulaDraws& draws) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < cues.size(); ++i) {
    if (cues[i].effect == kPlayPresentationSnapCountSound) from = i + 1;
  }
  for (std::size_t i = from; i < cues.size(); ++i) {
    // A number is drawn for silent lines only, so how far the generator moves depends on the
    // script. Later draws in the same showing shift with it.
    if (cues[i].effect == 0 && cues[i].crowd == 0) cues[i].effect = draws.Roll(2) + 1;
  }
}

// Works out whether the home crowd cheers, boos or does both, from its own side's view of the
// play. The flags are set even with the sound off, because the fight song depends on the cheer.
// Each roll is drawn before its test, so the outcome of that test does not change how many draws
// follow.
CrowdResponse HomeCrowdResponse(const Game& game, int kind, bool soundOn, double lastVolume, FormulaDraws& draws) {
  const GameSituation& s = game.situation;
  const PlayResult& r = game.result;
  const KickState& k = game.kick;
  const bool homeBall = s.OffenseSide == kPlayPresentationHomeSide;
  const bool homeDefends = s.DefenseSide == kPlayPresentationHomeSide;
  const bool visitorBall = s.OffenseSide == kVisitorSide;
  const bool visitorDefends = s.DefenseSide == kVisitorSide;
  const bool kept = !IsMark(r.FumbleState, 'D') && !IsMark(r.PassResult, 'I');
  const bool stopped = IsMark(r.PassResult, 'I') || IsMark(r.PassResult, 'K') || IsMark(r.FumbleState, 'D');
  CrowdResponse crowd;
  if (IsRunOrPass(kind)) {
    if (homeBall) {
      if (s.TouchdownFlag && kept) crowd.cheer = true;
      const int roll = draws.Roll(10);
      // The roll sets how long a gain must be: a roll of 3 asks for more than 13 yards, so 14 will
      // do. A lost ball gets no cheer from this test.
      if (roll + 10 < r.PlayYards && kept) crowd.cheer = true;
      if (s.YardsToGo < r.PlayYards) crowd.cheer = true;
    }
    if (homeDefends) {
      const int roll = draws.Roll(3);
      // The loss needed is drawn too: a roll of 2 cheers at a loss of 2 yards or more. A sack or a
      // takeaway is enough whatever the yards.
      if (r.PlayYards <= -roll || stopped) crowd.cheer = true;
    }
    if (visitorBall && s.TouchdownFlag && r.PlayYards > 10 && kept) crowd.boo = true;
    // The home offence being stopped brings boos, except on fourth down.
    if (visitorDefends && s.Down < 4) {
      const int roll = draws.Roll(7);
      if (r.PlayYards <= -roll || stopped) crowd.boo = true;
    }
  } else if (kind == kPlayKindPunt) {
    // On a punt the defending side is the one returning it, so a block, a long return or a score
    // is good news for a home defence.
    if (homeDefends &&
        (k.KickOutcome == "BK"sv || k.KickReturnYards > 30 || (s.TouchdownFlag && !IsMark(r.FumbleState, 'O'))))
      crowd.cheer = true;
    if (visitorDefends && k.KickOutcome == "BK"sv && !s.TouchdownFlag) crowd.boo = true;
    if (visitorDefends) {
      const int roll = draws.Roll(15);
      // A roll of 5 asks for a return of more than 20 yards before the crowd boos.
      if (roll + 15 < k.KickReturnYards) crowd.boo = true;
    }
  } else if (kind == kPlayKindFieldGoal) {
    if (homeBall && IsMark(k.KickResult, 'G')) crowd.cheer = true;
    if (visitorBall && IsMark(k.KickResult, 'G')) crowd.boo = true;
  }
  if (crowd.cheer && soundOn) {
    // The cheer takes the volume of the last line that had a sound, so it carries on at the level
    // already playing. The loud one needs both a touchdown and more than 50 yards.
    crowd.sounds.push_back(
        {r.PlayYards > 50 && s.TouchdownFlag ? kPlayPresentationLoudCheer : kPlayPresentationCheer, lastVolume});
  }
  // The volume starts at 0.2, and a draw of 0.5 makes it 0.35. This number is drawn only when the
  // boo is really played.
  if (crowd.boo && soundOn) crowd.sounds.push_back({kBoo, 0.2 + 0.3 * draws.Real()});
  return crowd;
}

// Fills numbered rows for the play's kind, then the effect of the defence's call, then the
// featured players. Later steps write over rows set earlier, so the order of the blocks counts. A
// kind that matches none of the branches gets the result row alone.
ShownAnalysis BuildPlayAnalysis(const Game& game, const ProgramState& program, const LeagueRulesRecord& rules, int play,
                                int kind, bool replay) {
  ShownAnalysis a;
  a.visible = rules.AlternateRealityMode != 1;
  const PlayLog& log = game.log;
  const auto& f = log.PlayAnalysisFigures[At(play)];
  auto row = [&a](int n, std::string label, std::string value) {
    a.rows[static_cast<std::size_t>(n)] = {std::move(label), std::move(value)};
  };
  const auto fixed = [](double x, int pad, int width, bool zero = true) {
    // Most figures use pad 4 and width 5, which lines up their points: " 12.3" stands above "
    // 4.5".
    return PadRight(FormatTenths(x, zero), pad, width);
  };
  if (kind == kPlayKindRun || kind == kTryRun) {
    row(0, "   Avg", fixed(f[0], 4, 5));
    row(1, " Gain%", fixed(f[1], 4, 5));
    row(2, "   FD%", fixed(f[2], 4, 5));
    // A stored chance of exactly 0 is shown as less than a tenth rather than as impossible.
    row(3, "   Td%", f[3] == 0 ? PadRight("<0.1", 4, 5) : fixed(f[3], 4, 5));
    row(4, "  Fmb%", fixed(f[4], 4, 5));
  } else if (kind == kPlayKindPass || kind == kTryPass) {
    // A touchdown cannot be likelier than the catch it needs.
    const double touchdown = std::min(f[3], f[1]);
    // From 100 up the text is "100%", since "100.0" would fill all five places and touch the
    // label.
    row(0, " Attempt", std::floor(f[0]) >= 100 ? PadRight("100%", 4, 5) : fixed(f[0], 4, 5));
    row(1, "    Comp", fixed(f[1], 4, 5));
    row(2, "     Int", f[2] == 0 ? PadRight("<.1", 4, 5) : fixed(f[2], 4, 5));
    row(3, "      Td", touchdown == 0 ? PadRight("<0.1", 4, 5) : fixed(touchdown, 4, 5));
    row(4, "   Route", fixed(f[4], 4, 5));
    row(5, "     Avg", fixed(f[5], 4, 5));
    row(6, "    Fmb%", fixed(f[6], 4, 5, false));
    row(7, "    Sack", fixed(f[7], 4, 5));
    row(8, "  QB Run", fixed(f[8], 4, 5));
    row(9, "   Dump", fixed(f[9], 4, 5, false));
  } else if (kind == kPlayKindPunt) {
    // Once the punt's return has been decided, its average is left blank.
    const bool decided = game.situation.PlayBoxState == PlayBoxCode::PuntReturn2;
    row(0, "  Punt", fixed(log.PlayExpectedPuntDistance[At(play)], 4, 5));
    row(1, "  Fmb%", "");
    row(2, "  Ret", decided ? std::string() : fixed(log.PlayReturnAverage[At(play)], 5, 5, false));
    row(3, "Block", fixed(game.punt.PlayBlockChance[At(play)], 4, 5, false));
  } else if (kind == kPlayKindFieldGoal) {
    row(0, "  FG%", FormatTenths(log.PlayChanceTrace[At(play)], false));
  } else if (kind == kPlayKindKickoff) {
    row(0, "  Kick", FormatTenths(game.kickoff.KickoffDistance, true));
    row(1, "  Fmb%", "");
    row(2, "  Ret", FormatTenths(game.kickoff.ReturnBase, true));
  } else if (kind == kPlayKindExtraPoint) {
    // This chance is stored as a fraction and shown as a percentage, so 0.95 reads "95.0".
    row(0, "  XP%", FormatTenths(100 * log.PlayExtraPointChance[At(play)], true));
  }

  // What the defence's call changed.
  const auto impact = [&a](int n, std::string label, double change, double plusAbove) {
    // A rise gets a plus sign, while a fall brings its own minus from the number. The touchdown
    // row passes 0.04 as its limit, so that a change of 0.03, which rounds to "0.0", shows no
    // plus.
    const std::string sign(change > plusAbove ? "+"sv : ""sv);
    a.impact[static_cast<std::size_t>(n)] = {std::move(label), PadRight(sign + FormatTenths(change, true), 4, 5)};
  };
  if (kind == kPlayKindRun || kind == kTryRun) {
    const auto& e = log.RunCallEffects[At(play)];
    impact(0, "   Avg", e[0], 0);
    impact(1, " Gain%", e[1], 0);
    impact(2, "   FD%", e[2], 0);
    impact(3, "   Td%", e[3], 0.04);
    a.impactShown = true;
  } else if (kind == kPlayKindPass || kind == kTryPass) {
    const auto& e = log.PassCallEffects[At(play)];
    impact(0, "    Comp", e[0], 0);
    impact(1, "     Int", e[1], 0);
    impact(2, "      Td", e[2], 0);
    // The average and the sack rows read the stored effects in swapped order, 4 before 3, so the
    // row number is not the index here.
    impact(3, "     Avg", e[4], 0);
    impact(4, "    Sack", e[3], 0);
    a.impactShown = true;
  }

  // The chance of a bad snap, which a replay shows as the dump-off.
  if (!replay && IsRunOrPass(kind)) {
    // A run has rows 0 to 4, so this goes into row 5. A pass already uses row 9 for the dump-off,
    // and this replaces it.
    const int at = game.result.PlayKind == kPlayKindRun || game.result.PlayKind == kTryRun ? 5 : 9;
    const int odds = BadSnapOdds(game);
    // The odds are one in so many: 40 gives 2.5 per cent. Odds of 0 leave the value blank, which
    // also avoids the division.
    row(at, "Bad Snap", odds == 0 ? std::string() : PadRight(FormatTenths(100.0 / odds, true), 6, 5));
  }
  // Keeps the last four characters of the stored text. " Int" fits whole, while a sack's text is
  // cut down to "Sack" without its yards.
  row(10, " Result", PadRight(log.PlayResultTrace[At(play)], 5, 4));

  const CallWord& call = game.offense.OffensivePlayCall;
  const bool noPlay =
      call.IsOneOf({"TIME-OFFENSE", "NO-PLAY", "BADSNAP"}) || game.defense.DefensivePlayCall.Is("TIME-DEFENSE");
  // Clears every row, the result and the bad snap included, and so must come after all of them are
  // written. The effects of the defence's call are not touched.
  if ((!replay && noPlay) || PlayPresentationIsOneOf(game.penalty.FoulCategory, {"OFFPRE", "DEFPRE"})) a.rows = {};

  // The featured players.
  const int o = ValidSide(log.PlayOffenseSideTrace[At(play)]);
  const int d = OtherSide(o);
  // FigureOf has no cases for tries, so they become their plain kinds here. A scramble counts as a
  // pass, as it does in the result text.
  const int figureKind = kind == kPlayKindRun && call.Is("SCRAMBLE") ? kPlayKindPass
                         : kind == kTryRun                           ? kPlayKindRun
                         : kind == kTryPass                          ? kPlayKindPass
                                                                     : kind;
  const auto player = [&](int side, int slot, const std::string& note, bool offense) {
    ShownText line;
    // Slot 0 means that nobody was noted for this side. The line then stays empty and neither
    // photo nor figure is set.
    if (slot < 1 || slot > kMaxPlayerSlot) return line;
    const PlaySide& team = game.Side(side);
    line.text = " " + team.firstNames[slot] + " " + team.lastNames[slot];
    if (!note.empty()) line.text += "    " + note;
    const auto at = static_cast<std::size_t>(offense ? 0 : 1);
    a.photos[at] = PhotoOf(team, slot, program.PhotoFolder);
    // The figure is looked up only when no photo was found, so a side never has both.
    if (a.photos[at].empty()) a.figures[at] = FigureOf(team, slot, figureKind, offense);
    return line;
  };
  a.offensePlayer = player(o, log.PlayNoteOffensePlayer[At(play)], log.PlayNoteOffenseText[At(play)], true);
  a.defensePlayer = player(d, log.PlayNoteDefensePlayer[At(play)], log.PlayNoteDefenseText[At(play)], false);
  return a;
}

namespace {

// What showing a play works out before the screen's part: the call texts,
// read before the play number moves on, and the play shown and its kind.
struct ShownPlayTexts {
  // This and the summary stay empty for a replay, which shows its own caption instead.
  std::string newDefenseLine;
  std::string summary;
  int play = 0;
  int kind = 0;
};

// The screen's part of showing a play, which an instant game skips: out of
// line, so that the log's part every play takes lies together rather than
// among the screen's many cold steps.
[[gnu::noinline]] void ShowPlayOnScreen(Game& game, GameEnvironment& env, const ShownPlayTexts& texts) {
  // Gathers everything into one ShownPlay before the host is called. It expects the caller to have
  // recorded the play and set the displayed sides, and it clears the script's one-time marks once
  // the host returns.
  ProgramState& program = env.program;
  ProgramSetupRecord& setup = program.setup.record;
  GameSituation& s = game.situation;
  NarrationScript& script = game.narration;
  PresentationState& shown = game.shown;
  PlayMarks& marks = game.marks;
  const bool replay = game.modes.ReplayingStoredPlay;
  const bool internet = program.InternetHost || program.InternetClient;
  const bool human = HumanCoach(game);
  const bool bothComputer = BothComputer(game);
  const std::string& newDefenseLine = texts.newDefenseLine;
  const std::string& summary = texts.summary;
  const int play = texts.play;
  const int kind = texts.kind;

  // The past-the-end line of the play list.
  const int pastEnd = std::min(script.LineCount() + 2, 24);
  game.log.PlayListText.Set(At(s.PlayIndex), std::max(pastEnd, 1),
                            TrimRightBlanks(std::string_view(script.Text(pastEnd))));

  ShownPlay p;
  p.replay = replay;
  p.clearsBox = script.NarrationFirstLine == 1;
  p.humanCoach = human;
  p.bothComputer = bothComputer;
  p.displayLocation = setup.PlayByPlayLocation;
  p.fontSizeChoice = setup.PlayByPlayFontChoice;
  p.fontBold = setup.PlayByPlayFontBold != 0;
  const GameSoundSettings sound = GameSoundSettingsOf(setup);
  p.soundOn = sound.soundOn;
  p.effectsVolume = sound.effectsVolume;
  p.crowdVolume = sound.crowdVolume;
  p.whistleVolume = sound.whistleVolume;
  p.fightSongName = Misc(game, kPlayPresentationHomeSide).soundName;
  p.fumbleState = game.result.FumbleState;

  const Header header = BuildHeader(game, play, kind, shown.DisplayOffenseSide, shown.DisplayDefenseSide);
  p.offenseTeam = header.offenseTeam;
  p.defenseTeam = header.defenseTeam;
  p.offenseFormation = header.offenseFormation;
  p.defenseFormation = header.defenseFormation;
  // An extra point sets no logo sides, so they keep the record's own defaults.
  if (kind != kPlayKindExtraPoint) {
    p.offenseLogoSide = shown.DisplayOffenseSide;
    p.defenseLogoSide = shown.DisplayDefenseSide;
  }
  if (setup.DisplayInTeamColors == 1) {
    const TeamMiscRecord& m = Misc(game, s.OffenseSide);
    p.border = true;
    // A white third colour gives way to the secondary one for the border.
    p.borderColor = m.thirdColor == kRgbWhite ? m.secondaryColorCopy : m.thirdColor;
  }
  p.defenseLine = DefenseLine(game, setup, kind, replay, newDefenseLine);
  p.callSummary = std::string(TrimBlanks(std::string_view(summary)));

  const bool narrator = setup.FullPlayByPlaySpoken == 1;
  const bool chalkboard = setup.ChalkboardOn == 1;
  const bool vertical = setup.FieldOrientation == 1;
  const bool soundOn = setup.PlaySoundEffects == 1;
  // The wait before the first line is for a person playing locally: network games, replays and
  // games without a human coach go without it.
  if (!program.InternetClient && !program.InternetHost && !replay && human)
    p.beforeLinesMs = setup.NarrationDelay * kBeforeLinesPerStep;

  // The presentation's draws are its own: showing a play never moves the
  // game's.
  LocalDraws draws(static_cast<std::uint64_t>(s.PlayIndex) * 0x9E3779B97F4A7C15ULL +
                   static_cast<std::uint64_t>(s.FilmPlayCount) * 0xC2B2AE3D27D4EB4FULL + 0x51A7ULL);

  // The lines: a replay shows the stored play-by-play of its play.
  const bool puntDecision = PlayBoxCodeText(s.PlayBoxState).starts_with("PUNT") && [&script] {
    for (int line = 1; line <= script.LineCount(); ++line) {
      if (script.Text(line) == kPuntDecisionLine) return true;
    }
    return false;
  }();
  // While the coach is asked about a punt return, the script is shown again from its first line,
  // so that the question appears with what led up to it.
  const int first = puntDecision ? 1 : std::max(script.NarrationFirstLine, 1);
  // A replay takes its line count from the stored play, because the script may by now belong to a
  // different one.
  const int last = replay ? game.log.PlayListText.Count(At(play)) : script.LineCount();
  std::vector<LineCue> cues;
  for (int line = first; line <= last; ++line) {
    const NarrationLine& l = script.Line(line);
    cues.push_back({l.effectSound, l.crowdSound, l.crowdVolume});
  }
  // This draws first, ahead of the crowd and the flag phrase. Changing that order would change
  // which sounds and words a given play gets.
  if (!replay) AddBlockSounds(cues, draws);
  double lastVolume = 0;
  for (int line = first; line <= last; ++line) {
    ShownLine shownLine;
    shownLine.number = line;
    const int label = std::clamp(line, 1, kLabelLines);
    const std::string trimmed(TrimBlanks(std::string_view(script.Text(line))));
    shownLine.box = LineColours(game, setup, script.Line(line).displayCode, shown.DisplayOffenseSide);
    // Location 1 shows lines over the calls only, 0 in the box only, and any other value in both.
    // A replay goes to the box whatever the setting.
    shownLine.inBox = p.displayLocation != 1 || replay;
    if (replay) {
      shownLine.box.text = game.log.PlayListLine(label, play);
    } else {
      if (p.displayLocation != 0) shownLine.overCalls = "  " + trimmed;
      if (p.displayLocation != 1) {
        shownLine.box.text = " " + trimmed;
        shownLine.markers = MarkersOf(script, label);
      }
    }
    if (!replay && line <= kLabelLines && soundOn) {
      LineCue cue = cues[static_cast<std::size_t>(line - first)];
      // A volume out of range becomes silence rather than the nearest limit. The sound is still
      // listed, and the silent volume may become the one a later cheer uses.
      if (cue.volume < 0 || cue.volume > 1) cue.volume = 0;
      if (cue.effect > kHighestLineSound) cue.effect = 0;
      if (cue.effect != 0) shownLine.sounds.push_back({cue.effect, cue.volume});
      if (cue.crowd != 0) shownLine.sounds.push_back({cue.crowd, cue.volume});
      if (cue.effect != 0 || cue.crowd != 0) lastVolume = cue.volume;
    }
    // Without a narrator a timed wait sets the pace of the lines. An upright field keeps the wait
    // even with the chalkboard on, while on a level field the chalkboard does away with it.
    if (!replay && !narrator && (vertical || !chalkboard))
      shownLine.waitMs = SilentLineMilliseconds(setup.NarrationDelay);
    // A line of two dots is shown but not read aloud.
    if (!replay && narrator && !chalkboard && trimmed != ".."sv) shownLine.spoken = trimmed;
    p.lines.push_back(std::move(shownLine));
  }

  const CallWord& call = game.offense.OffensivePlayCall;
  // Stopped or broken plays have no later formations to reveal, so they keep the caption from the
  // heading.
  const bool stoppage = kind == kPlayKindExtraPoint || call.IsOneOf({"NO-PLAY", "QBKNEEL", "SPIKE", "TIME-OFFENSE"}) ||
                        game.defense.DefensivePlayCall.Is("TIME-DEFENSE") || game.result.PreSnapFoulFlag == 1;
  std::string offenseCaption = p.offenseFormation.text;
  if (!stoppage) {
    p.laterFormations = true;
    p.laterOffenseFormation = game.log.PlayOffenseFormationNames[At(play)];
    p.laterDefenseFormation = game.log.PlayDefenseFormationNames[At(play)];
    offenseCaption = p.laterOffenseFormation;
  }

  if (!replay) {
    // The kind is read from the trace again, because the shown kind may have been changed to a
    // punt or a field goal for a broken kick, and the crowd reacts to what was traced.
    const CrowdResponse crowd = HomeCrowdResponse(game, PlayKindAt(game, play), soundOn, lastVolume, draws);
    p.crowd = crowd.sounds;
    // The song needs a cheer as well as the touchdown flag, so a visitors' score does not start it
    // unless the home crowd cheers for some reason of its own.
    if (crowd.cheer && setup.FightSongVolume != 0 && setup.TouchdownFightSongs == 1 && s.TouchdownFlag) {
      p.fightSong = FightSongFile(Misc(game, kPlayPresentationHomeSide).soundName);
      p.fightSongVolume = setup.FightSongVolume;
    }
  }

  // A delay of game shows no figures; the trace keeps its
  // kind.
  const int analysisKind = TrimBlanks(std::string_view(offenseCaption)) == "Delay"sv ? 0 : PlayKindAt(game, play);
  p.analysis = BuildPlayAnalysis(game, program, env.rules, play, analysisKind, replay);
  // BuildPlayAnalysis leaves the player lines without colours, and they are matched here to the
  // team headings above them.
  p.analysis.offensePlayer.fore = p.offenseTeam.fore;
  p.analysis.offensePlayer.back = p.offenseTeam.back;
  p.analysis.defensePlayer.fore = p.defenseTeam.fore;
  p.analysis.defensePlayer.back = p.defenseTeam.back;
  // Four or more carriage returns in either formation text make a tall caption, and the photos are
  // then shown small.
  p.analysis.smallPhotos =
      std::max(std::count(p.offenseFormation.text.begin(), p.offenseFormation.text.end(), '\r'),
               std::count(p.defenseFormation.text.begin(), p.defenseFormation.text.end(), '\r')) >= 4;

  // A replay celebrates nothing.
  if (setup.HomeTeamBigPlays == 1 && !replay) {
    const std::string banner = BigPlayBanner(game);
    if (banner.size() > 2) {
      const TeamMiscRecord& home = Misc(game, kPlayPresentationHomeSide);
      p.banner = {banner, home.primaryColor, home.secondaryColor};
      p.bannerMs = kBannerMilliseconds;
    }
  }
  if (!replay && marks.SpokenResult.size() > 3 && setup.PlaySynopsis == 1) {
    p.synopsis = std::string(TrimBlanks(std::string_view(marks.SpokenResult)));
    // The time is worked out from the untrimmed text, so blanks at its ends lengthen the wait a
    // little.
    p.synopsisMs = SynopsisMilliseconds(marks.SpokenResult.size(), script.FlagLine > 0 || game.penalty.FlagOnPlay,
                                        !game.result.ChallengeKind.empty());
  }
  // Drawn for a replay too, but only when a narrator can say it.
  if (script.FlagLine > 0 && narrator) p.flagPhrase = FlagPhrase(draws.Roll(10));
  if (!replay && IsMark(game.flow.ZoomTarget, 'N'))
    p.betweenPlaysMs = BetweenPlaysMilliseconds(setup.PlayResultPace, bothComputer);
  if (s.TouchdownFlag && !replay && !internet && human) p.touchdownMs = kTouchdownMilliseconds;

  // The host gets the finished record in one call. Everything it needs must be set by now, and the
  // clearing below must wait until it returns.
  env.host.ShowPlay(game, p);

  for (int line = 1; line <= script.LineCount(); ++line) {
    NarrationLine& l = script.At(line);
    // The same script can be shown again, as for a punt decision, and its lines would otherwise
    // repeat their own sounds.
    l.effectSound = 0;
    l.crowdSound = 0;
    l.crowdVolume = 0;
  }
  shown.ShowingPlay = false;
  // Replaying is a request for one showing, so it ends here and the next play is recorded as
  // usual.
  game.modes.ReplayingStoredPlay = false;
  script.FlagLine = 0;
}

// The now-playing view's copy of the play, and a period's end spoken after
// the play: seldom shown, and kept out of line so that the steps every play
// takes lie together.
[[gnu::cold, gnu::noinline]] void AddNowPlayingLines(Game& game) {
  const NarrationScript& script = game.narration;
  PresentationState& shown = game.shown;
  // Lines are added behind those of earlier plays, and a row of 99 dashes closes each play.
  for (int line = 1; line <= script.LineCount(); ++line) shown.NowPlayingLines.push_back(script.Text(line).str());
  shown.NowPlayingLines.emplace_back(99, '-');
}

[[gnu::cold, gnu::noinline]] void AddPeriodEndText(PlayMarks& marks) {
  // The comma is put into the mark itself, and only when it is not there yet. The joined text must
  // be ready before ShowPlayOnScreen reads SpokenResult for the synopsis.
  if (!marks.PeriodEndText.starts_with(",")) marks.PeriodEndText.insert(0, ", ");
  marks.SpokenResult += " " + marks.PeriodEndText;
}

}  // namespace

// Entry point for both new plays and replays. A new play is recorded first and shown afterwards,
// so an instant game can stop between the two with its log complete. A replay changes neither the
// play number nor the stored result.
void ShowPlayResult(Game& game, GameEnvironment& env) {
  ProgramState& program = env.program;
  ProgramSetupRecord& setup = program.setup.record;
  GameSituation& s = game.situation;
  NarrationScript& script = game.narration;
  PresentationState& shown = game.shown;
  PlayMarks& marks = game.marks;
  const bool replay = game.modes.ReplayingStoredPlay;
  const bool instant = game.modes.InstantMode;
  const bool bothComputer = BothComputer(game);

  // A new play's texts read its traces before the play number moves on;
  // an instant game shows neither, so it builds neither.
  const bool shownTexts = !replay && !instant;
  ShownPlayTexts texts;
  if (shownTexts) {
    texts.newDefenseLine = DefenseCallLine(game);
    texts.summary = PlayCallSummary(game);
  }

  if (!replay) game.modes.ReplayFrameCount = 0;
  if (game.period.NowPlayingViewActive && bothComputer) AddNowPlayingLines(game);
  if (!replay && TrimBlanks(std::string_view(marks.PeriodEndText)).size() > 3) AddPeriodEndText(marks);
  // An end line that is unset or lies past the script is taken as the last line.
  if (script.NarrationPlayEndLine == 0 || script.NarrationPlayEndLine > script.LineCount())
    script.NarrationPlayEndLine = script.LineCount();
  if (!replay) {
    while (script.LineCount() > kShownLineLimit) script.DropLastLine();
  }
  // With no foul there is nothing to mark, unless the flag was thrown and picked up again.
  if (IsMark(game.penalty.FoulCategory, 'N') && marks.FlagPickedUp != 1) script.FlagLine = 0;
  // The side is tested first because it is used as an index, and an unset side skips the note.
  if (!replay && (s.DefenseSide == kVisitorSide || s.DefenseSide == kPlayPresentationHomeSide))
    PutCallWord(shown.SideCoverageKind[s.DefenseSide], game.defense.CoverageKind);
  int displayOffense = ValidSide(game.drive.DisplayOffenseSide);
  // Snapshots are for scrimmage plays, so after a kick the lineups of the last run or pass remain.
  if (!program.InternetClient && !replay && game.result.PlayKind < kPlayKindPunt) TakeLineupSnapshot(game);
  if (!replay) RecordPlayList(game, program);
  // Must follow RecordPlayList, which may have moved the play number on. Read any earlier, a new
  // play would be shown and traced under its predecessor's number.
  const int play = replay ? shown.ShownPlayIndex : s.PlayIndex;
  if (!replay) {
    shown.ShownPlayIndex = s.PlayIndex;
    shown.ShownPlayOffenseFormation = game.offense.OffenseFormation;
    shown.ShownPlayDefenseFormation = game.defense.DefenseFormation;
  }
  int kind = PlayKindAt(game, play);
  // A kick that broke down is shown as the kick it set out to be. Only the local kind changes, and
  // the trace keeps what was played.
  if (game.offense.OffensivePlayCall.IsOneOf({"FUMBLEPUNT", "FUMBLEPUNT-RUN"})) kind = kPlayKindPunt;
  if (game.offense.OffensivePlayCall.IsOneOf({"BADSNAP-HOLDERRUN", "BADSNAP-KICKERRUN"})) kind = kPlayKindFieldGoal;
  shown.ShowingPlay = true;
  // The drive's side belongs to the current play, so a replay takes the side stored with its own.
  if (replay) displayOffense = ValidSide(game.log.PlayOffenseSideTrace[At(play)]);
  shown.DisplayOffenseSide = displayOffense;
  shown.DisplayDefenseSide = OtherSide(displayOffense);
  // The flag marker is dropped for a blocked kick that scored and for a kicking play with a
  // fumble.
  if ((game.kick.KickOutcome == "BK"sv && s.TouchdownFlag) ||
      (game.result.PlayKind > kPlayKindPass && !IsMark(game.result.FumbleState, 'N')))
    script.FlagLine = 0;
  if (!replay) {
    PutCallWord(shown.LastShownDefenseCall, game.defense.DefensivePlayCall);
    PutCallWord(shown.LastShownCoverageKind, game.defense.CoverageKind);
    PutCallWord(shown.LastShownCoverageDepth, game.defense.CoverageDepth);
    PutCallWord(shown.LastShownLinePlay, game.defense.LinePlay);
  }
  if (IsMark(game.result.PassResult, 'I')) {
    script.FlagLine = std::min(script.FlagLine, 4);
    if (!IsMark(game.result.FumbleState, 'N')) script.FlagLine = 0;
  }
  // The corrected value is written back to the set-up record, so later plays use it too. Only
  // values that are too high are caught here.
  if (setup.NarrationDelay > kHighestNarrationDelay) setup.NarrationDelay = kDefaultNarrationDelay;
  if (setup.PlayResultPace > kHighestPlayPause) setup.PlayResultPace = kDefaultPlayPause;
  // The result of the play, which a replay leaves alone.
  if (!replay) WritePlayResultText(game, PlayKindAt(game, play), game.log.PlayResultTrace[At(s.PlayIndex)]);

  if (instant) {
    // ShowPlayOnScreen normally ends the replay, and an instant game does not get that far, so it
    // is ended here.
    game.modes.ReplayingStoredPlay = false;
    return;
  }
  // Set last, after the kind has been corrected for broken kicks and the play number has settled.
  texts.play = play;
  texts.kind = kind;
  ShowPlayOnScreen(game, env, texts);
}

}  // namespace fb
