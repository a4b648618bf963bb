#include "dialogs/PrintDlgEx.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <iterator>
#include <string>

#include "ZTChart/elements/chart/CPrintHelper.h"
#include "platform/ResModule.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Printer.h"

namespace {

constexpr UINT IDS_RANGE_NOT_VALID = 12194, IDS_CLOSE = 12231;
constexpr WCHAR kCopy = 3, kPaste = 22, kCut = 24, kUndo = 26, kBackspace = 8;

using D = CPrintDlgEx;
using C = CPrinterChoiceDlg;

// The printer group every form has, at the top: the name and what CUPS tells of the printer.
#define ZT_PRINTER_ITEMS                                                                              \
  {EDlgItemKind::Button, -1, u"Printer", 7, 4, 272, 80, BS_GROUPBOX},                                \
      {EDlgItemKind::Text, -1, u"&Name:", 14, 18, 36, 8, 0},                                         \
      {EDlgItemKind::ComboBox, C::IDC_PRINTER, u"", 52, 16, 152, 80, CBS_DROPDOWNLIST | WS_TABSTOP}, \
      {EDlgItemKind::Button, C::IDC_PROPERTIES, u"&Properties...", 210, 15, 62, 14, WS_TABSTOP},     \
      {EDlgItemKind::Text, -1, u"Status:", 14, 34, 36, 8, 0},                                        \
      {EDlgItemKind::Text, C::IDC_STATUS, u"", 52, 34, 152, 8, 0},                                   \
      {EDlgItemKind::Text, -1, u"Type:", 14, 44, 36, 8, 0},                                          \
      {EDlgItemKind::Text, C::IDC_TYPE, u"", 52, 44, 152, 8, 0},                                     \
      {EDlgItemKind::Text, -1, u"Where:", 14, 54, 36, 8, 0},                                         \
      {EDlgItemKind::Text, C::IDC_WHERE, u"", 52, 54, 152, 8, 0},                                    \
      {EDlgItemKind::Text, -1, u"Comment:", 14, 64, 36, 8, 0},                                       \
      {EDlgItemKind::Text, C::IDC_COMMENT, u"", 52, 64, 152, 8, 0}

// Print to file, the print range and the copies, which both print forms have.
#define ZT_RANGE_ITEMS                                                                                          \
  {EDlgItemKind::Button, D::IDC_TO_FILE, u"Print to fi&le", 210, 66, 62, 10, BS_AUTOCHECKBOX | WS_TABSTOP},   \
      {EDlgItemKind::Button, -1, u"Print range", 7, 88, 150, 62, BS_GROUPBOX},                                \
      {EDlgItemKind::Button, D::IDC_ALL, u"&All", 14, 100, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP}, \
      {EDlgItemKind::Button, D::IDC_PAGES, u"Pa&ges", 14, 114, 36, 10, BS_AUTORADIOBUTTON},                   \
      {EDlgItemKind::Edit, D::IDC_RANGE, u"", 52, 113, 98, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},       \
      {EDlgItemKind::Text, -1,                                                                                 \
       u"Enter pages numbers and/or page ranges separeted by commas. For example, 1,3,5-12", 14, 128, 138, 18, \
       0},                                                                                                      \
      {EDlgItemKind::Button, -1, u"Copies", 162, 88, 117, 62, BS_GROUPBOX},                                    \
      {EDlgItemKind::Text, -1, u"Number of &copies:", 168, 102, 64, 8, 0},                                    \
      {EDlgItemKind::Edit, D::IDC_COPIES, u"1", 236, 100, 36, 12, ES_NUMBER | WS_BORDER | WS_TABSTOP},         \
      {EDlgItemKind::Text, D::IDC_COLLATE_PICTURE, u"", 168, 116, 66, 24, 0},                                  \
      {EDlgItemKind::Button, D::IDC_COLLATE, u"C&ollate", 236, 126, 40, 10, BS_AUTOCHECKBOX | WS_TABSTOP}

constexpr DLGITEMTEMPLATE kFullItems[] = {
    ZT_PRINTER_ITEMS,
    ZT_RANGE_ITEMS,
    {EDlgItemKind::Button, -1, u"Print what", 7, 154, 272, 64, BS_GROUPBOX},
    {EDlgItemKind::Button, D::IDC_PROJECT, u"Entire P&roject", 14, 166, 90, 10,
     BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Button, D::IDC_CHART, u"Current Char&t", 14, 178, 90, 10, BS_AUTORADIOBUTTON},
    {EDlgItemKind::Button, D::IDC_SUBCHART, u"Active &Sub-chart", 14, 190, 90, 10, BS_AUTORADIOBUTTON},
    {EDlgItemKind::Button, D::IDC_SELECTION, u"S&election", 14, 202, 90, 10, BS_AUTORADIOBUTTON},
    {EDlgItemKind::Button, D::IDC_LINKS, u"Print all linked &documents", 130, 166, 140, 10,
     BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Button, D::IDC_ARROWS, u"Include na&vigation arrows", 130, 180, 140, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 175, 224, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 229, 224, 50, 14, WS_TABSTOP},
};
constexpr DLGITEMTEMPLATE kSimpleItems[] = {
    ZT_PRINTER_ITEMS,
    ZT_RANGE_ITEMS,
    {EDlgItemKind::Button, IDOK, u"OK", 175, 156, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 229, 156, 50, 14, WS_TABSTOP},
};
constexpr DLGITEMTEMPLATE kSelectItems[] = {
    ZT_PRINTER_ITEMS,
    {EDlgItemKind::Button, IDOK, u"OK", 175, 90, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 229, 90, 50, 14, WS_TABSTOP},
};
#undef ZT_PRINTER_ITEMS
#undef ZT_RANGE_ITEMS

constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DLGTEMPLATE kFullTemplate{D::IDD_FULL, u"Print", kDialogStyle, 286, 245, u"MS Shell Dlg", 8,
                                    kFullItems, std::size(kFullItems)};
constexpr DLGTEMPLATE kSimpleTemplate{D::IDD_SIMPLE, u"Print", kDialogStyle, 286, 177, u"MS Shell Dlg", 8,
                                      kSimpleItems, std::size(kSimpleItems)};
constexpr DLGTEMPLATE kSelectTemplate{CSelectPrinterDlg::IDD, u"Select Printer", kDialogStyle, 286, 111,
                                      u"MS Shell Dlg", 8, kSelectItems, std::size(kSelectItems)};

constexpr int kWhatRadios[] = {D::IDC_PROJECT, D::IDC_CHART, D::IDC_SUBCHART, D::IDC_SELECTION};

CString Decimal(int value) { return FromUtf8(std::to_string(value)); }

// A number of the range: not 0 and not past what an int holds.
bool TakeNumber(const std::string& digits, std::vector<int>& pages) {
  if (digits.size() > 10) return false;
  const long long value = std::stoll(digits);
  if (value <= 0 || value >= INT_MAX) return false;
  pages.push_back(int(value));
  return true;
}

// A short whole number: the copies a printer takes.
bool IsDigits(const CString& text) {
  if (text.IsEmpty() || text.GetLength() > 4) return false;
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] < u'0' || text[i] > u'9') return false;
  return true;
}

