#include "sheets/CXNewPropSheet.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSizeGrip>
#include <QCheckBox>
#include <QApplication>
#include <QGuiApplication>
#include <QTabBar>
#include <QWidget>
#include <algorithm>
#include <iterator>

#include "Widgetry/XPropInfo.h"
#include "platform/SysColors.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/PaintDC.h"
#include "sheets/CAdvCondPropPage.h"
#include "sheets/CXBaseShdwPage.h"
#include "sheets/CXBoxFmtPg.h"
#include "sheets/CXBoxSizing.h"
#include "sheets/CXCalculationPg.h"
#include "sheets/CXCellFmtPg.h"
#include "sheets/CXIconsPg.h"
#include "sheets/CXLineFmtPg.h"
#include "sheets/CXTxtStgPg.h"
#include "sheets/SheetPlacement.h"
#include "sheets/designer/BoxLayout6Ctrl.h"

namespace {

constexpr UINT IDS_PROPERTIES = 4012;
// The page types in the order their pages are added.
constexpr EPgType kPageOrder[] = {epgCellFormat, epgBoxFormat, epgLineFormat, epgFont,     epgShadow,  epgBoxLayout, epgSizing,
                                  epgAdvanced,  epgAlignment,  epgIcons,    epgPicture, epgCondProps};
constexpr EXProperty kShadowKinds[] = {XP_BOX_SHADOW, XP_LINE_SHADOW, XP_TEXT_SHADOW, XP_IMAGE_SHADOW, XP_LABEL_SHADOW};
constexpr EXProperty kTextOnlyKinds[] = {XP_DATE_TIME, XP_NAME, XP_LABEL_TEXT, XP_FORMULA6, XP_LABEL_SHADOW};
constexpr int kPreviewWidth = 100, kScopeHeight = 50, kPlainHeight = 15, kGripHeight = 20;
// The controls below the pages that follow the window's right and bottom edges; the scope
// radios' group keeps its left.
constexpr UINT kBottomControls[] = {CXNewPropSheet::IDC_APPLY,        IDOK, IDCANCEL, CXNewPropSheet::IDC_DEFAULT_FOR_NEW,
                                    CXNewPropSheet::IDC_SHOW_SUB_BOX, CXNewPropSheet::IDC_SCOPE_GROUP};
// The ring of the sheet's own controls; the tab strip closes it.
constexpr UINT kRing[] = {CXNewPropSheet::IDC_SCOPE_CHART,    CXNewPropSheet::IDC_SCOPE_SUBCHART,
                          CXNewPropSheet::IDC_SCOPE_SELECTION, CXNewPropSheet::IDC_CLEAR_FORMAT,
                          CXNewPropSheet::IDC_USE_SELECTION,  CXNewPropSheet::IDC_DEFAULT_FOR_NEW,
                          IDOK,                               IDCANCEL,
                          CXNewPropSheet::IDC_APPLY};
constexpr int kRingTabs = int(std::size(kRing)), kRingSize = kRingTabs + 1, kRingAfterRadios = 3, kRingDefaults = 5;
// The first controls of the pages, from which Shift+Tab goes back to the tabs.
constexpr int kFirstPageControls[] = {4085, 4081, 4509, 1269, 1270, 1271, 1272, 1273};
constexpr int kFirstPageControlStandIn = 4077;
// What a conditional format's sizing and hide pages take from the selection.
constexpr LONG kSizingMembers = 0x10200 | 0xC0, kHideMembers = 0x10;

// The kind of the selected box's property a page takes; -1 for none.
EXProperty selectionKindOf(EPgType type) {
  switch (type) {
    case epgBoxFormat: return XP_BOX;
    case epgShadow: return XP_BOX_SHADOW;
    case epgBoxLayout: return XP_L6_POS;
    case epgSizing:
    case epgHideBox: return XP_POS_LAYOUT;
    default: return EXProperty(-1);
  }
}

}  // namespace

// ---- CXBasePropPage ----

CXBasePropPage::CXBasePropPage(const DLGTEMPLATE& dialogTemplate, UINT) : CPropertyPage(dialogTemplate) {}

EXProperty CXBasePropPage::getXPropId() {
  XProperty* property = getXProperty();
  return property ? property->GetPropId() : EXProperty(-1);
}

void CXBasePropPage::setDirty(bool dirty) {
  m_dirty = dirty;
  if (!m_owner || !m_owner->GetSafeHwnd()) return;
  CWnd* apply = m_owner->GetDlgItem(CXNewPropSheet::IDC_APPLY);
  CWnd* ok = m_owner->GetDlgItem(IDOK);
  if (apply) apply->EnableWindow(dirty && (!ok || ok->IsWindowEnabled()));
}

BOOL CXBasePropPage::OnApply() {
  if (alwaysApply() || (GetSafeHwnd() && isDirty())) {
    m_applied = doApply();
    if (m_applied) setDirty(false);
  }
  return TRUE;
}

BOOL CXBasePropPage::OnSetActive() {
  CPropertyPage::OnSetActive();
  if (!m_owner) return TRUE;
  m_owner->invalidatePreview();
  updateSubBoxCheck();
  m_owner->showScopeGroupFor(isSubBoxScope());
  if (m_owner->isInitialised()) m_owner->updateUseSelection(getPgType());
  return TRUE;
}

