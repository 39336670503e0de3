#include "text/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace torva {
namespace {

struct NumberCase {
  double value;
  const char* numberText;     // sign position, digits, trailing blank
  const char* companionText;  // no sign blank, no trailing blank
};

const NumberCase kNumberCases[] = {
    // Whole numbers give their digits.
    {25, " 25 ", "25"},
    {12, " 12 ", "12"},
    {-10000000, "-10000000 ", "-10000000"},
    {10000000, " 10000000 ", "10000000"},
    {1e15, " 1000000000000000 ", "1000000000000000"},
    {9999999999999998, " 9999999999999998 ", "9999999999999998"},
    // Zero, negative zero included, has the blank sign.
    {0.0, " 0 ", "0"},
    {-0.0, " 0 ", "0"},
    // Plain decimal form from 0.1 on, no leading zero below 1, no trailing zeros.
    {-1.5, "-1.5 ", "-1.5"},
    {0.5, " .5 ", ".5"},
    {-0.25, "-.25 ", "-.25"},
    {0.1, " .1 ", ".1"},
    {98.765, " 98.765 ", "98.765"},
    {9999.5, " 9999.5 ", "9999.5"},
    {999.5, " 999.5 ", "999.5"},
    {1000.5, " 1000.5 ", "1000.5"},
    {999.25, " 999.25 ", "999.25"},
    {12345678.9, " 12345678.9 ", "12345678.9"},
    {123456789012345.6, " 123456789012345.6 ", "123456789012345.6"},
    // Exponent form below 0.1: three exponent digits, the point only before digits.
    {0.05, " 5E-002 ", "5E-002"},
    {0.0123, " 1.23E-002 ", "1.23E-002"},
    {0.0999, " 9.99E-002 ", "9.99E-002"},
    {-0.05, "-5E-002 ", "-5E-002"},
    {0.0004, " 4E-004 ", "4E-004"},
    {1e-300, " 1E-300 ", "1E-300"},
    {std::numeric_limits<double>::denorm_min(), " 4.940656458412465E-324 ",
     "4.940656458412465E-324"},
    // From 10^16 on the exponent form carries "E+".
    {1e16, " 1E+016 ", "1E+016"},
    {1.5e16, " 1.5E+016 ", "1.5E+016"},
    {-2.5e20, "-2.5E+020 ", "-2.5E+020"},
    {12345678901234567.0, " 1.234567890123457E+016 ", "1.234567890123457E+016"},
    {std::numeric_limits<double>::max(), " 1.797693134862316E+308 ",
     "1.797693134862316E+308"},
    // 16 significant digits, correctly rounded: the 17th digit of 0.1 + 0.2 goes.
    {0.1 + 0.2, " .3 ", ".3"},
    {1.0 / 3.0, " .3333333333333333 ", ".3333333333333333"},
    {2.0 / 3.0, " .6666666666666666 ", ".6666666666666666"},
    {2.0412414523193150, " 2.041241452319315 ", "2.041241452319315"},
    {123456.78901234567, " 123456.7890123457 ", "123456.7890123457"},
    // Rounding a value whose fraction makes it whole in 16 digits.
    {2.0000000000000004, " 2 ", "2"},
    // Exact ties in the 17th digit go to the even 16th digit.
    {1234567890123456.5, " 1234567890123456 ", "1234567890123456"},
    {1234567890123457.5, " 1234567890123458 ", "1234567890123458"},
    // Not numbers at all are named.
    {std::numeric_limits<double>::infinity(), " INF ", "INF"},
    {-std::numeric_limits<double>::infinity(), "-INF ", "-INF"},
    {std::numeric_limits<double>::quiet_NaN(), " NAN ", "NAN"},
};

TEST(NumberText, WritesSignDigitsAndTrailingBlank) {
  for (const NumberCase& c : kNumberCases) {
    EXPECT_EQ(NumberText(c.value), c.numberText) << c.companionText;
    EXPECT_EQ(CompanionNumberText(c.value), c.companionText) << c.numberText;
  }
}

// A record is built in place: the writer must keep within kNumberTextRoom characters
// from where it starts (the sanitizer build catches a write past the buffer).
TEST(NumberText, CompanionFormKeepsWithinItsRoom) {
  for (const NumberCase& c : kNumberCases) {
    std::vector<char> room(kNumberTextRoom);
    char* end = WriteCompanionNumberText(room.data(), c.value);
    EXPECT_EQ(std::string(room.data(), end), c.companionText);
    EXPECT_EQ(std::string(room.data(), WriteCompanionNumberText(room.data(), -c.value)),
              CompanionNumberText(-c.value));
  }
}

TEST(NumberText, SignedFormHasNoTrailingBlank) {
  const std::pair<double, const char*> cases[] = {
      {2.041241452319315, " 2.041241452319315"},
      {9999.5, " 9999.5"},
      {0.05, " 5E-002"},
      {-1.5, "-1.5"},
      {0.0, " 0"},
  };
  for (const auto& [value, text] : cases) {
    std::string line = "Z =";
    AppendSignedNumberText(line, value);
    EXPECT_EQ(line, std::string("Z =") + text);
  }
}

// Whole numbers and halves below 10^15 are written from their integer part; the text
// must be their exact decimal form, as std::to_chars writes it in fixed notation, with
// no leading zero before the point.
TEST(NumberText, WholeNumbersAndHalvesAreTheirExactDecimals) {
  std::mt19937_64 random(3);
  std::vector<double> values = {0.5, 1, 1.5, 2, 250.5, 500, 1e15 - 0.5, 1e15 - 1, 0x1p49 + 0.5};
  for (int i = 0; i < 40000; ++i) {
    const auto whole = static_cast<double>(random() % (i % 2 ? 1000 : 1000000000000000));
    values.push_back(whole);
    values.push_back(whole + 0.5);
  }
  for (double value : values) {
    char fixed[32];
    std::string exact(fixed, std::to_chars(fixed, fixed + sizeof fixed, value, std::chars_format::fixed).ptr);
    if (exact.starts_with("0.")) exact.erase(0, 1);
    EXPECT_EQ(CompanionNumberText(value), exact);
    EXPECT_EQ(CompanionNumberText(-value), value == 0 ? "0" : "-" + exact);
    EXPECT_EQ(NumberText(value), " " + exact + " ");
  }
}


// The companion form of doubles of every kind, against the form built from the
// 16 digits of std::to_chars in scientific notation: trailing zeros dropped, plain
// from 0.1 up to 10^16 with no zero before the point, otherwise the exponent form.
std::string ReferenceCompanionText(double value) {
  if (value == 0) return "0";
  char text[32];
  const char* end = std::to_chars(text, text + sizeof text, std::fabs(value),
                                  std::chars_format::scientific, 15)
                        .ptr;
  std::string digits = std::string(1, text[0]) + std::string(text + 2, text + 17);
  int exponent = 0;
  std::from_chars(text + 18 + (text[18] == '+'), end, exponent);
  digits.erase(digits.find_last_not_of('0') + 1);
  std::string magnitude;
  if (exponent >= -1 && exponent < 16) {
    const std::size_t integerDigits = static_cast<std::size_t>(exponent + 1);
    if (digits.size() < integerDigits) digits.append(integerDigits - digits.size(), '0');
    magnitude = digits.substr(0, integerDigits);
    if (digits.size() > integerDigits) magnitude.append(".").append(digits, integerDigits);
  } else {
    magnitude = digits.substr(0, 1);
    if (digits.size() > 1) magnitude.append(".").append(digits, 1);
    char power[16];
    std::snprintf(power, sizeof power, "E%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
    magnitude += power;
  }
  return value < 0 ? magnitude.insert(0, 1, '-') : magnitude;
}

TEST(NumberText, AgreesWithTheDigitsOfToChars) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> exponent(-20, 18);
  std::vector<double> values;
  for (int i = 0; i < 100000; ++i) {
    const double pattern = std::bit_cast<double>(random());
    if (std::isfinite(pattern)) values.push_back(pattern);
    values.push_back(std::pow(10.0, exponent(random)));
    // Deviations from a mean, shares of a count, values near whole numbers.
    values.push_back(static_cast<double>(random() % 100000) / 10 - 5000.0 / 17);
    values.push_back(static_cast<double>(random() % 500 + 1) / 501);
    const double nearWhole = 1e-13 * static_cast<double>(random() % 3);
    values.push_back(static_cast<double>(random() % 1000) + nearWhole);
  }
  for (int p = -3; p <= 17; ++p) values.push_back(std::pow(10.0, p));
  int mismatches = 0;
  for (double value : values) {
    const std::string expected = ReferenceCompanionText(value);
    if (CompanionNumberText(value) == expected) continue;
    if (++mismatches <= 5) {
      ADD_FAILURE() << std::hexfloat << value << ": " << CompanionNumberText(value) << " against "
                    << expected;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace torva
