#!/usr/bin/env python3
"""Seeds for the fuzz targets, in each target's input format.

  fuzz/seeds.py                    writes the kept seeds into fuzz/corpus/
  fuzz/seeds.py --captures DIR OUT derives seeds from the record files in DIR
                                   into OUT/<target>/ (not kept: the captures
                                   are not ours to copy)

The kept seeds are the byte examples of the tests: the assembler's table of
streams, one report of every kind with its shorter and odd variants, and the
replies to a break, and a serial server's streams of Telnet COM port
control. Inputs of mended findings are kept beside them under
names beginning with "regression-"; this script leaves those alone.
"""
import math
import struct
import sys
from pathlib import Path

DLE, ETX = 0x10, 0x03
PAYLOAD_SIZE = 512
READ_BUFFER_SIZE = 8192


class Provider:
    """Builds an input the way the targets' FuzzedDataProvider takes it
    apart: byte runs from the front, numbers from the back."""

    def __init__(self):
        self.front = bytearray()
        self.back = bytearray()  # in the order they are taken

    def integer(self, value, lowest, highest):
        span = highest - lowest
        value -= lowest
        shift = 0
        taken = []
        while shift < 64 and (span >> shift) > 0:
            taken.append(value & 0xFF)
            value >>= 8
            shift += 8
        # The provider reads the most significant byte first.
        self.back.extend(reversed(taken))

    def raw(self, data):
        self.front.extend(data)

    def bytes(self):
        return bytes(self.front) + bytes(reversed(self.back))


def frame(packet):
    out = bytearray([DLE])
    for b in packet:
        if b == DLE:
            out.append(DLE)
        out.append(b)
    out += bytes([DLE, ETX])
    return bytes(out)


def assembler_framed(packets, seed, largest):
    """packets: (bytes between, id, payload) in stream order."""
    p = Provider()
    p.integer(0, 0, 255)  # framed
    p.integer(seed, 0, 2**32 - 1)
    p.integer(largest, 1, READ_BUFFER_SIZE)
    for between, ident, payload in packets:
        p.integer(len(between), 0, 2 * PAYLOAD_SIZE)
        p.raw(between)
        p.integer(ident, 0, 255)
        p.integer(len(payload), 0, PAYLOAD_SIZE - 1)
        p.raw(payload)
    return p.bytes()


def assembler_raw(stream, seed, largest):
    p = Provider()
    p.integer(1, 0, 255)  # raw
    p.integer(seed, 0, 2**32 - 1)
    p.integer(largest, 1, READ_BUFFER_SIZE)
    p.raw(stream)
    return p.bytes()


def report(ident, payload, aging=False):
    word = min(len(payload), 0x3FF) | (0x8000 if aging else 0)
    return bytes([ident]) + struct.pack(">H", word) + payload


def f32(*values):
    return b"".join(struct.pack(">f", v) for v in values)


def f64(*values):
    return b"".join(struct.pack(">d", v) for v in values)


def assembler_seeds():
    # The streams of the assembler's table of cases.
    streams = {
        "plain-frame": bytes([0x10, 0x41, 1, 2, 3, 0x10, 0x03]),
        "empty-payload": bytes([0x10, 0x1F, 0x10, 0x03]),
        "doubled-dle": bytes([0x10, 0x3C, 0x10, 0x10, 0x10, 0x03]),
        "escaped-dle-etx": bytes([0x10, 0x5C, 0x10, 0x10, 0x03, 0x10, 0x03]),
        "two-frames": bytes([0x10, 0x46, 0, 1, 0x10, 0x03, 0x10, 0x4B, 0x5A, 0, 0, 0x10, 0x03]),
        "cut-off-frame": bytes([0x10, 0x41, 1, 2, 3, 0x10, 0x42, 9, 8, 0x10, 0x03]),
        "bytes-between": bytes([0x10, 0x46, 7, 0x10, 0x03, 0xAA, 0xBB, 0x10, 0x82, 4, 0x10, 0x03]),
        "end-without-start": bytes([0x10, 0x46, 7, 0x10, 0x03, 0xAA, 0xBB, 0x10, 0x03]),
        "end-before-any-frame": bytes([0x55, 0x10, 0x03]),
        "lost-start": bytes([0x10, 0x41]) + bytes.fromhex("42C8000007D041500000") + bytes([0x10, 0x03])
        + bytes.fromhex("42C8000007D041500000") + bytes([0x10, 0x03]),
        "frame-after-lost-start": bytes([0x10, 0x46, 7, 0x10, 0x03, 0x42, 0x10, 0x10, 0x10, 0x03, 0x10, 0x4B, 0x5A,
                                         0x10, 0x03]),
        "overrun": bytes([0x10, 0x41]) + b"\x22" * 600 + bytes([0x10, 0x03]),
        "frame-after-overrun": bytes([0x10, 0x41]) + b"\x22" * 600 + bytes([0x10, 0x42, 5, 0x10, 0x03]),
        "payload-511": bytes([0x10, 0x58]) + b"\x01" * 511 + bytes([0x10, 0x03]),
        "payload-512": bytes([0x10, 0x58]) + b"\x01" * 512 + bytes([0x10, 0x03]),
        "overrun-twice-over": bytes([0x10, 0x41]) + b"\x22" * 1500 + bytes([0x10, 0x03, 0x10, 0x46, 0, 0x12, 0x10, 0x03]),
        "lone-dle-at-end": bytes([0x10, 0x46, 0, 0x12, 0x10, 0x03, 0x10]),
    }
    seeds = {}
    for name, stream in streams.items():
        seeds[f"raw-{name}"] = assembler_raw(stream, 1, 1)
        seeds[f"raw-{name}-pieces"] = assembler_raw(stream, 7, 5)
    seeds["framed-sent-examples"] = assembler_framed(
        [(b"", 0x1E, b"\x4B"), (b"", 0x3C, b"\x10"), (b"\xAA\xBB", 0x5C, b"\x10\x03"), (b"", 0x1F, b"")], 3, 2)
    seeds["framed-long-between"] = assembler_framed(
        [(b"\x22" * 600, 0x41, bytes(range(10))), (b"\x03" * 3, 0x8F, b"\x20" + b"\x10" * 55)], 11, 64)
    seeds["framed-longest-payload"] = assembler_framed([(b"", 0x58, b"\x10" * 511), (b"", 0x46, b"\x00\x01")], 5, 300)
    return seeds


