// TEMPORARY stand-ins for the controller base's helpers that another branch builds.
#include "controllers/ZTController.h"

bool CZTController::OnClickExpandSymbol(int, int) { return false; }
bool CZTController::OnClickSubchartSymbol(int, int) { return false; }
bool CZTController::IsExpandSymbolAt(int, int) const { return false; }
bool CZTController::SetCursorForHitPart(int) const { return false; }
bool CZTController::SetCursorAtCursorPart(bool) const { return false; }
bool CZTController::OpenLink(const CString&, bool) { return false; }
