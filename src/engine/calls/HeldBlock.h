#pragma once
// A man's block read through the address found once. The block lies at his
// number times the block's size, which the compiler works out in shifts and
// a subtraction; short of registers in a weight's dozens of steps, it would
// rather work the address out again before each later read of his lines
// than keep it. Handed through an empty asm, the address is a value with no
// such recipe, so it is kept.

namespace fb::calls {

template <class T>
[[gnu::always_inline]] inline T& Held(T& ref) {
  T* at = &ref;
  asm("" : "+r"(at));
  return *at;
}

}  // namespace fb::calls
