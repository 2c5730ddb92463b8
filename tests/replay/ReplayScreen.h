#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QGroupBox>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/Panel.h"
#include "protocol/Assembler.h"
#include "tests/record/RecordFrameReader.h"
#include "tests/support/Program.h"

// What the replayed windows show, and what the decoder and the assembler
// make of the same bytes.

// The last text skyvane32-decode --json gives each control over the file,
// keyed as it keys them ("Panel_TOW", "child<Panel>(window("Form_Track"), "Panel_PDOP")").
inline QHash<QString, QString> lastShownByDecoder(const QString& file)
{
    QProcess tool;
    tool.start(QStringLiteral(SKYVANE_DECODE_TOOL), {QStringLiteral("--json"), file});
    EXPECT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0);
    QHash<QString, QString> last;
    for (const QByteArray& line : tool.readAllStandardOutput().split('\n')) {
        if (line.isEmpty())
            continue;
        const QJsonObject shown = QJsonDocument::fromJson(line).object().value(QStringLiteral("shown")).toObject();
        for (auto it = shown.begin(); it != shown.end(); ++it)
            last.insert(it.key(), it.value().toString());
    }
    return last;
}

// What a control shows now, by the decoder's key.
inline std::optional<QString> onScreen(const QString& key)
{
    const QString window = key.contains(QLatin1Char('.')) ? key.section(QLatin1Char('.'), 0, 0) : QStringLiteral("Form_Main");
    const QString name = key.contains(QLatin1Char('.')) ? key.section(QLatin1Char('.'), 1) : key;
    ::window(window); // made now if the program makes it when first asked for
    for (QWidget* form : QApplication::topLevelWidgets()) {
        if (form->objectName() != window)
            continue;
        QObject* control = form->findChild<QObject*>(name);
        if (auto* panel = qobject_cast<Panel*>(control))
            return panel->caption();
        if (auto* label = qobject_cast<QLabel*>(control))
            return label->buddy() ? label->text().replace(QStringLiteral("&&"), QStringLiteral("&")) : label->text();
        if (auto* group = qobject_cast<QGroupBox*>(control))
            return group->title();
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            return edit->text();
    }
    return std::nullopt;
}

inline std::vector<uint8_t> fileBytes(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every packet of a byte stream as the link assembles it, a frame whose start
// came before the stream's among them.
inline std::vector<RecordedPacket> packetsOf(const std::vector<uint8_t>& bytes)
{
    std::vector<RecordedPacket> packets;
    PacketAssembler a;
    for (uint8_t b : bytes)
        if (assembleByte(a, b))
            packets.push_back({uint8_t(a.packetId), std::vector<uint8_t>(a.payload, a.payload + a.packetLength)});
    return packets;
}

