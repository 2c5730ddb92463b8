#include "app/AboutWindow.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "app/Pictures.h"
#include "platform/FormTable.h"

TForm_About::TForm_About(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_About"));
    setWindowTitle(QStringLiteral("About Skyvane32"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // The picture at the left; the version, the release and OK centred at
    // the right.
    using F = TForm_About;
    const FormControl form[] = {
        layoutNamed("Window", nullptr, FormLayout::HBox).withMargins(12, 12, 12, 12).spaced(16).ownSize(),
        FORM_KEPT(F::Panel_Picture, "Window", inBox(0))
            .framed(QFrame::Panel | QFrame::Sunken)
            .laidOut(FormLayout::VBox)
            .withMargins(2, 2, 2, 2),
        FORM_KEPT(F::Image_Picture, "Panel_Picture", inBox(0)).named("A satellite sending to a receiver"),
        layoutNamed("Right", "Window", FormLayout::VBox, inBox(1)),
        stretch("Right", inBox(0)),
        FORM_KEPT(F::Label_Version, "Right", inBox(1, 0, Qt::AlignHCenter), "Version 1.04"),
        FORM_KEPT(F::Label_Release, "Right", inBox(2, 0, Qt::AlignHCenter)),
        stretch("Right", inBox(3)),
        FORM_KEPT(F::Button_OK, "Right", inBox(4, 0, Qt::AlignHCenter), "&OK").onClick<&F::Button_OKClick>(),
    };
    buildForm(this, this, form);
    Image_Picture->setPixmap(aboutPicture());
    // The Qt the program runs on, which may be newer than the one it was
    // built with: that is what a report of a fault needs.
    Label_Release->setText(
        QStringLiteral("Skyvane32 %1, Qt %2").arg(QStringLiteral(SKYVANE_VERSION), QString::fromLatin1(qVersion())));
    Button_OK->setDefault(true);

    adjustSize();
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TForm_About::Button_OKClick()
{
    accept();
}
