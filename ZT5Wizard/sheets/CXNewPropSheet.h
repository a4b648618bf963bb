#pragma once
// The format sheet under every format dialog: it makes a page for each kind of property the list
// holds, lets the user edit them with a preview, and on OK or Apply hands the properties the pages
// wrote to the list's sink, with the scope chosen under "Apply to:". The sheet never changes the
// project itself.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/ui/Controls.h"
#include "sheets/PropHelpers.h"

class CDC;
class QRadioButton;
class CXBaseShdwPage;
class CXNewPropSheet;
class CXPropInfo;
class IPropPreview;
class IXPropSelector;
class IZtImage;
class XProject;

enum EPgType : int {
  epgBase = 0,
  epgBoxFormat = 1,
  epgLineFormat = 2,
  epgShadow = 3,
  epgBoxLayout = 5,
  epgSizing = 6,
  epgAdvanced = 7,
  epgPicture = 8,
  epgFont = 9,
  epgAlignment = 10,
  epgIcons = 11,
  epgOrientation = 13,
  epgSubchartArrows = 14,
  epgHideBox = 17,
  epgCellFormat = 18,
  epgCondProps = 19,
  epgFields = 20,
  epgCellOptions = 21,
};

class ZT5WIZARD_API CXBasePropPage : public CPropertyPage {
public:
  CXBasePropPage(const DLGTEMPLATE& dialogTemplate, UINT captionId = 0);

  virtual EXProperty getXPropId();
  virtual EPgType getPgType() { return epgBase; }
  virtual void onApplied() {}
  // The sheet was cancelled.
  virtual void onCancelled() {}
  virtual void clearFormat() {}
  virtual void useSelection(XProperty* property) { (void)property; }
  virtual bool alwaysApply() { return false; }
  virtual bool isDirty() { return m_dirty; }
  virtual void setDirty(bool dirty);
  virtual XProperty* getXProperty() = 0;
  virtual bool fillApplyList(CStdPropList* list) { (void)list; return false; }
  // Writes the controls into the page's property; true when something was written.
  virtual bool doApply() = 0;
  virtual void drawSample(CDC* dc, const CRect& rect) = 0;
  virtual void forceApply() { setDirty(true); }
  virtual void setXProperty(XProperty* property) { (void)property; }
  // True shows the sub-box scope under "Apply to:" while the page is active, in place of the
  // chart's scopes.
  virtual bool isSubBoxScope() { return false; }
  virtual void onSheetInitialized() {}
  // The sheet's "Show Sub-box Properties" was clicked.
  virtual void showSubBoxProperties(bool on) { (void)on; }
  // Shows the sheet's "Show Sub-box Properties" while a page that asked for it is active.
  virtual void updateSubBoxCheck();

  // Applies a dirty page (or one that always applies); the result stays in applied.
  virtual BOOL OnApply();
  BOOL OnSetActive() override;
  BOOL OnWizardFinish() override;

  CXNewPropSheet* getOwner() const { return m_owner; }
  void setOwner(CXNewPropSheet* owner) { m_owner = owner; }
  bool wasApplied() const { return m_applied; }
  void clearApplied() { m_applied = false; }

protected:
  void setShowsSubBoxCheck(bool shows) { m_showsSubBoxCheck = shows; }

  CXNewPropSheet* m_owner = nullptr;
  bool m_dirty = false;
  bool m_applied = false;
  bool m_showsSubBoxCheck = false;
};

// A button of the sheet's own that acts on mouse-down: it hands its command to the sheet, which
// handles it without passing it on.
class ZT5WIZARD_API CXButton : public CButton {
public:
  static constexpr LPARAM kFromButton = -13;
  CXButton(CXNewPropSheet* owner, UINT id, HWND widget) : CButton(widget), m_owner(owner), m_id(id) {}

protected:
  void OnLButtonDown(UINT flags, CPoint point);
  LRESULT OnReleased(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  CXNewPropSheet* m_owner;
  UINT m_id;
  bool m_busy = false;
};

class ZT5WIZARD_API CXNewPropSheet : public CHelpPropertySheet {
public:
  enum : UINT {
    IDC_APPLY = 1251,
    IDC_SCOPE_SELECTION = 1252,
    IDC_SCOPE_SUBCHART = 1253,
    IDC_SCOPE_CHART = 1254,
    IDC_SUBBOX_ALL = 1256,
    IDC_SUBBOX_SELECTION = 1257,
    IDC_DEFAULT_FOR_NEW = 1259,
    IDC_SHOW_SUB_BOX = 1260,
    IDC_CLEAR_FORMAT = 1261,
    IDC_USE_SELECTION = 1262,
    IDC_SCOPE_GROUP = 1263,
  };
  static constexpr LONG kBoxDefaults = 0xA0, kLineDefaults = 0x90, kOtherDefaults = 0xC0;

