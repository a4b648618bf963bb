#include "ZTViewCtrl/BarDockContext.h"

namespace {

ZTDockContextMaker g_maker = nullptr;

}  // namespace

void SetZTDockContextMaker(ZTDockContextMaker maker) { g_maker = maker; }

CDockContext* NewZTDockContext(CControlBar* bar) { return g_maker ? g_maker(bar) : nullptr; }
