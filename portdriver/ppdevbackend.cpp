/*
 * Keeps each claim as an open ppdev descriptor in m_claims, under a handle counted up from 1.
 * Register access always goes to m_current, the latest claim, so an older claim that is still held
 * stays open but is no longer driven. Releasing the current claim leaves register access doing
 * nothing until the next claim.
 */
#include "portdriver/ppdevbackend.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <linux/parport.h>
#include <linux/ppdev.h>

#include "portdriver/driverabi.h"
#include "portdriver/ppdevclaim.h"

namespace portdriver {

PpdevBackend::PpdevBackend(OsLayer& os, std::string lpt1Device) : m_os(os), m_lpt1Device(std::move(lpt1Device)) {}

PpdevBackend::~PpdevBackend()
{
    // A claim the client forgot is given back when the driver is unloaded.
    while (!m_claims.empty()) Release(m_claims.begin()->first);
}

std::array<std::uint16_t, 3> PpdevBackend::PortBases()
{
    std::array<std::uint16_t, 3> bases{};
    if (m_lpt1Device.empty()) return bases;
    for (int lpt = 1; lpt <= 3; ++lpt) {
        std::string file = PathsOfPort(m_lpt1Device, lpt).baseFile;
        if (file.empty()) continue;
        if (auto text = m_os.ReadTextFile(file)) {
            // "888\t1912\n": the base, then the extended registers' base.
            char* end = nullptr;
            // strtoul stops at the tab, so only the first number counts. Text without a leading
            // number, or a value above 0xFFFF, leaves that base at 0.
            unsigned long base = std::strtoul(text->c_str(), &end, 10);
            if (end != text->c_str() && base <= 0xFFFF) bases[lpt - 1] = std::uint16_t(base);
        }
    }
    return bases;
}

std::int32_t PpdevBackend::Claim(int lpt)
{
    if (m_lpt1Device.empty()) return kClaimNoPort;
    std::string device = PathsOfPort(m_lpt1Device, lpt).parport;
    if (device.empty()) return kClaimNoPort;
    int fd = m_os.Open(device, O_RDWR | O_NONBLOCK);
    if (fd < 0) return kClaimNoPort;  // missing, or not the user's to open
    // On InUse the descriptor already belongs to the claim code, so it is not closed here.
    switch (ClaimPpdevPort(m_os, fd, nullptr)) {
    case ClaimResult::Claimed:
        break;
    case ClaimResult::InUse:
        return kClaimInUse;
    case ClaimResult::Failed:
        m_os.Close(fd);
        return kClaimNoPort;
    }
    int forward = 0;
    // A data direction of 0 sets the data lines forward, as outputs.
    m_os.Ioctl(fd, PPDATADIR, &forward);
    std::int32_t handle = m_nextHandle++;
    // The counter is kept positive so that no handle can equal kClaimNoPort or kClaimInUse.
    if (m_nextHandle <= 0) m_nextHandle = 1;
    m_claims[handle] = fd;
    m_current = fd;
    return handle;
}

std::uint32_t PpdevBackend::Release(std::int32_t handle)
{
    auto it = m_claims.find(handle);
    // A handle that is unknown, or already released, gives 0 and touches nothing.
    if (it == m_claims.end()) return 0;
    int fd = it->second;
    m_os.Ioctl(fd, PPRELEASE, nullptr);
    m_os.Close(fd);
    if (m_current == fd) m_current = -1;
    m_claims.erase(it);
    return 1;
}

void PpdevBackend::SetStandardMode()
{
    if (m_current < 0) return;
    int mode = IEEE1284_MODE_COMPAT;
    m_os.Ioctl(m_current, PPNEGOT, &mode);
}

std::uint8_t PpdevBackend::ReadRegister(unsigned long request)
{
    unsigned char value = 0;
    // A failed ioctl reads as 0, the same as having no claim.
    if (m_current >= 0 && m_os.Ioctl(m_current, request, &value) != 0) value = 0;
    return value;
}

void PpdevBackend::WriteRegister(unsigned long request, std::uint8_t value)
{
    unsigned char v = value;
    if (m_current >= 0) m_os.Ioctl(m_current, request, &v);
}

std::uint8_t PpdevBackend::ReadStatus() { return ReadRegister(PPRSTATUS); }
std::uint8_t PpdevBackend::ReadControl() { return ReadRegister(PPRCONTROL); }
void PpdevBackend::WriteControl(std::uint8_t value) { WriteRegister(PPWCONTROL, value); }
void PpdevBackend::WriteData(std::uint8_t value) { WriteRegister(PPWDATA, value); }

}  // namespace portdriver
