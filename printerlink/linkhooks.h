// What the link library takes from the program it is built into: the clock it waits by, the
// place its messages go, its string table and its write time-out. Tests install a clock of
// their own, so that waits counted in milliseconds pass at once.
#pragma once

#include <cstdint>
#include <string>

class LinkClock {
public:
    virtual ~LinkClock() = default;
    virtual std::uint64_t TickCount() = 0;  // milliseconds
    virtual void Sleep(std::uint32_t milliseconds) = 0;
    // A short pause between two polls of a port.
    virtual void PauseMicroseconds(std::uint32_t microseconds) = 0;
};

// Replaces the clock (null: the system's); returns the one in use before.
LinkClock* SetLinkClock(LinkClock* clock);
LinkClock& CurrentLinkClock();

class LinkMessages {
public:
    virtual ~LinkMessages() = default;
    // An error message box with no owner window.
    virtual void ShowError(const std::string& caption, const std::string& text) = 0;
};

// Replaces the message sink (null: standard error); returns the one in use before.
LinkMessages* SetLinkMessages(LinkMessages* messages);

struct LinkSettings {
    std::string stringModule = "frametool";  // table of the communication error texts
    unsigned captionId = 103;
    unsigned firstTextId = 110;              // three texts joined
    unsigned permissionTextId = 20010;       // a port the user may not open: %1 device, %2 group, %3 user
    unsigned writeTimeout = 5000;            // system port writes, in milliseconds
};
void ConfigureLink(const LinkSettings& settings);
const LinkSettings& CurrentLinkSettings();

// The communication error as ShowCommunicationError shows it. When the last port could not be
// opened because the user may not use it, the text says that instead, and what to do.
std::string CommunicationErrorCaption();
std::string CommunicationErrorText();
// That advice alone; empty unless the last port refused the user.
std::string PortPermissionAdvice();