// Drops the characters a page range cannot hold; keys without a character pass.
class CRangeKeyFilter : public QObject {
protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    return typed.size() == 1 && typed[0] >= u' ' && !CPrintRangeEdit::IsRangeCharacter(typed[0].unicode());
  }
};

}  // namespace

// ---- the printer group

BEGIN_MESSAGE_MAP(CPrinterChoiceDlg, CHelpDlg)
ON_CBN_SELCHANGE(CPrinterChoiceDlg::IDC_PRINTER, OnPrinterChange)
ON_BN_CLICKED(CPrinterChoiceDlg::IDC_PROPERTIES, OnProperties)
END_MESSAGE_MAP()

CPrinterChoiceDlg::CPrinterChoiceDlg(const DLGTEMPLATE& dialogTemplate, CWnd* parent)
    : CHelpDlg(dialogTemplate, parent) {
  CPrintHelper::GetAppPrintCopy(m_hDevMode, m_hDevNames);
}

BOOL CPrinterChoiceDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  fillPrinters();
  return TRUE;
}

void CPrinterChoiceDlg::enable(int id, bool on) {
  if (CWnd* item = GetDlgItem(id)) item->EnableWindow(on ? TRUE : FALSE);
}

void CPrinterChoiceDlg::fillPrinters() {
  CComboBox printers(GetDlgItem(IDC_PRINTER)->GetSafeHwnd());
  printers.ResetContent();
  const auto names = CDevNames::FromBlock(m_hDevNames);
  std::vector<CString> queues = AfxGetPrinterNames();
  // A printer that is no queue (a file) is still the one chosen.
  if (names && std::find(queues.begin(), queues.end(), names->device) == queues.end())
    queues.insert(queues.begin(), names->device);
  for (const CString& queue : queues) {
    const int index = printers.AddString(queue.GetString());
    if (names && queue == names->device) printers.SetCurSel(index);
  }
  m_iPrinterAtOpening = printers.GetCurSel();
  showPrinterFacts();
}