void CXBasePropPage::updateSubBoxCheck() {
  if (CWnd* check = m_owner ? m_owner->GetDlgItem(CXNewPropSheet::IDC_SHOW_SUB_BOX) : nullptr)
    check->ShowWindow(m_showsSubBoxCheck ? SW_SHOW : SW_HIDE);
}

BOOL CXBasePropPage::OnWizardFinish() {
  if (m_owner) m_owner->onSheetOK();
  return CPropertyPage::OnWizardFinish();
}

// ---- CXButton ----

BEGIN_MESSAGE_MAP(CXButton, CButton)
ON_WM_LBUTTONDOWN()
ON_MESSAGE(0x918, OnReleased)
END_MESSAGE_MAP()

void CXButton::OnLButtonDown(UINT, CPoint) {
  if (m_busy || !m_owner) return;
  m_busy = true;
  m_owner->OnCommand(m_id, kFromButton);
  PostMessage(0x918, 0, 0);
}

LRESULT CXButton::OnReleased(WPARAM, LPARAM) {
  m_busy = false;
  return 0;
}

// ---- CXNewPropSheet ----

BEGIN_MESSAGE_MAP(CXNewPropSheet, CHelpPropertySheet)
ON_WM_PAINT()
ON_WM_DESTROY()
ON_WM_SIZE()
END_MESSAGE_MAP()

EXProperty& CXNewPropSheet::lastActiveKind() {
  static EXProperty kind = EXProperty(-1);
  return kind;
}

CXNewPropSheet::PicturePageMaker& CXNewPropSheet::picturePageMaker() {
  static PicturePageMaker maker = nullptr;
  return maker;
}

CXNewPropSheet::CXNewPropSheet(UINT captionId, CStdPropList* list, CWnd* parent, UINT startPage, bool textOnly)
    : CHelpPropertySheet(captionId ? captionId : IDS_PROPERTIES, parent, startPage, -1),
      m_list(list),
      m_parent(parent),
      m_textOnly(textOnly) {}

CXNewPropSheet::CXNewPropSheet(UINT captionId, CXPropInfo* info, IXPropSelector* selector, CWnd* parent,
                               UINT startPage, bool textOnly, CStdPropList* baseList, XProject* project)
    : CHelpPropertySheet(captionId ? captionId : IDS_PROPERTIES, parent, startPage, -1),
      m_project(project),
      m_parent(parent),
      m_textOnly(textOnly) {
  if (info) {
    m_list = info->createStdPropList(selector, false, baseList);
    m_ownsList = m_list != nullptr;
    // The caller's sink goes with its list; without one the model applies to its own agent.
    IXPropEvent* baseSink = baseList ? baseList->GetEvent() : nullptr;
    if (m_list) m_list->SetEvent(baseSink ? baseSink : info);
  }
}

CXNewPropSheet::~CXNewPropSheet() {
  for (CXBasePropPage* page : pages()) delete page;
  if (m_ownsList) delete m_list;
}

std::vector<CXBasePropPage*> CXNewPropSheet::pages() const {
  std::vector<CXBasePropPage*> result;
  for (int i = 0; i < GetPageCount(); ++i) {
    if (auto* page = dynamic_cast<CXBasePropPage*>(GetPage(i))) result.push_back(page);
  }
  return result;
}

void CXNewPropSheet::handOver(CXBaseShdwPage& page, XProperty* shadow) const {
  switch (shadow->GetPropId()) {
    case XP_BOX_SHADOW:
      if (!m_lineSheet) page.setBoxShadow(shadow);
      break;
    case XP_LINE_SHADOW:
      if (!m_boxSheet) page.setLineShadow(shadow);
      break;
    case XP_TEXT_SHADOW:
      if (!m_boxSheet && !m_lineSheet) page.setTextShadow(shadow);
      break;
    case XP_IMAGE_SHADOW:
      page.setImageShadow(shadow);
      break;
    case XP_LABEL_SHADOW:
      page.setLabelShadow(shadow);
      break;
    default:
      break;
  }
}

bool CXNewPropSheet::isLabelSink() const { return dynamic_cast<IXLabelPropHelper*>(getSink()) != nullptr; }

