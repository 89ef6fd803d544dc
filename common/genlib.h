#pragma once

// The free helpers shared across the program (prefix GENLIB__), by subject.
#include "genlib_address.h"
#include "genlib_cascade.h"
#include "genlib_firmware.h"
#include "genlib_tablerows.h"
#include "genlib_text.h"
