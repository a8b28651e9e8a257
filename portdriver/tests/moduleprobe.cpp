// Loads the emulated printer's module the way the driver and the link library do, and says by
// its exit status whether it was found. Started by module_test with a bare program name.
#include "portdriver/simlink.h"

int main() { return portdriver::LoadKolajuModule(portdriver::kSimModuleFile) ? 0 : 1; }
