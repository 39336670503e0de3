// The JSON text the writer gives for a document: nlohmann's dump(2, ' ', false,
// replace) with every double's text the writer's shortest one.
#pragma once

#include <array>
#include <charconv>
#include <cstring>
#include <string>

#include <nlohmann/json.hpp>

#include "export/json_writer.h"

namespace torva {

// The dump of document, each number with a point or an exponent (a double) read back
// and written by DoubleText; strings, integers and the layout as dump gives them.
inline std::string DumpWithShortestNumbers(const nlohmann::json& document) {
  const std::string dump = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string text;
  std::size_t i = 0;
  while (i < dump.size()) {
    const char c = dump[i];
    if (c == '"') {  // a string, up to its closing quote
      std::size_t end = i + 1;
      while (dump[end] != '"') end += dump[end] == '\\' ? 2 : 1;
      text.append(dump, i, end + 1 - i);
      i = end + 1;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      const std::size_t end = dump.find_first_not_of("0123456789+-.eE", i);
      const std::string number = dump.substr(i, end - i);
      if (number.find_first_of(".eE") == std::string::npos) {
        text += number;
      } else {
        double x = 0;
        std::from_chars(number.data(), number.data() + number.size(), x);
        std::array<char, kDoubleTextSize> shortest{};
        text.append(shortest.data(), DoubleText(shortest.data(), x));
      }
      i = end;
    } else {
      text += c;
      ++i;
    }
  }
  return text;
}

}  // namespace torva
