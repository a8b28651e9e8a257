// Registers the control panels of this module with the object base's panel declarations, and
// the stand-in panel for those still to come. Modules with panels of their own register them
// after this.
#pragma once

void RegisterUiPanels();