def report_records():
    """One report of every kind the layer knows, as a receiver sends them."""
    nan, inf = float("nan"), float("inf")
    return {
        "time": report(0x41, f32(302400.0) + struct.pack(">H", 1000) + f32(13.0)),
        "ecef-position": report(0x42, f32(-2430601.0, -4702442.0, 3546587.0, 302399.5)),
        "ecef-velocity": report(0x43, f32(0.1, -0.2, 0.05, 0.0, 302399.5)),
        "versions": report(0x45, bytes([3, 1, 12, 5, 96, 3, 2, 11, 28, 95])),
        "health": report(0x46, bytes([0x00, 0x12])),
        "lla-position": report(0x4A, f32(0.6521, -2.0478, 120.5, 0.0, 302399.5)),
        "machine-status": report(0x4B, bytes([0x5A, 0x02, 0x08])),
        "operating-parameters": report(0x4C, bytes([4]) + f32(0.1745, 6.0, 12.0, 8.0)),
        "enu-velocity": report(0x56, f32(1.5, -0.5, 0.01, 0.0, 302399.5)),
        "tracking": report(0x5C, bytes([12, (2 << 3) | 1, 2, 1]) + f32(18.5, 302398.0, 0.7, 2.1) + bytes([0, 1, 0, 1])),
        "selection": report(0x6D, bytes([(5 << 4) | 4]) + f32(1.9, 1.1, 1.5, 0.9) + bytes([3, 12, 17, 22, 31])),
        "selection-twelve": report(0x6D, bytes([(12 << 4) | 4]) + f32(1.2, 0.8, 0.9, 0.6) + bytes(range(1, 13))),
        "dgps-mode": report(0x82, bytes([1])),
        "ecef-position-double": report(0x83, f64(-2430601.25, -4702442.5, 3546587.75, 0.0) + f32(302399.5)),
        "lla-position-double": report(0x84, f64(0.6521, -2.0478, 120.5, 0.0) + f32(302399.5)),
        "last-fix-extra": report(0x8F, bytes([0x20]) + bytes(55)),
        "unknown": report(0x99, b"\x01\x02"),
        "aging": report(0x5C, bytes([0, 0]) + bytes(22), aging=True),
        "odd-floats": report(0x4A, f32(nan, inf, -inf, 1e30, -1e30))
        + report(0x41, f32(-1.0) + struct.pack(">H", 0xFFFF) + f32(nan))
        + report(0x43, f32(1e38, -1e38, nan, inf, 1e20))
        + report(0x84, f64(math.pi, -math.pi * 3, 1e300, nan) + f32(inf)),
    }


def report_seeds():
    records = report_records()
    seeds = {name: data for name, data in records.items()}
    seeds["every-kind-in-sequence"] = b"".join(records.values())
    seeds["short-of-every-kind"] = b"".join(
        report(r[0], r[3:-1]) for r in records.values() if len(r) > 3)
    seeds["channel-beyond-table"] = report(0x5C, bytes([5, 9 << 3]) + bytes(22))
    seeds["aging-after-tracking"] = records["selection"] + records["tracking"] + b"".join(
        report(0x99, b"", aging=True) for _ in range(12))
    return seeds


