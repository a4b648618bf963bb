#pragma once
// The project's default money format (key 0), taken from the user's locale.
#include "charts/formats/CMoneyFmt.h"

class XIFHolder;

namespace vlx {

class CMoneyFmt0 : public CMoneyFmt {
public:
  static constexpr size_t kLocaleSymbol = 5;

  CMoneyFmt0(CDataUnknown* owner, XIFHolder* holder);
};

}  // namespace vlx