  // Over the caller's list, which stays the caller's.
  CXNewPropSheet(UINT captionId, CStdPropList* list, CWnd* parent, UINT startPage, bool textOnly);
  // Over a list the property panel's model builds; the sheet deletes it.
  CXNewPropSheet(UINT captionId, CXPropInfo* info, IXPropSelector* selector, CWnd* parent, UINT startPage,
                 bool textOnly, CStdPropList* baseList, XProject* project);
  ~CXNewPropSheet() override;

  // The kind of the page that OK left active; -1 for none. Process-wide.
  static EXProperty& lastActiveKind();
  // The picture page stands above the sheets; it hands them its maker when the library loads.
  using PicturePageMaker = CXBasePropPage* (*)(XProperty* property);
  static PicturePageMaker& picturePageMaker();

  virtual void buildPages(EPgType start);
  // A page of the caller's, owned by the sheet from now on; active opens the sheet on it.
  void addOwnPage(CXBasePropPage* page, bool active);
  void setPreview(IPropPreview* preview) { m_preview = preview; }
  void setFullBox(bool fullBox) { m_fullBox = fullBox; }
  void setLineSheet(bool line) { m_lineSheet = line; }
  void setBoxSheet(bool box) { m_boxSheet = box; }
  void setApplyMode(int mode) { m_applyMode = mode; }
  void setScopeRadiosDisabled(bool disabled) { m_scopeRadiosDisabled = disabled; }
  // A selection of free objects: their pictures' frames come with the objects' own box page.
  void setFreeObjects(bool freeObjects) { m_freeObjects = freeObjects; }
  // The inner boxes of a multi-record box: only their own box pages.
  void setPlainBoxPagesOnly(bool plain) { m_plainBoxPagesOnly = plain; }
  void setNoAdvancedPage(bool none) { m_noAdvancedPage = none; }
  // The sheet of a legend item: each shadow kind on a page of its own, the text shadow's in its
  // text variant, and the sink's own pages after the box shadow's.
  void setLegendItemMode(bool legendItem) { m_legendItem = legendItem; }
  // The sheet of a legend key: its fill starts aligned to the box.
  void setLegendKeyVariant(bool legendKey) { m_legendKey = legendKey; }
  bool isLegendKeyVariant() const { return m_legendKey; }
  // The chart sheet, whose box page edits the chart's background.
  virtual bool isChartSheet() const { return false; }
  // A resizable sheet has a size grip, never gets smaller than it opened, and opens at the size
  // the last resizable sheet of the process had.
  void setResizable(bool resizable) { m_resizable = resizable; }
  void setAppliesBoxDefaults(bool box) { m_appliesBoxDefaults = box; }
  void setLineDefaults(bool line) { m_lineDefaults = line; }
  void disableDefaultForNew(bool disable);
  void setForcedApplyMode(int mode);
  void clearForcedApplyMode() { setForcedApplyMode(-1); }

