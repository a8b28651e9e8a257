// The floppy print target: the camera floppy of the first 3.5-inch floppy drive (or the
// user's FloppyRoot setting), which reports its own failures.
#include "printing/printing.h"
#include "sources/kamiro.h"

FloppyWriter MakeCameraFloppyWriter()
{
    return [](const std::string& jpegPath, int copies, sources::IUserPrompt& prompt) {
        CKamiroFileSystem floppy(nullptr, prompt);
        return floppy.WriteImage(jpegPath, copies);
    };
}
