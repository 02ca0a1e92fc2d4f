/*
 * Turns a penalty into what the referee's window needs: signal picture, texts, button captions and
 * an ordered list of sound clips. RefereeFoulOf copies the facts out of the game, and
 * BuildRefereeCall then works from that copy without touching the game again. Two tables drive the
 * lookups: one maps the whole call text to a signal, the other maps the text without its side
 * suffix to a clip stem. The foul's category decides how long that suffix is and which side is
 * announced, so both choices must stay in step. Clips are appended in the order they are to be
 * heard.
 */
#include "gamescreen/RefereeCall.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "engine/Game.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

// Compared with text that has gone through Upper, so it must itself stay in capitals.
constexpr std::string_view kOffsetting = "OFFSETTING PENALTIES";
// A call text this short carries no side suffix to cut, and no foul name.
constexpr std::size_t kShortestNamedCall = 15;
// Replaces the default of 385 that RefereeCall starts with.
constexpr int kUnsportsmanlikeLeftTwips = 1;

// Changes the letters a to z and leaves other bytes as they are, so the result does not depend on
// the locale. The tables are written in capitals because their lookups compare with this result.
std::string Upper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
  return out;
}

// Unused places of a row stay empty and never match.
struct SignalRow {
  std::string_view signal;
  // Sized by the longest row, Unsportsmanlike with 13 calls. A fourteenth call there does not
  // compile until this number is raised.
  std::array<std::string_view, 13> calls;
};

// The calls are whole texts with their side suffix, so a foul that either side can commit needs
// one entry per side. The table is built once, on the first call, and its views point at string
// literals, which live as long as the program.
const std::array<SignalRow, 14>& SignalRows() {
  static const std::array<SignalRow, 14> rows{{
      {"IllegalMotion", {"ILLEGAL MOTION-OFFENSE"}},
      {"FalseStart", {"FALSE START-OFFENSE"}},
      {"Interference", {"PASS INTERFERENCE-OFFENSE", "PASS INTERFERENCE-DEFENSE"}},
      {"Holding",
       {"HOLDING-OFFENSE", "OFFENSE-ILLEGAL BLOCK", "ILLEGAL BLOCK-OFFENSE", "HOLDING-DEFENSE",
        "HOLDING-RECEIVING TEAM", "HOLDING-KICKING TEAM", "ILLEGAL BLOCK-RECEIVING TEAM", "ILLEGAL CONTACT-DEFENSE"}},
      {"IllegalShift",
       {"ILLEGAL FORMATION-OFFENSE", "ILLEGAL SHIFT-OFFENSE", "12 MEN ON THE FIELD-OFFENSE",
        "13 MEN ON THE FIELD-OFFENSE", "14 MEN ON THE FIELD-OFFENSE", "13 MEN ON THE FIELD-DEFENSE",
        "14 MEN ON THE FIELD-DEFENSE"}},
      {"Tripping", {"TRIPPING-OFFENSE", "TRIPPING-DEFENSE"}},
      {"Offside",
       {"OFFSIDE-OFFENSE", "OFFSIDE-DEFENSE", "OFFSIDE", "ENCROACHMENT-DEFENSE", "NEUTRAL ZONE INFRACTION-DEFENSE",
        "UNABATED TO THE QUARTERBACK-DEFENSE"}},
      {"IneligibleReceiver", {"INELIGIBLE MAN DOWNFIELD-OFFENSE"}},
      {"Facemask",
       {"TWISTING THE FACEMASK-DEFENSE", "GRASPING THE FACEMASK-DEFENSE", "GRABBING THE FACEMASK-DEFENSE"}},
      {"Delay", {"DELAY OF GAME-OFFENSE", "DELAY"}},
      {"PasserOverLine", {"PASSER OVER THE LINE-OFFENSE", "PASSER OVER THE LINE OF SCRIMMAGE-OFFENSE"}},
      {"IntentionalGrounding", {"INTENTIONAL GROUNDING", "INTENTIONAL GROUNDING-OFFENSE"}},
      {"Unsportsmanlike",
       {"UNSPORTSMANLIKE-DEFENSE", "UNSPORTSMANLIKE-OFFENSE", "PERSONAL FOUL-DEFENSE", "PERSONAL FOUL-OFFENSE",
        "UNNECESSARY ROUGHNESS-DEFENSE", "UNNECESSARY ROUGHNESS-OFFENSE", "HORSE COLLAR TACKLE-DEFENSE",
        "TAUNTING-OFFENSE", "TAUNTING-DEFENSE", "EXCESSIVE CELEBRATION-OFFENSE", "EXCESSIVE CELEBRATION-DEFENSE",
        "ILLEGAL CRACK BACK-OFFENSE", "ILLEGAL CHOP BLOCK-OFFENSE"}},
      {"RoughingPasser",
       {"ROUGHING THE PASSER-DEFENSE", "ROUGHING KICKER-DEFENSE", "LATE HIT-DEFENSE", "PILING ON-DEFENSE",
        "RUNNING INTO KICKER-DEFENSE"}},
  }};
  return rows;
}

