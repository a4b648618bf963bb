#pragma once
// The view that shows a profile in the Profile panel, and the panel commands it runs; the
// controls that sit in a cell of a composite profile.
class CBoxStyle;
class CDC;
class CTextStyle;
class CWnd;
struct RECT;
class XChartApp;
class XChPosition;
class XChProfile;
class XProject;

class IProfileControl {
public:
  enum ECommand : int { kEditCell = 0, kEditLink = 1, kGoToUrl = 2, kCopy = 3, kSendToExcel = 4, kPrint = 5, kPreview = 6 };
  enum EKind : int { kGrid = 0, kHtml = 1, kComposite = 2, kTabs = 3 };

  virtual ~IProfileControl() = default;
  virtual XChProfile* GetProfile() = 0;
  // Shows the profile (none: nothing) and builds the view again.
  virtual void SetProfile(XChProfile* profile) = 0;
  virtual XChPosition* GetPosition() = 0;
  // Shows the values of the position (none: only the labels).
  virtual void SetPosition(XChPosition* position) = 0;
  virtual XProject* GetProject() = 0;
  virtual void SetProject(XProject* project) = 0;
  virtual XChartApp* GetApp() = 0;
  virtual void SetApp(XChartApp* app) = 0;
  // Ends editing in place, storing what was typed.
  virtual void CommitEdit() = 0;
  virtual void ResetCurrentCell() = 0;
  virtual bool IsCommandEnabled(int command) = 0;
  virtual bool DoCommand(int command) = 0;
  virtual void Redraw() = 0;
  virtual CWnd* GetWnd() = 0;
  virtual int GetControlKind() = 0;
};

// A control in a cell of a composite profile. Deleting it destroys its window.
class ICellControl {
public:
  virtual ~ICellControl() = default;
  // Draws the cell's frame in the rectangle and moves the control's window inside it, shown;
  // without a context it only moves the window.
  virtual void Draw(CDC* dc, const RECT& rect) = 0;
  // The size the control wants, in pixels.
  virtual int GetHeight() = 0;
  virtual int GetWidth() = 0;
  virtual IProfileControl* GetProfileControl() = 0;
  // The cell's frame and background (not owned).
  virtual void SetBoxStyle(CBoxStyle* style) = 0;
  virtual CBoxStyle* GetBoxStyle() = 0;
  // The style of the captions the cell draws (not owned; none: no caption).
  virtual void SetTextStyle(CTextStyle* style) = 0;
  virtual CTextStyle* GetTextStyle() = 0;
};
