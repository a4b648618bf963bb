#pragma once
// The Profile panel's view of an HTML profile: the profile names a page whose "[@field@]" marks
// stand for the shown box's values. The page is read once per profile and cut into literal pieces
// and marks; each box writes it again with its own values: formatted values as text, links as link
// targets, pictures as file addresses. Values are written as text, never as markup.
#include <map>
#include <memory>
#include <vector>

#include "ZTViewCtrl/ProfileControl.h"
#include "ZTViewCtrl/XFieldVal.h"
#include "platform/ui/HtmlView.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class CHtmlProfileCtl;

// One piece of the page.
class IHtmlBit {
public:
  virtual ~IHtmlBit() = default;
  virtual void GetHtml(CHtmlProfileCtl& source, CString& html) = 0;
};

// Literal text of the page.
class TSmplHtmlTxt : public IHtmlBit {
public:
  explicit TSmplHtmlTxt(CString text) : m_text(std::move(text)) {}
  void GetHtml(CHtmlProfileCtl&, CString& html) override { html = m_text; }

private:
  CString m_text;
};

// A mark: the shown value of one field.
class TFldDefIdHolder : public IHtmlBit {
public:
  explicit TFldDefIdHolder(LONG fieldId) : m_fieldId(fieldId) {}
  void GetHtml(CHtmlProfileCtl& source, CString& html) override;

protected:
  virtual CString TextOf(CXFieldVal& value) = 0;
  virtual CString TextWithoutValue(CHtmlProfileCtl&) { return CString(); }

private:
  LONG m_fieldId;
};

class TFldValHtml : public TFldDefIdHolder {
public:
  using TFldDefIdHolder::TFldDefIdHolder;

protected:
  CString TextOf(CXFieldVal& value) override;
};

// A mark in a link's target: the value's link, a mail address as "mailto:".
class TFldLinkHtml : public TFldDefIdHolder {
public:
  using TFldDefIdHolder::TFldDefIdHolder;
  static CString LinkText(const CString& link);

protected:
  CString TextOf(CXFieldVal& value) override;
};

// A mark in a picture's source: the file address of the value's picture.
class TImgSrcHtml : public TFldDefIdHolder {
public:
  using TFldDefIdHolder::TFldDefIdHolder;

protected:
  CString TextOf(CXFieldVal& value) override;
};

class CHtmlProfileCtl : public CHtmlView, public IProfileControl {
public:
  CHtmlProfileCtl();
  ~CHtmlProfileCtl() override;
  // Hidden until the panel shows it.
  BOOL Create(CWnd* parent, const RECT& rect, UINT id);

  // IProfileControl
  XChProfile* GetProfile() override { return m_profile.get(); }
  void SetProfile(XChProfile* profile) override;
  XChPosition* GetPosition() override { return m_position.get(); }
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
  CString Render();
  size_t GetPieceCount() const { return m_pieces.size(); }
  int GetPlaceholderCount() const { return m_placeholders; }

private:
  // Reads the profile's page and shows it.
  void Load();
  void Show();

  std::vector<std::unique_ptr<IHtmlBit>> m_pieces;
  std::map<CString, LONG> m_names;
  int m_placeholders = 0;
  XPtr<XChProfile> m_profile;
  XPtr<XChPosition> m_position;
  XPtr<XProject> m_project;
  XChartApp* m_app = nullptr;
  XPtr<CXFieldValVector> m_values;
};
