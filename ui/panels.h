// Registers the control panels of this module with the object base's panel declarations.
#pragma once

void RegisterUiPanels();