  void invalidatePreview();
  // Pages without a sample hide the preview while they are active.
  void showPreview(bool show);
  bool isPreviewShown() const { return m_showPreview; }
  CStdPropList* getList() const { return m_list; }
  IXPropEvent* getSink() const { return m_list ? m_list->GetEvent() : nullptr; }
  // What the previews draw, kept up to date by the pages.
  CTextStyle& getSampleText() { return m_sampleText; }
  CBoxStyle& getSampleBox() { return m_sampleBox; }
  CZtImageStyle& getSamplePicture() { return m_samplePicture; }
  CLineStyle& getSampleLine() { return m_sampleLine; }
  IZtImage* getPreviewPicture() const { return m_previewPicture; }
  void setPreviewPicture(IZtImage* picture) { m_previewPicture = picture; }
  XProject* getProject() const { return m_project; }
  CWnd* getParent() const { return m_parent; }
  int getApplyMode() const { return m_applyMode; }
  // The inner boxes a sub-box page applies to: 4 all sub-boxes, 0 the selected ones.
  int getSubBoxScope() const { return m_subBoxScope; }
  bool isInitialised() const { return m_initialised; }
  bool isDefaultForNew() const { return m_defaultForNew; }
  void setAppliedOnce() { m_appliedOnce = true; }
  bool wasAppliedOnce() const { return m_appliedOnce; }
  bool isWizardStyle() const { return IsWizard(); }
  // The profile section the sheet's position is kept under.
  const CString& getSection() const { return m_section; }
  int GetHelpID() override;
  CWnd* GetDlgItem(int id) const override;
  // Tab and the arrow keys move along the controls the sheet made itself, which the pages' focus
  // order does not know: the scope radios, the buttons and the tabs.
  BOOL PreTranslateMessage(MSG* message) override;

protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Widens the window for the preview and heightens it for the controls below the pages.
  virtual void adjustSheetSize();
  void OnPaint();
  void OnDestroy();
  void OnSize(UINT kind, int cx, int cy);
  virtual void createExtraControls();
  virtual void applyChanges(int type, bool notifyPages);
  virtual bool isWholeChartScope() { return false; }
  virtual void onCancelSheet();
  virtual void applyNow();
  virtual void onSheetOK();
  virtual bool showsApplyToGroup();
  virtual bool appliesBoxDefaults() { return m_appliesBoxDefaults; }
  // The apply mode a scope radio stands for.
  virtual int scopeModeOf(UINT id);
  // The page the sheet opens at: the first of the type, or for none the first of the kind that
  // was active when a sheet last ended with OK.
  void chooseStartPage(EPgType start);
  DECLARE_MESSAGE_MAP()

private:
  friend class CXButton;
  friend class CXBasePropPage;
  std::vector<CXBasePropPage*> pages() const;
  bool isLabelSink() const;
  void handOver(CXBaseShdwPage& page, XProperty* shadow) const;
  void chooseScope(UINT id);
  void chooseSubBoxScope(UINT id);
  void showScopeGroupFor(bool subBoxScope);
  void updateScopeRadios();
  void dirtyCleanPages();
  CWnd* addChild(QWidget* widget, UINT id, std::unique_ptr<CButton> wrapper);
  // A radio of the sheet's own that acts on mouse-down, in the group.
  QRadioButton* addScopeRadio(QWidget* group, UINT id, const char16_t* text);
  void createSubBoxGroup();
  // A conditional format's box: "Clear Format" and "Use Selection" at the bottom left.
  void createFormatButtons();
  // Every page that can takes the selected box's property of its kind.
  void useSelectionOnPages();
  // "Use Selection" is enabled when the selected box has something the active page can take.
  void updateUseSelection(EPgType type);
  CRect previewRect() const;
  QWidget* ringControl(int index) const;
  int ringIndexOf(QWidget* widget) const;
  bool isOnFirstPageControl(QWidget* widget) const;
  bool moveInRing(const MSG& message);
  void makeResizable();
  static std::optional<CSize>& rememberedSize();

  CStdPropList* m_list = nullptr;
  bool m_ownsList = false;
  XProject* m_project = nullptr;
  CWnd* m_parent = nullptr;
  IPropPreview* m_preview = nullptr;
  CTextStyle m_sampleText;
  CBoxStyle m_sampleBox;
  CZtImageStyle m_samplePicture;
  CLineStyle m_sampleLine;
  IZtImage* m_previewPicture = nullptr;
  bool m_textOnly = false;
  bool m_fullBox = true;
  bool m_lineSheet = false;
  bool m_boxSheet = false;
  bool m_scopeRadiosDisabled = false;
  bool m_freeObjects = false;
  bool m_plainBoxPagesOnly = false;
  bool m_noAdvancedPage = false;
  bool m_legendKey = false;
  bool m_legendItem = false;
  bool m_appliesBoxDefaults = false;
  bool m_lineDefaults = false;
  bool m_defaultForNew = false;
  bool m_disableDefaultPending = false;
  bool m_appliedOnce = false;
  bool m_initialised = false;
  bool m_scopeShown = false;
  bool m_showPreview = true;
  int m_applyMode = 0;
  int m_forcedApplyMode = -1;
  int m_subBoxScope = 4;
  // The second "Apply to:" group, with the sub-box scopes.
  QWidget* m_subBoxGroup = nullptr;
  CString m_section = u"XPropSheetStg";
  std::map<UINT, std::unique_ptr<CWnd>> m_children;
  bool m_resizable = false;
  // What resizing moves, as the sheet first showed: its size, the pages' and the tabs' sizes,
  // and the bottom controls' distances from the right and bottom edges.
  CSize m_firstSize;
  std::vector<CSize> m_firstPageSizes;
  int m_firstTabsWidth = 0;
  std::map<UINT, CSize> m_edgeDistances;
  QWidget* m_grip = nullptr;
  int m_startIndex = -1;
};
