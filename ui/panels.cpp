#include "ui/panels.h"

void RegisterUiPanels() {}
