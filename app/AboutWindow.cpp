#include "app/AboutWindow.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/Pictures.h"

TForm_About::TForm_About(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_About"));
    setWindowTitle(QStringLiteral("About Skyvane32"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Panel_Picture = new QFrame(this);
    Panel_Picture->setObjectName(QStringLiteral("Panel_Picture"));
    Panel_Picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Image_Picture = new QLabel(Panel_Picture);
    Image_Picture->setObjectName(QStringLiteral("Image_Picture"));
    Image_Picture->setPixmap(aboutPicture());
    Image_Picture->setAccessibleName(QStringLiteral("A satellite sending to a receiver"));
    auto* frameLayout = new QVBoxLayout(Panel_Picture);
    frameLayout->setContentsMargins(2, 2, 2, 2);
    frameLayout->addWidget(Image_Picture);

    Label_Version = new QLabel(QStringLiteral("Version 1.04"), this);
    Label_Version->setObjectName(QStringLiteral("Label_Version"));
    // The Qt the program runs on, which may be newer than the one it was
    // built with: that is what a report of a fault needs.
    Label_Release = new QLabel(QStringLiteral("Skyvane32 %1, Qt %2")
                                   .arg(QStringLiteral(SKYVANE_VERSION), QString::fromLatin1(qVersion())),
                               this);
    Label_Release->setObjectName(QStringLiteral("Label_Release"));

    Button_OK = new QPushButton(QStringLiteral("&OK"), this);
    Button_OK->setObjectName(QStringLiteral("Button_OK"));
    Button_OK->setDefault(true);
    connect(Button_OK, &QPushButton::clicked, this, &TForm_About::Button_OKClick);

    auto* right = new QVBoxLayout;
    right->addStretch();
    right->addWidget(Label_Version, 0, Qt::AlignHCenter);
    right->addWidget(Label_Release, 0, Qt::AlignHCenter);
    right->addStretch();
    right->addWidget(Button_OK, 0, Qt::AlignHCenter);

    auto* main = new QHBoxLayout(this);
    main->setContentsMargins(12, 12, 12, 12);
    main->setSpacing(16);
    main->addWidget(Panel_Picture);
    main->addLayout(right);
    main->setSizeConstraint(QLayout::SetFixedSize);

    adjustSize();
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TForm_About::Button_OKClick()
{
    accept();
}
