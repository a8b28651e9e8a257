/*
 * Updates a transfer dialog from the progress callback and returns the dialog's continue flag, so
 * cancelling the dialog stops the transfer. The context must really be a ProgressContext whose
 * dialog points to a TransferProgressUi. Messages are pumped first; then the byte and block bars,
 * the status text and the percent text are set, and the dialog is repainted.
 */
#include "printerlink/transferprogress.h"

#include <cstdio>

#include "resources/strings.h"

int ReportTransferProgress(std::uint32_t done, std::uint32_t total, std::uint32_t, std::uint32_t,
                           TransferContext* context)
{
    auto& ui = *static_cast<TransferProgressUi*>(context->dialog);
    const TransferProgressTexts& texts = *static_cast<ProgressContext*>(context)->texts;
    ui.PumpMessages();
    // Both values are divided by 100, so 70000 bytes make a range of 700.
    ui.SetProgressBar(kBarBytes, int(total / 100), int(done / 100));
    // The block bar shows the current block only once all its bytes are done.
    ui.SetProgressBar(kBarBlocks, context->blockCount, done >= total ? context->blockNumber : 0);
    ui.SetProgressText(kTextStatus, context->blockCount == 1
                                        ? LoadString(texts.module, texts.transferring)
                                        : FormatText(LoadString(texts.module, texts.transferringBlock),
                                                                           {std::to_string(context->blockNumber),
                                                                            std::to_string(context->blockCount)}));
    // With nothing to transfer, the percent text stays as it was and no division by zero takes
    // place.
    if (total != 0) {
        if (done >= total && texts.finished) {
            ui.SetProgressText(kTextPercent, LoadString(texts.module, texts.finished));
        } else {
            char percent[16];
            // The product is taken in 64 bits, since done * 100 overflows 32 bits above about 42.9
            // million bytes.
            std::snprintf(percent, sizeof percent, "%3u", unsigned(std::uint64_t(done) * 100 / total));
            ui.SetProgressText(kTextPercent, FormatText(LoadString(texts.module, texts.percent), {percent}));
        }
    }
    ui.Repaint();
    return ui.ContinueFlag() ? 1 : 0;
}
