// skyvane32-decode --gpx and --kml on record files: the tracks are valid,
// hold every fix, and their ends are the fixes the JSON decoding shows.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "navigation/Geodesy.h"
#include "sim/ReportEncoders.h"
#include "tests/support/RecordFiles.h"

namespace {

// The status stays -1 unless the program ended normally, so a timeout, a failed start and a crash
// all fail a check for an expected exit code such as 0 or 2.
struct Output {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Output runTool(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    Output o;
    // False both when the program could not start and when 30 s have passed. The caller then gets
    // status -1 with empty output, and QProcess's destructor kills a program that is still
    // running.
    if (!p.waitForFinished(30000))
        return o;
    // The exit code means something only after a normal exit, so a crash is mapped to -1 here
    // instead of being read as a result.
    o.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    o.out = p.readAllStandardOutput();
    o.err = p.readAllStandardError();
    return o;
}

// The tool's path is a string literal that the build has to define as a macro; QStringLiteral
// takes nothing but a literal.
Output decode(const QStringList& arguments)
{
    return runTool(QStringLiteral(SKYVANE_DECODE_TOOL), arguments);
}

// One shape for the JSON, GPX and KML readers, so that expectSameFix can compare across them. What
// a source does not give keeps its default: fixes read from JSON or KML have segment 0.
struct Fix {
    double latitude = 0, longitude = 0, altitude = 0; // degrees, m
    QString time;                                      // ISO 8601, UTC
    int segment = 0;                                   // of a GPX track, from 1
};

// The fixes as the JSON decoding gives them, dated here through Qt's
// calendar with the GPS time report nearest before (or, for fixes that come
// first, after) each.
std::vector<Fix> fixesFromJson(const QByteArray& jsonLines)
{
    struct Seen {
        bool isTime;
        QJsonObject values;
    };
    // All reports are gathered before any fix is dated. A fix ahead of the first time report has
    // to look forward, and the pointers taken into this vector below stay valid only because it no
    // longer grows.
    std::vector<Seen> seen;
    for (const QByteArray& line : jsonLines.split('\n')) {
        if (line.isEmpty())
            continue;
        // A line that is not a JSON object becomes an empty object, matches none of the ids below
        // and is passed over without a failure.
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        const QString id = o[QStringLiteral("id")].toString();
        if (id == QLatin1String("0x41") || id == QLatin1String("0x4A") || id == QLatin1String("0x84")
            || id == QLatin1String("0x42") || id == QLatin1String("0x83"))
            seen.push_back({id == QLatin1String("0x41"), o[QStringLiteral("values")].toObject()});
    }
    const QDateTime epoch(QDate(1980, 1, 6), QTime(0, 0), Qt::UTC);
    std::vector<Fix> fixes;
    const QJsonObject* time = nullptr;
    for (const Seen& s : seen) {
        // A time report yields no fix; it only becomes the one that dates the fixes after it,
        // until the next replaces it. The pointer goes into `seen`, so the loop must go by
        // reference, not by copy.
        if (s.isTime) {
            time = &s.values;
            continue;
        }
        const QJsonObject* dating = time;
        // Runs only while no time report has come yet, and stops at the first one in the list. If
        // the whole output has none, the fix is left out of the result.
        for (std::size_t i = 0; !dating && i < seen.size(); ++i)
            if (seen[i].isTime)
                dating = &seen[i].values;
        if (!dating)
            continue;
        Fix fix;
        const QJsonObject& v = s.values;
        // The key tells which form the report has: angles in radians with a height, or
        // Earth-centred x, y and z in metres, which are converted first. Both end up in degrees
        // and metres, as the tracks have them.
        if (v.contains(QStringLiteral("latitude_rad"))) {
            fix.latitude = v[QStringLiteral("latitude_rad")].toDouble() * (180.0 / std::numbers::pi);
            fix.longitude = v[QStringLiteral("longitude_rad")].toDouble() * (180.0 / std::numbers::pi);
            fix.altitude = v[QStringLiteral("altitude_m")].toDouble();
        } else {
            const Geodetic g = geodeticFromEcef(
                {v[QStringLiteral("x_m")].toDouble(), v[QStringLiteral("y_m")].toDouble(), v[QStringLiteral("z_m")].toDouble()});
            fix.latitude = g.latitude * (180.0 / std::numbers::pi);
            fix.longitude = g.longitude * (180.0 / std::numbers::pi);
            fix.altitude = g.altitude;
        }
        const double timeOfFix = v[QStringLiteral("timeOfFix_s")].toDouble();
        double week = (*dating)[QStringLiteral("week")].toDouble();
        const double apart = timeOfFix - (*dating)[QStringLiteral("timeOfWeek_s")].toDouble();
        // The fix carries only its second of the week, so its week is the one that puts it within
        // half a week (302400 s) of the time report. With a report at 604790 s of week 2077 and a
        // fix at 5 s, `apart` is -604785 and the fix belongs to week 2078; the other way round, a
        // report at 5 s and a fix at 604790 s, it is one week earlier.
        week += apart > 302400 ? -1 : apart < -302400 ? 1 : 0;
        // Weeks of 604800 s plus the second of the week give GPS time since the epoch above;
        // taking off the reported offset makes it UTC.
        const double utc = week * 604800 + timeOfFix - (*dating)[QStringLiteral("gpsUtcOffset_s")].toDouble();
        // Rounding to whole milliseconds, not cutting, keeps a value a hair below a second from
        // showing as .999 of the one before.
        fix.time = epoch.addMSecs(qint64(std::llround(utc * 1000))).toString(Qt::ISODateWithMs);
        fixes.push_back(fix);
    }
    return fixes;
}

// Qt writes ".000" always; the tracks only when there is a fraction.
QString withoutZeroMilliseconds(QString time)
{
    // "23:59:54.000Z" becomes "23:59:54Z", while "23:59:54.250Z" has no match and stays. The
    // parameter is a copy, so the caller's text is untouched.
    return time.replace(QLatin1String(".000Z"), QLatin1String("Z"));
}

// Walks the document once and gives the points in document order, each with the number of `trkseg`
// elements opened so far, which is how the joined-files test finds the segment borders.
std::vector<Fix> readGpx(const QByteArray& gpx)
{
    std::vector<Fix> points;
    QXmlStreamReader xml(gpx);
    int segment = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("trkseg"))
            ++segment;
        if (!xml.isStartElement() || xml.name() != QLatin1String("trkpt"))
            continue;
        Fix f;
        f.segment = segment;
        f.latitude = xml.attributes().value(QLatin1String("lat")).toDouble();
        f.longitude = xml.attributes().value(QLatin1String("lon")).toDouble();
        // Consumes the children of this `trkpt` up to its end tag. An element of no interest must
        // be skipped whole: otherwise the next call would step into it, and its end tag would end
        // this loop before the point was read to its end.
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("ele"))
                f.altitude = xml.readElementText().toDouble();
            else if (xml.name() == QLatin1String("time"))
                f.time = xml.readElementText();
            else
                xml.skipCurrentElement();
        }
        points.push_back(f);
    }
    // Malformed XML also ends the loop above, because atEnd() turns true on an error. Without this
    // check a broken document would look like a short track.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return points;
}

