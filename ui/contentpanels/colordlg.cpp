/*
 * Runs the content panels' colour dialog. RunColorDialog reads the stored custom colours, forces
 * the first one, and hands the colour and the custom colours to the runner. The runner is a
 * replaceable function held in a static; when none is set, the standard Qt dialog is used. The
 * custom colours are saved only when the dialog is accepted.
 */
#include "ui/contentpanels/colordlg.h"

#include <QColorDialog>
#include <cstdint>
#include <vector>

#include "platform/registry.h"
#include "ui/winutil.h"

namespace {

constexpr COLORREF kWhite = 0x00FFFFFF;

bool RunStandardDialog(QWidget* parent, COLORREF& color, CustomColors& custom)
{
    // QColorDialog's custom colours are static and shared, so they are loaded before the dialog
    // opens and read back only after OK; at most customCount entries are copied either way.
    for (int i = 0; i < int(custom.size()) && i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, ToQColor(custom[std::size_t(i)]));
    QColorDialog dialog(ToQColor(color), parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    color = FromQColor(dialog.selectedColor());
    for (int i = 0; i < int(custom.size()) && i < QColorDialog::customCount(); ++i)
        custom[std::size_t(i)] = FromQColor(QColorDialog::customColor(i));
    return true;
}

ColorDialogRunner& Runner()
{
    static ColorDialogRunner runner;
    return runner;
}

}  // namespace

CustomColors ReadCustomColors()
{
    CustomColors colors;
    colors.fill(kWhite);
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    std::optional<std::vector<std::uint8_t>> bytes = ReadRegistryBinary("Attrib", "CustColors", nullptr, 64);
    if (!bytes) return colors;
    for (std::size_t i = 0; i < colors.size() && 4 * i + 3 < bytes->size(); ++i) {
        const std::uint8_t* b = bytes->data() + 4 * i;
        // The bytes are read little-endian: FF 00 00 00 gives 0x000000FF.
        colors[i] = COLORREF(b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t(b[3]) << 24));
    }
    return colors;
}

bool WriteCustomColors(const CustomColors& colors)
{
    std::array<std::uint8_t, 64> bytes{};
    for (std::size_t i = 0; i < colors.size(); ++i)
        for (std::size_t k = 0; k < 4; ++k) bytes[4 * i + k] = std::uint8_t(colors[i] >> (8 * k));
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    return WriteRegistryBinary("Attrib", "CustColors", bytes.data(), bytes.size());
}

void SetColorDialogRunner(ColorDialogRunner runner) { Runner() = std::move(runner); }

std::optional<COLORREF> RunColorDialog(QWidget* parent, COLORREF initial)
{
    CustomColors custom = ReadCustomColors();
    custom[0] = kFirstCustomColor;
    // The top byte is dropped, so the dialog always starts from a plain 0x00BBGGRR colour.
    COLORREF color = initial & kWhite;
    const bool ok = Runner() ? Runner()(parent, color, custom) : RunStandardDialog(parent, color, custom);
    if (!ok) return std::nullopt;
    WriteCustomColors(custom);
    return color;
}
