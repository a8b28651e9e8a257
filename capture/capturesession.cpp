/*
 * Runs one capture against the printer link, in a fixed order: check the connection, read the
 * information block, transfer the frame with progress, convert it, then disconnect.
 * CheckConnection sets m_ready, which gates the rest. ReadInformation fills the image flags and
 * frame address that decide which message, if any, Capture shows. Every message goes through
 * CaptureUi, with texts looked up by id in the capture string module.
 */
#include "capture/capturesession.h"

#include "capture/captureconvert.h"
#include "printerlink/linkhooks.h"
#include "printerlink/printerlink.h"
#include "resources/strings.h"

namespace capture {

namespace {

constexpr const char* kModule = "capture";
enum Strings : unsigned {
    kCaption = 103,
    kNoImage = 105,
    kNotMemoryScreen = 107,
    kNotReady = 108,
    kTransferring = 14301,
    kTransferringBlock = 14302,
    kPercentDone = 14303,
    kConverting = 14304,
    kBadAddress = 20001,
};

const TransferProgressTexts kProgressTexts{kModule, kTransferring, kTransferringBlock, kPercentDone, 0};

}  // namespace

void ConfigureCaptureLink()
{
    LinkSettings settings;
    settings.stringModule = kModule;
    settings.captionId = kCaption;
    settings.firstTextId = 111;
    settings.writeTimeout = 1000;
    ConfigureLink(settings);
}

CQpxCapture::CQpxCapture(const char* portName, CaptureUi& ui) : m_port(portName ? portName : ""), m_ui(ui)
{
    // A null port name becomes empty, and longer names are cut to 255 characters.
    if (m_port.size() > 255) m_port.resize(255);
}

void CQpxCapture::ShowCommunicationError(bool owned)
{
    m_ui.ShowMessage(owned, CommunicationErrorCaption(), CommunicationErrorText());
}

void CQpxCapture::CheckConnection()
{
    std::uint8_t record[10] = {};
    std::uint32_t read = 0;
    // A short record would leave the bytes looked at below unread.
    if (!ReadPrinterStatus(m_port, record, &read) || read < sizeof record || record[0] != 0) {
        ShowCommunicationError(true);
        return;
    }
    // Bit 0 of the fifth status byte must be set, or the printer counts as not ready and no
    // connect is sent.
    if (!(record[4] & 0x01)) {
        m_ui.ShowMessage(true, LoadString(kModule, kCaption), LoadString(kModule, kNotReady));
        return;
    }
    m_ready = SendConnectCommand(m_port);
    if (!m_ready) ShowCommunicationError(true);  // a failed connect is a failure like any other
}

void CQpxCapture::ReadInformation()
{
    std::uint8_t info[20] = {};
    // Any result but 1 leaves every field as it was, so m_frameAddress stays 0 on a first failed
    // read.
    if (ReadPrinterMemory(kInfoAddress, info, sizeof info, 2048, nullptr, nullptr) != 1) return;
    m_bit0 = info[0] & 0x01;
    m_imagePresent = info[0] & 0x02;
    m_memoryShown = info[0] & 0x04;
    m_kept = {info[1], info[4], info[8], info[12]};
    // Bytes 16..19 are big-endian, e.g. 01 A0 00 00 gives 0x01A00000.
    m_frameAddress = std::uint32_t(info[16]) << 24 | std::uint32_t(info[17]) << 16 | std::uint32_t(info[18]) << 8 |
                     info[19];
}

void CQpxCapture::Disconnect()
{
    bool ok = SendDisconnectCommand(m_port);
    // The system port is released only when the disconnect command fails, and the reverse transfer
    // is ended only once one of the two succeeds.
    if (!ok) ok = ReleaseSystemPort(m_port);
    if (ok) EndReverseTransfer();
}

std::vector<std::uint8_t> CQpxCapture::Capture(
    const std::function<std::vector<std::uint8_t>(const std::uint8_t*)>& convert)
{
    CheckConnection();
    if (m_ready) ReadInformation();

    std::vector<std::uint8_t> result;
    const std::string caption = LoadString(kModule, kCaption);
    // When not ready, CheckConnection has already shown its message, so nothing more is shown
    // here.
    if (!m_ready) {
    } else if (!m_imagePresent) {
        m_ui.ShowMessage(true, caption, LoadString(kModule, kNoImage));
    } else if (!m_memoryShown) {
        m_ui.ShowMessage(true, caption, LoadString(kModule, kNotMemoryScreen));
    } else if (m_frameAddress == 0) {
        m_ui.ShowMessage(true, caption, LoadString(kModule, kBadAddress));
    } else {
        m_ui.OpenProgress();
        std::vector<std::uint8_t> frame(kFrameBytes + 1);
        ProgressContext context;
        context.dialog = static_cast<TransferProgressUi*>(&m_ui);
        context.texts = &kProgressTexts;
        // The transfer reports through ReportTransferProgress into the same CaptureUi, cast to its
        // TransferProgressUi base.
        int read = ReadPrinterMemory(m_frameAddress, frame.data(), kFrameBytes, 16384, ReportTransferProgress, &context);
        if (read == 1) {
            m_ui.SetProgressText(kTextStatus, LoadString(kModule, kConverting));
            m_ui.SetProgressText(kTextPercent, "");
            result = convert(frame.data());
        }
        m_ui.CloseProgress();
        // The error comes after the progress window closes and is not owned. Results other than 0
        // and 1 show nothing.
        if (read == 0) ShowCommunicationError(false);
    }
    // Reached on every path, including the not-ready one.
    Disconnect();
    return result;
}

}  // namespace capture