void CXNewPropSheet::buildPages(EPgType start) {
  if (!m_list) return;
  m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_WIZARDHASFINISH;
  std::vector<CXBasePropPage*> collected;
  CXBaseShdwPage* shadows = nullptr;
  CXBoxSizing* sizing = nullptr;
  const bool conditional = getSink() && getSink()->isConditionalFormat();
  const bool conditionalBox = conditional && m_list->Find(XP_BOX);
  m_list->ForEach([&](XProperty* property) {
    const EXProperty kind = property->GetPropId();
    if (kind == XP_TEXT || kind == XP_LABEL_TEXT) {
      if (auto* text = dynamic_cast<CTextStyle*>(property)) m_sampleText = *text;
    }
    if (m_textOnly && std::find(std::begin(kTextOnlyKinds), std::end(kTextOnlyKinds), kind) == std::end(kTextOnlyKinds))
      return;
    if (kind == XP_BOX && !m_lineSheet && !m_plainBoxPagesOnly) {
      if (isLabelSink()) {
        collected.push_back(new CXCellFmtPg(property, m_list));
      } else {
        if (auto* box = dynamic_cast<CBoxStyle*>(property)) m_sampleBox = *box;
        collected.push_back(new CXBoxFmtPg(property));
      }
    }
    if (!m_plainBoxPagesOnly &&
        std::find(std::begin(kShadowKinds), std::end(kShadowKinds), kind) != std::end(kShadowKinds)) {
      if (m_legendItem && shadows) shadows->finishShadows();
      if (!shadows || m_legendItem)
        collected.push_back(shadows = new CXBaseShdwPage(m_legendItem && kind == XP_TEXT_SHADOW));
      handOver(*shadows, property);
      if (m_legendItem && kind == XP_BOX_SHADOW && getSink()) getSink()->notify(&collected);
    }
    if (kind == XP_LINE) {
      if (auto* line = dynamic_cast<CLineStyle*>(property)) m_sampleLine = *line;
      if (!m_boxSheet && !m_plainBoxPagesOnly) collected.push_back(new CXLineFmtPg(property));
    }
    if (kind == XP_IMAGE) {
      if (auto* picture = dynamic_cast<CZtImageStyle*>(property)) m_samplePicture = *picture;
      auto* pictures = dynamic_cast<IXImgPropHelper*>(getSink());
      if (!m_lineSheet && !m_plainBoxPagesOnly && (!pictures || pictures->hasPictureObjects())) {
        if (!m_freeObjects) collected.push_back(new CXBoxFmtPg(property));
        if (picturePageMaker()) collected.push_back(picturePageMaker()(property));
      }
    }
    // The other kinds' pages come with their own pages; until then they get none.
    if ((kind == XP_TEXT || kind == XP_LABEL_TEXT) && !m_boxSheet && !m_lineSheet && !m_plainBoxPagesOnly) {
      auto* font = new CXTxtStgPg(property);
      auto* alignment = new CXAlgnPg(font);
      font->setAlignmentPage(alignment);
      collected.push_back(font);
      collected.push_back(alignment);
    }
    if (kind == XP_POS_LAYOUT && !m_lineSheet && (m_fullBox || conditional)) {
      if (!m_plainBoxPagesOnly) {
        sizing = new CXBoxSizing(property);
        // A conditional format's box ends with its sizing and whether it hides the box.
        if (!conditionalBox) collected.push_back(sizing);
      }
      if (m_fullBox && !m_noAdvancedPage) collected.push_back(new CXCalculationPg(property, m_plainBoxPagesOnly));
    }
    if (kind == XP_PROFILE_ITEM && !m_list->Find(XP_IMAGE)) collected.push_back(new CXIconsPg(property, m_project));
    if (kind == XP_L6_POS && ((m_boxSheet && m_fullBox) || conditionalBox) && !m_plainBoxPagesOnly && !m_freeObjects &&
        CBoxLayout6Ctrl::HasLayout(property))
      collected.push_back(CBoxLayout6Ctrl::ForBoxes(property, m_list->Find(XP_POS_LAYOUT), conditionalBox));
  });
  if (shadows) shadows->finishShadows();
  for (EPgType type : kPageOrder) {
    for (CXBasePropPage*& page : collected) {
      if (!page || page->getPgType() != type) continue;
      page->setOwner(this);
      AddPage(page);
      page = nullptr;
    }
  }
  for (CXBasePropPage* page : collected) delete page;
  if (sizing && conditionalBox) {
    auto* hide = new CAdvCondPropPage(sizing);
    for (CXBasePropPage* page : std::initializer_list<CXBasePropPage*>{sizing, hide}) {
      page->setOwner(this);
      AddPage(page);
    }
  }
  if (auto* labels = dynamic_cast<IXLabelPropHelper*>(getSink())) {
    if (CXBasePropPage* page = labels->createLabelPage()) {
      page->setOwner(this);
      AddPage(page);
    }
  }
  chooseStartPage(start);
}

void CXNewPropSheet::addOwnPage(CXBasePropPage* page, bool active) {
  if (!page) return;
  page->setOwner(this);
  AddPage(page);
  if (active) m_startIndex = GetPageCount() - 1;
}

void CXNewPropSheet::chooseStartPage(EPgType start) {
  const std::vector<CXBasePropPage*> built = pages();
  auto first = built.end();
  if (start != epgBase)
    first = std::find_if(built.begin(), built.end(), [&](CXBasePropPage* page) { return page->getPgType() == start; });
  else if (lastActiveKind() >= 0)
    first = std::find_if(built.begin(), built.end(),
                         [&](CXBasePropPage* page) { return page->getXPropId() == lastActiveKind(); });
  if (first != built.end()) m_startIndex = int(first - built.begin());
}

CWnd* CXNewPropSheet::GetDlgItem(int id) const {
  const auto found = m_children.find(UINT(id));
  return found != m_children.end() ? found->second.get() : CHelpPropertySheet::GetDlgItem(id);
}

CWnd* CXNewPropSheet::addChild(QWidget* widget, UINT id, std::unique_ptr<CButton> wrapper) {
  wrapper->SetDlgCtrlID(int(id));
  widget->adjustSize();
  widget->show();
  CWnd* result = wrapper.get();
  m_children[id] = std::move(wrapper);
  return result;
}

bool CXNewPropSheet::showsApplyToGroup() { return m_fullBox; }

