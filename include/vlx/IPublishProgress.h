#pragma once
// How a publishing run reports its progress, messages and failure; an FTP upload reports on the
// local step too. The host of the run implements both interfaces; either pointer may be null
// where nothing runs (previews), and every user tests for null before calling.
#include "platform/Types.h"

class IGlobalProgress {
public:
  // One step of the run is done; the local progress starts again.
  virtual void Step() = 0;
  // Also puts the overall progress back to its start.
  virtual void SetStepCount(int32_t count) = 0;
  // The local text is cleared.
  virtual void SetText(const WCHAR* text) = 0;
  // Long operations poll it between their items and stop early.
  virtual bool IsCancelled() = 0;
  // Marks the run as failed and throws the host's exception; nothing after it runs in the caller.
  [[noreturn]] virtual void Fail() = 0;
  virtual void AddMessage(const WCHAR* text) = 0;

protected:
  ~IGlobalProgress() = default;
};

class ILocalProgress {
public:
  // The position starts at lower.
  virtual void SetRange(int32_t lower, int32_t upper, int32_t step) = 0;
  virtual void Step() = 0;
  virtual void SetText(const WCHAR* text) = 0;

protected:
  ~ILocalProgress() = default;
};
