// Registers the control panels of this module with the object base's panel declarations, and
// the stand-in panel under every other panel name, so a program built without a panel module
// still shows each step. Modules with panels of their own register them after this.
#pragma once

void RegisterUiPanels();