void CXNewPropSheet::createExtraControls() {
  QWidget* sheet = GetSafeHwnd();
  if (IsWizard()) {
    // A one-page sheet: its Finish button is its OK.
    m_psh.dwFlags &= ~PSH_WIZARDHASFINISH;
    if (CWnd* back = CHelpPropertySheet::GetDlgItem(ID_WIZBACK)) back->ShowWindow(SW_HIDE);
    if (CWnd* next = CHelpPropertySheet::GetDlgItem(ID_WIZNEXT)) next->ShowWindow(SW_HIDE);
    if (CWnd* finish = CHelpPropertySheet::GetDlgItem(ID_WIZFINISH)) finish->SetWindowText(u"OK");
    SetWizardButtons(PSWIZB_FINISH);
    return;
  }
  const bool labels = isLabelSink();
  if (showsApplyToGroup()) {
    m_scopeShown = true;
    auto* group = new QGroupBox(QStringLiteral("Apply to:"), sheet);
    addChild(group, IDC_SCOPE_GROUP, std::make_unique<CButton>(group));
    auto radio = [&](UINT id, const char16_t* text) { return addScopeRadio(group, id, text); };
    QRadioButton* chart = radio(IDC_SCOPE_CHART, labels ? u"&Entire Box" : u"En&tire chart");
    chart->move(15, 20);
    int right = chart->geometry().right();
    int bottom = chart->geometry().bottom();
    if (!labels) {
      QRadioButton* subChart = radio(IDC_SCOPE_SUBCHART, u"&Active sub-chart");
      subChart->move(15, chart->geometry().bottom() + 10);
      right = std::max(right, subChart->geometry().right());
      bottom = subChart->geometry().bottom();
    }
    if (!isWholeChartScope()) {
      QRadioButton* selection = radio(IDC_SCOPE_SELECTION, u"&Selection");
      selection->move(chart->geometry().right() + 15, 20);
      right = std::max(right, selection->geometry().right());
    }
    group->resize(right + 10, bottom + 10);
    createSubBoxGroup();
    if (m_scopeRadiosDisabled) {
      if (CWnd* item = GetDlgItem(IDC_SCOPE_SUBCHART)) item->EnableWindow(FALSE);
      if (CWnd* item = GetDlgItem(IDC_SCOPE_CHART)) item->EnableWindow(FALSE);
    }
  }
  if (CWnd* apply = AddButton(IDC_APPLY, u"Apply")) apply->EnableWindow(FALSE);
  if (m_scopeShown && !isWholeChartScope() && !labels) {
    auto* check = new QCheckBox(QString::fromUtf16(m_lineSheet ? u"Default &for new lines" : u"Default &for new objects"),
                                sheet);
    addChild(check, IDC_DEFAULT_FOR_NEW, std::make_unique<CButton>(check));
    QObject::connect(check, &QCheckBox::clicked, sheet, [this] { OnCommand(IDC_DEFAULT_FOR_NEW, 0); });
    auto* subBoxes = new QCheckBox(QStringLiteral("S&how Sub-box Properties"), sheet);
    addChild(subBoxes, IDC_SHOW_SUB_BOX, std::make_unique<CButton>(subBoxes));
    // The active page decides whether it shows.
    subBoxes->hide();
    QObject::connect(subBoxes, &QCheckBox::clicked, sheet, [this] { OnCommand(IDC_SHOW_SUB_BOX, 0); });
  }
  updateScopeRadios();
}

QRadioButton* CXNewPropSheet::addScopeRadio(QWidget* group, UINT id, const char16_t* text) {
  auto* button = new QRadioButton(QString::fromUtf16(text), group);
  button->setAutoExclusive(false);
  auto wrapper = std::make_unique<CXButton>(this, id, button);
  CXButton* raw = wrapper.get();
  addChild(button, id, std::move(wrapper));
  raw->ForwardMouseMessages();
  // The mouse chooses on button-down, the keyboard here; after a click the radios show the chosen
  // scope again, whatever Qt's own toggle left.
  QObject::connect(button, &QAbstractButton::clicked, GetSafeHwnd(),
                   [this, id] { OnCommand(id, CXButton::kFromButton); });
  return button;
}

// Shown in place of the chart's scopes while a page of sub-boxes is active.
void CXNewPropSheet::createSubBoxGroup() {
  m_subBoxGroup = new QGroupBox(QStringLiteral("Apply to:"), GetSafeHwnd());
  QRadioButton* all = addScopeRadio(m_subBoxGroup, IDC_SUBBOX_ALL, u"All Sub-boxes");
  all->move(10, 15);
  QRadioButton* some = addScopeRadio(m_subBoxGroup, IDC_SUBBOX_SELECTION, u"Selection");
  some->move(10, all->geometry().bottom() + 10);
  const int right = std::max(all->geometry().right(), some->geometry().right());
  m_subBoxGroup->resize(right + 10, some->geometry().bottom() + 10);
  m_subBoxGroup->hide();
}

