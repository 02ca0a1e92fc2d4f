#pragma once
// Each call word's answer to one question of the books (its kind, its code
// in a log, the counter it raises), found by the word's number in one load.
// A chain of tests takes a branch a word, and the mix of calls a game makes
// leaves such branches to chance.

#include <array>
#include <cstdint>
#include <initializer_list>

#include "engine/CallWord.h"

namespace fb {

struct WordAnswer {
  CallWordLiteral word;
  std::uint8_t answer;
};

using WordAnswers = std::array<std::uint8_t, call_word_detail::kWords.size() + 1>;

// `otherwise` for a word not listed and for number 0, the word the table of
// words lacks, which no listed word is.
consteval WordAnswers AnswersOf(std::uint8_t otherwise, std::initializer_list<WordAnswer> words) {
  WordAnswers answers{};
  answers.fill(otherwise);
  for (const WordAnswer& w : words) answers[w.word.Code()] = w.answer;
  return answers;
}

inline int AnswerFor(const WordAnswers& answers, const CallWord& word) { return answers[word.Code()]; }

}  // namespace fb
