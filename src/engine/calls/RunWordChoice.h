#pragma once
// A run's call word while its kind or its carrier is chosen: the word it
// stands at, held as the call word it was set from (the snap's call, the
// drawn inside or outside run) or as a known word of the code. A call word
// of its own copied the text it keeps for a word the table lacks each time
// the choice set it, and again when the choice wrote it back, though the
// words a choice tests and sets are nearly always known ones.

#include <cstdint>

#include "engine/CallWord.h"

namespace fb::calls {

class RunWordChoice {
 public:
  explicit RunWordChoice(const CallWord& from) : from_(&from), code_(from.Code()) {}

  RunWordChoice& operator=(CallWordLiteral word) {
    from_ = nullptr;
    word_ = word;
    code_ = word.Code();
    return *this;
  }
  // The word stays the one it is set from until the choice writes it: the
  // call words it may be set from do not change while a choice runs.
  RunWordChoice& operator=(const CallWord& word) {
    from_ = &word;
    code_ = word.Code();
    return *this;
  }

  bool Is(CallWordLiteral word) const { return code_ == word.Code(); }
  bool IsOneOf(CallWordSet words) const { return words.Has(code_); }
  // As the call words compare: a word the table lacks by its text.
  bool Is(const CallWord& word) const { return from_ != nullptr ? *from_ == word : word.Code() == code_; }

  void WriteTo(CallWord& to) const {
    if (from_ == nullptr) {
      to = word_;
    } else if (from_ != &to) {
      to = *from_;
    }
  }

 private:
  const CallWord* from_;
  // Read only while from_ is null.
  CallWordLiteral word_ = "RUN"_word;
  std::uint8_t code_;
};

}  // namespace fb::calls
