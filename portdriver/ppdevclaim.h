// Claiming a port through the kernel's ppdev driver. The claim is PPCLAIM alone, never PPEXCL:
// with PPEXCL it fails whenever another driver (the kernel's lp) is registered on the port,
// which is the normal case. A claim that another driver holds makes PPCLAIM wait, holding the
// ppdev driver's one lock meanwhile, so it runs on a worker thread with a time limit: when it
// has not returned in time the port counts as in use, the worker keeps the descriptor and
// releases and closes it once the claim returns, and until then every further claim made by
// this code fails at once rather than queue behind the kernel's lock.
#pragma once

#include "portdriver/oslayer.h"

namespace portdriver {

enum class ClaimResult { Claimed, InUse, Failed };

// Claims the port of fd (opened on /dev/parportN). On InUse the descriptor is no longer the
// caller's (it has been closed, or handed to the worker) and fd is set to -1; on Failed, error
// receives the errno and fd stays the caller's to close.
ClaimResult ClaimPpdevPort(OsLayer& os, int& fd, int* error);

// Whether a claim that ran out of time is still waiting in the kernel.
bool PpdevClaimPending();

}  // namespace portdriver
