#pragma once
// The page reader lives with the other test tools.
#include "support/page_reading.h"
