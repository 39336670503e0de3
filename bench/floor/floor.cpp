// The floor of a whole examination: a process that starts, reads its answers and every
// item of the data file, and writes as many bytes as the program would, without
// examining anything. bench/process_bench.sh times the program against it.
//
// Usage: torva_floor SCREEN_BYTES RESULTS_BYTES [COMPANION_BYTES] < answers
// The first answer is the base name; BASE.TVO (and BASE.TVI) are written in lines of
// 78 characters with CR LF, the screen bytes in lines of 79 with LF.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/records.h"
#include "intake/data_reader.h"

namespace {

// The whole file in one read into a string of its size, as cheaply as a reader can.
std::string WholeFile(const std::string& path) {
  std::string bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return bytes;
  if (std::fseek(file, 0, SEEK_END) == 0) {
    const long size = std::ftell(file);
    std::rewind(file);
    if (size > 0) bytes.resize(static_cast<std::size_t>(size));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  }
  std::fclose(file);
  return bytes;
}

// Writes count bytes to file in lines of width characters and the line end.
void WriteBytes(std::FILE* file, long count, int width, const char* lineEnd, int lineEndSize) {
  const std::string line(width, 'x');
  while (count >= width + lineEndSize) {
    std::fwrite(line.data(), 1, line.size(), file);
    std::fwrite(lineEnd, 1, lineEndSize, file);
    count -= width + lineEndSize;
  }
  std::fwrite(line.data(), 1, count, file);
}

void WriteFile(const std::string& path, long count) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::exit(2);
  WriteBytes(file, count, 78, "\r\n", 2);
  std::fclose(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  char name[256];
  if (std::fgets(name, sizeof name, stdin) == nullptr) return 2;
  std::string base(name);
  base.erase(base.find_last_not_of("\r\n") + 1);
  for (int c; (c = std::getchar()) != EOF;) {}  // the other answers
  static torva::DataSet data;
  torva::ReadDataFile(WholeFile(base + ".TVS"), data);
  WriteBytes(stdout, std::atol(argv[1]), 79, "\n", 1);
  WriteFile(base + ".TVO", std::atol(argv[2]));
  if (argc > 3) WriteFile(base + ".TVI", std::atol(argv[3]));
  return 0;
}
