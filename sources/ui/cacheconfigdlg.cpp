/*
 * Builds the thumbnail-cache settings dialog: a spin box for the limit in megabytes, labels for
 * the current size and entry count, and a Clear button. The labels are filled at construction and
 * again after each clear. Clear empties the cache immediately, whether or not the dialog is later
 * accepted. OK writes the limit and Cancel leaves it as it was.
 */
#include "sources/ui/cacheconfigdlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "resources/strings.h"

namespace {
QString Text(unsigned id) { return QString::fromStdString(LoadString(id)); }
// One megabyte as 2^20 bytes.
constexpr std::uint32_t kMegabyte = 1048576;
}  // namespace

CCacheConfigDlg::CCacheConfigDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Text(17001));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(Text(17007), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* form = new QFormLayout;
    m_limit = new QSpinBox(this);
    // The object names are the control ids as decimal text, so the fields can be found by id.
    m_limit->setObjectName(QString::number(IDC_LIMIT));
    m_limit->setRange(1, 2047);
    m_limit->setSuffix(" " + Text(17003));
    auto* limitLabel = new QLabel(Text(17002), this);
    limitLabel->setBuddy(m_limit);
    form->addRow(limitLabel, m_limit);
    m_size = new QLabel(this);
    m_size->setObjectName(QString::number(IDC_SIZE));
    form->addRow(Text(17004), m_size);
    m_count = new QLabel(this);
    m_count->setObjectName(QString::number(IDC_COUNT));
    form->addRow(Text(17005), m_count);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_clear = buttons->addButton(Text(17006), QDialogButtonBox::ResetRole);
    m_clear->setObjectName(QString::number(IDC_CLEAR));
    connect(m_clear, &QPushButton::clicked, this, [this] {
        // The clear runs through the dialog's own cache object, whose lock guards the cache
        // folder.
        ClearCache(m_cache);
        Refresh();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &CCacheConfigDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CCacheConfigDlg::reject);
    layout->addWidget(buttons);

    // The stored byte limit is truncated to whole megabytes and clamped. For example, 3.5 MB shows
    // as 3, and anything under 1 MB shows as 1.
    m_limit->setValue(int(std::clamp<std::uint32_t>(GetCacheLimit() / kMegabyte, 1, 2047)));
    Refresh();
}

void CCacheConfigDlg::Refresh()
{
    m_size->setText(QString::fromStdString(FormatCacheSize(GetCacheSize())));
    m_count->setText(QString::number(GetCacheEntryCount()));
}

void CCacheConfigDlg::accept()
{
    // The largest value is 2047 * 1048576 = 2146435072, which fits in 32 bits.
    SetCacheLimit(m_cache, std::uint32_t(m_limit->value()) * kMegabyte);
    QDialog::accept();
}