def port_reply_seeds():
    replies = [
        b"PR;x,0,y,19200,8,1,N,z,;;",
        b"PRabc;x,1,y,4800,7,2,O,z",
        b"PR;A,0,C, 38400, 8, 2,E,",
        b"PR;x,2,y,19200,8,1,N,z,",
        b"PR x,0,y,19200,8,1,N,z,",
        b"PR;x",
        b"PR;x,0y19200",
        b"PR;x,0,y,9601,8,1,N,",
        b"PR;x,0,y,75136,8,1,N,",
        b"PR;x,0,y,19200",
        b"PR;x,0,y,19200,8,2,X,",
        b"\x10\x45\x03\x01\x10\x03PR;x,0,y,9600,8,1,N,z,",
        b"\x00\x00PR;x,0,y,9600,8,1,N,",
        b"noise before the break reply",
    ]
    return {f"reply-{i:02d}": r for i, r in enumerate(replies)}


def com_port_seeds():
    """A serial server's stream after the client's greeting: the first byte
    is where the fuzz target cuts it in two."""
    IAC, SB, SE, WILL, WONT, DO, DONT = 255, 250, 240, 251, 252, 253, 254

    def sub(*b):
        return bytes([IAC, SB, 44, *b, IAC, SE])

    streams = {
        "agreed": bytes([IAC, DO, 44, IAC, DO, 0, IAC, WILL, 0, IAC, DO, 3, IAC, WILL, 3]),
        "refused": bytes([IAC, DONT, 44, IAC, WONT, 0]),
        "unknown-options": bytes([IAC, DO, 24, IAC, WILL, 1, IAC, DO, 31]),
        "answers": sub(101, 0, 0, 0x25, 0x80) + sub(102, 8) + sub(103, 1) + sub(104, 1) + sub(105, 1)
        + sub(105, 8) + sub(105, 11),
        "data-with-0xff": bytes([0x10, 0x41, IAC, IAC, 0x10, 0x03, IAC, IAC, IAC, IAC]),
        "answer-inside-data": b"\x10\x46" + sub(105, 5) + b"\x00\x00\x10\x03",
        "escaped-value": sub(101, 0, 0, 0, IAC, IAC),
        "broken-subnegotiation": bytes([IAC, SB, 44, 101, 0, IAC, WILL, 3, 0x41]),
        "overlong-subnegotiation": bytes([IAC, SB, 44]) + bytes(80) + bytes([IAC, SE, 0x42]),
        "short-answers": sub(101, 0x25, 0x80) + sub(103) + sub() + sub(113, 1),
        "other-commands": bytes([0x01, IAC, 241, IAC, 249, IAC, 0x41, IAC, SE, 0x02]),
        "ends-on-iac": bytes([0x10, 0x41, IAC]),
    }
    return {name: bytes([len(s) // 2]) + s for name, s in streams.items()}


def write(folder, seeds):
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.iterdir():
        if not old.name.startswith("regression-"):
            old.unlink()
    for name, data in seeds.items():
        (folder / name).write_bytes(data)


def packets_of(stream):
    """The packets of a record file, as the assembler gives them."""
    packets, payload, ident, pending = [], bytearray(), 0, False
    for b in stream:
        if len(payload) >= PAYLOAD_SIZE:
            payload, ident, pending = bytearray(), 0, False
        if not pending:
            if b == DLE:
                pending = True
            else:
                payload.append(b)
            continue
        pending = False
        if b == DLE:
            payload.append(DLE)
        elif b == ETX:
            packets.append((ident, bytes(payload)))
            payload = bytearray()
        else:
            ident, payload = b, bytearray()
    return packets


def capture_seeds(captures, out):
    for capture in sorted(Path(captures).glob("*.rnb")):
        stream = capture.read_bytes()
        packets = packets_of(stream)
        stem = capture.stem
        (out / "fuzz_assembler").mkdir(parents=True, exist_ok=True)
        (out / "fuzz_assembler" / f"{stem}-raw").write_bytes(assembler_raw(stream, 1, 300))
        framed = [(b"", i, p) for i, p in packets if i not in (DLE, ETX) and len(p) < PAYLOAD_SIZE]
        (out / "fuzz_assembler" / f"{stem}-framed").write_bytes(assembler_framed(framed[:40], 1, 300))
        (out / "fuzz_reports").mkdir(parents=True, exist_ok=True)
        (out / "fuzz_reports" / stem).write_bytes(b"".join(report(i, p) for i, p in packets))


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--captures":
        capture_seeds(sys.argv[2], Path(sys.argv[3]))
        return
    if len(sys.argv) != 1:
        sys.exit(__doc__)
    corpus = Path(__file__).resolve().parent / "corpus"
    write(corpus / "fuzz_assembler", assembler_seeds())
    write(corpus / "fuzz_reports", report_seeds())
    write(corpus / "fuzz_port_reply", port_reply_seeds())
    write(corpus / "fuzz_com_port", com_port_seeds())


if __name__ == "__main__":
    main()