// `names` holds spellings that share one clip stem. `variants` is the number passed to the roll
// for the digit after the stem; 0 means the file name carries no digit.
struct StemRow {
  std::array<std::string_view, 3> names;
  std::string_view stem;
  int variants;
};

// Names stand here without the side suffix, unlike in SignalRows, because FoulClipStemOf cuts it
// off before searching.
const std::array<StemRow, 33>& StemRows() {
  static const std::array<StemRow, 33> rows{{
      {{"HOLDING"}, "Holding", 3},
      {{"FALSE START"}, "FalseStart", 2},
      {{"PASS INTERFERENCE"}, "PassInterference", 2},
      {{"ILLEGAL BLOCK"}, "IllegalBlock", 2},
      {{"ILLEGAL MOTION"}, "IllegalMotion", 2},
      {{"ILLEGAL CONTACT"}, "IllegalContact", 2},
      {{"ILLEGAL FORMATION"}, "IllegalFormation", 2},
      {{"ILLEGAL SHIFT"}, "IllegalShift", 2},
      {{"12 MEN ON THE FIELD"}, "12Men", 2},
      {{"13 MEN ON THE FIELD"}, "13Men", 2},
      {{"14 MEN ON THE FIELD"}, "14Men", 2},
      {{"TRIPPING"}, "Tripping", 2},
      {{"OFFSIDE", "OFFSIDES"}, "Offsides", 2},
      {{"ENCROACHMENT"}, "Encroachment", 2},
      {{"NEUTRAL ZONE INFRACTION"}, "NeutralZoneInfraction", 2},
      {{"UNABATED TO THE QUARTERBACK"}, "UnabatedToQb", 2},
      {{"INELIGIBLE MAN DOWNFIELD"}, "IneligibleDownfield", 2},
      {{"TWISTING THE FACEMASK"}, "TwistingFacemask", 2},
      {{"GRASPING THE FACEMASK"}, "GraspingFacemask", 2},
      {{"GRABBING THE FACEMASK"}, "GrabbingFacemask", 2},
      {{"DELAY OF GAME", "DELAY"}, "DelayOfGame", 2},
      {{"PASSER OVER THE LINE", "PASSER OVER THE LINE OF SCRIMMAGE"}, "PasserOverLine", 2},
      {{"INTENTIONAL GROUNDING"}, "IntentionalGrounding", 2},
      {{"UNSPORTSMANLIKE", "UNSPORTSMANLIKE CONDUCT", "PERSONAL FOUL"}, "PersonalFoul", 2},
      {{"UNNECESSARY ROUGHNESS"}, "UnnecessaryRoughness", 2},
      {{"HORSE COLLAR TACKLE"}, "HorseCollar", 1},
      {{"ILLEGAL CRACK BACK"}, "CrackBackBlock", 0},
      {{"ILLEGAL CHOP BLOCK"}, "ChopBlock", 1},
      {{"ROUGHING THE PASSER"}, "RoughingPasser", 2},
      {{"ROUGHING KICKER", "ROUGHING THE KICKER"}, "RoughingKicker", 2},
      {{"RUNNING INTO KICKER", "RUNNING INTO THE KICKER"}, "RunningIntoKicker", 2},
      {{"LATE HIT"}, "LateHit", 2},
      {{"PILING ON"}, "PilingOn", 2},
  }};
  return rows;
}

// Judged by the question's penalty name, not by the call text, and without regard to case.
bool Offsetting(const RefereeFoul& foul) { return Upper(foul.question.penaltyName) == kOffsetting; }

// The side suffix's length by category; 0 when the call keeps no foul name.
std::size_t SuffixLength(const RefereeFoul& foul) {
  // The lengths include the hyphen: "-OFFENSE" and "-DEFENSE" are 8 characters, "-KICKING TEAM" 13
  // and "-RECEIVING TEAM" 15.
  const std::string& c = foul.category;
  if (c == "OFF" || c == "OFFPRE" || c == "DEF" || c == "DEFPRE") return 8;
  if (c == "KICKOB") return 13;
  if (c == "CLIP") return 15;
  // On a KICK foul either team may be at fault, so the side decides: the offence is named as the
  // receiving team and the defence as the kicking team. SideClipStem follows the same rule.
  if (c == "KICK") {
    if (foul.penalizedSide == foul.offenseSide) return 15;
    if (foul.penalizedSide == foul.defenseSide) return 13;
  }
  return 0;
}

