#pragma once
// The Profile panel's view of an HTML profile: the profile names a page whose "[@field@]" marks
// stand for the shown box's values. The page is read once per profile (a file, or an http
// address fetched on the event loop) and cut into literal pieces and marks; each box writes it
// again from the pieces with its own values: formatted values as text, links as link targets,
// pictures as file addresses. A page that cannot be had leaves the view blank.
#include <memory>
#include <string>
#include <vector>
#include <map>

#include "ZTViewCtrl/ProfileControl.h"
#include "ZTViewCtrl/XFieldVal.h"
#include "panels/html/HtmlBits.h"
#include "platform/ui/HtmlView.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class CHtmlProfileCtl : public CHtmlView, public IProfileControl {
public:
  // The picture shown for a box without one.
  static constexpr UINT IDR_NO_PICTURE = 12884;

  CHtmlProfileCtl();
  ~CHtmlProfileCtl() override;
  // Hidden until the panel shows it.
  using CHtmlView::Create;
  BOOL Create(CWnd* parent, const RECT& rect, UINT id);

  // IProfileControl
  XChProfile* GetProfile() override { return m_profile.get(); }
  // Asks for the profile's page.
  void SetProfile(XChProfile* profile) override;
  XChPosition* GetPosition() override { return m_position.get(); }
  // Writes the page again with the box's values.
  void SetPosition(XChPosition* position) override;
  XProject* GetProject() override { return m_project.get(); }
  void SetProject(XProject* project) override { m_project = XPtr<XProject>(project); }
  XChartApp* GetApp() override { return m_app; }
  void SetApp(XChartApp* app) override { m_app = app; }
  void CommitEdit() override {}
  void ResetCurrentCell() override {}
  bool IsCommandEnabled(int) override { return false; }
  bool DoCommand(int) override { return false; }
  void Redraw() override {}
  CWnd* GetWnd() override { return this; }
  int GetControlKind() override { return kHtml; }

  // The shown box's value of the field; null without one.
  CXFieldVal* FindValue(LONG fieldId) const;
  // Cuts the page into pieces; marks of unknown fields stay as written.
  void Parse(const CString& text);
  // The page with the shown box's values.
  CString PageText();
  // Writes that page into the view; asks for the page first when none was read.
  void Render();
  size_t GetPieceCount() const { return m_pieces.size(); }
  IHtmlBit* GetPiece(size_t index) const { return index < m_pieces.size() ? m_pieces[index].get() : nullptr; }
  int GetPlaceholderCount() const { return m_placeholders; }
  bool IsLoadPending() const { return m_loadPending; }
  // The "file://" address of the no-picture image; empty when it could not be written.
  const CString& GetNoPictureAddress();
  // The page an HTML profile names; empty for any other profile.
  static CString PageAddressOf(XChProfile* profile);

protected:
  // Asks the view for the profile's page; its arrival parses it.
  void Load();
  void ClearPieces();
  // Fills the names of the project's fields and parses the view's page.
  void ReadPage();
  void OnNavigateComplete2(const CString& address) override;
  void OnNavigateError(const CString& address, int status) override;
  // The keyboard goes back to the chart.
  void FocusActiveView();

  std::vector<std::unique_ptr<IHtmlBit>> m_pieces;
  std::map<CString, LONG> m_names;
  bool m_loadPending = false;
  int m_placeholders = 0;
  // The page was read and cut, marks or none: it is not asked for again until the profile changes.
  bool m_parsed = false;
  XPtr<XChProfile> m_profile;
  XPtr<XChPosition> m_position;
  XPtr<XProject> m_project;
  XChartApp* m_app = nullptr;
  XPtr<CXFieldValVector> m_values;

private:
  std::string m_noPictureFile;
  CString m_noPictureAddress;
};
