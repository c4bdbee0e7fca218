#include "landing/GamePlayTranslate.h"
