#pragma once
// The profile dialogs of the wizard library, for the main program to register as its own.
#include "ZT5Wizard/ZT5WizardApi.h"

class IProfileDialogs;

ZT5WIZARD_API IProfileDialogs& WizardProfileDialogs();
