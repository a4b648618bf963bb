#include "EmfToWmf.h"

bool CEmfToWmf::Convert(const std::vector<uint8_t>&, int32_t, int32_t, std::vector<uint8_t>& wmf) {
  wmf.clear();
  return false;
}
