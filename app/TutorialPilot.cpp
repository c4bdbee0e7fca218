#include "app/TutorialPilot.h"
