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

// Creates (or replaces) path, or writes to standard output when path is "-", with the
// pieces given in turn. After a failure nothing more is written; Close tells of it.
class OutputText final : public TextSink {
 public:
  explicit OutputText(const std::string& path);
  OutputText(const OutputText&) = delete;
  OutputText& operator=(const OutputText&) = delete;
  ~OutputText();

  void Write(std::string_view piece) override;

  // Ends the text: false when it could not be written whole, failure reading "cannot
  // write PATH: REASON".
  bool Close(std::string& failure);

 private:
  void Flush();

  std::string path_;
  std::FILE* file_ = nullptr;
  bool written_ = true;  // every piece so far went out
  int error_ = 0;        // errno of the first failure
};

// Writes text whole: an OutputText given one piece.
bool WriteOutputText(std::string_view text, const std::string& path, std::string& failure);

}  // namespace torva
