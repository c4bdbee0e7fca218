#include "landing/Tutorial.h"
