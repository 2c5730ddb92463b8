#pragma once

#include <cstdint>

// One plain record and one encoder per report the virtual receiver sends.
// Each encoder writes the packet (id first, then the payload) into `packet`
// and returns its size, id included, as sendPacket and encodeFrame count it.
// `packet` must hold maxReportSize bytes.

constexpr int maxReportSize = 300;

struct GpsTimeReport { // 0x41
    float timeOfWeek = 0;
    uint16_t week = 0;
    float gpsUtcOffset = 0;
};

struct EcefPositionReport { // 0x42 single, 0x83 double
    double x = 0, y = 0, z = 0;
    double clockBias = 0;
    float timeOfFix = 0;
};

struct LlaPositionReport { // 0x4A single, 0x84 double
    double latitude = 0, longitude = 0; // radians
    double altitude = 0;                // metres
    double clockBias = 0;
    float timeOfFix = 0;
};

struct VelocityReport { // 0x43 (x, y, z) and 0x56 (east, north, up)
    float v1 = 0, v2 = 0, v3 = 0;
    float clockBiasRate = 0;
    float timeOfFix = 0;
};

struct SoftwareVersionsReport { // 0x45
    uint8_t navMajor = 0, navMinor = 0, navMonth = 0, navDay = 0, navYear = 0;
    uint8_t sigMajor = 0, sigMinor = 0, sigMonth = 0, sigDay = 0, sigYear = 0;
};

struct HealthReport { // 0x46
    uint8_t status = 0;
    uint8_t errorBits = 0;
};

struct MachineStatusReport { // 0x4B
    uint8_t machineId = 0;
    uint8_t statusBits = 0;
    uint8_t flags = 0;
};

struct IoOptionsReport { // 0x55 (same bytes as command 0x35)
    uint8_t position = 0, velocity = 0, timing = 0, auxiliary = 0;
};

struct TrackingStatusReport { // 0x5C
    uint8_t prn = 0;
    uint8_t slot = 0;    // 0..7
    uint8_t channel = 0; // 0-based
    uint8_t acquisition = 0;
    uint8_t ephemeris = 0;
    float signalLevel = 0;
    float lastMeasurement = 0;
    float elevation = 0, azimuth = 0; // radians
    uint8_t oldData = 0, integerMs = 0, badData = 0, dataCollection = 0;
};

struct SatelliteSelectionReport { // 0x6D
    uint8_t dimension = 0; // 3 = 2-D, 4 = 3-D
    bool manual = false;
    float pdop = 0, hdop = 0, vdop = 0, tdop = 0;
    uint8_t count = 0; // PRNs listed
    uint8_t prns[15] = {};
};

struct FiltersReport { // 0x70
    uint8_t pvFilter = 0, staticFilter = 0, altitudeFilter = 0, reserved = 0;
};

struct AlmanacReply { // 0x58
    uint8_t status = 0;
    uint8_t dataType = 0;
    uint8_t prn = 0;
    uint8_t length = 0;
    const uint8_t* data = nullptr; // `length` bytes
};

struct DatumParametersReport { // 0x8F-15
    uint16_t index = 0;
    double dx = 0, dy = 0, dz = 0;
    double semiMajorAxis = 0, eccentricitySquared = 0;
};

struct PortConfigReport { // 0xBC
    uint8_t port = 0;
    uint8_t inputBaud = 0, outputBaud = 0;
    uint8_t dataBits = 0, parity = 0, stopBits = 0;
    uint8_t flowControl = 0;
    uint8_t inputProtocol = 0, outputProtocol = 0;
    uint8_t reserved = 0;
};

int encodeGpsTime(const GpsTimeReport& r, uint8_t* packet);
int encodeEcefPosition(const EcefPositionReport& r, uint8_t* packet);
int encodeEcefPositionDouble(const EcefPositionReport& r, uint8_t* packet);
int encodeLlaPosition(const LlaPositionReport& r, uint8_t* packet);
int encodeLlaPositionDouble(const LlaPositionReport& r, uint8_t* packet);
int encodeEcefVelocity(const VelocityReport& r, uint8_t* packet);
int encodeEnuVelocity(const VelocityReport& r, uint8_t* packet);
int encodeSoftwareVersions(const SoftwareVersionsReport& r, uint8_t* packet);
int encodeHealth(const HealthReport& r, uint8_t* packet);
int encodeMachineStatus(const MachineStatusReport& r, uint8_t* packet);
int encodeTimeAccepted(bool accepted, uint8_t* packet); // 0x4E
int encodeIoOptions(const IoOptionsReport& r, uint8_t* packet);
int encodeTrackingStatus(const TrackingStatusReport& r, uint8_t* packet);
int encodeSatelliteSelection(const SatelliteSelectionReport& r, uint8_t* packet);
int encodeFilters(const FiltersReport& r, uint8_t* packet);
int encodeDgpsMode(uint8_t mode, uint8_t* packet); // 0x82
int encodeAlmanacReply(const AlmanacReply& r, uint8_t* packet);
int encodeDatum(const DatumParametersReport& r, uint8_t* packet);
// 0xBB: the 40 payload bytes as the receiver holds them, sub-code first.
int encodeReceiverConfig(const uint8_t* payload40, uint8_t* packet);
int encodePortConfig(const PortConfigReport& r, uint8_t* packet);