void CPrinterChoiceDlg::showPrinterFacts() {
  const auto names = CDevNames::FromBlock(m_hDevNames);
  const CPrinterFacts facts = names ? AfxGetPrinterFacts(names->device) : CPrinterFacts();
  GetDlgItem(IDC_STATUS)->SetWindowText(facts.status);
  GetDlgItem(IDC_TYPE)->SetWindowText(facts.type);
  // Without a location CUPS knows, the printer is where it prints to (a queue or a file).
  GetDlgItem(IDC_WHERE)->SetWindowText(facts.location.IsEmpty() && names ? names->output : facts.location);
  GetDlgItem(IDC_COMMENT)->SetWindowText(facts.comment);
}

void CPrinterChoiceDlg::OnPrinterChange() {
  CComboBox printers(GetDlgItem(IDC_PRINTER)->GetSafeHwnd());
  if (printers.GetCurSel() < 0) return;
  CString device;
  printers.GetLBText(printers.GetCurSel(), device);
  const auto names = CDevNames::FromBlock(m_hDevNames);
  if (!names || device != names->device) {
    CDevNames chosen = AfxFilePrinter();
    if (device != chosen.device) {
      chosen.device = device;
      chosen.output = device;
    }
    GlobalFree(m_hDevNames);
    GlobalFree(m_hDevMode);
    m_hDevNames = chosen.ToBlock();
    m_hDevMode = AfxDefaultDevMode(device).ToBlock();
    showPrinterFacts();
  }
  if (printers.GetCurSel() != m_iPrinterAtOpening) OnPrinterChanged();
}

void CPrinterChoiceDlg::OnProperties() {
  const auto before = CDevMode::FromBlock(m_hDevMode);
  CPrintHelper printer(m_hDevMode, m_hDevNames);
  if (!printer.ShowPrintProperties(this)) return;
  const auto after = CDevMode::FromBlock(m_hDevMode);
  if (!before || !after || !(*before == *after)) OnPrinterChanged();
}

// ---- the range edit

CPrintRangeEdit::CPrintRangeEdit() : CEdit(nullptr) {}

CPrintRangeEdit::~CPrintRangeEdit() = default;

BOOL CPrintRangeEdit::SubclassDlgItem(int id, CWnd* dialog) {
  CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
  auto* edit = item ? qobject_cast<QLineEdit*>(item->GetSafeHwnd()) : nullptr;
  if (!edit) return FALSE;
  Attach(edit);
  SetDlgCtrlID(id);
  m_keys = std::make_unique<CRangeKeyFilter>();
  edit->installEventFilter(m_keys.get());
  return TRUE;
}

bool CPrintRangeEdit::IsRangeCharacter(WCHAR c) {
  return (c >= u'0' && c <= u'9') || c == u',' || c == u'-' || c == kBackspace || c == kCopy || c == kPaste ||
         c == kCut || c == kUndo;
}

// ---- the print dialog

BEGIN_MESSAGE_MAP(CPrintDlgEx, CPrinterChoiceDlg)
ON_BN_CLICKED(CPrintDlgEx::IDC_ALL, OnAll)
ON_EN_CHANGE(CPrintDlgEx::IDC_RANGE, OnRangeChange)
ON_BN_CLICKED(CPrintDlgEx::IDC_PROJECT, OnPrintWhat)
ON_BN_CLICKED(CPrintDlgEx::IDC_CHART, OnPrintWhat)
ON_BN_CLICKED(CPrintDlgEx::IDC_SUBCHART, OnPrintWhat)
ON_BN_CLICKED(CPrintDlgEx::IDC_SELECTION, OnPrintWhat)
END_MESSAGE_MAP()

