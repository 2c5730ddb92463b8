/*
 * Takes a version report from payload to screen: parse, format, set the captions in both windows,
 * then restrict the configuration commands if the firmware calls for it. A payload that is too
 * short changes neither panels nor flags.
 */
#include "tracking/ProductDisplay.h"

#include "app/MainWindow.h"
#include "platform/Panel.h"
#include "protocol/Framing.h"
#include "tracking/ProductWindow.h"
#include "tracking/SoftwareVersions.h"

void showSoftwareVersions(const uint8_t* payload, int length)
{
    const auto versions = parseSoftwareVersions(payload, length);
    if (!versions)
        return;
    const SoftwareVersionsView v = softwareVersionsView(*versions);
    TForm_Product& product = *Form_Product;
    product.Panel_NavVersion->setCaption(QString::fromLatin1(v.navVersion.data()));
    Form_Main->Panel_Version->setCaption(QString::fromLatin1(v.version.data()));
    product.Panel_NavDate->setCaption(QString::fromLatin1(v.navDate.data()));
    product.Panel_SigVersion->setCaption(QString::fromLatin1(v.sigVersion.data()));
    product.Panel_SigDate->setCaption(QString::fromLatin1(v.sigDate.data()));
    if (appliesEarlyFirmwareRule(*versions, linkFlags.detectResult)) {
        // Makes the rule false for the next report, so a repeated report does not disable the
        // commands again while the flag stays 1.
        linkFlags.detectResult = 1;
        Form_Main->disableConfigurationCommands();
    }
}
