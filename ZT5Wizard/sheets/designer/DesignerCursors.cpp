#include "sheets/designer/DesignerCursors.h"

#include <map>
#include <memory>

#include "platform/gdi/ResourceImages.h"
#include "platform/ui/Cursor.h"

namespace designer {

HCURSOR Cursor(ECursor id) {
  static std::map<UINT, std::unique_ptr<CIcon>> loaded;
  auto found = loaded.find(id);
  if (found == loaded.end())
    found = loaded.emplace(id, std::unique_ptr<CIcon>(LoadResourceCursor(nullptr, MAKEINTRESOURCEW(id)))).first;
  return found->second.get();
}

HCURSOR ArrowCursor() {
  // The desktop's cursors belong to the desktop.
  static const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  return arrow;
}

}  // namespace designer