// KML puts longitude first, so "-85.9,28.6,100" is latitude 28.6, longitude -85.9, height 100.
// Text without exactly three parts gives a fix of zeros, which then fails the comparison with any
// real place.
Fix fromCoordinates(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(','));
    Fix f;
    if (parts.size() == 3) {
        f.longitude = parts[0].toDouble();
        f.latitude = parts[1].toDouble();
        f.altitude = parts[2].toDouble();
    }
    return f;
}

struct Kml {
    std::vector<Fix> line;
    std::vector<std::pair<QString, Fix>> placemarks; // Start and End, with their times
};

// Relies on document order: `name` and `when` hold the last ones read, so both must stand before
// the coordinates they belong to.
Kml readKml(const QByteArray& kml)
{
    Kml k;
    QXmlStreamReader xml(kml);
    QString name;
    QString when;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            name = xml.readElementText();
        else if (xml.name() == QLatin1String("when"))
            when = xml.readElementText();
        else if (xml.name() == QLatin1String("coordinates")) {
            const QStringList tuples = xml.readElementText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // Several placemarks named "Track", one for each drawn segment, all run on into the
            // one `line`, so its size is the number of points drawn in the whole document.
            if (name == QLatin1String("Track")) {
                for (const QString& t : tuples) {
                    if (!t.trimmed().isEmpty())
                        k.line.push_back(fromCoordinates(t));
                }
            } else if (!tuples.isEmpty()) {
                // A marked end is a single point, so only its first tuple counts.
                Fix f = fromCoordinates(tuples[0]);
                f.time = when;
                k.placemarks.emplace_back(name, f);
            }
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return k;
}

void expectSameFix(const Fix& track, const Fix& json, const std::string& what)
{
    // Written as the shortest text that reads back as the same double.
    EXPECT_DOUBLE_EQ(track.latitude, json.latitude) << what;
    EXPECT_DOUBLE_EQ(track.longitude, json.longitude) << what;
    EXPECT_DOUBLE_EQ(track.altitude, json.altitude) << what;
    // A time on one side alone is a failure. Only when neither side has one is it left out, which
    // the KML line needs, as its tuples carry no times.
    if (!track.time.isEmpty() || !json.time.isEmpty()) {
        EXPECT_EQ(track.time.toStdString(), withoutZeroMilliseconds(json.time).toStdString()) << what;
    }
}

// A missing tool is recorded as a failure here, but the test goes on: callers get an empty path
// and leave out just the xmllint step.
QString xmllint()
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    EXPECT_FALSE(tool.isEmpty()) << "xmllint (Debian's libxml2-utils) checks the tracks; test.sh installs it";
    return tool;
}

