#pragma once
// A name of the play's cast. The cast is named every play, and most of its
// names are a roster's last names, which stay where the game keeps them for
// the whole game: such a name is pointed at rather than copied, which saved
// a dozen string copies a play. Whatever else a name is given (a name made
// for the play, a caller's temporary) is copied into the name's own room, or
// a heap block past it, so an assignment is always safe. A copied or moved
// name holds its own text: a copied game never points into the game it was
// copied from.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace fb {

class CastName {
 public:
  CastName() noexcept = default;
  CastName(const CastName& other) { Own(other.View()); }
  CastName(CastName&& other) { Own(other.View()); }
  CastName& operator=(const CastName& other) {
    Own(other.View());
    return *this;
  }
  CastName& operator=(CastName&& other) {
    Own(other.View());
    return *this;
  }
  CastName& operator=(std::string_view text) {
    Own(text);
    return *this;
  }
  ~CastName() {
    if (kind_ == Kind::Heap) delete[] data_;
  }

  // Points at `lasting` without a copy: the text must stay as it is for as
  // long as the name is read (a roster's name, a literal).
  void Refer(std::string_view lasting) noexcept {
    if (kind_ == Kind::Heap) delete[] data_;
    data_ = lasting.data();
    size_ = static_cast<std::uint32_t>(lasting.size());
    kind_ = Kind::Referred;
  }
  void assign(std::string_view text) { Own(text); }
  // Every name is cleared every play: a cleared reference keeps pointing
  // where it did, read as empty, and the next text given it goes to its room.
  void clear() noexcept { size_ = 0; }

  std::string_view View() const noexcept { return {data_, size_}; }
  operator std::string_view() const noexcept { return View(); }
  std::string str() const { return std::string(View()); }
  const char* data() const noexcept { return data_; }
  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  // Whether the text lies in the name's own storage rather than where it
  // was referred to.
  bool OwnsText() const noexcept { return kind_ != Kind::Referred; }

  friend bool operator==(const CastName& a, const CastName& b) noexcept { return a.View() == b.View(); }
  friend bool operator==(const CastName& a, std::string_view b) noexcept { return a.View() == b; }
  friend std::string operator+(const CastName& a, std::string_view b) { return Joined(a.View(), b); }
  friend std::string operator+(std::string_view a, const CastName& b) { return Joined(a, b.View()); }
  friend std::string operator+(const CastName& a, const CastName& b) { return Joined(a.View(), b.View()); }
  // A join of strings that ends in a name goes on in the string it made,
  // taken only for a string made by the join, not a literal turned into one.
  template <class Text>
    requires std::same_as<Text, std::string>
  friend std::string operator+(Text&& a, const CastName& b) {
    a.append(b.View());
    return std::move(a);
  }

 private:
  enum class Kind : std::uint8_t { Inline, Heap, Referred };
  // The rest of the name's 32 bytes: room for any roster's last name.
  static constexpr std::size_t kRoom = 19;

  static std::string Joined(std::string_view a, std::string_view b) {
    std::string out;
    out.reserve(a.size() + b.size());
    out.append(a);
    out.append(b);
    return out;
  }

  std::size_t HeapCapacity() const noexcept {
    std::uint32_t capacity;
    std::memcpy(&capacity, room_, sizeof capacity);
    return capacity;
  }

  // The text may lie in this name's own storage, hence the moves.
  void Own(std::string_view text) {
    const std::size_t n = text.size();
    if (kind_ != Kind::Heap) {
      if (n <= kRoom) [[likely]] {
        std::char_traits<char>::move(room_, text.data(), n);
        data_ = room_;
        size_ = static_cast<std::uint32_t>(n);
        kind_ = Kind::Inline;
        return;
      }
    } else if (n <= HeapCapacity()) {
      std::char_traits<char>::move(const_cast<char*>(data_), text.data(), n);
      size_ = static_cast<std::uint32_t>(n);
      return;
    }
    OwnOnHeap(text);
  }

  [[gnu::noinline]] void OwnOnHeap(std::string_view text) {
    const auto capacity = static_cast<std::uint32_t>(text.size());
    char* block = new char[capacity];
    std::char_traits<char>::copy(block, text.data(), text.size());
    if (kind_ == Kind::Heap) delete[] data_;
    data_ = block;
    size_ = capacity;
    kind_ = Kind::Heap;
    std::memcpy(room_, &capacity, sizeof capacity);
  }

  const char* data_ = room_;
  std::uint32_t size_ = 0;
  Kind kind_ = Kind::Inline;
  char room_[kRoom];
};

}  // namespace fb
