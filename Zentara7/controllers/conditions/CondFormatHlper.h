#pragma once
// The entry to the conditional-format editor: it runs the dialog over a catcher and writes the
// dialog's records into the project as one undo step. The chart view keeps one for a command;
// the profile dialogs keep one for all their profiles.
#include <list>
#include <memory>
#include <vector>

#include "controllers/conditions/CondItem.h"
#include "platform/Types.h"

class CCondFormDlg;
class CWnd;
class CZTModel;
class CZentaraView;
class ICondCatcher;
class XChProfile;

// The member profiles of a composite profile, and whether the profile is one.
struct CCondProfileList {
  std::vector<DWORD> ids;
  bool composite = false;
};

class ICallCondFormat {
public:
  // Only for a profile catcher.
  virtual bool SetProfile(XChProfile* profile, const CCondProfileList* profiles) = 0;
  // 1 OK, 2 Cancel; 3 when the editor did not start.
  virtual int DoModal(CWnd* parent) = 0;
  virtual void Apply() = 0;
  virtual ~ICallCondFormat() = default;
};

class CCondFormatHlper : public ICallCondFormat {
public:
  CCondFormatHlper(CWnd* parent, CZentaraView* view, ICondCatcher* catcher);
  ~CCondFormatHlper() override;
  CCondFormatHlper(const CCondFormatHlper&) = delete;
  CCondFormatHlper& operator=(const CCondFormatHlper&) = delete;

  bool SetProfile(XChProfile* profile, const CCondProfileList* profiles) override;
  int DoModal(CWnd* parent) override;
  // Nothing is written when one command is refused: the step is rolled back and said so.
  void Apply() override;

  CCondFormDlg* GetDialog() const { return m_dialog.get(); }
  // Runs each command as a command of the model; false for a refused one.
  static CondCommandRunner ModelRunner(CZTModel* model);
  // Every record, then the owner's conditional formats ordered as the rows; false when the
  // project refused a command.
  static bool ApplyChanges(ICondCatcher* catcher, const std::list<CCondItem*>& records,
                           const std::vector<CCondItem*>& rows, const CondCommandRunner& run);

private:
  void ReadFieldFormats();

  std::unique_ptr<CCondFormDlg> m_dialog;
  CZentaraView* m_view;
  ICondCatcher* m_catcher;
  CCondFormatSet::DesignMap m_fieldFormats;
  std::unique_ptr<CStdPropList> m_standardList;
};