void CXNewPropSheet::createFormatButtons() {
  IXPropEvent* sink = getSink();
  if (!sink || !sink->isConditionalFormat() || !m_list->Find(XP_BOX)) return;
  QWidget* sheet = GetSafeHwnd();
  CWnd* cancel = CHelpPropertySheet::GetDlgItem(IDCANCEL);
  const struct {
    UINT id;
    const char16_t* text;
    const char16_t* tip;
  } buttons[] = {{IDC_CLEAR_FORMAT, u"Cle&ar Format", u"Click here to clear format of the currently selected tab"},
                 {IDC_USE_SELECTION, u"Use &Selection", u"Click here to copy properties from selected box"}};
  int left = 25;
  for (const auto& made : buttons) {
    auto* button = new QPushButton(QString::fromUtf16(made.text), sheet);
    button->setAutoDefault(false);
    button->setToolTip(QString::fromUtf16(made.tip));
    addChild(button, made.id, std::make_unique<CButton>(button));
    const int height = cancel ? cancel->GetSafeHwnd()->sizeHint().height() : button->height();
    button->setGeometry(left, sheet->height() - 10 - height, button->sizeHint().width(), height);
    left = button->geometry().right() + 1 + 5;
    QObject::connect(button, &QPushButton::clicked, sheet, [this, id = made.id] { OnCommand(id, 0); });
  }
}

void CXNewPropSheet::useSelectionOnPages() {
  auto* boxes = dynamic_cast<IXBoxPropHelper*>(getSink());
  if (!boxes) return;
  for (CXBasePropPage* page : pages()) {
    const EXProperty kind = selectionKindOf(page->getPgType());
    XProperty* selected = nullptr;
    if (kind >= 0 && boxes->getStdProp(kind, &selected) && selected) page->useSelection(selected);
  }
  invalidatePreview();
}

void CXNewPropSheet::updateUseSelection(EPgType type) {
  CWnd* button = GetDlgItem(IDC_USE_SELECTION);
  if (!button) return;
  auto* boxes = dynamic_cast<IXBoxPropHelper*>(getSink());
  const auto members = [&](EXProperty kind) {
    XProperty* selected = nullptr;
    return boxes->getStdProp(kind, &selected) && selected ? selected->GetMembers() : 0;
  };
  bool enabled = boxes && boxes->hasSelectedObjects();
  if (enabled && (type == epgBoxFormat || type == epgShadow || type == epgBoxLayout))
    enabled = members(selectionKindOf(type)) != 0;
  else if (enabled && type == epgSizing)
    enabled = (members(XP_POS_LAYOUT) & kSizingMembers) != 0;
  else if (enabled && type == epgHideBox)
    enabled = (members(XP_POS_LAYOUT) & kHideMembers) != 0;
  button->EnableWindow(enabled);
}

BOOL CXNewPropSheet::OnInitDialog() {
  CHelpPropertySheet::OnInitDialog();
  QWidget* sheet = GetSafeHwnd();
  if (IsWizard())
    m_section = u"XPropWizardSheetStg";
  else if (m_lineSheet)
    m_section = u"XPropLineStg";
  else if (m_boxSheet)
    m_section = u"XPropBoxStg";
  if (m_list && m_list->Find(XP_L6_POS)) m_section = u"XBoxLayoutSheetStg";
  adjustSheetSize();
  createExtraControls();
  createFormatButtons();
  if (CWnd* group = GetDlgItem(IDC_SCOPE_GROUP)) {
    QWidget* box = group->GetSafeHwnd();
    box->move(25, sheet->height() - 10 - box->height());
    if (m_subBoxGroup) m_subBoxGroup->move(box->x(), box->y());
    if (CWnd* check = GetDlgItem(IDC_DEFAULT_FOR_NEW)) {
      QWidget* defaults = check->GetSafeHwnd();
      defaults->move(box->geometry().right() + 15, box->y() + 5);
      if (CWnd* subBoxes = GetDlgItem(IDC_SHOW_SUB_BOX))
        subBoxes->GetSafeHwnd()->move(defaults->x(), defaults->geometry().bottom() + 1);
    }
  }
  if (const std::optional<CRect> place = SheetPlacement::Load(m_section)) {
    // A position on no screen (a monitor gone) would put the sheet out of reach.
    if (QGuiApplication::screenAt(QPoint(place->left, place->top)))
      sheet->move(place->left, place->top);
    else if (m_parent && m_parent->GetSafeHwnd())
      sheet->move(m_parent->GetSafeHwnd()->geometry().center() - sheet->rect().center());
  }
  if (m_startIndex > 0) SetActivePage(m_startIndex);
  if (m_disableDefaultPending) disableDefaultForNew(true);
  const int active = GetActiveIndex();
  for (int i = 0; i < GetPageCount(); ++i) SetActivePage(i);
  SetActivePage(active);
  if (auto* page = dynamic_cast<CXBasePropPage*>(GetActivePage())) showScopeGroupFor(page->isSubBoxScope());
  if (m_resizable) makeResizable();
  m_initialised = true;
  if (auto* page = dynamic_cast<CXBasePropPage*>(GetActivePage())) updateUseSelection(page->getPgType());
  for (CXBasePropPage* page : pages()) page->onSheetInitialized();
  return TRUE;
}

void CXNewPropSheet::adjustSheetSize() {
  QWidget* sheet = GetSafeHwnd();
  const int extra =
      IsWizard() ? 0 : (m_fullBox && !m_legendItem ? kScopeHeight : kPlainHeight) + (m_resizable ? kGripHeight : 0);
  sheet->setFixedSize(sheet->width() + kPreviewWidth, sheet->height() + extra);
}

