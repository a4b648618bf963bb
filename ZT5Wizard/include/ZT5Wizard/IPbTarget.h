#pragma once
// One kind of published output as the publish wizard sees it: its number and name, the options
// its options page offers with their starting values, its extension and its texts.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "platform/Types.h"

class CWizardManager;

enum EPublishOptionKind : int32_t { kOptionCheck = 0, kOptionGroup = 1, kOptionChoice = 2 };

// A row of an options table. Ids below 10000 are stored as publish parameters (a check box 1 or
// 0, a group the position of its chosen child among its children); choices have ids of their
// own that are never stored. The row with id -1 ends the table and names the page's help topic.
struct PublishOption {
  int32_t id;
  int32_t parent;  // -1 at the top level
  int32_t label;   // string id in the wizard library's table
  const WCHAR* help;
  int32_t kind;
  int32_t reserved;
};

class ZT5WIZARD_API IPbTarget {
public:
  virtual ~IPbTarget() = default;
  virtual int32_t GetTargetId(int unused = 0) const = 0;
  virtual const WCHAR* GetTargetName() const = 0;
  // Appends the target's steps behind the options step; does nothing when the list holds anything
  // but that one step, so that going back and forth never doubles them.
  virtual void AddActions(CWizardManager* manager) = 0;
  virtual const PublishOption* GetOptions() = 0;
  // 1 for an option that starts switched on, else 0.
  virtual LONG GetOptionDefault(int32_t id) const = 0;
  virtual void GetFileExtension(CString& extension) const = 0;
  virtual void GetOptionsPrompt(CString& prompt) const = 0;
  virtual void GetWizardTitle(CString& title) const = 0;
};
