// The floppy print target. The camera floppy layer (CKamiroFileSystem::WriteImage) is not
// part of this build yet: until it is, floppy reservations fail without a message.
#include "printing/printing.h"

FloppyWriter MakeCameraFloppyWriter() { return {}; }