// Empty when `gpx` is valid against the GPX schema, else what xmllint says.
std::string gpxSchemaProblems(const QString& lint, const QByteArray& gpx)
{
    // xmllint() has already failed the test in this case, so nothing is added for each file.
    if (lint.isEmpty())
        return {};
    QTemporaryDir dir;
    QFile written(dir.filePath(QStringLiteral("track.gpx")));
    if (!written.open(QIODevice::WriteOnly))
        return "cannot write " + written.fileName().toStdString();
    written.write(gpx);
    // Closing writes out what QFile still buffers; xmllint, a separate process, would otherwise
    // read an incomplete file.
    written.close();
    const Output check = runTool(lint, {QStringLiteral("--noout"), QStringLiteral("--schema"),
                                        QStringLiteral(SKYVANE_SOURCE_DIR "/tests/reports/schemas/gpx-1.1.xsd"),
                                        written.fileName()});
    // The status is added so that a failure with no message still gives a text that is not empty:
    // a timeout, for one, comes back as "(status -1)".
    return check.status == 0 ? std::string() : check.err.toStdString() + "(status " + std::to_string(check.status) + ")";
}

// A file that cannot be opened fails the test and gives empty bytes.
QByteArray contentsOf(const QString& file)
{
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    return f.readAll();
}

// Replaces what the file held before, so loops can use one name again and again. The QFile is
// closed when the function returns, before the caller hands the path to the tool.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

