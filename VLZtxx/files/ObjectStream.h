#pragma once
// Decoding of the viewer format's object stream into an object storage.
#include <cstddef>
#include <functional>

#include "copy/XStorage.h"

namespace GV5 {

constexpr int kDamagedStream = 180;
constexpr int kAborted = 11;
constexpr int kCannotRead = 106;  // a record of a class this build cannot make

// 0 once the outermost object has ended (what follows is not read), else 180: the stream ends
// early, a count runs past its end, or a number has no packed form. The abort query, when given,
// is asked before each object begins or ends; a yes stops with 11.
int DecodeObjectStream(const BYTE* data, size_t size, vlx::XStorage& storage,
                       const std::function<bool()>& aborted = {});

}  // namespace GV5
