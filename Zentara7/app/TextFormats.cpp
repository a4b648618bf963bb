// The text-format commands and the format toolbars' states: they read and change the selection
// through the global property-panel model.
#include <memory>

#include "VLZtxx/records/CTextStyle.h"
#include "Widgetry/XPropInfo.h"
#include "ZT5Wizard/FormatSheets.h"
#include "ZTChart/view/CZTView.h"
#include "app/ZentaraApp.h"
#include "controllers/CommentController.h"
#include "controllers/TextEditController.h"
#include "mainframe/FormatButtons.h"
#include "platform/FixedText.h"
#include "platform/ui/ToolBarKit.h"

namespace {

constexpr UINT kBold = 32804, kItalic = 32805, kUnderline = 32806;
constexpr UINT kAlignLeft = 32807, kAlignCenter = 32808, kAlignRight = 32809;
constexpr UINT IDS_FONT_PROPERTIES = 203, IDS_COMMENT_FONT_PROPERTIES = 742;

IXTextSink* TextTarget() {
  CXPropInfo* panel = GetGlobalPropInfo();
  return panel ? panel->getText() : nullptr;
}

// One field of the target: false where the text differs.
bool ReadText(IXTextSink* target, LONG flag, CTextStyle& style) {
  style = CTextStyle(flag);
  style.members = flag;
  return target->getTextValue(style);
}

LONG FlagOf(UINT id) {
  switch (id) {
    case kBold: return CTextStyle::M_WEIGHT;
    case kItalic: return CTextStyle::M_ITALIC;
    case kUnderline: return CTextStyle::M_UNDERLINE;
    default: return CTextStyle::M_ALIGN;
  }
}

BYTE AlignmentOf(UINT id) { return id == kAlignCenter ? 6 : id == kAlignRight ? 2 : 0; }

bool IsOn(UINT id, const CTextStyle& style) {
  switch (id) {
    case kBold: return style.font.lfWeight == 700;
    case kItalic: return style.font.lfItalic != 0;
    case kUnderline: return style.font.lfUnderline != 0;
    default: return (style.align & 6) == AlignmentOf(id);
  }
}

template <class Button>
Button* ToolbarButton(const CCmdUI* ui) {
  auto* bar = dynamic_cast<SECCustomToolBar*>(ui->m_pOther);
  const int index = bar ? bar->CommandToIndex(ui->m_nID) : -1;
  return index >= 0 ? dynamic_cast<Button*>(bar->GetButton(index)) : nullptr;
}

}  // namespace

void CZentaraApp::OnTextFormat(UINT id) {
  IXTextSink* target = TextTarget();
  if (!target) return;
  if (id >= kAlignLeft) {
    target->setHorizAlign(AlignmentOf(id));
    return;
  }
  CTextStyle style;
  // A text that differs has no current value: the flag goes on for all of it.
  const bool on = !ReadText(target, FlagOf(id), style) || !IsOn(id, style);
  if (id == kBold) target->setBold(on);
  else if (id == kItalic) target->setItalic(on);
  else target->setUnderline(on);
}

void CZentaraApp::OnUpdateTextFormat(CCmdUI* ui) {
  IXTextSink* target = TextTarget();
  if (!target) {
    ui->SetCheck(0);
    ui->Enable(FALSE);
    return;
  }
  const LONG flag = FlagOf(ui->m_nID);
  CTextStyle style;
  if (!ReadText(target, flag, style)) {
    ui->Enable(TRUE);
    ui->SetCheck(2);
    return;
  }
  ui->SetCheck(IsOn(ui->m_nID, style) ? 1 : 0);
  ui->Enable(style.members == flag);
}

