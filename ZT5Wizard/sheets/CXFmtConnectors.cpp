#include "sheets/CXFmtConnectors.h"

#include <iterator>

#include "Widgetry/FormatPickers.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"
#include "sheets/CXLineFmtPg.h"

namespace {

constexpr DWORD kConnectorPicker = BS_OWNERDRAW | WS_TABSTOP;

using ConnectorDlg = CXFmtConnectors;
constexpr DLGITEMTEMPLATE kConnectorItems[] = {
    {EDlgItemKind::Text, ConnectorDlg::IDC_DASHED_LABEL, u"&Dashed Style:", 7, 10, 60, 8, 0},
    {EDlgItemKind::Button, ConnectorDlg::IDC_DASHED, u"Dashed", 70, 7, 130, 14, kConnectorPicker},
    {EDlgItemKind::Text, ConnectorDlg::IDC_ARROWS_LABEL, u"&Arrows:", 7, 31, 60, 8, 0},
    {EDlgItemKind::Button, ConnectorDlg::IDC_ARROWS, u"Arrows", 70, 28, 130, 14, kConnectorPicker},
    {EDlgItemKind::Button, IDOK, u"OK", 96, 52, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 150, 52, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kConnectorTemplate = {ConnectorDlg::IDD, u"Conditional Formatting Format Connector",
                                            DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 207, 73,
                                            u"MS Shell Dlg", 8, kConnectorItems, std::size(kConnectorItems)};

}  // namespace

BEGIN_MESSAGE_MAP(CXFmtConnectors, CHelpDlg)
ON_MESSAGE(UM_SELENDOK, OnPickerChanged)
ON_MESSAGE(UM_SELENDCANCEL, OnPickerCancelled)
ON_MESSAGE(CXFmtConnectors::UM_REDRAW_PICKERS, OnRedrawPickers)
END_MESSAGE_MAP()

CXFmtConnectors::CXFmtConnectors(XProperty* property, CWnd* parent)
    : CHelpDlg(kConnectorTemplate, parent),
      m_line(property),
      m_pattern(std::make_unique<CXLineStylePicker>()),
      m_arrows(std::make_unique<CXLineArrowPicker>()) {
  if (m_line) m_work = *m_line;
  CArrowPopup::SetOnlyEndArrow(true);
  ShowUndefinedArrows(m_work, nullptr);
  ShowUndefinedPattern(m_work, nullptr);
}

CXFmtConnectors::~CXFmtConnectors() { CArrowPopup::SetOnlyEndArrow(false); }

BOOL CXFmtConnectors::OnInitDialog() {
  m_pattern->SubclassDlgItem(IDC_DASHED, this);
  m_arrows->SubclassDlgItem(IDC_ARROWS, this);
  CHelpDlg::OnInitDialog();
  UpdateData(FALSE);
  return TRUE;
}

void CXFmtConnectors::DoDataExchange(CDataExchange* dx) {
  int pattern = m_work.style;
  DDX_LineStyle(dx, IDC_DASHED, pattern);
  DDX_LineArrow(dx, IDC_ARROWS, m_work);
  m_work.style = ELineStyle(pattern);
  ShowUndefinedArrows(m_work, m_arrows.get());
  ShowUndefinedPattern(m_work, m_pattern.get());
}

LRESULT CXFmtConnectors::OnPickerChanged(WPARAM, LPARAM id) {
  if (id == IDC_DASHED) {
    m_work.members |= CLineStyle::M_STYLE;
    m_work.style = ELineStyle(m_pattern->getLineStyle());
  } else if (id == IDC_ARROWS) {
    m_work.members |= CLineStyle::M_START_ARROW | CLineStyle::M_END_ARROW | CLineStyle::M_LINE_KIND;
    m_work.lineKind |= m_arrows->getLineArrow();
  } else {
    return 0;
  }
  if (CWnd* picker = GetDlgItem(int(id))) picker->SetFocus();
  PostMessage(UM_REDRAW_PICKERS, 0, 0);
  UpdateData(TRUE);
  return 0;
}

LRESULT CXFmtConnectors::OnPickerCancelled(WPARAM, LPARAM) {
  PostMessage(UM_REDRAW_PICKERS, 0, 0);
  return 0;
}

LRESULT CXFmtConnectors::OnRedrawPickers(WPARAM, LPARAM) {
  m_pattern->Invalidate();
  m_arrows->Invalidate();
  Invalidate();
  UpdateWindow();
  return 0;
}

void CXFmtConnectors::OnOK() {
  if (m_line) static_cast<CLineStyle&>(*m_line) = m_work;
  EndDialog(IDOK);
}