// Offsetting fouls are tested first because their clip replaces the side whatever the category
// says. An unknown category gives an empty stem, and BuildRefereeCall then adds neither the side
// clip nor the crowd.
std::string SideClipStem(const RefereeFoul& foul) {
  if (Offsetting(foul)) return "FBRef-OffsettingPenalties";
  const std::string& c = foul.category;
  if (c == "OFF" || c == "OFFPRE") return "FBRef-Offense";
  if (c == "DEF" || c == "DEFPRE") return "FBRef-Defense";
  if (c == "KICKOB") return "FBRef-KickingTeam";
  if (c == "CLIP") return "FBRef-ReceivingTeam";
  if (c == "KICK") {
    if (foul.penalizedSide == foul.offenseSide) return "FBRef-ReceivingTeam";
    if (foul.penalizedSide == foul.defenseSide) return "FBRef-KickingTeam";
  }
  return {};
}

// Takes one draw per call. The order of the calls therefore decides which clip gets which number
// from a given sequence of draws.
std::string Variant(FormulaDraws& draws, int count) { return std::to_string(draws.Roll(static_cast<std::int16_t>(count))); }

std::string RepeatStem(int down) {
  switch (down) {
    case 1:
      return "Repeat1stDown";
    case 2:
      return "Repeat2ndDown";
    case 3:
      return "Repeat3rdDown";
    // Catches every value outside 1 to 3, not just the fourth down.
    default:
      return "Repeat4thDown";
  }
}

}  // namespace

RefereeFoul RefereeFoulOf(const Game& game, const PenaltyQuestion& question) {
  const PenaltyState& p = game.penalty;
  RefereeFoul foul;
  foul.question = question;
  foul.callText = p.PenaltyCallText;
  foul.category = p.FoulCategory;
  foul.penalizedSide = p.PenalizedSide;
  foul.penalizedPlayer = p.PenalizedPlayer;
  // Both indexes are checked before the roster is read. A team foul, with player 0, or an unset
  // side keeps uniform number 0, and BuildRefereeCall then announces no number.
  if ((p.PenalizedSide == 1 || p.PenalizedSide == 2) && p.PenalizedPlayer >= 1 && p.PenalizedPlayer <= kMaxPlayerSlot)
    foul.uniformNumber = game.Side(p.PenalizedSide).players[p.PenalizedPlayer].player.uniformNumber;
  foul.offenseSide = game.situation.OffenseSide;
  foul.defenseSide = game.situation.DefenseSide;
  foul.playKind = game.result.PlayKind;
  foul.down = game.situation.Down;
  foul.yardsToGo = game.situation.YardsToGo;
  foul.signedYards = p.PenaltyYards;
  return foul;
}

std::string RefereeSignalOf(std::string_view callText, std::string_view penaltyName) {
  // Offsetting penalties win over the table, so a call text that still names a single foul does
  // not show that foul's signal.
  if (Upper(penaltyName) == kOffsetting) return "Decline";
  const std::string call = Upper(callText);
  for (const SignalRow& row : SignalRows())
    for (std::string_view c : row.calls)
      if (!c.empty() && call == c) return std::string(row.signal);
  // Reached when the penalty name did not say offsetting but the call text itself does.
  if (call == kOffsetting) return "Decline";
  return {};
}

// Finds the foul's name by cutting the side suffix by length, not by searching for the hyphen.
// "HOLDING-OFFENSE" in category OFF has 15 characters; cutting 8 leaves "HOLDING", which gives the
// stem "Holding" with 3 variants.
FoulClipStem FoulClipStemOf(const RefereeFoul& foul) {
  if (Offsetting(foul) || foul.callText.size() < kShortestNamedCall) return {};
  const std::size_t cut = SuffixLength(foul);
  // Keeps the subtraction below from wrapping around or leaving an empty name: a text of 15
  // characters in category CLIP would have nothing left after its cut of 15.
  if (cut == 0 || cut >= foul.callText.size()) return {};
  const std::string name = Upper(foul.callText.substr(0, foul.callText.size() - cut));
  for (const StemRow& row : StemRows())
    for (std::string_view n : row.names)
      if (!n.empty() && name == n) return {std::string(row.stem), row.variants};
  return {};
}

