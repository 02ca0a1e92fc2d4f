/*
 * Turns a stat line into a passer rating and picks the stock picture for a player without a photo.
 * Both ratings clamp four per-attempt parts to 0..2.375, then scale and round the sum to one
 * decimal; they differ in the scale factor. The picture choice first settles whether a man listed
 * on both sides counts as a defender, then maps the position left over to a picture group. The
 * overloads taking records only copy fields and pass them to the versions that do the work.
 */
#include "store/PasserRating.h"

#include <algorithm>
#include <cmath>

#include "platform/TextTrim.h"

namespace fb {

namespace {

// Each of the four parts of the rating is capped at this; four caps make 158.3.
constexpr double kPartCap = 2.375;

// Two-way players are pictured by what they did most: a defender needs this
// many tackles plus interceptions, fewer when he barely touched the ball on
// offence at a skill position.
constexpr int kDefenderPlays = 5;
constexpr int kSkillDefenderPlays = 3;
constexpr int kSkillOffensePlays = 4;
// A quarterback must also have run this often to be pictured running.
constexpr int kRunningQuarterbackRushes = 20;

double Part(double value) { return std::clamp(value, 0.0, kPartCap); }

bool IsSkillPosition(std::string_view o) {
  return o == "QB" || o == "RB" || o == "WR" || o == "TE" || o == "QB-RB" || o == "TE-WR";
}

// Codes not named here, an unknown one included, fall through to "DB".
std::string_view DefensiveKind(std::string_view d) {
  if (d == "DE" || d == "DL" || d == "DT") return "DL";
  if (d == "DE-LB" || d == "LB" || d == "OLB" || d == "ILB") return "LB";
  return "DB";
}

std::string_view SpecialTeamsKind(std::string_view s, const PlayerImageInputs& p) {
  if (s == "P") return "P";
  if (s == "K") return "K";
  // Each kick tried weighs as two punts, and a tie goes to the kicker: 35 kicks against 70 punts
  // give "K", against 71 "P".
  if (s == "K-P") return 2 * (p.extraPointsAttempted + p.fieldGoalsAttempted) >= p.punts ? "K" : "P";
  return "GENERIC";
}

std::string_view OffensiveKind(std::string_view o, const PlayerImageInputs& p) {
  const double rushes = p.rushingAttempts;
  const double passes = p.passingAttempts;
  // Both tests must hold. With 200 passes, 21 rushes give "QB-RUN" and 20 do not; with 100 passes,
  // 19 rushes pass the share test but miss the minimum of 20.
  if (o == "QB") return rushes > 0.1 * passes && p.rushingAttempts >= kRunningQuarterbackRushes ? "QB-RUN" : "QB";
  if (o == "QB-RB") {
    // On 100 passes, 41 rushes give "RB", 21 to 40 "QB-RUN" and 20 or fewer "QB". The higher share
    // has to be tested first.
    if (rushes > 0.4 * passes) return "RB";
    return rushes > 0.2 * passes ? "QB-RUN" : "QB";
  }
  if (o == "RB") return "RB";
  if (o == "WR") return "WR";
  if (o == "RB-WR") return p.rushingAttempts >= p.receptions ? "RB" : "WR";
  if (o == "TE" || o == "TE-WR" || o == "HB") return "WR";
  return "OL";
}

}  // namespace

double ComputePasserRating(int attempts, int completions, int yards, int touchdowns, int interceptions) {
  // Guards the divisions by attempts below.
  if (attempts <= 0) return 0.0;
  const double a = attempts;
  // For 20 of 30, 250 yards, 2 touchdowns and 1 interception the parts are 1.833, 1.333, 1.542 and
  // 1.333. Their sum of 6.042 becomes 100.69, rounded to 100.7.
  const double completion = Part((100.0 * completions / a - 30.0) / 47.5 * kPartCap);
  const double touchdown = Part(0.2 * (100.0 * touchdowns / a));
  const double interception = Part((9.5 - 100.0 * interceptions / a) / 9.5 * kPartCap);
  const double yardage = Part((yards / a - 3.0) / 9.5 * kPartCap);
  // Every part is at least 0, so the rating never goes below 0.
  return std::floor(100.0 * (completion + touchdown + interception + yardage) / 6.0 * 10.0 + 0.5) / 10.0;
}

std::string_view GetPlayerImageKind(const PlayerImageInputs& player) {
  std::string_view o = TrimBlanks(player.offensivePosition);
  const std::string_view d = TrimBlanks(player.defensivePosition);

  if (!o.empty() && !d.empty()) {
    const int defensivePlays = player.tackles + player.interceptions;
    const int offensivePlays = player.rushingAttempts + player.receptions + player.passingAttempts;
    bool defender = defensivePlays >= kDefenderPlays;
    // Replaces the general test rather than adding to it: a receiver with 10 tackles stays on
    // offence once he has 5 offensive plays. "HB" and "RB-WR" are not in the skill list, so they
    // keep the five-play rule.
    if (IsSkillPosition(o)) defender = offensivePlays <= kSkillOffensePlays && defensivePlays >= kSkillDefenderPlays;
    if (defender) o = {};
  }

  // The special-teams position counts only when the other two are blank.
  if (o.empty())
    return d.empty() ? SpecialTeamsKind(TrimBlanks(player.specialTeamsPosition), player) : DefensiveKind(d);
  return OffensiveKind(o, player);
}

double ComputePasserRating(const PlayerStatLine& line) {
  return ComputePasserRating(line.passAttempts, line.completions, line.passingYards, line.passingTouchdowns,
                             line.interceptionsThrown);
}

std::string_view GetPlayerImageKind(const PlayerRecord& player, const PlayerStatLine& realSeason) {
  PlayerImageInputs in;
  in.offensivePosition = player.offensePosition;
  in.defensivePosition = player.defensePosition;
  in.specialTeamsPosition = player.specialTeamsPosition;
  in.rushingAttempts = realSeason.rushingAttempts;
  in.receptions = realSeason.receptions;
  in.passingAttempts = realSeason.passAttempts;
  in.tackles = realSeason.tackles;
  in.interceptions = realSeason.interceptions;
  in.extraPointsAttempted = realSeason.extraPointsAttempted;
  in.fieldGoalsAttempted = realSeason.fieldGoalsAttempted;
  in.punts = realSeason.punts;
  // The kinds are string literals, so the result outlives the local inputs.
  return GetPlayerImageKind(in);
}

double TeamPassRate(int attempts, int completions, int yards, int touchdowns, int interceptions) {
  if (attempts == 0) return 0;
  const double a = attempts;
  const auto part = [](double value) { return std::clamp(value, 0.0, kPartCap); };
  // The same four parts as above with the constants multiplied out, for example 2.375 / 47.5 * 100
  // = 5.
  const double sum = part((completions / a - 0.3) * 5) + part(20 * touchdowns / a) +
                     part(kPartCap - 25 * interceptions / a) + part((yards / a - 3) * 0.25);
  return std::max(std::floor(sum * 16.666 * 10 + 0.5) / 10, 0.0);
}

}  // namespace fb
