// A failed console write is found at the next flush: the stream keeps its failure,
// and the buffer under std::cout keeps the error that the system gave for it.
#include "platform/console_output.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>

#include "core/exit_status.h"

namespace torva {
namespace {

class DescriptorOutput : public std::streambuf {
 public:
  DescriptorOutput() { Empty(); }
  int Error() const { return error_; }

 protected:
  int_type overflow(int_type c) override {
    if (!Drain()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }
  int sync() override { return Drain() ? 0 : -1; }

 private:
  void Empty() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

  // Writes out what the buffer holds; false, with the error kept, when that fails.
  bool Drain() {
    for (const char* next = pbase(); next < pptr();) {
      const ssize_t count = write(STDOUT_FILENO, next, static_cast<std::size_t>(pptr() - next));
      if (count > 0) {
        next += count;
      } else if (count < 0 && errno == EINTR) {
        continue;
      } else {
        if (error_ == 0) error_ = count < 0 ? errno : EIO;
        Empty();
        return false;
      }
    }
    Empty();
    return true;
  }

  std::array<char, 4096> buffer_{};
  int error_ = 0;
};

// The buffer under std::cout, when KeepStandardOutputErrors put it there.
DescriptorOutput* StandardOutput() { return dynamic_cast<DescriptorOutput*>(std::cout.rdbuf()); }

}  // namespace

// Never destroyed: std::cout is flushed at exit, after every object of the program.
void KeepStandardOutputErrors() {
  if (StandardOutput() != nullptr) return;
  std::cout.flush();
  std::cout.rdbuf(new DescriptorOutput);
}

bool FlushConsoleOutput(std::ostream& out) {
  out.flush();
  return !out.fail();
}

std::string ConsoleFailureMessage() {
  const DescriptorOutput* standardOutput = StandardOutput();
  const int error = standardOutput != nullptr && standardOutput->Error() != 0 ? standardOutput->Error() : EIO;
  return std::string("torva: cannot write standard output: ") + std::strerror(error);
}

int FlushedStatus(std::ostream& out, std::ostream& err, int status) {
  if (FlushConsoleOutput(out)) return status;
  err << ConsoleFailureMessage() << '\n';
  return kFileFailure;
}

}  // namespace torva
