#include "landing/QuickTip.h"
