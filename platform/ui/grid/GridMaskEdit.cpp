#include "platform/ui/grid/GridMaskEdit.h"

#include <QLineEdit>

HWND CGXMaskControl::CreateEditWindow(HWND parent, const CGXStyle& style) {
  HWND editor = CGXEditControl::CreateEditWindow(parent, style);
  if (auto* edit = qobject_cast<QLineEdit*>(editor); edit && !m_mask.IsEmpty())
    edit->setInputMask(QString::fromUtf16(m_mask.GetString(), m_mask.GetLength()));
  return editor;
}
