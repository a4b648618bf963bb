#include "sheets/SheetPlacement.h"

#include "platform/ui/LayoutKit.h"

// One writer of the record serves every resizable window.
namespace SheetPlacement {

std::optional<CRect> Load(const CString& name) { return CLayoutKit::LoadPlacement(name); }

void Save(const CString& name, const CRect& place) { CLayoutKit::SavePlacement(name, place); }

}  // namespace SheetPlacement
