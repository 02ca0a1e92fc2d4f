/*
 * Turns a ScoreboardModel and the strip's frame into a box, font size and weight for each label in
 * use, plus boxes for the possession ball and the play clock. Nothing is drawn and no state is
 * kept between calls. The order of the steps matters, because later boxes are placed from earlier
 * ones: fonts come before measuring, the quarter and clock before the names, the names before the
 * scores, and the scores before the ball and the timeouts. A box that the current style does not
 * place keeps its default, which is hidden.
 */
#include "gamescreen/ScoreboardLayout.h"

#include <algorithm>
#include <cmath>

namespace fb {

namespace {

constexpr double kBoardUnitShare = 0.05880588058805881;

// The height of a label sized to its text.
double BoardTextHeight(int points) { return points * 20.0 * 1.25; }

}  // namespace

ScoreboardGeometry LayOutScoreboard(const ScoreboardModel& m, const ScoreboardFrame& frame,
                                    const ScoreboardTextWidth& measure) {
  ScoreboardGeometry g;
  const double w = frame.width;
  const double h = frame.height;
  // Widths scale with the strip's width through this unit. For a strip 10000 wide u is about 588,
  // so a Standard name is floor(1.9 * 588.06) = 1117 wide.
  const double u = w * kBoardUnitShare;
  // Point size before each label's own factor. A strip 735 high gives 8, so a factor of 1.7 yields
  // floor(13.6 + 0.5) = 14 points.
  const double base = h / 735 * 8;
  const ScoreboardStyle style = m.style;
  const bool standard = style == ScoreboardStyle::Standard;
  const bool classic = style == ScoreboardStyle::Classic;
  const bool stacked = style == ScoreboardStyle::StackedTeams;
  const bool split = style == ScoreboardStyle::SplitTeams;
  auto& L = g.labels;
  const auto at = [](int k) { return static_cast<std::size_t>(k); };

  // Fonts: a label without a factor of its own keeps the one before it.
  double factor = 1;
  for (int k = 1; k < kScoreboardLabels; ++k) {
    if (k == 1) factor = classic ? 1.7 : 1.5;
    if (k == 3) factor = 1.7;
    if (k == 5) factor = 1.5;
    if (k == 7) factor = 1.4;
    if (k == 9) factor = 1.1;
    if (k == 10) factor = 1.0;
    if (k == 12) factor = 1.1;
    if (k == 21) factor = stacked ? 1.5 : 1.7;
    g.points[at(k)] = static_cast<int>(std::floor(factor * base + 0.5));
    g.bold[at(k)] = k <= 9 || (k >= 12 && k <= 17) || (k >= 21 && (standard || stacked));
  }
  // Reads points and bold, so the font loop has to run first. The box comes back at the origin and
  // hidden; callers set its place and visibility.
  const auto sized = [&](int k, const std::string& text) {
    ScoreboardBox box;
    box.width = measure(text, g.points[at(k)], g.bold[at(k)]);
    box.height = BoardTextHeight(g.points[at(k)]);
    return box;
  };
  // Falls back to the visitor when neither side has the ball, so the Split Teams ball position
  // still has a name to centre on.
  const int o = m.possession == 2 ? 2 : 1;
  const bool home = m.possession == 2;

  // Quarter and clock.
  L[4] = {stacked ? 0.35 * w : w / 2 - 0.9 * u, 1, 0.35 * u, 0.45 * h, true};
  L[3] = {L[4].Right() + 0.1 * u, 1, 0.9 * u, 0.45 * h, true};

  // Team names.
  const double nameWidth = std::floor((stacked ? 1.5 : 1.9) * u);
  const double nameHeight = (classic ? 0.48 : 0.45) * h;
  L[1] = {0, 10, nameWidth, nameHeight, true};
  L[2] = {0, 10, nameWidth, nameHeight, true};
  const ScoreboardBox& logo1 = frame.logos[1];
  const ScoreboardBox& logo2 = frame.logos[2];
  switch (style) {
    case ScoreboardStyle::Standard:
      L[1].left = L[4].left - 1.1 * nameWidth;
      L[2].left = L[3].Right() + 0.1 * nameWidth;
      break;
    case ScoreboardStyle::Classic:
      L[1].left = logo1.left + 1.1 * logo1.width;
      L[2].left = logo2.left - 0.1 * logo2.width - nameWidth;
      break;
    case ScoreboardStyle::StackedTeams:
      L[1].left = 0.45 * w;
      L[2].top = h - nameHeight - 10;
      L[2].left = L[1].left;
      break;
    case ScoreboardStyle::SplitTeams:
      L[1].left = L[4].left - 1.2 * nameWidth;
      L[2].left = L[3].Right() + 0.2 * nameWidth;
      break;
  }

  // Scores, where the names do not carry them.
  if (standard || stacked) {
    // Classic and Split Teams skip this block, so labels 21 and 22 stay hidden there.
    const double scoreHeight = (stacked ? 0.45 : 0.48) * h;
    L[21] = {0, 0, 0.5 * u, scoreHeight, true};
    L[22] = L[21];
    if (standard) {
      L[21].top = h - scoreHeight - 0.01 * h;
      L[21].left = L[1].left + L[1].width / 2 - L[21].width / 2;
      L[22].top = L[21].top;
      L[22].left = L[2].left + L[2].width / 2 - L[22].width / 2;
    } else {
      L[21].top = L[1].top;
      L[21].left = L[1].Right() + 20;
      L[22].top = L[2].top;
      L[22].left = L[2].Right() + 30;
    }
  }

  // The possession ball.
  if (m.possession == 1 || m.possession == 2) {
    // Standard hangs the ball on the score box, the other styles on the name box; both are already
    // placed here.
    const ScoreboardBox& ref = standard ? L[at(20 + o)] : L[at(o)];
    g.ball = {0, ref.top + 0.2 * ref.height, frame.ballWidth, frame.ballWidth, true};
    switch (style) {
      case ScoreboardStyle::Standard:
        g.ball.left = home ? L[22].left - frame.ballWidth - 10 : L[21].Right() + 10;
        break;
      case ScoreboardStyle::Classic:
        g.ball.left = home ? L[2].left - frame.ballWidth : L[1].Right();
        break;
      case ScoreboardStyle::StackedTeams:
        g.ball.left = L[at(o)].left - frame.ballWidth;
        break;
      case ScoreboardStyle::SplitTeams:
        g.ball.left = home ? L[2].left - frame.ballWidth - 10 : L[1].Right() + 10;
        break;
    }
  }

  // The drive, placed against the down label's width as it stands (1.3 U).
  const double downWidth = 1.3 * u;
  L[9] = sized(9, m.drive);
  if (standard || stacked) {
    const double share = stacked ? (home ? 0.73 : 0.27) : (home ? 0.75 : 0.25);
    L[9].top = 20;
    // The share and half width match those of label 5, so in Standard and Stacked Teams the drive
    // and the down label start at the same left edge. The drive's own measured width plays no part
    // in it.
    L[9].left = w * share - downWidth / 2;
  } else {
    L[9].top = h - L[9].height - 20;
    L[9].left = L[4].left + 0.1 * L[9].width;
  }
  L[9].shown = m.driveShown;

  // The ball position.
  L[7] = sized(7, m.ball);
  L[7].height = 0.45 * h;
  if (standard || stacked) {
    L[7].top = h - L[7].height + 20;
    L[7].left = L[4].left;
    L[7].width = L[3].Right() - L[4].left;
  } else if (classic) {
    L[7].top = 20;
    L[7].width = L[4].width + L[3].width + 0.1 * u;
    L[7].left = 0.61 * w - 0.5 * L[7].width;
  } else {
    // Centred under the offence's name at 0.8 of its width.
    L[7].top = h - L[7].height;
    L[7].width = 0.8 * L[at(o)].width;
    L[7].left = L[at(o)].left + L[at(o)].width / 2 - L[7].width / 2;
  }
  L[7].shown = m.ballShown;

  // Down and distance.
  L[5] = {0, 0, downWidth, 0.45 * h, !m.downDistance.empty()};
  if (classic) {
    L[5].top = 10;
    L[5].left = 0.39 * w - downWidth / 2;
  } else {
    const double share = stacked ? (home ? 0.73 : 0.27) : (home ? 0.75 : 0.25);
    L[5].top = h - L[5].height - (split ? 20 : 0);
    L[5].left = w * share - downWidth / 2;
  }

  // Timeouts and challenges.
  for (int s : {1, 2}) {
    ScoreboardBox& box = L[at(9 + s)];
    box = sized(9 + s, m.timeouts[at(s)]);
    box.shown = true;
    const double share = s == 2 ? 0.75 : 0.25;
    switch (style) {
      case ScoreboardStyle::Standard: {
        // The Standard and Stacked Teams cases read the score boxes, so they depend on the scores
        // having been placed above.
        const ScoreboardBox& score = L[at(20 + s)];
        box.top = score.Bottom() - box.height;
        box.left = s == 1 ? score.left - box.width - 60 : score.Right() + 60;
        break;
      }
      case ScoreboardStyle::Classic:
        box.top = h - box.height - 20;
        box.left = w * share - box.width / 2;
        break;
      case ScoreboardStyle::StackedTeams:
        box.top = L[at(20 + s)].top;
        box.left = L[at(20 + s)].left + 1.3 * L[at(20 + s)].width;
        break;
      case ScoreboardStyle::SplitTeams:
        box.top = 20;
        box.left = w * share - box.width / 2;
        break;
    }
  }

  // Statistics lines: the visitor's take their widest, the home lines the
  // widest of all six.
  double visitorWidth = 0;
  double allWidth = 0;
  // Two passes are needed: a column's common width is known only once its lines have been
  // measured. With visitor widths 900, 1100, 1000 and home widths 800, 950, 700, the visitor
  // column takes 1100 and so does the home column, because allWidth covers both teams.
  for (int s : {1, 2})
    for (int k = 0; k < 3; ++k) {
      const int label = 12 + 3 * (s - 1) + k;
      L[at(label)] = sized(label, m.statLines[at(s)][at(k)]);
      L[at(label)].shown = !m.statLines[at(s)][at(k)].empty();
      if (s == 1) visitorWidth = std::max(visitorWidth, L[at(label)].width);
      allWidth = std::max(allWidth, L[at(label)].width);
    }
  for (int s : {1, 2})
    for (int k = 0; k < 3; ++k) {
      ScoreboardBox& box = L[at(12 + 3 * (s - 1) + k)];
      box.width = s == 1 ? visitorWidth : allWidth;
      box.top = k == 0 ? 10 : k == 1 ? h / 2 - box.height / 2 : h - box.height;
      if (s == 1)
        box.left = logo1.shown ? logo1.left + 1.1 * logo1.width : 10;
      else
        box.left = logo2.shown ? logo2.left - 0.1 * logo1.width - box.width : w - box.width - 10;
    }

  // The play clock, for the side whose call is awaited.
  const int a = m.awaitedSide;
  // When neither side is awaited the box still gets a place, but stays hidden.
  g.playClock = {0, 0, frame.playClockWidth, frame.playClockHeight, a == 1 || a == 2};
  if (standard) {
    g.playClock.top = h - frame.playClockHeight;
    g.playClock.left = a == 2 ? L[2].left : L[1].Right() - frame.playClockWidth;
  } else if (classic) {
    g.playClock.top = 10;
    g.playClock.left = a == 2 ? L[3].Right() + 20 : L[4].left - frame.playClockWidth - 20;
  } else {
    g.playClock.top = L[5].top;
    // The clock goes right of the down label when that starts in the left half of the field's
    // width, and left of it otherwise. Label 5 must therefore be placed by now.
    g.playClock.left = L[5].left < 0.5 * frame.fieldWidth ? L[5].Right() + 20 : L[5].left - frame.playClockWidth - 20;
  }
  return g;
}

}  // namespace fb