TEST(DecodeTracks, GpxOfEveryRecordFileIsValidAndHoldsEveryFixEndToEnd)
{
    const QString lint = xmllint();
    int withFixes = 0;
    for (const QString& file : keptRecordFiles()) {
        const std::string name = QFileInfo(file).fileName().toStdString();
        // The expected fixes are dated by fixesFromJson, apart from the tool's own dating for
        // tracks, so a mistake in the latter shows as a difference.
        const std::vector<Fix> json = fixesFromJson(decode({QStringLiteral("--json"), file}).out);
        const Output gpx = decode({QStringLiteral("--gpx"), file});
        ASSERT_EQ(gpx.status, 0) << name << gpx.err.toStdString();
        // The whole of standard error is compared, so an extra warning fails too. The wording
        // follows the count: "1 point", but "0 points" and "2 points".
        EXPECT_EQ(gpx.err.toStdString(), "skyvane32-decode: " + file.toStdString() + ": " + std::to_string(json.size())
                                             + (json.size() == 1 ? " point" : " points")
                                             + " in the track; 0 fixes skipped without a valid time\n");

        QTemporaryDir dir;
        QFile written(dir.filePath(QStringLiteral("track.gpx")));
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        written.write(gpx.out);
        written.close();
        if (!lint.isEmpty()) {
            const Output check = runTool(lint, {QStringLiteral("--noout"), QStringLiteral("--schema"),
                                                QStringLiteral(SKYVANE_SOURCE_DIR "/tests/reports/schemas/gpx-1.1.xsd"),
                                                written.fileName()});
            EXPECT_EQ(check.status, 0) << name << ": " << check.err.toStdString();
        }

        const std::vector<Fix> points = readGpx(gpx.out);
        // Must stop the test on a mismatch, since front() and back() below need both lists filled.
        ASSERT_EQ(points.size(), json.size()) << name;
        if (points.empty())
            continue;
        ++withFixes;
        expectSameFix(points.front(), json.front(), name + ", first point");
        expectSameFix(points.back(), json.back(), name + ", last point");
    }
    // Keeps the test from passing when no record file was found or none held a fix.
    EXPECT_GE(withFixes, 1);
}

TEST(DecodeTracks, KmlOfEveryRecordFileDrawsTheLineWithItsEndsMarked)
{
    const QString lint = xmllint();
    for (const QString& file : keptRecordFiles()) {
        const std::string name = QFileInfo(file).fileName().toStdString();
        const std::vector<Fix> json = fixesFromJson(decode({QStringLiteral("--json"), file}).out);
        const Output kml = decode({QStringLiteral("--kml"), file});
        ASSERT_EQ(kml.status, 0) << name;
        if (!lint.isEmpty()) {
            // The document goes in through standard input, which runTool does not offer. This
            // checks only that the XML is well formed; no schema is given.
            QProcess check;
            check.start(lint, {QStringLiteral("--noout"), QStringLiteral("-")});
            check.write(kml.out);
            // xmllint reads until its input ends, so without this it would wait until the 30 s are
            // over.
            check.closeWriteChannel();
            ASSERT_TRUE(check.waitForFinished(30000));
            EXPECT_EQ(check.exitCode(), 0) << name << ": " << check.readAllStandardError().toStdString();
        }
        const Kml k = readKml(kml.out);
        if (json.size() < 2) {
            EXPECT_TRUE(k.line.empty()) << name; // a line needs two points
        } else {
            // Holds for records whose segments all have two points or more; a lone point in a
            // segment is not drawn, as the joined-files test counts.
            ASSERT_EQ(k.line.size(), json.size()) << name;
            // The expected fix is built without a time, because a line's tuples have none to
            // compare.
            expectSameFix(k.line.front(), {json.front().latitude, json.front().longitude, json.front().altitude, {}}, name);
            expectSameFix(k.line.back(), {json.back().latitude, json.back().longitude, json.back().altitude, {}}, name);
        }
        if (json.empty()) {
            EXPECT_TRUE(k.placemarks.empty()) << name;
            continue;
        }
        // Two are expected even for a single fix; start and end are then the same point.
        ASSERT_EQ(k.placemarks.size(), 2u) << name;
        EXPECT_EQ(k.placemarks[0].first.toStdString(), "Start");
        expectSameFix(k.placemarks[0].second, json.front(), name + ", start");
        EXPECT_EQ(k.placemarks[1].first.toStdString(), "End");
        expectSameFix(k.placemarks[1].second, json.back(), name + ", end");
    }
}

// Puts each packet between 0x10 and 0x10 0x03, and doubles a 0x10 inside it so that it cannot be
// taken for the end. The bytes 41 10 05 become 10 41 10 10 05 10 03.
QByteArray framed(const std::vector<std::vector<uint8_t>>& packets)
{
    QByteArray bytes;
    for (const auto& packet : packets) {
        bytes.append('\x10');
        for (const uint8_t b : packet) {
            bytes.append(char(b));
            if (b == 0x10)
                bytes.append('\x10');
        }
        bytes.append("\x10\x03", 2);
    }
    return bytes;
}

