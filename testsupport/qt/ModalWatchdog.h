// The watch over modal loops in the test programs that show windows: a loop that no test ends
// fails the running test. Generous, as a loaded machine runs a scripted dialog slowly.
#pragma once

void WatchModalLoops();
