#pragma once
// The module that holds ImgKit's strings: the localised resource library when one was loaded,
// else ImgKit's own.
#include "platform/ResModule.h"

HINSTANCE getImgKitResHinstance();