// The buffer is made for the longest report, then cut to the length the encoder returns; the spare
// bytes would otherwise be framed as data. The UTC offset is fixed at 18 s.
std::vector<uint8_t> timePacket(uint16_t week, float tow)
{
    std::vector<uint8_t> p(maxReportSize);
    p.resize(std::size_t(encodeGpsTime({tow, week, 18}, p.data())));
    return p;
}

std::vector<uint8_t> fixPacket(float timeOfFix)
{
    std::vector<uint8_t> p(maxReportSize);
    p.resize(std::size_t(encodeLlaPositionDouble({0.5, -1.5, 100, 0, timeOfFix}, p.data())));
    return p;
}

// A receiver switched on without a time: its first fixes cannot be dated,
// and the user hears how many were left out, file by file.
TEST(DecodeTracks, FixesWithoutATimeAreSkippedAndCountedOnStandardError)
{
    QTemporaryDir dir;
    const QString early = dir.filePath(QStringLiteral("early.rnb"));
    const QString noTime = dir.filePath(QStringLiteral("no & time.rnb"));
    QFile f(early);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The fix at 10 s comes before any time and the one at 11 s follows a report of week 0, which
    // does not count as a valid time. Neither may be dated from the good report that comes later,
    // so only the fix at 12 s makes a point.
    f.write(framed({fixPacket(10), timePacket(0, 0), fixPacket(11), timePacket(2077, 12), fixPacket(12)}));
    f.close();
    QFile g(noTime);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    // With no time at all the track is empty, yet the run still ends with status 0.
    g.write(framed({fixPacket(10), fixPacket(11)}));
    g.close();

    for (const QString& format : {QStringLiteral("--gpx"), QStringLiteral("--kml")}) {
        const Output o = decode({format, early, noTime});
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.err.toStdString(), "skyvane32-decode: " + early.toStdString()
                                           + ": 1 point in the track; 2 fixes skipped without a valid time\n"
                                           "skyvane32-decode: " + noTime.toStdString()
                                           + ": 0 points in the track; 2 fixes skipped without a valid time\n");
        // One track per file, named by it; the name's & written as XML.
        EXPECT_TRUE(o.out.contains("<name>early.rnb</name>")) << o.out.toStdString();
        EXPECT_TRUE(o.out.contains("<name>no &amp; time.rnb</name>"));
    }
    const std::vector<Fix> points = readGpx(decode({QStringLiteral("--gpx"), early}).out);
    ASSERT_EQ(points.size(), 1u);
    // 12 s into week 2077, less the 18 s offset, is 6 s before the midnight at which that week
    // starts.
    EXPECT_EQ(points[0].time.toStdString(), "2019-10-26T23:59:54Z");
}

