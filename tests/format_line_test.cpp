#include "report/format_line.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace torva {
namespace {

struct FormatCase {
  const char* format;
  std::vector<double> numbers;
  const char* text;
  const char* line;
};

const FormatCase kNumericCases[] = {
    // Rounding half away from zero on the 16-digit decimal form, not on the binary
    // value: 2.675 and 1.005 are a little below their decimal form. 9.9995 is
    // 9.999499999999999 in 16 digits and so rounds down.
    {"####.###", {2.0005}, "", "   2.001"},
    {"#.##", {2.675}, "", "2.68"},
    {"#.##", {1.005}, "", "1.01"},
    {"#.###", {9.9995}, "", "9.999"},
    {"####", {0.5}, "", "   1"},
    {"####", {2.5}, "", "   3"},
    {"####", {-2.5}, "", "  -3"},
    {"#.###", {0.0005}, "", "0.001"},
    {"#.###", {0.0004999}, "", "0.000"},
    {"#.###", {1e-300}, "", "0.000"},
    // Separators, the zero before the point, exact decimal places.
    {"##,###.##", {12345.678}, "", "12,345.68"},
    {"##,###.##", {1234}, "", " 1,234.00"},
    {"##,###.##", {-1234.5}, "", "-1,234.50"},
    {"##,###.##", {999}, "", "   999.00"},
    {"##,###.##", {99999.99}, "", "99,999.99"},
    {"#.###", {0.25}, "", "0.250"},
    {"##.###", {0.05}, "", " 0.050"},
    {"####.###", {-1.23456}, "", "  -1.235"},
    {"####", {6}, "", "   6"},
    {"####", {0}, "", "   0"},
    {"####", {9999}, "", "9999"},
    {"####", {-999}, "", "-999"},
    // The sign follows the value, not its rounded digits; zero has no sign.
    {"####.###", {-0.0004}, "", "  -0.000"},
    {"####.###", {-0.0}, "", "   0.000"},
    // Overflow: "%" and the number text without its sign blank; a value rounding up
    // to a wider integer part overflows too.
    {"#.###", {10000000}, "", "%10000000 "},
    {"##,###.##", {100000}, "", "%100000 "},
    {"##,###.##", {99999.995}, "", "%99999.995 "},
    {"##,###.##", {-12345}, "", "%-12345 "},
    {"#.###", {9.9999}, "", "%9.9999 "},
    {"####", {10000}, "", "%10000 "},
    {"####", {26970}, "", "%26970 "},
    {"####", {9999.5}, "", "%9999.5 "},
    {"####", {-1000}, "", "%-1000 "},
    {"#.###", {1e20}, "", "%1E+020 "},
    {"#.###", {std::numeric_limits<double>::infinity()}, "", "%INF "},
    // A field of decimal places only writes no zero before the point.
    {".###", {0.25}, "", ".250"},
    {".###", {1.25}, "", "%1.25 "},
};

const FormatCase kLiteralAndStringCases[] = {
    // "_" makes the next character literal; a "." opens a field only before a "#".
    {"%Sig_. = x", {}, "", "%Sig. = x"},
    {"N_#=##", {5}, "", "N#= 5"},
    {"Prob. = ##", {12}, "", "Prob. = 12"},
    {"ab_", {}, "", "ab"},
    // The literal text after an overflowing field follows unchanged.
    {"#.###  Prob", {10000000}, "", "%10000000   Prob"},
    // The string field: cut to its width or filled with blanks on the right.
    {"= \\     \\", {}, ">95.0% ", "= >95.0% "},
    {"= \\     \\", {}, ">99%  ", "= >99%   "},
    {"= \\     \\", {}, "No test", "= No test"},
    {"= \\     \\", {}, "123456789", "= 1234567"},
    {"= \\     \\", {}, "", "=        "},
    {"\\\\|", {}, "abc", "ab|"},
    // A backslash that opens no field is copied.
    {"a\\ b", {}, "x", "a\\ b"},
    // Values are used in order; a field left without one ends the line.
    {"##|##|##", {1, 2}, "", " 1| 2|"},
    {"## and ##", {7, 8, 9}, "", " 7 and  8"},
};

// Each case is appended to what the line holds already.
void ExpectLines(const FormatCase* begin, const FormatCase* end) {
  for (const FormatCase* c = begin; c != end; ++c) {
    std::string line = "<";
    FormatLine(line, c->format, c->numbers, c->text);
    EXPECT_EQ(line, std::string("<") + c->line)
        << c->format << " with " << (c->numbers.empty() ? 0.0 : c->numbers[0]);
  }
}

TEST(FormatLine, FillsNumericFields) {
  ExpectLines(std::begin(kNumericCases), std::end(kNumericCases));
}

TEST(FormatLine, CopiesLiteralsAndFillsTheStringField) {
  ExpectLines(std::begin(kLiteralAndStringCases), std::end(kLiteralAndStringCases));
}

TEST(FormatLine, FillsTheReportFormats) {
  const FormatCase cases[] = {
      {"             U =##,###.##  U' =##,###.##      %Sig_. = \\     \\", {32.5, 99.5},
       ">95.0% ", "             U =    32.50  U' =    99.50      %Sig. = >95.0% "},
      {"             Dmax = #.###  Prob_. = ##.###     %Sig_. = \\     \\", {0.5, 98.765},
       ">95.0% ", "             Dmax = 0.500  Prob. = 98.765     %Sig. = >95.0% "},
      {"             Dmax = #.###  Prob_. = ##.###     %Sig_. = \\     \\",
       {10000000, 10000000}, "No test",
       "             Dmax = %10000000   Prob. = %10000000      %Sig. = No test"},
      {"             T or T1 = ####.###               %Sig_. = \\     \\", {2600}, ">90%  ",
       "             T or T1 = 2600.000               %Sig. = >90%   "},
      {"             TSQ = ####    T2 = ####.###    %Sig_. = \\     \\", {6, 4.25},
       "<80.0% ", "             TSQ =    6    T2 =    4.250    %Sig. = <80.0% "},
  };
  ExpectLines(std::begin(cases), std::end(cases));
}

}  // namespace
}  // namespace torva
