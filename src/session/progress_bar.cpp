// The share done counts each file as one part and each of its variables as an equal
// piece of it; the name is masked and cut to keep the line within 80 columns.
#include "session/progress_bar.h"

#include "platform/control_character.h"

namespace torva {
namespace {

constexpr int kBarWidth = 20;
constexpr std::size_t kNameWidth = 30;
constexpr std::string_view kErase = "\r\x1b[K";

}  // namespace

ProgressBar::ProgressBar(std::ostream& err, std::ostream& out, std::size_t fileCount, bool shown)
    : err_(err), out_(out), fileCount_(fileCount), shown_(shown) {}

ProgressBar::~ProgressBar() { Erase(); }

void ProgressBar::Erase() {
  if (!drawn_) return;
  err_ << kErase << std::flush;
  drawn_ = false;
  last_.clear();
}

void ProgressBar::FileStarted(const std::string& fileName) {
  name_ = MaskedForTerminal(fileName.substr(0, kNameWidth));
  variableCount_ = 0;
  variablesDone_ = 0;
  Draw();
}

void ProgressBar::FileRead(const DataSet& data) { variableCount_ = data.variableCount; }

void ProgressBar::VariableAnalysed(const VariableContext&, const Column&, const Column&, const VariableResults&,
                                   ScreenOutcome, const ReportNotes&) {
  ++variablesDone_;
  Draw();
}

// Drawn again when the next file starts.
void ProgressBar::FileEnded(FileStatus, std::string_view) {
  ++filesDone_;
  variablesDone_ = 0;
  variableCount_ = 0;
}

void ProgressBar::Draw() {
  if (!shown_ || fileCount_ == 0) return;
  const double part = variableCount_ > 0 ? static_cast<double>(variablesDone_) / variableCount_ : 0.0;
  const double done = (static_cast<double>(filesDone_) + part) / static_cast<double>(fileCount_);
  const int filled = static_cast<int>(done * kBarWidth);
  const int percent = static_cast<int>(done * 100);
  const std::size_t current = filesDone_ < fileCount_ ? filesDone_ + 1 : fileCount_;
  // Built by appending: g++ 12's Release build warns falsely on a literal added to a string.
  std::string line = "[";
  line.append(filled, '#').append(kBarWidth - filled, '-').append("] ");
  line += percent < 10 ? "  " : percent < 100 ? " " : "";
  line.append(std::to_string(percent)).append("% ").append(std::to_string(current)).append("/");
  line.append(std::to_string(fileCount_)).append(" ").append(name_);
  if (line == last_) return;
  err_ << kErase << line << std::flush;
  drawn_ = true;
  last_ = line;
}

ProgressBar::ErasingBuffer::int_type ProgressBar::ErasingBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  bar_.Erase();
  target_.put(traits_type::to_char_type(c));
  return c;
}

std::streamsize ProgressBar::ErasingBuffer::xsputn(const char* text, std::streamsize count) {
  bar_.Erase();
  target_.write(text, count);
  return count;
}

int ProgressBar::ErasingBuffer::sync() {
  target_.flush();
  return target_ ? 0 : -1;
}

}  // namespace torva