CPrintDlgEx::CPrintDlgEx(const CPrintSettings* settings, bool simple, bool selectionAllowed, CWnd* parent)
    : CPrinterChoiceDlg(simple ? kSimpleTemplate : kFullTemplate, parent),
      m_settings(settings ? *settings : CPrintSettings()),
      m_bSimple(simple),
      m_bSelectionAllowed(selectionAllowed) {}

bool CPrintDlgEx::ParseRange(const CString& text, std::vector<int>& pages) {
  CString trimmed = text;
  trimmed.Trim();
  if (trimmed.IsEmpty()) return false;
  enum EClass { kDigit, kComma, kDash };
  std::vector<int> read;
  std::string number;
  EClass previous = kDash;
  const int length = trimmed.GetLength();
  for (int i = 0; i <= length; ++i) {
    const bool end = i == length;
    const WCHAR c = end ? u'-' : trimmed[i];
    EClass current;
    if (c >= u'0' && c <= u'9') current = kDigit;
    else if (c == u',') current = kComma;
    else if (c == u'-') current = kDash;
    else return false;
    if (current == kDigit) {
      number += char(c);
    } else if (previous == kDigit) {
      if (!TakeNumber(number, read)) return false;
      number.clear();
      if (current == kDash && !end) read.push_back(CPrintSettings::kDash);
    } else if (!end && (current == kComma || i != length - 1)) {
      // After a separator only a dash that ends the text, or the end, may come.
      return false;
    }
    previous = current;
  }
  pages = std::move(read);
  return true;
}

CString CPrintDlgEx::RangeText(const std::vector<int>& pages) {
  CString text;
  bool afterDash = true;
  for (const int page : pages) {
    if (page < 0) {
      text += u"-";
      afterDash = true;
      continue;
    }
    if (!afterDash) text += u",";
    text += Decimal(page);
    afterDash = false;
  }
  return text;
}

bool CPrintDlgEx::checked(int id) const {
  CWnd* item = GetDlgItem(id);
  return item && CButton(item->GetSafeHwnd()).GetCheck() == BST_CHECKED;
}

