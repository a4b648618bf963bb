#pragma once
// A publish target described by its fixed data: every target differs only in its numbers,
// texts, options table and the options that start switched on.
#include <initializer_list>
#include <vector>

#include "ZT5Wizard/IPbTarget.h"

struct PbTargetTraits {
  int32_t id;
  const WCHAR* name;
  const WCHAR* extension;
  UINT prompt;  // string ids
  UINT title;
  std::initializer_list<int32_t> switchedOn;
};

class CTableTarget : public IPbTarget {
public:
  CTableTarget(const PbTargetTraits& traits, const PublishOption* options);

  int32_t GetTargetId(int) const override { return m_id; }
  const WCHAR* GetTargetName() const override { return m_name; }
  void AddActions(CWizardManager* manager) override;
  const PublishOption* GetOptions() override { return m_options; }
  LONG GetOptionDefault(int32_t id) const override;
  void GetFileExtension(CString& extension) const override { extension = m_extension; }
  void GetOptionsPrompt(CString& prompt) const override;
  void GetWizardTitle(CString& title) const override;

protected:
  const PublishOption* m_options;

private:
  int32_t m_id;
  const WCHAR* m_name;
  const WCHAR* m_extension;
  UINT m_prompt;
  UINT m_title;
  std::vector<int32_t> m_switchedOn;
};
