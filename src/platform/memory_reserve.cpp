// A library routine never keeps global state; the new-handler is the process's own,
// so this one lives beside the program's other process services.
#include "platform/memory_reserve.h"

#include <cstddef>
#include <new>

namespace torva {
namespace {

// Enough for the largest destructor of a run's results to walk its tree.
constexpr std::size_t kReserveBytes = 4 << 20;

char* reserve = nullptr;

void GiveBackReserve() {
  delete[] reserve;
  reserve = nullptr;
  std::set_new_handler(nullptr);
  throw std::bad_alloc();
}

}  // namespace

void KeepMemoryReserve() {
  if (reserve != nullptr) return;
  reserve = new (std::nothrow) char[kReserveBytes];
  if (reserve != nullptr) std::set_new_handler(GiveBackReserve);
}

}  // namespace torva
