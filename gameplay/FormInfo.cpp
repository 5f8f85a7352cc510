#include "gameplay/FormInfo.h"
