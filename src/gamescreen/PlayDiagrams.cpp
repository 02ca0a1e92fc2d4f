/*
 * Holds the names, pictures and texts of the playbook and turns captions and page steps into a
 * play number. That number ties the parts together: it counts from 1, is one more than the play's
 * row in the table, and is what the caption rows store. A caption goes through
 * PlayDiagramForCaption to a number, which PlayDiagramAt turns into the play and
 * PlayDiagramNumberText into the page label. The paging functions step the number, but nothing
 * here remembers it, so the caller keeps the current one.
 */
#include "gamescreen/PlayDiagrams.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace fb {

namespace {

// The table is built once and lives as long as the program, so references and string views taken
// from it stay valid. Row order carries meaning: play n is row n - 1, and kCaptions refers to
// plays by n. A row inserted after Draw would move Dive from 2 to 3, and the caption rows from 2
// upward would point at the wrong plays until they were renumbered.
const PlayDiagram (&Diagrams())[kPlayDiagramCount] {
  static const PlayDiagram plays[] = {
      {"Draw", "Draw.jpg",
       "The quarterback drops back as if to pass, then hands the ball to a back who runs inside. The delay draws the "
       "pass rush upfield and opens lanes in the middle. It works best against a defence set to stop the pass."},
      {"Dive", "Dive.jpg",
       "A dive play is a quick hand off straight up the middle. It is a conservative running play that can be "
       "effective at picking up a short gain. Dive plays rarely result in significant lost yardage, and rarely "
       "produce large gains."},
      {"Trap", "Trap.jpg",
       "An inside run behind trap blocking: a defensive lineman is let through and blocked from the side by a pulling "
       "guard. It punishes aggressive, slanting defensive lines."},
      {"Off Tackle", "Off Tackle.jpg",
       "The back takes the hand off and runs just outside either tackle. It is the most standard running play, with "
       "the most ordinary spread of gains and losses."},
      {"Sweep", "Sweep.jpg",
       "The back takes the ball wide while linemen pull to lead him around the end. A sweep can break a long run when "
       "the corner is turned, and can lose yards when it is not."},
      {"Pitch", "Pitch.jpg",
       "The quarterback tosses the ball to a back running to the outside. It gets the runner to the edge quickly and "
       "breaks more long runs than a sweep, but risks a fumble and a loss in the backfield."},
      {"Short Cross", "Short-Cross.jpg",
       "A receiver runs across the middle six to nine yards downfield. Crossing routes are completed often, but a "
       "pass thrown into the middle is also the easiest to intercept."},
      {"Short Slant", "Short-Slant.jpg",
       "A quick route angled toward the middle of the field. The receiver catches the ball on the run and can gain "
       "yards after the catch; a jumped route can be intercepted."},
      {"Short Hitch", "Short-Hitch.jpg",
       "The receiver runs a few yards, stops and turns back to the passer. A conservative pass with few "
       "interceptions, it works better against zone coverage."},
      {"Short Out", "Short-Out.jpg",
       "The receiver breaks toward the sideline. It is completed less often than routes over the middle, but a catch "
       "near the sideline lets the receiver step out and stop the clock."},
      {"Short Flat", "Short-Flat.jpg",
       "A short pass to a back in the flat. It relies on the back's running after the catch more than on the pass "
       "itself."},
      {"Short Quick", "Short-Quick.jpg",
       "The ball is thrown at once to a receiver at the line. It beats loose coverage and is a good audible when the "
       "defence plays off the receivers."},
      {"Screen", "Screen.jpg",
       "The line lets the rush through and the ball is thrown behind it to a receiver with blockers in front. Screens "
       "are strong against blitzes; which way the rush comes decides how far it goes."},
      {"Medium Cross", "Medium-Cross.jpg",
       "A crossing route over the middle, ten to fifteen yards downfield, with the same trade of completions against "
       "interceptions as the short cross."},
      {"Medium Slant", "Medium-Slant.jpg", "The slant run ten to fifteen yards downfield."},
      {"Medium Hitch", "Medium-Hitch.jpg", "The hitch run ten to fifteen yards downfield."},
      {"Medium Out", "Medium-Out.jpg", "The out route run ten to fifteen yards downfield."},
      {"Medium Fly", "Medium-Fly.jpg",
       "A straight pass of six to fifteen yards thrown into a seam of the coverage. It is better against zone "
       "coverage."},
      {"Long Cross", "Long-Cross.jpg", "The crossing route run twenty to thirty yards downfield."},
      {"Long Slant", "Long-Slant.jpg", "The slant run twenty to thirty yards downfield."},
      {"Long Hitch", "Long-Hitch.jpg", "The hitch run twenty to thirty yards downfield."},
      {"Long Out", "Long-Out.jpg", "The out route run twenty to thirty yards downfield."},
      {"Long Fly", "Long-Fly.jpg", "A straight pass of twenty to thirty yards thrown into a seam of the coverage."},
      {"Bomb Post", "Bomb-Post.jpg",
       "A deep post route, forty to fifty yards downfield, breaking toward the goal posts. It is best against zone "
       "coverage."},
      {"Bomb Fly", "Bomb-Fly.jpg",
       "A deep fly route, forty to fifty yards straight downfield. It is best against man-to-man coverage."},
      {"Combo Pass", "Combo Pass.jpg",
       "Up to four receivers each run a route at a depth the coach chooses. The passer reads them in turn and throws "
       "to the one who comes open."},
      {"Fake Reverse", "Fake Reverse.jpg", ""},
      {"Dive Over The Top", "Over Top.jpg",
       "The back dives over the pile at the line. It gains no more than a yard, which is all it is meant for at the "
       "goal line."},
      {"Stretch", "Stretch.jpg",
       "An outside hand off to the strong side while the whole line steps that way and stretches the defence along "
       "the line."},
      {"Quick Pitch", "Quick Pitch.jpg",
       "A fast pitch to the weak side. It catches aggressive defences that flow toward the strength of the "
       "formation."},
      {"End Around", "End Around.jpg",
       "A receiver comes around and takes the hand off. It works less well once the defence has seen trick plays in "
       "the game."},
      {"Reverse", "Reverse.jpg",
       "The back hands the ball to a receiver running the other way. A reverse gains big when the defence overruns "
       "the first hand off, and loses big when it does not."},
      {"QB Bootleg", "QB Bootleg.jpg",
       "The quarterback fakes the hand off and runs outside the other way himself."},
      {"Delayed Draw", "Delay Draw.jpg", "A draw play with an exaggerated delay before the hand off."},
      {"Double Reverse", "Double Reverse.jpg",
       "A reverse with a third hand off back the first way. It is very risky."},
      {"Statue of Liberty", "Statue of Liberty.jpg",
       "The quarterback sets to pass and a receiver takes the ball from his hand behind him and runs outside."},
      {"Shovel Pass", "Screen.jpg",
       "A quick underhand pass inside to a back. It works against blitzes that come up the middle."},
      {"Corner Fade", "Medium-Fade.jpg",
       "A lob to the back corner of the end zone, used only inside the twenty."},
      {"Long Slant and Go", "Long Slant & Go.jpg",
       "The receiver starts a slant, then turns deep. It beats coverage that plays the receiver tight."},
      {"Hook and Ladder", "Hook & Ladder.jpg",
       "A medium hitch whose receiver may pitch the ball to a teammate running past him. The extra toss risks a "
       "fumble."},
      {"Flea Flicker", "Flea Flicker.jpg",
       "The back takes the hand off, pitches the ball back to the quarterback, and the quarterback throws long. It "
       "works against defences that play the run."},
      {"Hail Mary", "Hail Mary.jpg",
       "A desperation pass thrown as deep as the passer can, with every receiver racing to the end zone. It is "
       "thrown against a prevent defence when time runs out."},
      {"Reverse Flea Flicker", "Reverse Flea Flicker.jpg", ""},
      {"Trick Pass", "Trick Pass.jpg", "A pass thrown by a player other than the quarterback."},
      {"QB Run/Pass Option", "Run Pass Option.jpg",
       "The quarterback rolls out and either runs with the ball or passes, as the defence lets him."},
      {"Option", "Option.jpg",
       "The quarterback runs along the line and keeps the ball or pitches it to the trailing back, as the end "
       "defender commits."},
      {"Triple Option", "Triple Option.jpg",
       "The quarterback may hand the ball to the fullback, keep it, or pitch it to the trailing back, reading two "
       "defenders in turn."},
  };
  // The array takes its size from its rows, so a row added or dropped without changing
  // kPlayDiagramCount stops the build. The check counts rows and does not notice two that have
  // changed places.
  static_assert(std::size(plays) == kPlayDiagramCount);
  return plays;
}

// Links a label's caption to its play, so that several captions can lead to one diagram.
struct CaptionRow {
  // Has to be in capitals: the lookup raises the caller's text but compares this one as it stands,
  // so a small letter here would never match.
  std::string_view caption;
  // Counts from 1 and goes to PlayDiagramAt unchanged; 24 there reads row 23, Bomb Post.
  int play;
};

constexpr CaptionRow kCaptions[] = {
    {"DRAW", 1},          {"DIVE", 2},           {"TRAP-RIGHT", 3},     {"TRAP-LEFT", 3},
    {"OFF TACKLE-L", 4},  {"OFF TACKLE-R", 4},   {"SWEEP-LEFT", 5},     {"SWEEP-RIGHT", 5},
    {"PITCH-LEFT", 6},    {"PITCH-RIGHT", 6},    {"SHORT-CROSS", 7},    {"SHORT-SLANT", 8},
    {"SHORT-HITCH", 9},   {"SHORT-OUT", 10},     {"SHORT-FLAT", 11},    {"SHORT-QUICK", 12},
    {"SCREEN", 13},       {"MEDIUM-CROSS", 14},  {"MEDIUM-SLANT", 15},  {"MEDIUM-HITCH", 16},
    {"MEDIUM-OUT", 17},   {"MEDIUM-FLY", 18},    {"LONG-CROSS", 19},    {"LONG-SLANT", 20},
    {"LONG-HITCH", 21},   {"LONG-OUT", 22},      {"LONG-FLY", 23},      {"BOMB-POST", 24},
    {"BOMB-FLY", 25},     {"FAKE REVERSE", 27},  {"OVER THE TOP", 28},  {"STRETCH", 29},
    {"QUICK PITCH", 30},  {"END AROUND", 31},    {"REVERSE", 32},       {"QB BOOTLEG", 33},
    {"DELAYED DRAW", 34}, {"DOUBLE REVERSE", 35}, {"STATUE", 36},       {"SHOVEL PASS", 37},
    {"CORNER FADE", 38},  {"LONG-SLANT+GO", 39}, {"HOOK + LADDER", 40}, {"FLEA FLICKER", 41},
    {"HAIL MARY", 42},    {"REVERSE FLEA", 43},  {"TRICK PASS", 44},    {"RUN/PASS-L", 45},
    {"RUN/PASS-R", 45},   {"OPTION-LEFT", 46},   {"OPTION-RIGHT", 46},  {"READ-OPTION-L", 46},
    {"READ-OPTION-R", 46}, {"TRIPLE OPT-L", 47}, {"TRIPLE OPT-R", 47},
};

}  // namespace