std::optional<CSize>& CXNewPropSheet::rememberedSize() {
  static std::optional<CSize> size;
  return size;
}

void CXNewPropSheet::makeResizable() {
  QWidget* sheet = GetSafeHwnd();
  // The buttons take their places from the full size first.
  LayoutButtons();
  m_firstSize = CSize(sheet->width(), sheet->height());
  for (int i = 0; i < GetPageCount(); ++i) {
    QWidget* page = GetPage(i)->GetSafeHwnd();
    m_firstPageSizes.push_back(page ? CSize(page->width(), page->height()) : CSize());
  }
  if (auto* tabs = sheet->findChild<QTabBar*>()) m_firstTabsWidth = tabs->width();
  for (const UINT id : kBottomControls)
    if (CWnd* control = GetDlgItem(int(id))) {
      const QRect place = control->GetSafeHwnd()->geometry();
      m_edgeDistances[id] = CSize(sheet->width() - place.x(), sheet->height() - place.y());
    }
  sheet->setMinimumSize(sheet->size());
  sheet->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  m_grip = new QSizeGrip(sheet);
  m_grip->show();
  if (const std::optional<CSize>& last = rememberedSize())
    sheet->resize(std::max(int(last->cx), int(m_firstSize.cx)), std::max(int(last->cy), int(m_firstSize.cy)));
  OnSize(0, sheet->width(), sheet->height());
}

// The pages and tabs grow with the window; the bottom controls keep their distances from its
// right and bottom edges, the scope group its left.
void CXNewPropSheet::OnSize(UINT, int cx, int cy) {
  QWidget* sheet = GetSafeHwnd();
  if (!m_resizable || !m_grip || !sheet) return;
  const int dx = cx - int(m_firstSize.cx), dy = cy - int(m_firstSize.cy);
  for (int i = 0; i < GetPageCount() && i < int(m_firstPageSizes.size()); ++i)
    if (QWidget* page = GetPage(i)->GetSafeHwnd())
      page->setFixedSize(int(m_firstPageSizes[i].cx) + dx, int(m_firstPageSizes[i].cy) + dy);
  if (auto* tabs = sheet->findChild<QTabBar*>()) tabs->resize(m_firstTabsWidth + dx, tabs->height());
  LayoutButtons();
  for (const auto& [id, distance] : m_edgeDistances) {
    QWidget* control = GetDlgItem(int(id))->GetSafeHwnd();
    const int x = id == IDC_SCOPE_GROUP ? control->x() : cx - int(distance.cx);
    control->move(x, cy - int(distance.cy));
    if (id == IDC_SCOPE_GROUP && m_subBoxGroup) m_subBoxGroup->move(control->pos());
  }
  const QSize grip = m_grip->sizeHint();
  m_grip->setGeometry(cx - grip.width(), cy - grip.height(), grip.width(), grip.height());
  m_grip->raise();
  rememberedSize() = CSize(cx, cy);
  invalidatePreview();
}

void CXNewPropSheet::disableDefaultForNew(bool disable) {
  CWnd* check = GetDlgItem(IDC_DEFAULT_FOR_NEW);
  if (!check) {
    m_disableDefaultPending = disable;
    return;
  }
  if (disable) {
    CButton(check->GetSafeHwnd()).SetCheck(BST_UNCHECKED);
    m_defaultForNew = false;
  }
  check->EnableWindow(!disable);
}

void CXNewPropSheet::setForcedApplyMode(int mode) {
  m_forcedApplyMode = mode;
  updateScopeRadios();
}

void CXNewPropSheet::updateScopeRadios() {
  const int mode = m_forcedApplyMode >= 0 ? m_forcedApplyMode : m_applyMode;
  const UINT checked = mode == 0 ? IDC_SCOPE_SELECTION : (mode == 1 || mode == 6) ? IDC_SCOPE_SUBCHART : IDC_SCOPE_CHART;
  for (UINT id : {IDC_SCOPE_SELECTION, IDC_SCOPE_SUBCHART, IDC_SCOPE_CHART}) {
    CWnd* radio = GetDlgItem(int(id));
    if (!radio) continue;
    CButton(radio->GetSafeHwnd()).SetCheck(id == checked ? BST_CHECKED : BST_UNCHECKED);
    if (m_forcedApplyMode >= 0) radio->EnableWindow(id == checked);
  }
  for (UINT id : {IDC_SUBBOX_ALL, IDC_SUBBOX_SELECTION})
    if (CWnd* radio = GetDlgItem(int(id)))
      CButton(radio->GetSafeHwnd())
          .SetCheck((id == IDC_SUBBOX_ALL) == (m_subBoxScope == 4) ? BST_CHECKED : BST_UNCHECKED);
}

void CXNewPropSheet::showScopeGroupFor(bool subBoxScope) {
  if (!m_scopeShown || !m_subBoxGroup) return;
  if (CWnd* group = GetDlgItem(IDC_SCOPE_GROUP)) group->GetSafeHwnd()->setVisible(!subBoxScope);
  m_subBoxGroup->setVisible(subBoxScope);
}

void CXNewPropSheet::chooseSubBoxScope(UINT id) {
  const int scope = id == IDC_SUBBOX_ALL ? 4 : 0;
  if (scope != m_subBoxScope) {
    m_subBoxScope = scope;
    dirtyCleanPages();
  }
  updateScopeRadios();
}

