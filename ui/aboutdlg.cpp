/*
 * Builds the about box in its constructor: the program icon at 64 by 64 beside a column of the
 * bold description, the version line and the wrapped legal notice, over one OK button that accepts
 * the dialog.
 */
#include "ui/aboutdlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ids.h"
#include "resources/strings.h"
#include "resources/version.h"
#include "ui/pictures.h"
#include "ui/uiids.h"
#include "ui/winutil.h"

// The build's version is the string's only argument.
QString CAboutDlg::VersionLine() { return Qs(FormatString(sid::kAppVersion, {kKolajuVersion})); }

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Text(sid::kAboutTitle));
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(pictures::AppIcon().pixmap(64, 64));
    icon->setAlignment(Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    auto* description = new QLabel(Text(sid::kAboutDescription), this);
    QFont bold = description->font();
    bold.setBold(true);
    description->setFont(bold);
    texts->addWidget(description);
    texts->addWidget(new QLabel(VersionLine(), this));
    auto* legal = new QLabel(Text(sid::kAboutLegal), this);
    legal->setWordWrap(true);
    texts->addWidget(legal);
    top->addWidget(icon);
    // Stretch 1 gives the text column the spare width, so the icon stays at its own size.
    top->addLayout(texts, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Text(sid::kButtonOk));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    // Wrapped lines need their height for the width the dialog gives them.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // 380 pixels is a floor only; the layout may still grow the dialog.
    setMinimumWidth(380);
}
