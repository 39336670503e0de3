// The progress of a long batch run (many files, permutations) as one line on a
// terminal's standard error, redrawn as each variable is analysed and erased at the end.
#pragma once

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "session/run_observer.h"

namespace torva {

// A run observer that draws "[#####---------------]  25% 1/4 NAME" over itself with a
// carriage return. The run's messages and reports go through Messages() and Reports(),
// which erase the bar before each text, so that none starts behind it.
class ProgressBar final : public RunObserver {
 public:
  // Draws on err for a run of fileCount files whose reports go to out; shown false:
  // draws nothing, and Messages() and Reports() are err and out themselves.
  ProgressBar(std::ostream& err, std::ostream& out, std::size_t fileCount, bool shown);
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;
  ~ProgressBar() override;

  std::ostream& Messages() { return shown_ ? messages_ : err_; }
  std::ostream& Reports() { return shown_ ? reports_ : out_; }

  // Erases the bar; the next event draws it again.
  void Erase();

  void FileStarted(const std::string& fileName) override;
  void FileRead(const DataSet& data) override;
  void FileAccepted(double) override {}
  void VariableAnalysed(const VariableContext& context, const Column&, const Column&, const VariableResults&,
                        ScreenOutcome, const ReportNotes&) override;
  void FileEnded(FileStatus, std::string_view) override;

 private:
  // Passes text on to target, the bar erased first.
  class ErasingBuffer final : public std::streambuf {
   public:
    ErasingBuffer(ProgressBar& bar, std::ostream& target) : bar_(bar), target_(target) {}

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

   private:
    ProgressBar& bar_;
    std::ostream& target_;
  };

  void Draw();

  std::ostream& err_;
  std::ostream& out_;
  std::size_t fileCount_;
  bool shown_;
  ErasingBuffer errBuffer_{*this, err_};
  ErasingBuffer outBuffer_{*this, out_};
  std::ostream messages_{&errBuffer_};
  std::ostream reports_{&outBuffer_};
  std::size_t filesDone_ = 0;
  int variableCount_ = 0;
  int variablesDone_ = 0;
  std::string name_;
  bool drawn_ = false;
  std::string last_;  // the line drawn last, not drawn again
};

}  // namespace torva
