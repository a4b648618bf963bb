#pragma once
// A Type 2 charstring as it is built: numbers in the format's integer forms and operators.
#include <cstdint>
#include <vector>

class CCharString {
public:
  // A value outside the 16-bit form is written as two halves and the add operator, so that no
  // number ever turns into another.
  void PushInt(int64_t value);
  void PushOperator(uint8_t code) { m_bytes.push_back(code); }
  // Each coordinate rounded half up.
  void PushPoint(double x, double y);
  const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
  std::vector<uint8_t> m_bytes;
};
