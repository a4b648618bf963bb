#pragma once
// Every element reader whose records a markup read keeps by id.
#include "sections/BoxLayouts.h"
#include "sections/FieldDefs.h"
#include "sections/Hierarchy.h"
#include "sections/People.h"
#include "styles/AmountInfo.h"
#include "styles/BoxInfo.h"
#include "styles/BranchInfo.h"
#include "styles/FontInfo.h"
#include "styles/LineInfo.h"
#include "styles/ShadowInfo.h"
#include "styles/SpaceInfo.h"
#include "styles/TextInfo.h"