const PlayDiagram& PlayDiagramAt(int index) {
  // Clamping comes before the subtraction, so 0 becomes 1 and reads row 0, Draw, while 60 becomes
  // 47 and reads row 46, Triple Option. No index reads outside the table, but a wrong one shows a
  // real play instead of failing, so a caller that must notice it has to check first.
  return Diagrams()[std::clamp(index, 1, kPlayDiagramCount) - 1];
}

// Matches the whole caption, ignoring the case of the letters a to z. "Bomb-Post" and "BOMB-POST"
// both give 24, while "BOMB" alone or a caption with an extra space gives none.
std::optional<int> PlayDiagramForCaption(std::string_view caption) {
  std::string upper(caption);
  // Moves a to z alone, whatever the locale is: 'b' becomes 'B', and the dashes, slashes and plus
  // signs that captions contain pass through unchanged.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
  // No caption stands in the table twice, so the first match is the sole one and the order of the
  // rows does not matter.
  for (const CaptionRow& row : kCaptions)
    if (row.caption == upper) return row.play;
  // None is kept apart from a number such as 0, which PlayDiagramAt would clamp to 1 and show as
  // Draw.
  return std::nullopt;
}

std::string PlayDiagramNumberText(int index) {
  // Uses the same clamp as PlayDiagramAt so that label and play agree even for a stray index: 0
  // reads "1 of 47" beside Draw, and 60 reads "47 of 47" beside Triple Option.
  return std::to_string(std::clamp(index, 1, kPlayDiagramCount)) + " of " + std::to_string(kPlayDiagramCount);
}

// The wrap is tested first, so 47 and anything above it go to 1 and a huge index is never added
// to. Below that, a negative index is raised to 0 before the step: -5 and 0 both lead to 1, and 46
// leads to 47.
int NextPlayDiagram(int index) { return index >= kPlayDiagramCount ? 1 : std::max(index, 0) + 1; }
// Here 1 and anything lower wrap to 47. An index past the end is first cut to 48, so 60 steps back
// to 47 and not to 59, and 2 gives 1.
int PreviousPlayDiagram(int index) { return index <= 1 ? kPlayDiagramCount : std::min(index, kPlayDiagramCount + 1) - 1; }

}  // namespace fb