void CZentaraApp::OnUpdateFontFace(CCmdUI* ui) {
  ui->SetCheck(0);
  IXTextSink* target = TextTarget();
  auto* box = ToolbarButton<CFontFaceNameBtn>(ui);
  if (!box) {
    CXPropInfo* panel = GetGlobalPropInfo();
    CXPropCtgr* text = panel ? panel->getTextCtgr() : nullptr;
    ui->Enable(text && !text->isPassiveCategory());
    return;
  }
  CTextStyle style;
  const bool common = target && ReadText(target, CTextStyle::M_FACE_NAME, style);
  const CString face(FixedTextView(style.font.lfFaceName));
  if (common && style.members == CTextStyle::M_FACE_NAME && !face.IsEmpty()) box->SetFaceName(face);
  else box->ClearFaceName();
  // Faces that differ leave the box empty, and a face chosen there applies to all of them.
  ui->Enable(target && (!common || style.members == CTextStyle::M_FACE_NAME));
}

void CZentaraApp::OnUpdateFontSize(CCmdUI* ui) {
  ui->SetCheck(0);
  IXTextSink* target = TextTarget();
  CTextStyle style;
  const bool common = target && ReadText(target, CTextStyle::M_HEIGHT, style);
  const int size = -style.font.lfHeight;
  const bool shown = common && style.members == CTextStyle::M_HEIGHT && size >= CFontSizeHolder::kMinSize &&
                     size <= CFontSizeHolder::kMaxSize;
  if (auto* box = ToolbarButton<CFontSizeBtn>(ui)) {
    if (shown) box->SetSize(size);
    else box->ClearSize();
  }
  ui->Enable(target && (!common || style.members == CTextStyle::M_HEIGHT));
}

void CZentaraApp::OnUpdateFontColor(CCmdUI* ui) {
  CXPropInfo* panel = GetGlobalPropInfo();
  ui->SetCheck(0);
  ui->Enable(panel && panel->getTextColor());
}

void CZentaraApp::OnUpdateBoxFormat(CCmdUI* ui) {
  CXPropInfo* panel = GetGlobalPropInfo();
  bool editable = false;
  if (panel) {
    switch (ui->m_nID) {
      case 205: editable = panel->getBoxBackground(); break;
      case 292: editable = panel->getBorderColor(); break;
      case 293: editable = panel->getBorderLine(); break;
      case 531: editable = panel->getBorderStyle(); break;
      case 32902: editable = panel->getLnWidth(); break;
      case 32903: editable = panel->getLnStyle(); break;
      case 32904: editable = panel->getLnColor(); break;
      case 32906: editable = panel->getLnArrow(); break;
      case 32907: editable = panel->getBoxShape(); break;
      default: break;
    }
  }
  ui->Enable(editable);
}

void CZentaraApp::SetTextFace(const CString& face, int charSet) {
  if (IXTextSink* target = TextTarget()) target->setFaceName(face, charSet);
}

void CZentaraApp::SetTextSize(int size) {
  if (IXTextSink* target = TextTarget()) target->setFontSize(size);
}

void CZentaraApp::SetTextColour(COLORREF colour) {
  CXPropInfo* panel = GetGlobalPropInfo();
  if (IXColorSink* target = panel ? panel->getTextColor() : nullptr) target->setColor(colour);
}

void CZentaraApp::OnFont() {
  CXPropInfo* panel = GetGlobalPropInfo();
  if (!panel) return;
  std::unique_ptr<CStdPropList> list(panel->createStdPropList(nullptr, true, nullptr));
  for (int kind = XP_BOX; kind <= XP_IMAGE_SHADOW; ++kind)
    if (kind != XP_TEXT && kind != XP_TEXT_SHADOW) list->Remove(EXProperty(kind));
  // What the sheet confirms goes back to the selection through the model.
  list->SetEvent(panel);
  UINT caption = IDS_FONT_PROPERTIES;
  bool wholeText = true;
  IXPropAgent* agent = panel->getPropAgent();
  if (dynamic_cast<CCommentController*>(agent)) {
    caption = IDS_COMMENT_FONT_PROPERTIES;
    wholeText = false;
  } else if (auto* editor = dynamic_cast<CTextEditController*>(agent)) {
    m_nFontSheetField = editor->GetEditedFieldData();
    wholeText = m_nFontSheetField != -1;
  }
  DoXPropSheetModal(list.get(), GetActiveView(), 0, caption, nullptr, 0, false, wholeText);
  m_nFontSheetField = -1;
}
