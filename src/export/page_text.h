// The text of a page or a chart, built in one string, or passed on to a sink a piece
// at a time: its pieces appended as they come, with no stream's formatting state.
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <utility>

#include "export/output_text.h"

namespace torva {

class PageText {
 public:
  // The size of the pieces a text given a sink goes on to it in.
  static constexpr std::size_t kPiece = 64 * 1024;

  // Without a sink the text is kept whole; with one, Pass hands it on a piece at a
  // time, at points its writer chooses, and Finish hands on the rest.
  explicit PageText(TextSink* sink = nullptr) : sink_(sink) {}

  void Pass() {
    if (sink_ == nullptr || text_.size() < kPiece) return;
    sink_->Write(text_);
    text_.clear();
  }
  void Finish() {
    if (sink_ == nullptr) return;
    sink_->Write(text_);
    text_.clear();
  }
  bool Passes() const { return sink_ != nullptr; }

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
  TextSink* sink_;
  std::string text_;
};

}  // namespace torva
