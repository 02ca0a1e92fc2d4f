/*
 * Turns an injury code into the body part's name by walking a small constant table from the front
 * until the code matches.
 */
#include "engine/injuries/InjuryKinds.h"

#include <array>

namespace fb {

std::string_view BodyPartText(int kind) {
  struct Part {
    int code;
    std::string_view text;
  };
  // The codes run 0-12, 51-59 and 80-92, and several share a text, so a name cannot be turned back
  // into its code. The entry for 0 must stay first, since the fallback below reads it by position.
  static constexpr std::array<Part, 35> kParts{{
      {0, "shaken"}, {1, "ankle"},       {2, "knee"},         {3, "hamstring"}, {4, "knee"},        {5, "wrist"},
      {6, "elbow"},  {7, "stinger"},     {8, "finger"},       {9, "neck"},      {10, "hand"},       {11, "shoulder"},
      {12, "arm"},   {51, "intestinal"}, {52, "eye"},         {53, "stomach"},  {54, "elbow"},      {55, "jaw"},
      {56, "foot"},  {57, "toe"},        {58, "hip pointer"}, {59, "calf"},     {80, "knee"},       {81, "ankle"},
      {82, "knee"},  {83, "wrist"},      {84, "elbow"},       {85, "neck"},     {86, "hand"},       {87, "shoulder"},
      {88, "hip"},   {89, "back"},       {90, "achilles"},    {91, "ACL"},      {92, "concussion"},
  }};
  for (const Part& p : kParts)
    if (p.code == kind) return p.text;
  return kParts[0].text;
}

}  // namespace fb