// Record files joined (cat a.rnb b.rnb): each file's fixes keep the dates
// they have alone, none is dated with the week and offset of the file
// before, and each segment of the track runs forwards in time.
TEST(DecodeTracks, JoinedRecordFilesKeepTheirOwnDatesInSegmentsThatRunForwards)
{
    const QString lint = xmllint();
    const QStringList files = keptRecordFiles();
    // What the tool gives for each file by itself is the measure here, times included.
    std::vector<std::vector<Fix>> alone;
    for (const QString& file : files)
        alone.push_back(readGpx(decode({QStringLiteral("--gpx"), file}).out));
    QTemporaryDir dir;
    int joinedWithFixes = 0;
    // Every ordered pair is tried, a file with itself among them, so the joined bytes also hold a
    // time that jumps back.
    for (qsizetype a = 0; a < files.size(); ++a) {
        for (qsizetype b = 0; b < files.size(); ++b) {
            const std::string name =
                QFileInfo(files[a]).fileName().toStdString() + " then " + QFileInfo(files[b]).fileName().toStdString();
            const QString joined = writeFile(dir, QStringLiteral("joined.rnb"), contentsOf(files[a]) + contentsOf(files[b]));
            const Output gpx = decode({QStringLiteral("--gpx"), joined});
            ASSERT_EQ(gpx.status, 0) << name;
            EXPECT_EQ(gpxSchemaProblems(lint, gpx.out), "") << name;
            std::vector<Fix> expected = alone[std::size_t(a)];
            // The segment numbers copied here are those of the separate files; expectSameFix does
            // not compare them.
            expected.insert(expected.end(), alone[std::size_t(b)].begin(), alone[std::size_t(b)].end());
            const std::vector<Fix> points = readGpx(gpx.out);
            ASSERT_EQ(points.size(), expected.size()) << name << "\n" << gpx.err.toStdString();
            // Only a pair with fixes on both sides tests dating across the join, and at least one
            // such pair is demanded at the end. A single record file with fixes is enough, as it
            // is also joined to itself.
            if (!alone[std::size_t(a)].empty() && !alone[std::size_t(b)].empty())
                ++joinedWithFixes;
            for (std::size_t i = 0; i < points.size(); ++i) {
                expectSameFix(points[i], expected[i], name + ", point " + std::to_string(i));
                // Time may step back where a new segment starts, so only neighbours within one
                // segment are compared. Equal times are allowed.
                if (i == 0 || points[i].segment != points[i - 1].segment)
                    continue;
                const QDateTime before = QDateTime::fromString(points[i - 1].time, Qt::ISODateWithMs);
                const QDateTime now = QDateTime::fromString(points[i].time, Qt::ISODateWithMs);
                EXPECT_LE(before, now) << name << ", point " << i << " in segment " << points[i].segment << ": "
                                       << points[i - 1].time.toStdString() << " then " << points[i].time.toStdString();
            }
            // KML draws a line for each segment of two points or more.
            std::map<int, std::size_t> perSegment;
            for (const Fix& p : points)
                ++perSegment[p.segment];
            // Segments of 5, 1 and 3 points give 8 drawn out of 9.
            std::size_t drawn = 0;
            for (const auto& [segment, count] : perSegment)
                drawn += count >= 2 ? count : 0;
            EXPECT_EQ(readKml(decode({QStringLiteral("--kml"), joined}).out).line.size(), drawn) << name;
        }
    }
    EXPECT_GE(joinedWithFixes, 1);
}

// Takes the UTC offset as well, so that a test can send one that no receiver would report.
std::vector<uint8_t> timePacket(uint16_t week, float tow, float offset)
{
    std::vector<uint8_t> p(maxReportSize);
    p.resize(std::size_t(encodeGpsTime({tow, week, offset}, p.data())));
    return p;
}

// The altitude has no default on purpose of overloading: with one, a call such as fixPacket(10)
// would fit both functions and not compile.
std::vector<uint8_t> fixPacket(float timeOfFix, double altitude, double latitude = 0.5, double longitude = -1.5)
{
    std::vector<uint8_t> p(maxReportSize);
    p.resize(std::size_t(encodeLlaPositionDouble({latitude, longitude, altitude, 0, timeOfFix}, p.data())));
    return p;
}

