#pragma once
// Reference data joined into the running import: the reference project's fields become new
// fields of the import project, and each import record takes the values of the first reference
// record (in the reference project's order) whose reference key equals its source key.
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/Types.h"

class CImportManager;
class XProject;

// The fields an earlier merge made (`merged`) go first; `merged` then lists the new ones only.
ZT5WIZARD_API void MergeReferenceData(CImportManager& import, XProject* reference, LONG sourceKey, LONG referenceKey,
                        std::vector<LONG>& merged);
