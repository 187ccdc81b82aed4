#pragma once

// The pictures by meaning are below the window kits, in platform/pictures;
// this name of their header stays for the files that still include it here.
#include "platform/pictures/pictures.h"