// Times and heights no receiver can have never reach the track: they are
// skipped and counted, and the track stays valid. Values far below a
// micrometre are written in no more digits than the schema checker takes.
TEST(DecodeTracks, ImpossibleValuesAreSkippedCountedAndTheTrackStaysValid)
{
    QTemporaryDir dir;
    // Heights 3e38 and -1.18e110 cost the fixes at 101 and 103 s their position. Week 65535 and an
    // offset of 1e30 leave those at 105 and 107 s without a valid time. The good report at 108 s
    // ends that, so 102, 109 and 110 s remain: three points, with two skipped for each reason.
    const QString file = writeFile(
        dir, QStringLiteral("impossible.rnb"),
        framed({timePacket(2077, 100, 18), fixPacket(101, 3e38), fixPacket(102, 1104), fixPacket(103, -1.18e110),
                timePacket(65535, 104, 18), fixPacket(105, 1104), timePacket(2077, 106, 1e30f), fixPacket(107, 1104),
                timePacket(2077, 108, 18), fixPacket(109, 1104), fixPacket(110, 1e-30, 1e-80, -7.5e-76)}));
    const Output gpx = decode({QStringLiteral("--gpx"), file});
    EXPECT_EQ(gpx.status, 0);
    EXPECT_EQ(gpx.err.toStdString(), "skyvane32-decode: " + file.toStdString()
                                         + ": 3 points in the track; 2 fixes skipped without a valid time,"
                                           " 2 without a valid position\n");
    EXPECT_EQ(gpxSchemaProblems(xmllint(), gpx.out), "");
    const std::vector<Fix> points = readGpx(gpx.out);
    ASSERT_EQ(points.size(), 3u);
    // 102 s less 18 is 84 s past midnight, or 00:01:24; the next point, 109 s, gives 91 s, or
    // 00:01:31.
    EXPECT_EQ(points[0].time.toStdString(), "2019-10-27T00:01:24Z");
    EXPECT_EQ(points[1].time.toStdString(), "2019-10-27T00:01:31Z");
    // Compared exactly: such tiny values must read back as zero. A written "-0" would pass too,
    // since it equals 0.0.
    EXPECT_EQ(points[2].latitude, 0.0);
    EXPECT_EQ(points[2].longitude, 0.0);
    EXPECT_EQ(points[2].altitude, 0.0);
}

// 40 bytes changed at random in a real capture, over and over: whatever
// the changed reports say, the track is valid and its heights and dates are
// ones a receiver can have.
TEST(DecodeTracks, ACaptureWithBytesChangedAtRandomGivesAValidTrack)
{
    const QString lint = xmllint();
    QTemporaryDir dir;
    // The fixed seed makes the same changes on each run of the test. One generator serves all
    // files in turn, so repeating a given run needs the draws before it as well.
    std::mt19937 random(40);
    for (const QString& file : keptRecordFiles()) {
        const QByteArray original = contentsOf(file);
        for (int run = 0; run < 20; ++run) {
            QByteArray changed = original;
            // The same place can be drawn twice, or a byte get the value it had, so 40 is the most
            // that differ. The record must not be empty, as its size is the divisor.
            for (int i = 0; i < 40; ++i)
                changed[qsizetype(random() % uint32_t(changed.size()))] = char(random());
            const std::string name = QFileInfo(file).fileName().toStdString() + ", run " + std::to_string(run);
            const Output gpx = decode({QStringLiteral("--gpx"), writeFile(dir, QStringLiteral("changed.rnb"), changed)});
            ASSERT_EQ(gpx.status, 0) << name;
            EXPECT_EQ(gpxSchemaProblems(lint, gpx.out), "") << name;
            for (const Fix& p : readGpx(gpx.out)) {
                // Both limits are allowed. Written as a range that must hold, it also fails for a
                // height that is not a number.
                EXPECT_TRUE(p.altitude >= -1000 && p.altitude <= 100000) << name << ": " << p.altitude;
                const QDateTime t = QDateTime::fromString(p.time, Qt::ISODateWithMs);
                // A missing or unreadable time parses to an invalid date, so validity is asked
                // before the year.
                EXPECT_TRUE(t.isValid() && t.date().year() >= 1980 && t.date().year() <= 2137)
                    << name << ": " << p.time.toStdString();
            }
        }
    }
}

// No record file is named, so the refusal has to come from the options alone: status 2, a message
// on standard error and nothing on standard output.
TEST(DecodeTracks, ATrackIsAnOutputOfItsOwn)
{
    for (const QStringList& arguments : {QStringList{QStringLiteral("--gpx"), QStringLiteral("--kml")},
                                         QStringList{QStringLiteral("--json"), QStringLiteral("--gpx")},
                                         QStringList{QStringLiteral("--kml"), QStringLiteral("--stats")}}) {
        const Output o = decode(arguments);
        EXPECT_EQ(o.status, 2) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(o.err.contains("cannot be combined")) << o.err.toStdString();
        EXPECT_TRUE(o.out.isEmpty());
    }
}

} // namespace