void CXNewPropSheet::dirtyCleanPages() {
  for (CXBasePropPage* page : pages()) {
    if (!page->isDirty()) page->setDirty(true);
  }
}

int CXNewPropSheet::scopeModeOf(UINT id) {
  if (id == IDC_SCOPE_SUBCHART) return 1;
  if (id == IDC_SCOPE_CHART) return isLabelSink() ? 5 : 3;
  return 0;
}

void CXNewPropSheet::chooseScope(UINT id) {
  const int mode = scopeModeOf(id);
  if (mode != 0)
    if (CWnd* apply = GetDlgItem(IDC_APPLY)) apply->EnableWindow(TRUE);
  if (mode == m_applyMode || m_forcedApplyMode >= 0) {
    updateScopeRadios();
    return;
  }
  m_applyMode = mode;
  // Another scope takes every page again.
  dirtyCleanPages();
  updateScopeRadios();
}

BOOL CXNewPropSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  switch (id) {
    case IDC_SCOPE_SELECTION:
    case IDC_SCOPE_SUBCHART:
    case IDC_SCOPE_CHART:
      chooseScope(id);
      return TRUE;
    case IDC_SUBBOX_ALL:
    case IDC_SUBBOX_SELECTION:
      chooseSubBoxScope(id);
      return TRUE;
    case IDC_DEFAULT_FOR_NEW:
      if (CWnd* check = GetDlgItem(IDC_DEFAULT_FOR_NEW)) m_defaultForNew = CButton(check->GetSafeHwnd()).GetCheck() == BST_CHECKED;
      dirtyCleanPages();
      return TRUE;
    case IDC_CLEAR_FORMAT:
      if (auto* page = dynamic_cast<CXBasePropPage*>(GetActivePage())) page->clearFormat();
      invalidatePreview();
      return TRUE;
    case IDC_USE_SELECTION:
      useSelectionOnPages();
      return TRUE;
    case IDC_SHOW_SUB_BOX:
      if (auto* page = dynamic_cast<CXBasePropPage*>(GetActivePage()))
        if (CWnd* check = GetDlgItem(IDC_SHOW_SUB_BOX))
          page->showSubBoxProperties(CButton(check->GetSafeHwnd()).GetCheck() == BST_CHECKED);
      return TRUE;
    case IDC_APPLY: {
      CPropertyPage* page = GetActivePage();
      if (page && !page->OnKillActive()) return TRUE;
      applyNow();
      if (CWnd* apply = GetDlgItem(IDC_APPLY)) apply->EnableWindow(FALSE);
      return TRUE;
    }
    case IDOK:
      if (!IsWizard()) {
        // A page that refuses its values keeps the sheet open, and nothing is applied.
        CPropertyPage* page = GetActivePage();
        if (page && !page->OnKillActive()) return TRUE;
        onSheetOK();
        EndDialog(IDOK);
        return TRUE;
      }
      break;
    case IDCANCEL:
      onCancelSheet();
      break;
    default:
      break;
  }
  if (lParam == CXButton::kFromButton) return TRUE;
  return CHelpPropertySheet::OnCommand(wParam, lParam);
}

void CXNewPropSheet::onSheetOK() {
  if (auto* page = dynamic_cast<CXBasePropPage*>(GetActivePage())) lastActiveKind() = page->getXPropId();
  applyChanges(1, false);
}

void CXNewPropSheet::applyNow() { applyChanges(1, true); }

void CXNewPropSheet::onCancelSheet() {
  for (CXBasePropPage* page : pages()) page->onCancelled();
  if (m_preview) {
    m_preview->beforeApply(2);
    m_preview->afterApply();
  }
}

void CXNewPropSheet::applyChanges(int type, bool notifyPages) {
  CStdPropList changes;
  bool direct = false;
  for (CXBasePropPage* page : pages()) {
    if (m_applyMode != 0) page->forceApply();
    page->OnApply();
    if (!page->wasApplied()) continue;
    if (!page->fillApplyList(&changes)) {
      if (XProperty* property = page->getXProperty())
        changes.AddCopy(property);
      else
        direct = true;
    }
    page->clearApplied();
  }
  if (m_preview) m_preview->beforeApply(type);
  IXPropEvent* sink = getSink();
  if ((!changes.IsEmpty() || direct) && sink) {
    changes.SetEvent(sink);
    sink->onApply(&changes, EApplyMode(m_applyMode));
    if (m_defaultForNew) {
      const LONG defaults = appliesBoxDefaults() ? kBoxDefaults : m_lineDefaults ? kLineDefaults : kOtherDefaults;
      sink->onApply(&changes, EApplyMode(defaults));
    }
    changes.ClearEvent();
  }
  if (m_preview) m_preview->afterApply();
  if (notifyPages)
    for (CXBasePropPage* page : pages()) page->onApplied();
}

QWidget* CXNewPropSheet::ringControl(int index) const {
  if (index == kRingTabs) return GetSafeHwnd() ? GetSafeHwnd()->findChild<QTabBar*>() : nullptr;
  CWnd* item = index >= 0 && index < kRingTabs ? GetDlgItem(int(kRing[index])) : nullptr;
  return item ? item->GetSafeHwnd() : nullptr;
}

