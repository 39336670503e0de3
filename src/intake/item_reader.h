// Reads the items of a data file one after another: quoted or plain text items and
// numeric items, separated by commas, blanks or line ends, each cut at 255 characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace torva {

inline constexpr std::size_t kMaxItemLength = 255;

class ItemReader {
 public:
  // The file ends at its physical end or at the first Ctrl-Z. The bytes must outlive
  // the reader.
  explicit ItemReader(std::string_view bytes);

  // Each returns false when the file has ended where an item was due (or, for a
  // text item, inside it); the item then reads as empty or 0. An item longer than
  // 255 characters is cut there and its remainder is read as the next item.
  bool ReadText(std::string& text);
  bool ReadNumber(double& value);

  // Where the next item begins: the bytes before it have been read.
  std::size_t Position() const { return position_; }

 private:
  bool AtEnd() const { return position_ >= bytes_.size(); }
  char Peek() const { return bytes_[position_]; }
  bool AtSeparator() const;
  void SkipBlanks();
  void TakeSeparator();
  bool ReadQuoted(std::string& text);

  std::string_view bytes_;
  std::size_t position_ = 0;
};

// The value of a numeric item: an optional sign, digits, an optional point with more
// digits and an optional exponent (E, e, D or d); reading stops at the first character
// that does not fit. An item that does not begin with a number reads as 0. As in a
// file, only the first 255 characters of item count.
double NumberValue(std::string_view item);

}  // namespace torva
