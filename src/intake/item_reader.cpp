// The item syntax of data files. A text item is quoted (it runs to the next double
// quote) or plain (it runs to the next comma or line end); a numeric item ends at a
// comma, a blank or a line end. Line ends are CR LF, CR or LF.
#include "intake/item_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <system_error>

namespace torva {
namespace {

constexpr char kCtrlZ = 26;

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

}  // namespace

ItemReader::ItemReader(std::string_view bytes) : bytes_(bytes.substr(0, bytes.find(kCtrlZ))) {}

bool ItemReader::AtSeparator() const {
  return !AtEnd() && (Peek() == ',' || IsLineEnd(Peek()));
}

void ItemReader::SkipBlanks() {
  while (!AtEnd() && Peek() == ' ') ++position_;
}

void ItemReader::TakeSeparator() {
  if (AtEnd()) return;
  const char c = Peek();
  if (c == ',' || c == '\n') {
    ++position_;
  } else if (c == '\r') {
    ++position_;
    if (!AtEnd() && Peek() == '\n') ++position_;
  }
}

bool ItemReader::ReadText(std::string& text) {
  text.clear();
  SkipBlanks();
  if (AtEnd()) return false;
  if (Peek() == '"') return ReadQuoted(text);
  while (!AtEnd() && !AtSeparator() && text.size() < kMaxItemLength) text += bytes_[position_++];
  if (AtEnd()) return false;
  TakeSeparator();
  return true;
}

// Text after the closing quote, up to the next separator, is dropped.
bool ItemReader::ReadQuoted(std::string& text) {
  ++position_;
  while (!AtEnd() && Peek() != '"' && text.size() < kMaxItemLength) text += bytes_[position_++];
  if (AtEnd()) return false;
  if (Peek() != '"') return true;  // cut: the remainder is the next item
  ++position_;
  while (!AtEnd() && !AtSeparator()) ++position_;
  TakeSeparator();
  return true;
}

bool ItemReader::ReadNumber(double& value) {
  value = 0;
  SkipBlanks();
  if (AtEnd()) return false;
  const std::size_t start = position_;
  while (!AtEnd() && !AtSeparator() && Peek() != ' ' && position_ - start < kMaxItemLength) {
    ++position_;
  }
  value = NumberValue(bytes_.substr(start, position_ - start));
  if (!AtEnd() && Peek() == ' ') {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t')) ++position_;
    TakeSeparator();
  } else if (AtSeparator()) {
    TakeSeparator();
  }
  return true;
}

double NumberValue(std::string_view item) {
  item = item.substr(0, kMaxItemLength);
  std::size_t end = 0;
  if (end < item.size() && (item[end] == '+' || item[end] == '-')) ++end;
  const std::size_t digitsStart = end;
  end = SkipDigits(item, end);
  std::size_t digits = end - digitsStart;
  if (end < item.size() && item[end] == '.') {
    const std::size_t fraction = end + 1;
    end = SkipDigits(item, fraction);
    digits += end - fraction;
  }
  if (digits == 0) return 0;
  // The number in the form both conversions read: no plus sign, the exponent letter e.
  std::array<char, kMaxItemLength + 1> number;
  const std::size_t mantissa = item[0] == '+' ? 1 : 0;
  char* at = std::copy(item.begin() + mantissa, item.begin() + end, number.begin());
  if (end < item.size() && std::string_view("EeDd").find(item[end]) != std::string_view::npos) {
    std::size_t exponent = end + 1;
    if (exponent < item.size() && (item[exponent] == '+' || item[exponent] == '-')) ++exponent;
    const std::size_t exponentEnd = SkipDigits(item, exponent);
    if (exponentEnd > exponent) {
      *at++ = 'e';
      at = std::copy(item.begin() + end + 1, item.begin() + exponentEnd, at);
    }
  }
  *at = '\0';
  // The text is plain digits by now, so no hexadecimal form or infinity can reach
  // either conversion. std::from_chars rounds correctly, as strtod does, without a
  // locale; beyond the range of doubles it leaves the value alone, and strtod gives
  // what the program has always read there: +-HUGE_VAL on overflow, the nearest
  // subnormal or 0 on underflow.
  double value = 0;
  if (std::from_chars(number.data(), at, value).ec == std::errc()) return value;
  return std::strtod(number.data(), nullptr);
}

}  // namespace torva
