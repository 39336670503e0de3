// A results text written to a named file, or to standard output for "-", whole or
// piece by piece, with a message that names the file and the failure.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace torva {

// Where a text goes piece by piece.
class TextSink {
 public:
  virtual void Write(std::string_view piece) = 0;

 protected:
  ~TextSink() = default;
};

// Writes to standard output when path is "-", with the pieces given in turn. A file is
// written to a temporary file beside it that takes its name only when the whole text
// is written: a failed, interrupted or concurrent run leaves the previous file or the
// new one, whole. After a failure nothing more is written; Close tells of it.
class OutputText final : public TextSink {
 public:
  // masked: standard output is a terminal, and its control characters are masked
  // (MaskedForTerminal); a file keeps its bytes.
  explicit OutputText(const std::string& path, bool masked = false);
  OutputText(const OutputText&) = delete;
  OutputText& operator=(const OutputText&) = delete;
  // A text not closed (an allocation failed on the way) leaves the previous file.
  ~OutputText();

  void Write(std::string_view piece) override;

  // Ends the text: false when it could not be written whole, failure reading "cannot
  // write PATH: REASON".
  bool Close(std::string& failure);

 private:
  void Open();
  void Fail();
  bool Finish();

  std::string path_;       // as given, for the message
  std::string target_;     // the file replaced: the one a symbolic link names
  std::string temporary_;  // empty: written in place (standard output, a device, a FIFO)
  std::FILE* file_ = nullptr;
  bool masked_ = false;  // standard output's control characters masked
  bool written_ = true;  // every piece so far went out
  int error_ = 0;        // errno of the first failure
};

// Writes text whole: an OutputText given one piece.
bool WriteOutputText(std::string_view text, const std::string& path, std::string& failure, bool masked = false);

}  // namespace torva
