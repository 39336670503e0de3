// The text of a page or a chart, built in one string: its pieces appended as they
// come, with no stream's formatting state between them.
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <utility>

namespace torva {

class PageText {
 public:
  PageText& operator<<(std::string_view piece) {
    text_ += piece;
    return *this;
  }
  PageText& operator<<(char c) {
    text_ += c;
    return *this;
  }
  PageText& operator<<(int n) {
    char digits[12];
    text_.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
    return *this;
  }
  // A double has no one text on a page: its writer chooses the digits.
  PageText& operator<<(double) = delete;

  // Room for size characters in all, so that the text is not copied as it grows.
  void Reserve(std::size_t size) { text_.reserve(size); }

  const std::string& str() const { return text_; }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

}  // namespace torva
