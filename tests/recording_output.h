// An output stream for console tests that keeps every byte written and the bytes
// that had been flushed, so a test sees whether a prompt was out before a read.
#pragma once

#include <ostream>
#include <sstream>
#include <string>

namespace torva {

class FlushRecordingBuffer : public std::stringbuf {
 public:
  const std::string& Flushed() const { return flushed_; }

 protected:
  int sync() override {
    flushed_ = str();
    return 0;
  }

 private:
  std::string flushed_;
};

struct RecordingOutput {
  std::string Written() const { return buffer.str(); }
  const std::string& Flushed() const { return buffer.Flushed(); }

  FlushRecordingBuffer buffer;
  std::ostream stream{&buffer};
};

}  // namespace torva
