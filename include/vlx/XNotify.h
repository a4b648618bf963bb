#pragma once
// The host's notices from chart views and projects, reached through XIFHolder::getNotify.
class ISelectionChange;
class CZTView;

class XNotify {
public:
  // The selection of the view changed; the change describes what is selected now.
  virtual void NotifySelectionChanged(ISelectionChange* change, CZTView* view) = 0;
  // The view the user works in, or null.
  virtual CZTView* GetActiveView() = 0;
  // Told false before a project writes a whole document and true after it.
  virtual void NotifyWriting(bool done) = 0;
  // A panel's modal work asks the host to disable its main window (false) and to enable it again
  // (true); requests nest. Hosts without a main window ignore them.
  virtual void enableMainWindow(bool /*enable*/) {}

protected:
  ~XNotify() = default;
};
