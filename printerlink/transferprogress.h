// The progress callback both programs give the memory transfers: it keeps the window alive,
// moves the bars and writes the texts of the progress dialog, whose controls are reached
// through TransferProgressUi (so that it runs without widgets).
#pragma once

#include <cstdint>
#include <string>

#include "printerlink/printerlink.h"

// Control identifiers of the progress dialog.
enum TransferProgressControl { kTextStatus = 1008, kTextPercent = 1012, kBarBytes = 1026, kBarBlocks = 1027 };

class TransferProgressUi {
public:
    virtual ~TransferProgressUi() = default;
    virtual void PumpMessages() = 0;
    virtual void SetProgressText(int control, const std::string& text) = 0;
    virtual void SetProgressBar(int control, int range, int position) = 0;
    virtual void Repaint() = 0;
    virtual bool ContinueFlag() = 0;  // cleared by Cancel
};

// The dialog's texts, from a module's string table: "transferring", "transferring (%1/%2)",
// the percentage ("%1" is the number in three places) and, where the program has one, the text
// shown once done reaches total (0: the percentage throughout).
struct TransferProgressTexts {
    const char* module;
    unsigned transferring, transferringBlock, percent, finished;
};

// The callback; context->dialog points at the TransferProgressUi, and the texts come from
// the TransferProgressTexts that context->texts points at.
struct ProgressContext : TransferContext {
    const TransferProgressTexts* texts = nullptr;
};
int ReportTransferProgress(std::uint32_t done, std::uint32_t total, std::uint32_t moved, std::uint32_t asked,
                           TransferContext* context);
