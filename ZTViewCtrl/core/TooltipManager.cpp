#include "ZTViewCtrl/TooltipManager.h"

namespace {

CTooltipManager::Maker g_maker = nullptr;

}  // namespace

void CTooltipManager::SetMaker(Maker maker) { g_maker = maker; }

CTooltipManager* CTooltipManager::Make() { return g_maker ? g_maker() : nullptr; }

bool CTooltipManager::HasMaker() { return g_maker != nullptr; }
