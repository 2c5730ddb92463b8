#!/usr/bin/env python3
"""Clients of the program's shared stream, for scripts/bench-share.sh.

Connects READERS clients that read everything and one that never reads (its
receive buffer made small), for SECONDS seconds; then says how much each
reader got, whether they all got the same bytes (each the beginning of the
longest, as they are emptied one after another), and whether the stalled
client is still connected.

    share-clients.py PORT SECONDS [READERS]
"""
import selectors
import socket
import sys
import time

port, seconds = int(sys.argv[1]), float(sys.argv[2])
readers = int(sys.argv[3]) if len(sys.argv) > 3 else 31

stalled = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
stalled.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
stalled.connect(("127.0.0.1", port))

selector = selectors.DefaultSelector()
got = []
for i in range(readers):
    s = socket.create_connection(("127.0.0.1", port))
    s.setblocking(False)
    got.append(bytearray())
    selector.register(s, selectors.EVENT_READ, i)

end = time.monotonic() + seconds
closed = set()
while time.monotonic() < end:
    for key, _ in selector.select(timeout=0.5):
        data = key.fileobj.recv(65536)
        if data:
            got[key.data] += data
        else:
            closed.add(key.data)
            selector.unregister(key.fileobj)
# What is on its way still arrives.
time.sleep(1.0)
for key in list(selector.get_map().values()):
    while True:
        try:
            data = key.fileobj.recv(65536)
        except BlockingIOError:
            break
        if not data:
            break
        got[key.data] += data

# The program goes on sending while the readers are emptied one by one, so
# each must hold the beginning of the longest.
sizes = sorted(len(g) for g in got)
longest = max(got, key=len)
same = all(g == longest[: len(g)] for g in got)
stalled.setblocking(False)
try:
    stalledOpen = stalled.recv(1, socket.MSG_PEEK) != b""
except BlockingIOError:
    stalledOpen = True
except ConnectionError:
    stalledOpen = False
print(f"{readers} readers got {sizes[0]} to {sizes[-1]} bytes each; "
      f"{'all the same bytes' if same else 'NOT the same bytes'}; "
      f"{len(closed)} closed by the program; the stalled client is {'still connected' if stalledOpen else 'dropped'}")
sys.exit(0 if same and not closed else 1)
