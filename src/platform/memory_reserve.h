// A reserve of memory set aside for a run and given back at the first allocation that
// fails, so that the unwinding that follows (destructors that allocate) can finish.
#pragma once

namespace torva {

// Sets the reserve aside and installs the new-handler that frees it: the failed
// allocation then throws std::bad_alloc, and the memory freed serves the unwinding.
// Called once, by the program's entry, before a batch run or an import.
void KeepMemoryReserve();

}  // namespace torva
