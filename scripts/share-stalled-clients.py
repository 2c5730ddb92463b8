#!/usr/bin/env python3
"""Clients of the program's shared stream that never read, for
scripts/bench-share-memory.sh: connects CLIENTS of them, each with a small
receive buffer, says so on standard output, holds them SECONDS seconds and
closes them.

    share-stalled-clients.py PORT CLIENTS SECONDS
"""
import socket
import sys
import time

port, count, seconds = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
clients = []
for _ in range(count):
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
    s.connect(("127.0.0.1", port))
    clients.append(s)
print(f"{count} clients connected", flush=True)
time.sleep(seconds)
for s in clients:
    s.close()
