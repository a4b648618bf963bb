// A target for the fuzz step's own test: an input that starts with "sleep" waits on the clock
// without using the processor, as an input does on a loaded machine; one that starts with "spin"
// keeps the processor busy for three seconds. Any other input does nothing.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string_view>
#include <thread>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.starts_with("sleep")) std::this_thread::sleep_for(std::chrono::seconds(11));
  if (input.starts_with("spin")) {
    const std::clock_t end = std::clock() + 3 * CLOCKS_PER_SEC;
    for (volatile unsigned long turns = 0; std::clock() < end;) turns = turns + 1;
  }
  return 0;
}