int CXNewPropSheet::ringIndexOf(QWidget* widget) const {
  for (int index = 0; widget && index < kRingSize; ++index)
    if (ringControl(index) == widget) return index;
  return -1;
}

bool CXNewPropSheet::isOnFirstPageControl(QWidget* widget) const {
  CPropertyPage* page = GetActivePage();
  if (!page || !widget) return false;
  const auto is = [&](int id) {
    CWnd* item = page->GetDlgItem(id);
    return item && item->GetSafeHwnd() == widget;
  };
  CWnd* first = page->GetDlgItem(kFirstPageControls[0]);
  if ((!first || !first->IsWindowVisible()) && is(kFirstPageControlStandIn)) return true;
  return std::any_of(std::begin(kFirstPageControls), std::end(kFirstPageControls), is);
}

bool CXNewPropSheet::moveInRing(const MSG& message) {
  const WPARAM key = message.wParam;
  if (IsWizard() || message.message != WM_KEYDOWN ||
      (key != VK_TAB && key != VK_LEFT && key != VK_RIGHT && key != VK_UP && key != VK_DOWN))
    return false;
  QWidget* focus = QApplication::focusWidget();
  int index = ringIndexOf(focus);
  if (index == kRingTabs && (key == VK_LEFT || key == VK_RIGHT)) return false;
  const bool back = key == VK_TAB && GetKeyState(VK_SHIFT) < 0;
  int step = key == VK_LEFT || key == VK_DOWN ? -1 : 1;
  if (back) step = -step;
  if (back && isOnFirstPageControl(focus)) {
    if (QWidget* tabs = ringControl(kRingTabs)) tabs->setFocus(Qt::BacktabFocusReason);
    return true;
  }
  if (index < 0) return false;
  if (index < kRingAfterRadios && key == VK_TAB && !back) {
    index = kRingAfterRadios;
  } else if (index == kRingDefaults && step < 0) {
    index = kRingAfterRadios;
    for (int radio = 0; radio < kRingAfterRadios; ++radio)
      if (CWnd* item = GetDlgItem(int(kRing[radio])); item && CButton(item->GetSafeHwnd()).GetCheck() == BST_CHECKED) {
        index = radio;
        break;
      }
  } else {
    index += step;
  }
  const auto usable = [&](int at) {
    QWidget* control = ringControl(at);
    return control && control->isVisible() && control->isEnabled();
  };
  while (index >= 0 && index < kRingSize && !usable(index)) index += step;
  if (index < 0 || index >= kRingSize) {
    GetSafeHwnd()->setFocus(Qt::TabFocusReason);
  } else {
    ringControl(index)->setFocus(Qt::TabFocusReason);
  }
  return true;
}

BOOL CXNewPropSheet::PreTranslateMessage(MSG* message) {
  return (message && moveInRing(*message)) || CHelpPropertySheet::PreTranslateMessage(message);
}

CRect CXNewPropSheet::previewRect() const {
  CPropertyPage* page = GetActivePage();
  QWidget* sheet = GetSafeHwnd();
  if (!page || !page->GetSafeHwnd() || !sheet) return CRect();
  const QRect area = page->GetSafeHwnd()->geometry();
  const int left = area.right() + 1, width = sheet->width() - left;
  CRect square(left, area.top(), left + width, area.top() + width);
  square.DeflateRect(8, 8);
  square.OffsetRect(0, area.top() - square.top);
  if (IsWizard()) square.OffsetRect(0, 25);
  return square;
}

void CXNewPropSheet::invalidatePreview() {
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CXNewPropSheet::showPreview(bool show) {
  m_showPreview = show;
  invalidatePreview();
}

void CXNewPropSheet::OnPaint() {
  CPaintDC dc(this);
  if (!m_showPreview) return;
  CRect sample = previewRect();
  auto* page = dynamic_cast<CXBasePropPage*>(GetActivePage());
  if (sample.IsRectEmpty() || !page) return;
  const CString label = u"Preview:";
  dc.SetBkMode(TRANSPARENT);
  dc.TextOut(sample.left, sample.top, label.GetString(), label.GetLength());
  sample.OffsetRect(0, 16);
  dc.FillSolidRect(&sample, GetSysColor(COLOR_BTNFACE));
  CRect inner = sample;
  inner.DeflateRect(1, 1);
  page->drawSample(&dc, inner);
}

void CXNewPropSheet::OnDestroy() {
  CRect place;
  GetWindowRect(&place);
  SheetPlacement::Save(m_section, place);
}

int CXNewPropSheet::GetHelpID() {
  auto* page = dynamic_cast<CXBasePropPage*>(GetActivePage());
  if (!page) return -1;
  if (page->getPgType() == epgIcons) return 115;
  auto* shadow = dynamic_cast<CXBaseShdwPage*>(page);
  switch (int(shadow ? shadow->keptKind() : page->getXPropId())) {
    case 0: case 1: case -3: return getSink() && getSink()->GetType() == 9 ? 115 : 80;
    case 2: case 3: return 84;
    case 4: case 5: case 28: case 56: return 86;
    case 6: case 55: return 85;
    case 11: case 15: return 5;
    case 17: return 199;
    case 18: case 51: case 53: return 121;
    case 33: return 70;
    case 50: return 50;
    case 57: return 80;
    case -2: return 277;
    default: return -1;
  }
}
