// The control panels of the content objects: the text panel, the clip-art panel and the
// calendar panel (the template panel belongs to ui/). Registered after the user interface's
// own panels, they take the place of the stand-in panel.
#pragma once

void RegisterContentPanels();
