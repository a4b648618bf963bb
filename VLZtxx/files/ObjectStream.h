#pragma once
// Decoding of the viewer format's object stream into an object storage.
#include <cstddef>

#include "copy/XStorage.h"

namespace GV5 {

class CLoadStorage;

constexpr int kDamagedStream = 180;
constexpr int kAborted = 11;
constexpr int kCannotRead = 106;  // a record of a class this build cannot make

// Whether a decoding stops before an object begins or ends: a flag read at each such step, and a
// question put at the first step and then every so many (0 counts as 1). Either may be left out.
struct StopQuery {
  const bool* stopped = nullptr;
  bool (*aborted)(void* context) = nullptr;
  void* context = nullptr;
  size_t stepsPerQuestion = 1;
};

// 0 once the outermost object has ended (what follows is not read), else 180: the stream ends
// early, a count runs past its end, or a number has no packed form. A stop stops with 11.
int DecodeObjectStream(const BYTE* data, size_t size, vlx::XStorage& storage, const StopQuery& stop = {});
// The same into a read's own storage.
int DecodeObjectStream(const BYTE* data, size_t size, CLoadStorage& storage, const StopQuery& stop = {});

}  // namespace GV5
