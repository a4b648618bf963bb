// The in-place editors the chart view makes for its elements.
#include "ZTChart/editors/FieldRichEditor.h"
#include "ZTChart/view/CZTView.h"
#include "editors/FreeTextEditors.h"

CZTEditor* CZTView::CreateEditor(CZTElement* element, EEditorKind kind) {
  switch (kind) {
    case eekField: return new CZTFieldRichEditor(element, this);
    case eekTitle: return new CZTTitleEditor(element, this);
    case eekLegendItem: return new CZTLegendItemEditor(element, this);
    case eekFreeText: return new CZTFreeTextEditor(element, this);
    case eekComment: return new CZTCommentEditor(element, this);
  }
  return nullptr;
}
