#include "ZTViewCtrl/FindHolder.h"

namespace {

CFindHolder::Maker g_maker = nullptr;

}  // namespace

void CFindHolder::SetMaker(Maker maker) { g_maker = maker; }

CFindHolder* CFindHolder::Make() { return g_maker ? g_maker() : nullptr; }
