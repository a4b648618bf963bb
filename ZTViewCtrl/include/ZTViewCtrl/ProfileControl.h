#pragma once
// The view that shows a profile in the Profile panel, and the panel commands it runs.
class CWnd;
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
