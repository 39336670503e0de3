// How the session ends the program on a fatal condition or a failed output: the lines
// go to the console registered for the process, open output files are flushed and closed.
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/exit_status.h"

namespace torva {

class Console;
class TextOutput;

// The registrations below belong to the calling thread, so that sessions on several
// threads stop each on its own.
// The console that fatal stops write to; set by main and by tests.
void RegisterStopConsole(Console& console);
// Registers console (null: none) and hands back the one registered before, so that a
// run with a console of its own can put the process's back.
Console* ExchangeStopConsole(Console* console);

// Output files open now; a fatal stop flushes and closes each before it ends.
void RegisterOpenOutput(TextOutput& file);
void UnregisterOpenOutput(TextOutput& file);
// Writes out what every open output file holds; a failure stops the program.
void FlushOpenOutputs();

// What a fatal stop calls in place of std::exit once the files are closed. The
// program sets none and ends by std::exit(status); a harness that runs many sessions
// in one process sets one that ends the session instead, by throwing. If the handler
// returns, std::exit(status) follows. Null restores the default. Hands back the
// handler set before.
using StopHandler = void (*)(ExitStatus status);
StopHandler SetStopHandler(StopHandler handler);

// Writes each line at the cursor and ends it; when prompt is not empty, writes it and
// waits for a line. Then closes every open output file and ends the process, or hands
// the status to the stop handler when one is set.
[[noreturn]] void FatalStop(std::initializer_list<std::string_view> lines, ExitStatus status,
                            std::string_view prompt = {});

}  // namespace torva