void CPrintDlgEx::check(int id, bool on) {
  if (CWnd* item = GetDlgItem(id)) CButton(item->GetSafeHwnd()).SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CPrintDlgEx::OnInitDialog() {
  CPrinterChoiceDlg::OnInitDialog();
  m_range.SubclassDlgItem(IDC_RANGE, this);
  if (CWnd* picture = GetDlgItem(IDC_COLLATE_PICTURE)) picture->GetSafeHwnd()->setFixedSize(98, 36);
  const auto mode = CDevMode::FromBlock(m_hDevMode);
  m_iCopies = m_settings.viewCopies && m_settings.copies > 1 ? m_settings.copies : mode ? std::max<int>(1, mode->Copies()) : 1;
  GetDlgItem(IDC_COPIES)->SetWindowText(Decimal(m_iCopies));
  check(IDC_COLLATE, m_settings.viewCopies);
  m_bUpdating = true;
  check(m_settings.allPages ? IDC_ALL : IDC_PAGES, true);
  GetDlgItem(IDC_RANGE)->SetWindowText(m_settings.allPages ? CString() : RangeText(m_settings.pages));
  m_bUpdating = false;
  check(IDC_ARROWS, m_bNavigationArrows);
  enable(IDC_ARROWS, m_bNavigationArrowsEnabled);
  if (!m_bSimple) {
    if (!m_bSelectionAllowed) {
      enable(IDC_SELECTION, false);
      if (m_settings.printWhat == CPrintSettings::kSelection) m_settings.printWhat = CPrintSettings::kActiveSubChart;
    }
    check(kWhatRadios[std::clamp(m_settings.printWhat, 0, 3)], true);
    check(IDC_LINKS, m_settings.linksPresent && m_settings.printLinks);
    enable(IDC_LINKS, m_settings.linksPresent);
  }
  check(IDC_TO_FILE, m_settings.printToFile);
  if (m_bDisableChanges) {
    enable(IDC_PRINTER, false);
    enable(IDC_PROPERTIES, false);
  }
  if (!m_bSimple) applyRangeRule();
  return TRUE;
}

int CPrintDlgEx::readPrintWhat() const {
  for (int what = 3; what >= 0; --what)
    if (checked(kWhatRadios[what])) return what;
  return m_settings.printWhat;
}

void CPrintDlgEx::applyRangeRule() {
  const int what = readPrintWhat();
  const bool onePage = m_info.onePagePerSubChart != 0 &&
                       ((what == CPrintSettings::kEntireProject && m_info.oneChart && m_info.oneSubChart) ||
                        (what == CPrintSettings::kCurrentChart && m_info.oneSubChart) ||
                        what == CPrintSettings::kActiveSubChart || what == CPrintSettings::kSelection);
  if (onePage) {
    m_bUpdating = true;
    check(IDC_PAGES, false);
    GetDlgItem(IDC_RANGE)->SetWindowText(CString());
    check(IDC_ALL, true);
    m_bUpdating = false;
  }
  enable(IDC_PAGES, !onePage);
  enable(IDC_RANGE, !onePage);
}

void CPrintDlgEx::OnPrintWhat() { applyRangeRule(); }

void CPrintDlgEx::OnAll() {
  m_bUpdating = true;
  GetDlgItem(IDC_RANGE)->SetWindowText(CString());
  m_bUpdating = false;
}

void CPrintDlgEx::OnRangeChange() {
  if (m_bUpdating) return;
  check(IDC_PAGES, true);
  check(IDC_ALL, false);
}

void CPrintDlgEx::OnPrinterChanged() {
  if (m_bCloseMode) return;
  m_bCloseMode = true;
  CString close;
  AfxLoadString(IDS_CLOSE, close);
  GetDlgItem(IDCANCEL)->SetWindowText(close);
}

void CPrintDlgEx::OnOK() {
  m_bNavigationArrows = GetDlgItem(IDC_ARROWS) && checked(IDC_ARROWS);
  m_settings.allPages = checked(IDC_ALL);
  if (!m_settings.allPages) {
    CWnd* range = GetDlgItem(IDC_RANGE);
    std::vector<int> pages;
    if (!ParseRange(range->GetWindowText(), pages)) {
      CString warning;
      AfxLoadString(IDS_RANGE_NOT_VALID, warning);
      AfxShowMessageBox(this, warning.GetString(), GetWindowText().GetString(), MB_OK | MB_ICONWARNING);
      if (auto* edit = qobject_cast<QLineEdit*>(range->GetSafeHwnd())) edit->selectAll();
      range->SetFocus();
      return;
    }
    m_settings.pages = std::move(pages);
  }
  if (!m_bSimple) {
    m_settings.printWhat = readPrintWhat();
    m_settings.printLinks = checked(IDC_LINKS);
  }
  m_settings.printToFile = checked(IDC_TO_FILE);
  CString copies = GetDlgItem(IDC_COPIES)->GetWindowText();
  copies.Trim();
  m_iCopies = 1;
  if (IsDigits(copies))
    m_iCopies = std::max(1, std::stoi(ToUtf8(std::u16string_view(copies.GetString(), size_t(copies.GetLength())))));
  m_bCollate = checked(IDC_COLLATE);
  m_bCloseMode = false;
  CHelpDlg::OnOK();
}

void CPrintDlgEx::OnCancel() {
  if (m_bCloseMode) {
    EndDialog(IDOK);
    return;
  }
  CHelpDlg::OnCancel();
}

// ---- the printer choice

CSelectPrinterDlg::CSelectPrinterDlg(CWnd* parent) : CPrinterChoiceDlg(kSelectTemplate, parent) {}

const CPrintSettings& CPrintDlgEx::GetPrintSettings() {
  auto mode = CDevMode::FromBlock(m_hDevMode);
  if (m_bCollate && m_iCopies > 1) {
    m_settings.copies = m_iCopies;
    m_settings.viewCopies = true;
    if (mode) mode->SetCopies(1);
  } else if (!m_bCollate) {
    m_settings.viewCopies = false;
    if (mode) mode->SetCopies(short(m_iCopies));
  }
  if (mode) {
    mode->SetFields(mode->Fields() | DM_COPIES);
    HGLOBAL block = mode->ToBlock();
    GlobalFree(m_hDevMode);
    m_hDevMode = block;
  }
  return m_settings;
}
