// One capture: the connection check, the printer's information block, the frame transfer
// with its progress and the disconnect. The windows it shows are behind CaptureUi, so the
// whole sequence runs and is tested without widgets.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "printerlink/transferprogress.h"

namespace capture {

inline constexpr std::uint32_t kInfoAddress = 0x01BFFF00;

class CaptureUi : public TransferProgressUi {
public:
    // An error message box; owned by the caller's window when owned is set.
    virtual void ShowMessage(bool owned, const std::string& caption, const std::string& text) = 0;
    virtual void OpenProgress() = 0;  // shown and drawn at once
    virtual void CloseProgress() = 0;
};

// The capture object.
class CQpxCapture {
public:
    CQpxCapture(const char* portName, CaptureUi& ui);

    // Runs the capture; convert makes the result from the raw frame. Empty on any failure,
    // which has been explained to the user (a cancel is not).
    std::vector<std::uint8_t> Capture(const std::function<std::vector<std::uint8_t>(const std::uint8_t*)>& convert);

    bool Ready() const { return m_ready; }
    bool ImagePresent() const { return m_imagePresent; }
    bool MemoryShown() const { return m_memoryShown; }
    std::uint32_t FrameAddress() const { return m_frameAddress; }

private:
    void CheckConnection();
    void ReadInformation();
    void Disconnect();
    void ShowCommunicationError(bool owned);

    std::string m_port;
    CaptureUi& m_ui;
    bool m_ready = false;
    bool m_imagePresent = false, m_memoryShown = false, m_bit0 = false;
    std::array<std::uint8_t, 4> m_kept{};
    std::uint32_t m_frameAddress = 0;
};

// The link library's settings for the capture library: its string table, the communication
// error texts 111 to 113 with caption 103, and a write time-out of 1000 ms.
void ConfigureCaptureLink();

}  // namespace capture
