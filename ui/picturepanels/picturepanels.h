// The control panels of the picture objects: the select panel (and its variant for the
// cut-out picture and the single picture of a document), the adjustment panel and the frame
// panel. RegisterPicturePanels() registers them under their dialog names, replacing the
// stand-in panel; call it after RegisterUiPanels().
#pragma once

void RegisterPicturePanels();