RefereeCall BuildRefereeCall(const RefereeFoul& foul, const RefereeVoice& voice, FormulaDraws& draws) {
  const PenaltyQuestion& q = foul.question;
  RefereeCall call;
  call.signal = RefereeSignalOf(foul.callText, q.penaltyName);
  if (call.signal == "Unsportsmanlike") call.signalLeftTwips = kUnsportsmanlikeLeftTwips;
  call.situation = q.situation;
  call.foulText = q.penaltyName;

  // The foul's own yardage counts unless it is 0, in which case the question's figure stands in.
  // The sign is dropped for display, so -10 reads " 10 yards ".
  const int yards = std::abs(foul.signedYards != 0 ? foul.signedYards : q.penaltyYards);
  call.yardsText = " " + std::to_string(yards) + " yards ";
  if (q.lossOfDown) call.yardsText += " plus loss of down";
  if (q.addedToPlay) call.yardsText += "/added to play";
  if (q.automaticFirstDown) call.yardsText += "/automatic first down";

  // The last note that applies wins.
  call.specialNote = " ";
  if (q.autoDeclined) call.specialNote = "This penalty will be automatically declined.";
  if (q.autoAccepted) call.specialNote = "This penalty will be automatically accepted.";
  if (Offsetting(foul)) call.specialNote = "The down will be repeated.";
  // The captions depend on the note that survived, compared word for word, so a change of wording
  // must be made in both places. The offsetting note matches neither branch and leaves both
  // default captions.
  if (call.specialNote == "This penalty will be automatically accepted.") {
    call.acceptCaption = "Ok";
    call.declineCaption.clear();
  } else if (call.specialNote == "This penalty will be automatically declined.") {
    call.declineCaption = "Ok";
    call.acceptCaption.clear();
  }

  // Without announcements the texts, signal and captions are already complete; the clip list stays
  // empty and nothing has been drawn.
  if (voice.announcementVolume <= 0 || !voice.announcements) return call;
  const int refVolume = std::min(voice.announcementVolume, 100);
  const auto add = [&call, refVolume](std::string file, bool wait) {
    call.clips.push_back({std::move(file), wait, refVolume, false});
  };

  if (const FoulClipStem stem = FoulClipStemOf(foul); !stem.stem.empty()) {
    // A stem with 0 variants takes no draw: a crack back block plays "FBRef-CrackBackBlock.mp3".
    add("FBRef-" + stem.stem + (stem.variants > 0 ? Variant(draws, stem.variants) : std::string()) + ".mp3", true);
  }
  const std::string side = SideClipStem(foul);
  if (!side.empty()) {
    add(side + Variant(draws, 2) + ".mp3", true);
    if (voice.crowdVolume > 0 && voice.soundEffects) {
      // The crowd's share of its volume grows with the yardage. A 15-yard foul with an automatic
      // first down gives 0.3 + 0.1 + 0.2 = 0.6, so a crowd volume of 100 plays at 60 if the roll
      // below adds nothing.
      double factor = yards < 10 ? 0.2 : 0.3;
      if (yards > 14) factor += 0.1;
      // The roll is made whatever the yardage, so even a 5-yard foul uses up this draw.
      if (yards >= 20 + draws.Roll(10)) factor += 0.1;
      if (q.automaticFirstDown) factor += 0.2;
      factor = std::min(factor, 1.0);
      // Stays empty when the question's side is neither 1 nor 2, and no crowd clip is added. The
      // crowd clip is not waited for, so the rest of the announcement goes on over it.
      std::string crowd;
      // The blank before the digit belongs to the crowd clips' names.
      if (q.side == 1) crowd = "Tlv Ohh " + Variant(draws, 2) + ".mp3";
      if (q.side == 2) crowd = "Tlv cheer " + Variant(draws, 5) + ".mp3";
      if (!crowd.empty())
        call.clips.push_back(
            {crowd, false, static_cast<int>(std::lround(std::min(voice.crowdVolume, 100) * factor)), true});
    }
  }
  // Play kinds above kPlayKindPass, team fouls and offsetting penalties get no player number.
  if (foul.playKind <= kPlayKindPass && foul.penalizedPlayer > 0 && !Offsetting(foul) && foul.uniformNumber > 0)
    add(std::to_string(foul.uniformNumber) + ".mp3", true);
  // Other distances, such as 8 yards, are shown in the text but not spoken.
  if (yards == 5 || yards == 10 || yards == 15) add("FBRef-" + std::to_string(yards) + "yards" + Variant(draws, 2) + ".mp3", true);
  if (q.automaticFirstDown) add("FBRef-Automatic1stDown" + Variant(draws, 2) + ".mp3", false);
  if (q.lossOfDown) add("FBRef-LossOfDown" + Variant(draws, 2) + ".mp3", false);
  const bool repeated = foul.category == "OFFPRE" || foul.category == "DEFPRE" || foul.callText == "DELAY" ||
                        q.penaltyName == "Offsetting Penalties";
  // Uses the signed yardage, not the absolute value shown. With 5 to go, a value of 5 adds no
  // repeat clip, while -5 does.
  if (repeated && foul.signedYards < foul.yardsToGo)
    add("FBRef-" + RepeatStem(foul.down) + Variant(draws, 2) + ".mp3", true);
  return call;
}

}  // namespace fb
