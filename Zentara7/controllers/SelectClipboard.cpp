// The select controller's clipboard: Copy puts a lone comment's text, or the selection with its
// branches as chart contents; Paste hands the clipboard to the drop: a copied format, else copied
// contents, else chart contents, else text, else a picture.
#include <memory>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZtCommon/ChartPayload.h"
#include "ZtCommon/CopyUtils.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "controllers/SelectController.h"
#include "document/ZTSrvrItem.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/Clipboard.h"
#include "view/PasteContext.h"
#include "view/ZentaraView.h"
#include "vlx/XChDrawing.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace {

bool OnlyComments(CZTSelection* selection) {
  for (CZTElement* element : selection->GetSelectionList())
    if (element->GetType() != eztComment) return false;
  return true;
}

// Whether the selection holds boxes and floating objects.
void SelectedKinds(CZTSelection* selection, bool& positions, bool& drawings) {
  for (CZTElement* element : selection->GetSelectionList()) {
    positions |= element->GetType() == eztBox;
    drawings |= element->GetType() == eztFreeObj;
  }
}

}  // namespace

bool CSelectController::CanCopy() const {
  CZTSelection* selection = GetSelection();
  if (!GetView() || !selection || selection->IsEmpty()) return false;
  for (CZTElement* element : selection->GetSelectionList())
    if (element->GetType() != eztConnectorSegment && element->GetType() != eztAuxLine) return true;
  return false;
}

bool CSelectController::CanCut() const { return CSelController::CanCut() && !OnlyComments(GetSelection()); }

bool CSelectController::CanPaste() const {
  CZentaraView* view = GetView();
  if (!view || IsChartLocked()) return false;
  // Paste gives a copied format or copied contents to the selected boxes, whatever else the
  // clipboard holds: without a box among them it would paste nothing.
  if (IsClipboardFormatAvailable(CZentaraDocBase::m_cfSetup) || IsClipboardFormatAvailable(CZentaraDocBase::m_cfContent))
    return HasSelectedBoxes();
  CSrvItemSpecInfo info;
  if (!CZentaraDocBase::GetClipboardChartDescription(info))
    return IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(CF_DIB) ||
           IsClipboardFormatAvailable(CF_ENHMETAFILE) ||
           IsClipboardFormatAvailable(CF_METAFILEPICT) || (CChartAppImpl::m_cfRTF && IsClipboardFormatAvailable(CChartAppImpl::m_cfRTF));
  if (!info.m_bFromList) return info.m_bFromSelection;
  // A branch goes under a box's position part, never under a grouping node.
  CZTBox* active = view->GetActiveBox();
  return active && active->IsSelectable() && !active->GetChildSubChart();
}

bool CSelectController::Copy() {
  CZentaraView* view = GetView();
  CZTSelection* selection = GetSelection();
  if (!CanCopy()) return false;
  if (!IsCutting() && OnlyComments(selection)) {
    auto* comment = dynamic_cast<XChDrawing*>(GetActiveElement() ? GetActiveElement()->GetXObj() : nullptr);
    XVariant text;
    return comment && comment->GetPlainText(text, view->GetXSubChart()) && text.Tag() == XVariant::kText &&
           *text.GetText() && CopyUtils::CopyTextToClipboard(text.GetText(), false);
  }
  bool positions = false, drawings = false;
  const CScratchDocPtr scratch = CreateSelectionDoc(selection, true, positions, drawings);
  if (!scratch) return false;
  // The copy's picture is drawn only when another program asks for it.
  auto source = std::make_unique<CSrvrItemDataSource>(drawings, positions);
  return source->Fill(scratch.get()) && COleDataSource::SetClipboard(std::move(source));
}

CScratchDocPtr CSelectController::CreateSelectionDoc(CZTSelection* selection, bool markProject, bool& positions,
                                                     bool& drawings) {
  CZentaraView* view = GetView();
  if (!view || !selection) return nullptr;
  SelectedKinds(selection, positions, drawings);
  CScratchDocPtr scratch = view->CreateScratchDocFromSelection(selection, false, true, markProject, true);
  XPtr<XChSubChart> copied;
  if (!scratch || !scratch->GetXProject()->GetFirstSubChart(&copied) || !copied) return nullptr;
  positions = positions && HoldsBoxes(copied.get());
  drawings = drawings && !FloatingObjectsOf(copied.get()).empty();
  if (!positions && !drawings) return nullptr;
  return scratch;
}

void CSelectController::Paste() {
  CZentaraView* view = GetView();
  // Not gated by CanPaste: a payload whose description is damaged is still read, so that the
  // user hears why nothing is pasted.
  COleDataObject clipboard;
  if (view && !IsChartLocked() && clipboard.AttachClipboard()) OnDrop(&clipboard, nullptr, false);
}

bool CSelectController::HasSelectedBoxes() const {
  CZTSelection* selection = GetSelection();
  if (!selection) return false;
  for (CZTElement* element : selection->GetSelectionList())
    if (element->GetType() == eztBox) return true;
  return false;
}

bool CSelectController::CanCopyBoxData() const {
  CZentaraView* view = GetView();
  return view && !IsMasterPageMode() && GetSelection() && view->GetHotBox();
}

bool CSelectController::CopyBoxData(UINT format) {
  CZentaraView* view = GetView();
  CZTBox* hot = view && GetSelection() ? view->GetHotBox() : nullptr;
  if (!hot || !hot->GetXPosition()) return false;
  CXPositionList one;
  one.AddItemRef(hot->GetXPosition());
  const CScratchDocPtr scratch = view->CreateScratchDocForPositions(&one);
  XPtr<XChSubChart> copied;
  std::vector<BYTE> bytes;
  if (!scratch || !scratch->GetXProject()->GetFirstSubChart(&copied) || !HoldsBoxes(copied.get()) ||
      !CZTSrvrItem(scratch.get(), false, false, true, CLIPFORMAT(format), nullptr).Serialize(bytes))
    return false;
  COleDataSource source;
  source.CacheGlobalData(CLIPFORMAT(format), std::move(bytes));
  CString text;
  if (format == CZentaraDocBase::m_cfContent && CopyUtils::GetContent(hot, text) && !text.IsEmpty())
    CopyUtils::CopyText(&source, text.GetString(), false);
  source.SetClipboard();
  return true;
}

void CSelectController::CopyBoxContents() { CopyBoxData(CZentaraDocBase::m_cfContent); }
void CSelectController::CopyBoxFormat() { CopyBoxData(CZentaraDocBase::m_cfSetup); }
